// Projecting art onto the faces of the view and back, chosen from the
// "Axonometric" menu as a user would.

#include <cmath>
#include <functional>

#include "kit/current_document.h"
#include "kit/dictionary.h"
#include "tests/views/plugin_session.h"

namespace views_test {
namespace {

using kit::ArtboardPoint;

// Where the stored isometric view sends an offset from the pin, per menu
// item: columns are the images of (1, 0) and (0, 1).
struct FaceMap {
    const char* item;
    double ax, ay, bx, by;
    // The offset from the pin is mapped and the pin added back, so a point on the pin stays put.
    // With the numbers for Project to Left and the pin (160, 150), the corner (100, 100) has the
    // offset (-60, -50) and goes to x = 160 - 42.43 = 117.57 and y = 150 - 24.50 - 40.83 = 84.68.
    ArtboardPoint apply(const ArtboardPoint& p, const ArtboardPoint& pin) const {
        const double dx = p.x - pin.x, dy = p.y - pin.y;
        return {pin.x + ax * dx + bx * dy, pin.y + ay * dx + by * dy};
    }
};
constexpr double a = 0.70711, b = 0.40825, s = 0.8165;
const FaceMap kFaces[] = {
    {"Project to Left", a, b, 0, s},
    {"Project to Right", a, -b, 0, s},
    {"Project to Top (Left)", a, b, -a, b},
    {"Project to Top (Right)", a, -b, a, b},
};
// The stored constants are rounded to five places.
constexpr double kTol = 0.01;

class Projecting : public PluginSession {
protected:
    // The three options are cleared after the base set-up, whatever that left in gGlobals. Each
    // would break the plain comparison with FaceMap: reference points replace the pin, ellipse
    // rotation moves anchors, and copying leaves extra art in the document.
    void SetUp() override {
        PluginSession::SetUp();
        gGlobals.useRefPts = false;
        gGlobals.rotateEllipses = false;
        gGlobals.copyArt = false;
    }
    // Only differences count: a test takes this number before and after a command to see whether
    // an undo step was named.
    std::size_t undoSteps() { return host.documents().undoTexts().size(); }
};

// Both rectangles are compared using one shared pin, which is what keeps the layout. The centre of
// r1, (120, 110), has to move to about (131.72, 101.01); if each piece were projected about its
// own centre, it would stay where it was and the comparison would fail.
TEST_F(Projecting, EachFaceMapsTheSelectionAboutItsCentreAndKeepsTheLayout) {
    for (const FaceMap& face : kFaces) {
        SCOPED_TRACE(face.item);
        kit::CurrentDocument::deselectAll();
        load("rect r1 100 100 40 20\nrect r2 200 160 20 40\nselect r1\nselect r2");
        const auto before1 = anchors("r1"), before2 = anchors("r2");
        // The centre of the whole selection, which stays fixed.
        const ArtboardPoint pin(160, 150);
        ASSERT_TRUE(choose(face.item));
        const auto after1 = anchors("r1"), after2 = anchors("r2");
        for (std::size_t i = 0; i < before1.size(); ++i) expectNear(after1[i], face.apply(before1[i], pin), kTol);
        for (std::size_t i = 0; i < before2.size(); ++i) expectNear(after2[i], face.apply(before2[i], pin), kTol);
        EXPECT_TRUE(art("r1").selected());
        // The next round loads art under the same names, so this round's has to go first for
        // anchors("r1") to mean the new rectangle.
        art("r1").dispose();
        art("r2").dispose();
    }
}

TEST_F(Projecting, ProjectingAndUnprojectingFromTheSameFaceGivesTheArtBack) {
    const char* pairs[][2] = {{"Project to Left", "Unproject from Left"},
                              {"Project to Right", "Unproject from Right"},
                              {"Project to Top (Left)", "Unproject from Top (Left)"},
                              {"Project to Top (Right)", "Unproject from Top (Right)"}};
    // The bounds run from (100, 100) to (180, 200), with the centre (140, 150). After Project to
    // Left the bounds centre lies about 6.12 below that pin, and unprojecting about the new centre
    // leaves the triangle some 1.38 higher than it began. This is the movement that shift takes
    // out below.
    load("path p 100,100 180,120 150,200 closed\nselect p");
    const auto before = anchors("p");
    // The same path goes through all four pairs, so its displacement can add up from round to
    // round. The shift is therefore measured anew each time against the first anchors.
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        ASSERT_TRUE(choose(pair[0]));
        ASSERT_TRUE(choose(pair[1]));
        const auto after = anchors("p");
        // The pin is the bounds centre both ways; a triangle's is not
        // central, so the shape comes back but may have moved.
        const ArtboardPoint shift = after[0] - before[0];
        // The first anchor matches by construction, as the shift is taken from it; the other two
        // carry the check of shape and orientation.
        for (std::size_t i = 0; i < before.size(); ++i) expectNear(after[i], before[i] + shift, 1e-3);
    }
}

TEST_F(Projecting, SetsTheUndoTextsAndRemembersTheStep) {
    load("rect r 0 0 10 10\nselect r");
    ASSERT_TRUE(choose("Project to Right"));
    const auto steps = host.documents().undoTexts();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().undo, "Undo Orv Project");
    EXPECT_EQ(steps.back().redo, "Redo Orv Project");
    EXPECT_EQ(plugin().opType, orv::ProjectToRight);
    EXPECT_FALSE(plugin().opCopy);
    // No pivot is recorded because the fixture turns reference points off; with them on, the same
    // kind of command sets this flag.
    EXPECT_FALSE(plugin().opPivot);
}

