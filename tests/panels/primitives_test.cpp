// Cube and cylinder primitives as the user makes them: through "Create
// Primitive Object" from its menu item, and through the Projection panel's
// flyout; the sizes the dialog refuses; nothing without a document.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/art.h"
#include "kit/current_document.h"
#include "kit/host_app.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;
using sim::ModalResponse;

constexpr const char* kDialog = "Create Primitive Object";
constexpr const char* kMenuGroup = "Object Utilities";
constexpr const char* kMenuItem = "Axonometric Primitive...";
// The isometric view's axis scale and the page height of a vertical edge.
const double kScale = std::sqrt(2.0 / 3.0);

// Radios and pictures by their index among the dialog's widgets.
std::string picture(int shape) { return "#" + std::to_string(shape - 1); }
std::string radio(int shape) { return "#" + std::to_string(shape + 3); }

class Primitives : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        openDocument();
    }
    // The dialog answered with `response`, from the menu item.
    void fromMenu(const ModalResponse& response) {
        host.onModal(kDialog, response);
        ASSERT_TRUE(host.chooseMenu(kMenuGroup, kMenuItem));
    }
    // What the last primitive made: the one selected solid.
    kit::Art made() {
        std::vector<kit::Art> solids;
        for (const kit::Art& a : orv::Plugin::selectedArtList())
            if (a.name() == "Orv Extrusion") solids.push_back(a);
        EXPECT_EQ(solids.size(), 1u);
        return solids.empty() ? kit::Art() : solids.front();
    }
    static std::size_t pathCount() {
        kit::ArtList all = kit::CurrentDocument::matchingArt(kit::ArtTypePath, false);
        const std::size_t n = all.size();
        for (kit::Art* a : all) delete a;
        return n;
    }
};

// An isometric cube of edge e on the page is a regular hexagon 2e high and
// 2e cos 30 wide, e being the edge times the axis scale.
void expectCube(const kit::Art& cube, double edge) {
    const kit::ArtboardRect b = cube.bounds().normalized();
    const double e = edge * kScale;
    EXPECT_NEAR(b.width(), 2 * e * std::cos(M_PI / 6), 1e-6);
    EXPECT_NEAR(b.height(), 2 * e, 1e-6);
}

TEST_F(Primitives, TheDialogAsFilledMakesAnIsometricCubeOfEdge72) {
    fromMenu(ModalResponse().ok());
    const kit::Art cube = made();
    EXPECT_EQ(cube.name(), "Orv Extrusion");
    // The depth is 72 cos A: the cube's back face lies that far along the
    // right axis, which closes the hexagon.
    expectCube(cube, 72.0);
    EXPECT_EQ(plugin().primitiveSize, 72.0);
    EXPECT_EQ(plugin().primitiveShape, 0);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(Primitives, TheDialogOpensWith72InTheDocumentsUnitsAndTheCubeChosen) {
    host.documents().newDocument(400, 400, kit::RulerUnitsMillimeters);
    host.application().afterEvent();
    fromMenu(ModalResponse().radio(radio(3)).cancel());
    fromMenu(ModalResponse().cancel());
    const sim::DialogRecord* d = host.dialogs().find(kDialog);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 280.0);
    EXPECT_EQ(d->height, 154.0);
    // Filled again at each showing: the size in millimetres, radio 1.
    EXPECT_EQ(d->widgets[8].desc.text, qz::formatLength(-1, "mm", 72.0));
    EXPECT_EQ(d->widgets[4].desc.state, 1);
    EXPECT_EQ(d->widgets[6].desc.state, 0);
}

TEST_F(Primitives, TheFlyoutsCubeBeforeAnyOkTakesTheDefaultSize) {
    showPanel();
    ASSERT_EQ(panel().chooseFlyout("cube"), "");
    expectCube(made(), 0.1 * kit::mainScreenSize().height);
    // At zoom 2 the default is half as long on the page's own scale.
    ASSERT_TRUE(host.zoom(2.0));
    ASSERT_EQ(panel().chooseFlyout("cube"), "");
    expectCube(made(), 0.05 * kit::mainScreenSize().height);
}

TEST_F(Primitives, TheFlyoutsCylinderStandsOnTheTopFaceWithTheLastSize) {
    fromMenu(ModalResponse().field("Primitive size", "50 pt").ok());
    showPanel();
    ASSERT_EQ(panel().chooseFlyout("cylinder"), "");
    const kit::ArtboardRect b = made().bounds().normalized();
    // A circle on the top face shows as an ellipse as wide as the circle
    // and 1/sqrt(3) as high, raised by the depth 50 cos C.
    EXPECT_NEAR(b.width(), 50.0, 1e-4);
    EXPECT_NEAR(b.height(), 50.0 / std::sqrt(3.0) + 50.0 * kScale, 1e-4);
}

