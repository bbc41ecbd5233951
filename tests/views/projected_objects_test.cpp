// Transformation objects, plain art and other plug-ins' groups projected
// together from the "Axonometric" menu: each object's anchor goes where the
// projection takes a point of plain art, in every reference-point setting,
// and another plug-in's group is projected as plain art.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/dialogs.h"
#include "host/panel_driver.h"
#include "kit/current_document.h"
#include "tests/views/plugin_session.h"

namespace views_test {
namespace {

using kit::Art;
using kit::ArtboardPoint;

const ArtboardPoint kUnset(2048, 2048);
// The stored constants are rounded to five places.
constexpr double kTol = 0.01;

// Where the stored isometric view sends an offset from the pin: the images
// of (1, 0) and (0, 1).
struct FaceMap {
    double ax, ay, bx, by;
    ArtboardPoint operator()(const ArtboardPoint& d) const { return {ax * d.x + bx * d.y, ay * d.x + by * d.y}; }
    FaceMap inverse() const {
        const double det = ax * by - bx * ay;
        return {by / det, -ay / det, -bx / det, ax / det};
    }
};
constexpr double a = 0.70711, b = 0.40825, s = 0.8165;
constexpr FaceMap kLeft{a, b, 0, s};
constexpr FaceMap kRight{a, -b, 0, s};

class ProjectedObjects : public PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.useRefPts = false;
        gGlobals.rotateEllipses = false;
        gGlobals.copyArt = false;
        ASSERT_EQ(host.panel("Orvane Transformations").show(), "");
    }
    void TearDown() override {
        gGlobals.useRefPts = false;
        gGlobals.copyArt = false;
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
    }
    void settle() { host.application().afterEvent(); }
    void selectOnly(const std::string& name) {
        host.documents().deselectAll();
        host.documents().select(art(name).hostArtHandle());
        settle();
    }
    // The rectangle made into an object with the Transformations panel.
    void makeObject(const std::string& rect) {
        selectOnly(rect);
        ASSERT_EQ(host.panel("Orvane Transformations").click("Create Transformation Object"), "");
        host.documents().deselectAll();
        settle();
    }
    Art objectOf(const std::string& member) {
        for (Art up = art(member).parent(); up.valid(); up = up.parent())
            if (up.artType() == kit::ArtTypePluginGroup) return up;
        return {};
    }
    // An object's anchor: its source art's centre plus its anchor offset.
    ArtboardPoint anchorOf(const Art& object) {
        return object.pluginGroup().editArt().bounds().midCenter() +
               plugin().readObjDict(object.hostArtHandle()).anchorOffset;
    }
    // Where art stands: an object's anchor, or the centre of other art.
    ArtboardPoint placeOf(const Art& a) {
        return a.artType() == kit::ArtTypePluginGroup ? anchorOf(a) : a.bounds().midCenter();
    }
    // Where a rectangle stands: its object's anchor, or its own centre.
    ArtboardPoint placeOf(const std::string& rect) {
        const Art object = objectOf(rect);
        return placeOf(object.isEmpty() ? art(rect) : object);
    }
    // A click of the Orv tool on empty canvas, the point made the common
    // point of the dialog's button.
    void setCommonPoint(const char* button, const ArtboardPoint& at) {
        host.documents().deselectAll();
        settle();
        host.onModal("Define a Common Point", sim::ModalResponse().button(button));
        ASSERT_TRUE(host.selectTool("OrvTool"));
        host.click(at.x, at.y);
    }
};

struct LayoutCase {
    const char* what;
    const char* item;
    FaceMap face;
    bool refs;
    const char* faceButton;  // the face's common point, set at (50, 50) when named
    bool orvPoint;           // the axonometric point set at (500, 100)
    std::vector<std::string> objects;  // which of a, b and p become objects
    bool withP;
    bool copy = false;  // Copy Art on
};