TEST_F(Projecting, WithoutSelectionNothingHappensAndNoUndoStepIsNamed) {
    load("rect r 0 0 10 10");
    const auto before = anchors("r");
    const auto steps = undoSteps();
    // A marker value: if the command recorded its step before finding the selection empty, the 42
    // would be overwritten.
    plugin().opType = 42;
    // The choice itself still reports success, so the result of choose cannot tell that nothing
    // was projected. The three comparisons that follow do.
    ASSERT_TRUE(choose("Project to Left"));
    EXPECT_EQ(anchors("r"), before);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(plugin().opType, 42);
}

TEST_F(Projecting, TheFreeDirectionUsesTheWorkViewAndHandsItBack) {
    gGlobals.workView = qzProjectionView(20, 60, 0);
    load("rect r 100 100 40 20\nselect r");
    const auto before = anchors("r");
    // The view goes in as the current one and is replaced during the call, so it must be a
    // separate variable and must differ from the work view for the next check to mean anything.
    qzProjectionView given = gGlobals.currentView;
    // Called directly to reach the view argument. The unset point means no pivot is given, so the
    // art turns about the selection's centre, (120, 110), the pin used for the twin.
    plugin().projectSelection(orv::ProjectionFreeDirection, false, qz::unsetPoint(), given);
    EXPECT_EQ(given, gGlobals.workView);
    // The same art projected by hand with the work view's decomposition.
    load("rect twin 100 100 40 20");
    kit::Art twin = art("twin");
    orv::Plugin::projectArtDecomposed(twin, orv::ProjectToLeft, gGlobals.workView, {120, 110}, false);
    const auto want = anchors("twin");
    for (std::size_t i = 0; i < before.size(); ++i) expectNear(anchors("r")[i], want[i], 1e-9);
    // Without this, two projections that both did nothing would pass the comparison above.
    EXPECT_NE(anchors("r"), before);
}

class ReferencePoints : public Projecting {
protected:
    void SetUp() override {
        // This has to run first, because it switches reference points off again.
        Projecting::SetUp();
        gGlobals.useRefPts = true;
        gGlobals.commonLeftPt = {100, 100};
        gGlobals.commonOrvPt = {400, 300};
    }
};

TEST_F(ReferencePoints, ArtOnTheFacePointLandsOnTheAxonometricPointAndComesBack) {
    load("rect r 100 100 50 30\nselect r");
    const auto before = anchors("r");
    ASSERT_TRUE(choose("Project to Left"));
    // The corner has a zero offset from the left point, so the rounded view factors have no effect
    // on it and the tolerance can be far tighter than kTol.
    expectNear(anchors("r")[0], {400, 300}, 1e-9, "the corner on the left point");
    EXPECT_TRUE(plugin().opPivot);
    ASSERT_TRUE(choose("Unproject from Left"));
    const auto after = anchors("r");
    for (std::size_t i = 0; i < before.size(); ++i) expectNear(after[i], before[i], 1e-3);
}

