// The projection commands as the user reaches them: the eight items of
// "Axonometric" and the Projection panel's four buttons with Shift and
// Option. Each case runs on one document and is checked against the
// projection it should make, run on a twin document with the type,
// reference point and copy flag it should use.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/state/projection_types.h"
#include "tests/panels/panel_session.h"

namespace {

using kit::Angle;
using kit::ArtboardPoint;
using panels_test::PanelSession;

constexpr const char* kFixture =
    "rect r 100 100 40 20 fill=gray(0.5)\n"
    "ellipse e 220 160 30 30\n"
    "select r\nselect e\n";

constexpr const char* kTopRightTip = "Click to project selected art to top/right plane, shift-click to unproject";
constexpr const char* kTopLeftTip = "Click to project selected art to top/left plane, shift click to unproject";
constexpr const char* kLeftTip = "Click to project selected art to left plane, shift-click to unproject";
constexpr const char* kRightTip = "Click to project selected art to right plane, shift-click to unproject";

enum class Ref { unset, topLeft, topRight, left, right, axonometric };
enum class Via { menu, click, doubleClick };

struct Case {
    Via via;
    const char* name;  // menu item or button tip
    bool useRefPts, shift, option, copyArt;
    // What it should do.
    orv::ProjectionType type;
    Ref ref;
    bool copy;
    bool facesAfter;  // the environment view becomes the face, the art is dressed
};

ArtboardPoint refPoint(Ref r) {
    switch (r) {
        case Ref::topLeft: return gGlobals.commonTopLeftPt;
        case Ref::topRight: return gGlobals.commonTopRightPt;
        case Ref::left: return gGlobals.commonLeftPt;
        case Ref::right: return gGlobals.commonRightPt;
        case Ref::axonometric: return gGlobals.commonOrvPt;
        case Ref::unset: break;
    }
    return qz::unsetPoint();
}

// The depth direction each face's projection dresses its art along.
Angle faceAngle(orv::ProjectionType type) {
    const qzProjectionView& v = gGlobals.currentView;
    switch (type) {
        case orv::ProjectToLeft: return v.rightAxisDirection.constrainPiOver2To3PiOver2();
        case orv::ProjectToRight: return v.leftAxisDirection;
        default: return v.verticalDirection;
    }
}

class ProjectionCommands : public PanelSession {
protected:
    void SetUp() override {
        PanelSession::SetUp();
        freshDocuments();
        showPanel();
    }

    // The twin and the document, each holding the fixture selected.
    void freshDocuments() {
        twin = openDocument();
        ASSERT_EQ(host.documents().load(kFixture), "");
        doc = openDocument();
        ASSERT_EQ(host.documents().load(kFixture), "");
    }

    // The view and the common points, set after each visit to a document,
    // which reads its own.
    static void setUpView() {
        orv::Plugin::instance()->setViewFromTiltTurn(30, 40);
        gGlobals.commonTopLeftPt = ArtboardPoint(10, 20);
        gGlobals.commonTopRightPt = ArtboardPoint(300, 20);
        gGlobals.commonLeftPt = ArtboardPoint(40, 400);
        gGlobals.commonRightPt = ArtboardPoint(350, 380);
        gGlobals.commonOrvPt = ArtboardPoint(200, 250);
    }

    void run(const Case& c) {
        host.setModifiers((c.shift ? 1 : 0) | (c.option ? 2 : 0));
        switch (c.via) {
            case Via::menu:
                host.updateMenus();
                EXPECT_TRUE(host.chooseMenu("Axonometric", c.name));
                break;
            case Via::click: EXPECT_EQ(panel().click(c.name), ""); break;
            case Via::doubleClick: EXPECT_EQ(panel().doubleClick(c.name), ""); break;
        }
        host.setModifiers(0);
    }

    // What the command should have made, made on the twin by hand.
    void expected(const Case& c) {
        const int times = c.via == Via::doubleClick ? 2 : 1;
        for (int i = 0; i < times; ++i) {
            qzProjectionView view = gGlobals.currentView;
            plugin().projectSelection(c.type, c.copy, refPoint(c.ref), view);
            if (!c.facesAfter) continue;
            gGlobals.workView = orv::Plugin::planeView(c.type, Angle(), false);
            plugin().projectCompound(faceAngle(c.type));
        }
    }