// a: 40 by 20 at (100, 100); b: 60 by 30 at (300, 300); p: 40 by 20 at
// (200, 400). Objects and plain art keep their layout as plain art does:
// each place goes where the face's map about the pin takes it, then from the
// face's point to the axonometric point.
TEST_F(ProjectedObjects, ObjectsAndPlainArtProjectedTogetherKeepTheirLayout) {
    const ArtboardPoint facePt(50, 50), orvPt(500, 100);
    const std::vector<std::string> both{"a", "b"};
    const LayoutCase cases[] = {
        {"reference points off", "Project to Left", kLeft, false, nullptr, false, both, true},
        {"reference points on, none set", "Project to Left", kLeft, true, nullptr, false, both, true},
        {"the left point set", "Project to Left", kLeft, true, "Left", false, both, true},
        {"the left and axonometric points set", "Project to Left", kLeft, true, "Left", true, both, true},
        {"both points set, reference points off", "Project to Left", kLeft, false, "Left", true, both, true},
        {"the right and axonometric points", "Project to Right", kRight, true, "Right", true, both, true},
        {"an object and a rectangle", "Project to Left", kLeft, false, nullptr, false, {"a"}, false},
        {"an object and a rectangle, both points set", "Project to Left", kLeft, true, "Left", true, {"b"}, false},
        {"unprojected with both points set", "Unproject from Left", kLeft.inverse(), true, "Left", true, both, true},
        {"one object alone keeps its anchor", "Project to Left", kLeft, false, nullptr, false, {"a", "b"}, false},
        {"copied, reference points off", "Project to Left", kLeft, false, nullptr, false, {"a"}, true, true},
        {"copied, both points set", "Project to Right", kRight, true, "Right", true, both, true, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        openDocument();
        load("rect a 100 100 40 20 stroke=gray(1)\nrect b 300 300 60 30 stroke=gray(1)" +
             std::string(c.withP ? "\nrect p 200 400 40 20 stroke=gray(1)" : ""));
        for (const std::string& name : c.objects) makeObject(name);
        if (c.faceButton) setCommonPoint(c.faceButton, facePt);
        if (c.orvPoint) setCommonPoint("Axonometric", orvPt);
        gGlobals.useRefPts = c.refs;
        std::vector<std::string> names{"a", "b"};
        if (c.withP) names.push_back("p");
        const bool alone = std::string(c.what).find("alone") != std::string::npos;
        if (alone) names = {"a"};

        host.documents().deselectAll();
        std::vector<Art> arts;
        for (const std::string& n : names) {
            const Art object = objectOf(n);
            arts.push_back(object.isEmpty() ? art(n) : object);
            host.documents().select(arts.back().hostArtHandle());
        }
        settle();
        gGlobals.copyArt = c.copy;
        std::vector<ArtboardPoint> before;
        for (const Art& a : arts) before.push_back(placeOf(a));
        // The selection's centre: the union of the rectangles.
        ArtboardPoint pin = c.withP ? ArtboardPoint(230, 260) : ArtboardPoint(230, 215);
        if (alone) pin = before[0];
        const bool isProjection = std::string(c.item).rfind("Project", 0) == 0;
        const bool faceSet = c.refs && c.faceButton, orvSet = c.refs && c.orvPoint;
        if (isProjection ? faceSet : orvSet) pin = isProjection ? facePt : orvPt;
        const ArtboardPoint to = isProjection ? (orvSet ? orvPt : pin) : (faceSet ? facePt : pin);

        ASSERT_TRUE(choose(c.item));
        gGlobals.copyArt = false;
        std::vector<ArtboardPoint> after;
        for (std::size_t i = 0; i < arts.size(); ++i) {
            after.push_back(placeOf(arts[i]));
            expectNear(after[i], to + c.face(before[i] - pin), kTol, names[i].c_str());
            EXPECT_TRUE(arts[i].selected()) << names[i];
        }
        if (c.copy) {
            // A deselected copy of each where it was.
            for (std::size_t i = 0; i < arts.size(); ++i) {
                std::size_t copies = 0;
                for (const Art& a : layerArt())
                    if (!(a == arts[i]) && a.artType() == arts[i].artType() && !a.selected() &&
                        placeOf(a).x == before[i].x && placeOf(a).y == before[i].y)
                        ++copies;
                EXPECT_EQ(copies, 1u) << names[i];
            }
        }
        std::string text;
        ASSERT_TRUE(host.undo(text));
        EXPECT_EQ(text, "Undo Orv Project");
        for (std::size_t i = 0; i < arts.size(); ++i) expectNear(placeOf(arts[i]), before[i], 1e-9, "undone");
        ASSERT_TRUE(host.redo(text));
        for (std::size_t i = 0; i < arts.size(); ++i) expectNear(placeOf(arts[i]), after[i], 1e-9, "redone");
    }
}

// An object in a selected group is re-anchored like one on its own, not
// squashed with the group's other art and then turned again as it
// regenerates; the group's other art is projected as the group would be.
TEST_F(ProjectedObjects, AnObjectInAProjectedGroupIsReanchored) {
    load("group g {\n plugin obj {\n  edit {\n   rect e 100 100 40 20 stroke=gray(1)\n  }\n }\n"
         " rect p 200 400 40 20 stroke=gray(1)\n}\nrect q 300 300 60 30 stroke=gray(1)");
    orv::TransformRecord record;
    record.orientation = 1;
    ASSERT_TRUE(plugin().writeObjDict(record, art("obj").hostArtHandle()));
    settle();
    for (const char* name : {"g", "q"}) host.documents().select(art(name).hostArtHandle());
    settle();
    const std::vector<ArtboardPoint> before{anchorOf(art("obj")), placeOf("p"), placeOf("q")};
    // The union of the three rectangles.
    const ArtboardPoint pin(230, 260);
    ASSERT_TRUE(choose("Project to Left"));
    const std::vector<ArtboardPoint> after{anchorOf(art("obj")), placeOf("p"), placeOf("q")};
    for (std::size_t i = 0; i < before.size(); ++i) expectNear(after[i], pin + kLeft(before[i] - pin), kTol);
    const kit::ArtboardRect source = art("e").bounds();
    EXPECT_NEAR(source.width(), 40, 1e-9) << "the source art keeps its shape";
    EXPECT_NEAR(source.height(), 20, 1e-9);
    EXPECT_EQ(plugin().readObjDict(art("obj").hostArtHandle()).orientation, 5);
    EXPECT_EQ(art("p").parent(), art("g")) << "the group keeps its art";
}

struct OtherGroupCase {
    const char* what;
    bool copy;
    bool refs;            // with the left point at (50, 50) and the axonometric one at (500, 100)
    bool withRect;        // a plain rectangle, 60 by 30 at (300, 300), selected too
    bool lockedSource;    // one of its source rectangles locked
    bool inGroup;         // the group and the rectangle in a selected group
};

// Another plug-in's group is plain art to the projection: its source and
// result art are projected with it, about the same pin as the rest.
TEST_F(ProjectedObjects, AnotherPlugInsGroupIsProjectedAsPlainArt) {
    const OtherGroupCase cases[] = {
        {"alone", false, false, false, false, false},
        {"with a rectangle", false, false, true, false, false},
        {"with reference points", false, true, true, false, false},
        {"copied", true, false, false, false, false},
        {"in a selected group", false, false, true, false, true},
        {"holding locked source art", false, false, false, true, false},
    };
    for (const OtherGroupCase& c : cases) {
        SCOPED_TRACE(c.what);
        openDocument();
        const std::string fx =
            "plugin fx owner=\"Other Effect\" {\n edit {\n  rect e1 100 100 40 20 stroke=gray(1)\n"
            "  rect e2 110 105 10 10 stroke=gray(1)\n }\n result {\n  rect r1 100 100 40 20 fill=gray(0.5)\n }\n}\n";
        const std::string rect = c.withRect ? "rect q 300 300 60 30 stroke=gray(1)\n" : "";
        load(c.inGroup ? "group g {\n" + fx + rect + "}\nselect g" : fx + rect + "select fx" + (c.withRect ? "\nselect q" : ""));
        if (c.lockedSource) load("lock e2");
        if (c.refs) {
            setCommonPoint("Left", ArtboardPoint(50, 50));
            setCommonPoint("Axonometric", ArtboardPoint(500, 100));
            load(c.withRect ? "select fx\nselect q" : "select fx");
        }
        gGlobals.useRefPts = c.refs;
        gGlobals.copyArt = c.copy;
        settle();
        const std::vector<std::string> names{"e1", "e2", "r1"};
        std::vector<std::vector<ArtboardPoint>> before;
        for (const std::string& n : names) before.push_back(anchors(n));
        const std::string svgBefore = host.documents().svg();

        ASSERT_TRUE(choose("Project to Left"));
        if (c.lockedSource) {
            EXPECT_EQ(host.documents().svg(), svgBefore) << "left as it is";
            continue;
        }
        const ArtboardPoint pin = c.refs ? ArtboardPoint(50, 50) : c.withRect ? ArtboardPoint(230, 215) : ArtboardPoint(120, 110);
        const ArtboardPoint to = c.refs ? ArtboardPoint(500, 100) : pin;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::vector<ArtboardPoint> got = anchors(names[i]);
            ASSERT_EQ(got.size(), before[i].size());
            for (std::size_t k = 0; k < got.size(); ++k)
                expectNear(got[k], to + kLeft(before[i][k] - pin), kTol, names[i].c_str());
        }
        if (c.withRect) expectNear(placeOf("q"), to + kLeft(ArtboardPoint(330, 315) - pin), kTol, "q");
        if (c.copy) {
            // The copy left behind is the group as it was, deselected.
            std::vector<Art> copies;
            for (const Art& a : layerArt())
                if (a.artType() == kit::ArtTypePluginGroup && !(a == art("fx"))) copies.push_back(a);
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_FALSE(copies[0].selected());
            EXPECT_EQ(views_test::anchors(copies[0].pluginGroup().editArt().firstChild()), before[0]);
            EXPECT_EQ(copies[0].pluginGroup().ownerName(), "Other Effect");
        }
        std::string text;
        ASSERT_TRUE(host.undo(text));
        EXPECT_EQ(host.documents().svg(), svgBefore) << "undone";
        ASSERT_TRUE(host.redo(text));
        expectNear(anchors("e1")[0], to + kLeft(before[0][0] - pin), kTol, "redone");
    }
}

}  // namespace
}  // namespace views_test