TEST_F(Primitives, ThePictureChoosesItsRadioAndOkMakesThatCylinder) {
    fromMenu(ModalResponse().clickLabel(picture(3)).field("Primitive size", "40 pt").ok());
    const kit::ArtboardRect top = made().bounds().normalized();
    EXPECT_NEAR(top.width(), 40.0, 1e-4);
    EXPECT_NEAR(top.height(), 40.0 / std::sqrt(3.0) + 40.0 * kScale, 1e-4);
    // Left and right cylinders mirror each other (their curves are split
    // where each face's walk puts them, hence the looser match).
    fromMenu(ModalResponse().radio(radio(2)).field("Primitive size", "40 pt").ok());
    const kit::ArtboardRect right = made().bounds().normalized();
    fromMenu(ModalResponse().radio(radio(4)).field("Primitive size", "40 pt").ok());
    const kit::ArtboardRect left = made().bounds().normalized();
    EXPECT_NEAR(right.width(), left.width(), 0.01);
    EXPECT_NEAR(right.height(), left.height(), 0.01);
}

TEST_F(Primitives, ClickingAPictureChoosesItsRadio) {
    host.onModal(kDialog, ModalResponse().clickLabel(picture(3)).button("Cancel"));
    ASSERT_TRUE(host.chooseMenu(kMenuGroup, kMenuItem));
    EXPECT_TRUE(plugin().primitiveRadios[2].chosen());
    EXPECT_FALSE(plugin().primitiveRadios[0].chosen());
    EXPECT_EQ(plugin().primitiveShape, 0);
}

TEST_F(Primitives, TheSwitchesAreOffForTheProjectionAndOnAgainAfterwards) {
    gGlobals.useRefPts = true;
    gGlobals.rotateEllipses = true;
    gGlobals.commonLeftPt = kit::ArtboardPoint(-500, -500);
    fromMenu(ModalResponse().ok());
    // Projected about the view's centre, not the common point.
    const kit::ArtboardRect b = made().bounds().normalized();
    const kit::ArtboardPoint c = kit::CurrentDocument::currentView().center();
    EXPECT_LT(std::abs(b.midCenter().x - c.x), 72.0);
    EXPECT_LT(std::abs(b.midCenter().y - c.y), 72.0);
    expectCube(made(), 72.0);
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_TRUE(gGlobals.rotateEllipses);
}

TEST_F(Primitives, CancelMakesNothingAndKeepsTheSize) {
    fromMenu(ModalResponse().field("Primitive size", "30 pt").ok());
    const std::size_t paths = pathCount();
    fromMenu(ModalResponse().field("Primitive size", "90 pt").cancel());
    EXPECT_EQ(pathCount(), paths);
    EXPECT_EQ(plugin().primitiveSize, 30.0);
    EXPECT_EQ(plugin().primitiveShape, 0);
}

TEST_F(Primitives, ASizeThatIsNoPositiveNumberIsRefused) {
    fromMenu(ModalResponse().field("Primitive size", "30 pt").ok());
    for (const char* text : {"abc", "0", "-5 pt", "1e40", ""}) {
        SCOPED_TRACE(text);
        clearAlerts();
        const std::size_t paths = pathCount();
        fromMenu(ModalResponse().field("Primitive size", text).ok());
        EXPECT_EQ(alerts(), std::vector<std::string>{"Please enter a valid primitive size."});
        EXPECT_EQ(pathCount(), paths);
        EXPECT_EQ(plugin().primitiveSize, 30.0);
        EXPECT_EQ(plugin().primitiveShape, 0);
    }
}

TEST_F(Primitives, TheMenuItemFollowsTheDocument) {
    host.updateMenus();
    EXPECT_TRUE(host.menuItemEnabled(kMenuGroup, kMenuItem));
    for (sim::DocId id : host.documents().documentIds()) closeDocument(id);
    host.updateMenus();
    EXPECT_FALSE(host.menuItemEnabled(kMenuGroup, kMenuItem));
}

TEST_F(Primitives, WithoutADocumentNothingIsMadeAndTheSwitchesStay) {
    for (sim::DocId id : host.documents().documentIds()) closeDocument(id);
    gGlobals.useRefPts = true;
    gGlobals.rotateEllipses = false;
    plugin().createCubePrimitive();
    plugin().createCylinderPrimitive();
    EXPECT_TRUE(gGlobals.useRefPts);
    EXPECT_FALSE(gGlobals.rotateEllipses);
}

}  // namespace