    sim::DocId twin = 0;
    sim::DocId doc = 0;
};

TEST_F(ProjectionCommands, EachCommandProjectsWithItsTypeReferencePointAndCopy) {
    using orv::ProjectionType;
    const Case cases[] = {
        // Menu items read no modifier keys and leave the environment view.
        {Via::menu, "Project to Left", false, false, false, false, orv::ProjectToLeft, Ref::unset, false, false},
        {Via::menu, "Project to Left", true, true, true, false, orv::ProjectToLeft, Ref::left, false, false},
        {Via::menu, "Project to Top (Left)", true, false, false, false, orv::ProjectToTopLeft, Ref::topLeft, false,
         false},
        {Via::menu, "Unproject from Top (Right)", true, false, false, true, orv::UnprojectFromTopRight,
         Ref::axonometric, true, false},
        {Via::menu, "Unproject from Right", false, false, false, true, orv::UnprojectFromRight, Ref::unset, true,
         false},
        // Buttons: Shift unprojects about the axonometric point, Option copies.
        {Via::click, kLeftTip, false, false, false, false, orv::ProjectToLeft, Ref::unset, false, true},
        {Via::click, kLeftTip, true, false, false, false, orv::ProjectToLeft, Ref::left, false, true},
        {Via::click, kLeftTip, true, true, false, false, orv::UnprojectFromLeft, Ref::axonometric, false, false},
        {Via::click, kLeftTip, false, false, true, false, orv::ProjectToLeft, Ref::unset, true, true},
        {Via::click, kTopRightTip, true, false, false, false, orv::ProjectToTopLeft, Ref::topLeft, false, true},
        {Via::click, kTopLeftTip, true, true, true, false, orv::UnprojectFromTopRight, Ref::axonometric, true,
         false},
        {Via::click, kTopLeftTip, false, false, false, false, orv::ProjectToTopRight, Ref::unset, false, true},
        {Via::click, kRightTip, true, false, false, true, orv::ProjectToRight, Ref::right, false, true},
        {Via::doubleClick, kRightTip, false, false, true, false, orv::ProjectToRight, Ref::unset, true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(n++) + ": " + c.name);
        freshDocuments();
        setUpView();
        gGlobals.useRefPts = c.useRefPts;
        gGlobals.copyArt = c.copyArt;
        gGlobals.workView = qzProjectionView(10, 20, 0);
        const qzGlobals before = gGlobals;
        const std::string flat = host.documents().svg();
        run(c);
        const std::string made = host.documents().svg();
        EXPECT_NE(made, flat) << "the command changed the art";
        const qzGlobals after = gGlobals;

        host.documents().switchTo(twin);
        host.application().afterEvent();
        gGlobals = before;
        expected(c);
        EXPECT_EQ(made, host.documents().svg());
        EXPECT_EQ(after.workView.C, gGlobals.workView.C);
        EXPECT_EQ(after.workView.S0, gGlobals.workView.S0);
        EXPECT_EQ(after.workView.leftAxisDirection.degrees(), gGlobals.workView.leftAxisDirection.degrees());
        EXPECT_EQ(after.workView.C == before.workView.C && after.workView.S0 == before.workView.S0, !c.facesAfter);
        gGlobals = after;
    }
}

// A double click on a button is a click and a double click: it projects
// twice, and the copy of each leaves one more piece of art behind.
TEST_F(ProjectionCommands, ADoubleClickProjectsTwice) {
    setUpView();
    const std::size_t start = host.documents().svg().size();
    host.setModifiers(2);
    ASSERT_EQ(panel().doubleClick(kLeftTip), "");
    host.setModifiers(0);
    const std::string twice = host.documents().svg();
    EXPECT_GT(twice.size(), start);
    host.documents().switchTo(twin);
    host.application().afterEvent();
    setUpView();
    host.setModifiers(2);
    ASSERT_EQ(panel().click(kLeftTip), "");
    ASSERT_EQ(panel().click(kLeftTip), "");
    host.setModifiers(0);
    EXPECT_EQ(host.documents().svg(), twice);
}

}  // namespace