TEST_F(ReferencePoints, WithoutTheAxonometricPointArtTurnsAboutTheFacePointAndStays) {
    gGlobals.commonOrvPt = qz::unsetPoint();
    load("rect r 100 100 50 30\nselect r");
    const auto before = anchors("r");
    ASSERT_TRUE(choose("Project to Left"));
    const auto after = anchors("r");
    // The face point serves as pin and target alike. The corner (100, 100) stays, and (150, 130)
    // goes to about (135.36, 144.91).
    for (std::size_t i = 0; i < before.size(); ++i) expectNear(after[i], kFaces[0].apply(before[i], {100, 100}), kTol);
}

class Selections : public Projecting {};

TEST_F(Selections, APartlySelectedGroupIsProjectedMemberByMember) {
    load("group g {\n rect r1 100 100 20 20\n rect r2 300 300 20 20\n}\nselect r1");
    const auto r1 = anchors("r1"), r2 = anchors("r2");
    // A partly selected group is itself listed as selected, so the centre
    // of the selection is the centre of the whole group.
    const ArtboardPoint pin = art("g").bounds().midCenter();
    // The group's bounds run from (100, 100) to (320, 320), so r1 moves about (210, 210), although
    // r2, which helps to set that pin, is not selected and must not move.
    ASSERT_TRUE(choose("Project to Left"));
    for (std::size_t i = 0; i < r1.size(); ++i) expectNear(anchors("r1")[i], kFaces[0].apply(r1[i], pin), kTol);
    EXPECT_EQ(anchors("r2"), r2);
}

TEST_F(Selections, EveryArtIsProjectedExactlyOnceHoweverItIsNested) {
    struct Case {
        const char* what;
        const char* fixture;
    };
    const Case cases[] = {
        {"a fully selected group", "group g {\n rect r1 100 100 20 20\n rect r2 160 100 20 20\n}\nselect g"},
        {"nested groups", "group g {\n group inner {\n  rect r1 100 100 20 20\n }\n rect r2 160 100 20 20\n}\nselect g"},
        {"a compound path projected through its members",
         "compound c {\n rect r1 100 100 80 20\n rect r2 160 100 20 20\n}\nselect c"},
        {"a whole group, then art beside it",
         "group g {\n group inner {\n  rect r1 100 100 20 20\n }\n}\nrect r2 160 100 20 20\nselect g\nselect r2"},
        {"a whole group, then another", "group g {\n group inner {\n  rect r1 100 100 20 20\n }\n}\n"
                                        "group h {\n rect r2 160 100 20 20\n}\nselect g\nselect h"},
    };
    // A second pass over the same art would show clearly. In the first case the pin is (140, 110),
    // and the corner (100, 100) should end at the offset (-28.28, -24.50); projected twice it
    // would be at (-20.00, -31.55), far beyond kTol.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::CurrentDocument::deselectAll();
        load(c.fixture);
        const auto r1 = anchors("r1"), r2 = anchors("r2");
        const auto bounds = art("r1").bounds().unite(art("r2").bounds());
        const ArtboardPoint pin = bounds.midCenter();
        ASSERT_TRUE(choose("Project to Left"));
        for (std::size_t i = 0; i < r1.size(); ++i) expectNear(anchors("r1")[i], kFaces[0].apply(r1[i], pin), kTol);
        for (std::size_t i = 0; i < r2.size(); ++i) expectNear(anchors("r2")[i], kFaces[0].apply(r2[i], pin), kTol);
        // The first letter of the fixture tells "compound c" from "group g". Disposing of the
        // outer art takes its members along, so r2 and h are looked up before disposal, as they
        // remain only where they stood outside it.
        art(c.fixture[0] == 'c' ? "c" : "g").dispose();
        if (!host.documents().artByName("r2").empty()) art("r2").dispose();
        if (!host.documents().artByName("h").empty()) art("h").dispose();
    }
}

TEST_F(Selections, CopyModeLeavesTheUntouchedArtBehindDeselected) {
    gGlobals.copyArt = true;
    load("rect r 100 100 20 20\ncompound c {\n rect m1 200 100 40 40\n rect m2 210 110 10 10\n}\nselect r\nselect c");
    const auto r = anchors("r"), m1 = anchors("m1");
    ASSERT_TRUE(choose("Project to Right"));
    std::size_t copies = 0, compounds = 0;
    kit::ArtList all = kit::CurrentDocument::matchingArt(kit::ArtTypeUnknown, false);
    for (kit::Art* x : all) {
        if (x->artType() == kit::ArtTypeCompoundPath) {
            ++compounds;
            if (!x->selected()) ++copies;
        } else if (x->artType() == kit::ArtTypePath && x->parent().artType() != kit::ArtTypeCompoundPath &&
                   !x->selected()) {
            const kit::ArtPath path = x->path();
            EXPECT_EQ(path.segPoints(0, 4)[0].p, r[0]) << "the copy of r stays where r was";
            ++copies;
        }
        // The list holds pointers that the caller has to delete; this frees the wrapper, not the
        // art in the document.
        delete x;
    }
    EXPECT_EQ(compounds, 2u);
    // One copy is the plain path r and the other the compound path.
    EXPECT_EQ(copies, 2u);
    // The selected originals were projected, the compound path as a whole.
    EXPECT_TRUE(art("r").selected());
    EXPECT_NE(anchors("r"), r);
    EXPECT_NE(anchors("m1"), m1);
    // The menu passes the option as its copy argument.
    EXPECT_TRUE(plugin().opCopy);
}

TEST_F(Selections, CopyModeCopiesATransformationObjectWithItsRecordAndEditArt) {
    gGlobals.copyArt = true;
    load("plugin obj {\n edit {\n  rect e1 0 0 10 10\n  rect e2 20 0 10 10\n }\n}\nselect obj");
    kit::Dictionary record;
    record.setRealEntry("objExtrusion", 24);
    // The record is attached before the command runs, so finding it on the copy shows that it was
    // carried over.
    ASSERT_TRUE(art("obj").dictionary().setDictEntry("qzOrvObjDict", record));
    ASSERT_TRUE(choose("Project to Left"));

    // The copy of a transformation object is the previous sibling of the original, whereas another
    // plug-in's group has its copy as the next sibling.
    const kit::Art copy = art("obj").prevSibling();
    ASSERT_TRUE(copy.valid());
    EXPECT_EQ(copy.artType(), kit::ArtTypePluginGroup);
    EXPECT_FALSE(copy.selected());
    double depth = 0;
    EXPECT_TRUE(copy.dictionary().getDictEntry("qzOrvObjDict").getRealEntry("objExtrusion", depth));
    EXPECT_EQ(depth, 24.0);
    std::vector<std::string> names;
    for (kit::ArtIterator it(copy.pluginGroup().editArt().firstChild()); !it.atEnd(); ++it) {
        names.push_back(it.art().name());
        EXPECT_FALSE(it.art().selected());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"e1", "e2"}));
    EXPECT_TRUE(art("obj").selected());
}

TEST_F(Selections, CopyModeDuplicatesAnotherPlugInsGroupWhole) {
    gGlobals.copyArt = true;
    load("plugin blend owner=Blender {\n edit {\n  rect e1 0 0 10 10\n }\n result {\n  rect r1 0 0 10 10\n }\n}\nselect "
         "blend");
    ASSERT_TRUE(choose("Project to Left"));

    const kit::Art above = art("blend").prevSibling();
    EXPECT_FALSE(above.valid() && above.artType() == kit::ArtTypePluginGroup) << "no empty object of ours";
    const kit::Art copy = art("blend").nextSibling();
    ASSERT_TRUE(copy.valid());
    EXPECT_EQ(copy.artType(), kit::ArtTypePluginGroup);
    EXPECT_EQ(copy.pluginGroup().ownerName(), "Blender");
    EXPECT_FALSE(copy.selected());
    EXPECT_FALSE(copy.dictionary().getDictEntry("qzOrvObjDict").valid());
    EXPECT_TRUE(copy.pluginGroup().resultArt().firstChild().valid()) << "the result art comes along";
    EXPECT_TRUE(art("blend").selected());
}

// The tangent at an anchor is square to the centre line exactly when the
// anchor lies on an axis of the ellipse.
double axisMisalignment(const std::vector<kit::ArtboardSegPoint>& pts, const ArtboardPoint& centre) {
    double worst = 0;
    for (const auto& sp : pts) {
        const ArtboardPoint r = sp.p - centre, t = sp.out - sp.p;
        // The cosine of the angle between the radius and the outgoing handle: 0 when they are
        // square, 1 when they are parallel. Both lengths must be non-zero; a retracted handle
        // gives 0/0, and std::max then keeps the old worst.
        const double cosine = (r.x * t.x + r.y * t.y) / (std::hypot(r.x, r.y) * std::hypot(t.x, t.y));
        worst = std::max(worst, std::abs(cosine));
    }
    return worst;
}

TEST_F(Selections, RotatingEllipsesKeepsTheAnchorsOnTheEllipsesAxes) {
    for (bool rotate : {true, false}) {
        SCOPED_TRACE(rotate ? "ellipse rotation on" : "off");
        gGlobals.rotateEllipses = rotate;
        kit::CurrentDocument::deselectAll();
        load("ellipse e 300 300 100 100\nselect e");
        ASSERT_TRUE(choose("Project to Left"));
        // An ellipse is symmetrical, so its bounds centre is its own centre. Without rotation, the
        // circle's right anchor has the mapped radius direction (0.707, 0.408) and a vertical
        // tangent, which gives a cosine of 0.5, well above the 0.1 limit.
        const double misalignment = axisMisalignment(segPoints("e"), art("e").bounds().midCenter());
        if (rotate)
            EXPECT_LT(misalignment, 1e-3);
        else
            EXPECT_GT(misalignment, 0.1);
        art("e").dispose();
    }
}

TEST_F(Selections, UnprojectingAnEllipseGivesACircleWithItsFirstAnchorToTheRight) {
    gGlobals.rotateEllipses = true;
    load("ellipse e 300 300 100 100\nselect e");
    ASSERT_TRUE(choose("Project to Top (Right)"));
    ASSERT_TRUE(choose("Unproject from Top (Right)"));
    const auto p = anchors("e");
    // Anchors 0 and 2 are opposite each other. Equal heights, the first further right and a
    // distance of 100 together fix both the diameter and the starting anchor.
    EXPECT_NEAR(p[0].y, p[2].y, 1e-6);
    EXPECT_GT(p[0].x, p[2].x);
    EXPECT_NEAR(p[0].dist(p[2]), 100.0, 0.01);
}

// Tilt 0 shows both top faces edge-on, turns 0 and 90 the left and right.
TEST_F(Projecting, UnprojectingFromAFaceSeenEdgeOnChangesNothingAndSaysWhy) {
    // A face seen edge-on is flattened to a line, so many of its points share one image and no
    // inverse map exists.
    struct Case {
        double tilt, turn;
        const char* item;
        const char* face;
    };
    const Case cases[] = {
        {0, 45, "Unproject from Top (Left)", "Top (Left)"},
        {0, 45, "Unproject from Top (Right)", "Top (Right)"},
        {35, 0, "Unproject from Left", "Left"},
        {35, 90, "Unproject from Right", "Right"},
    };
    load("rect r 100 100 40 20\nselect r");
    const auto before = anchors("r");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        plugin().setViewFromTiltTurn(c.tilt, c.turn);
        // Cleared after the view is set, so that the count of one below covers this command alone
        // and not earlier rounds.
        host.application().clearAlerts();
        const auto steps = undoSteps();
        ASSERT_TRUE(choose(c.item));
        EXPECT_EQ(anchors("r"), before);
        EXPECT_EQ(undoSteps(), steps);
        ASSERT_EQ(alerts().size(), 1u);
        // The words before the face name matter: "shows the Left face" does not match a message
        // about "Top (Left)", so naming the wrong face fails.
        EXPECT_NE(alerts()[0].text.find(std::string("shows the ") + c.face + " face edge-on"), std::string::npos)
            << alerts()[0].text;
    }
}

}  // namespace
}  // namespace views_test
