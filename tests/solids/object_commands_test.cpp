// Creating, editing in isolation, expanding and releasing transformation
// objects as a user does it, and the gizmos of the current object.
#include <cmath>

#include "kit/current_document.h"
#include "kit/host_app.h"
#include "tests/solids/object_test_support.h"

namespace solids_test {
namespace {

using kit::CurrentDocument;
using qz::gGlobals;

// Adds to the object session a way from any art up to the object that holds it, and a standard
// object made of three rectangles. The tests start from that object, press a panel button or let
// the host act, and then compare the object's source art, its result art and the panel's state.
// Input is followed by settle() where a test relies on the plug-in having caught up with the new
// selection.
class ObjectCommands : public ObjectSession {
protected:
    // Climbs from the named art to the nearest enclosing plug-in group, so for nested objects it
    // answers the innermost. Art in no object gives an empty Art, which callers must test with
    // valid().
    Art objectOf(const std::string& member) {
        for (Art a = art(member).parent(); a.valid(); a = a.parent())
            if (a.artType() == kit::ArtTypePluginGroup) return a;
        return {};
    }
    // Creates an object from the three rectangles, selected, and answers it.
    Art createFromThree() {
        load("rect p1 100 100 40 20\nrect p2 150 100 40 20\nrect p3 200 100 40 20\nselect p1\nselect p2\nselect p3");
        settle();
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void. After a failed click the answer is an invalid Art, so the calling test
        // goes on with that.
        EXPECT_TRUE(clickObjectButton("Create Transformation Object"));
        return objectOf("p1");
    }
};

TEST_F(ObjectCommands, CreateTakesTheSelectionInOrderAndRegeneratesAtOnce) {
    const Art obj = createFromThree();
    ASSERT_TRUE(obj.valid());
    // Source and result carry the same names in the same order, so a name alone does not tell
    // which of the two groups a piece of art belongs to.
    EXPECT_EQ(childNames(obj.pluginGroup().editArt()), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(childNames(obj.pluginGroup().resultArt()), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(plugin().currentRecord.art, obj.hostArtHandle());
    EXPECT_EQ(plugin().readObjDict(obj.hostArtHandle()).orientation, 1);
    EXPECT_TRUE(obj.selected());
    EXPECT_EQ(layer().firstChild(), obj) << "on top of the current layer";
}

TEST_F(ObjectCommands, OptionCopiesAndAPartlySelectedGroupGivesOnlyItsSelectedMembers) {
    load("rect loose 0 0 10 10\ngroup g {\n rect m1 50 0 10 10\n rect m2 70 0 10 10\n}\nselect loose\nselect m1");
    settle();
    // The modifiers stay set until changed, so they are put back to 0 right after the click.
    // Otherwise the second creation below would copy the group instead of moving it.
    host.setModifiers(2);
    ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
    host.setModifiers(0);
    const Art obj = layer().firstChild();
    EXPECT_EQ(childNames(obj.pluginGroup().editArt()), (std::vector<std::string>{"loose", "m1"}));
    // The empty name is the new object itself, which has been given none and lies in front of the
    // art it copied.
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"", "loose", "g"})) << "Option leaves the art in place";
    EXPECT_EQ(childNames(art("g")), (std::vector<std::string>{"m1", "m2"}));
    for (const char* n : {"m1", "m2"}) host.documents().select(art(n).hostArtHandle(), false);

    host.documents().deselectAll();
    // The layer now holds the first object, "loose" and "g", front to back, so two steps past the
    // first child reach the group.
    const Art g = layer().firstChild().nextSibling().nextSibling();
    host.documents().select(g.hostArtHandle());
    settle();
    ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
    // Compares the group's own handle, which shows that the group was moved into the object and
    // not rebuilt there from its members.
    EXPECT_EQ(g.parent(), layer().firstChild().pluginGroup().editArt()) << "a full group moves as one";
    EXPECT_EQ(childNames(g), (std::vector<std::string>{"m1", "m2"}));
}

// The "Edit Original" cycle: normal, editing, returning, normal.
TEST_F(ObjectCommands, EditOriginalTakesTheArtIntoIsolationAndBack) {
    const Art obj = createFromThree();
    struct State {
        bool isolated;
        bool editing;
        bool notifierOn;
        bool widgets;
        std::vector<std::string> editArt;
    };
    // Reads everything afresh at each call, including the children of the source group, so one
    // lambda serves before, during and after the edit.
    const auto state = [&] {
        return State{CurrentDocument::isInIsolationMode(), plugin().inIsolationEdit,
                     plugin().selectionNotifier.enabled(), plugin().objectWidgetsEnabled,
                     childNames(obj.pluginGroup().editArt())};
    };
    const auto expectState = [&](const State& want, const char* when) {
        const State got = state();
        EXPECT_EQ(got.isolated, want.isolated) << when;
        EXPECT_EQ(got.editing, want.editing) << when;
        EXPECT_EQ(got.notifierOn, want.notifierOn) << when;
        EXPECT_EQ(got.widgets, want.widgets) << when;
        EXPECT_EQ(got.editArt, want.editArt) << when;
    };
    const std::vector<std::string> three{"p1", "p2", "p3"};
    expectState({false, false, true, true, three}, "normal");

    ASSERT_TRUE(clickObjectButton("Edit Original"));
    // While the art is out, the object's source group is empty, and both the selection notifier
    // and the object widgets are off. All of this has to be reversed on leaving.
    expectState({true, true, false, false, {}}, "editing");
    const Art holder = CurrentDocument::insertionArt();
    EXPECT_EQ(childNames(holder), three) << "loose in the isolation, in order";

    // The rectangle was loaded at y 100 and this shifts it by 50, which is where the 150 looked
    // for in the result comes from.
    art("p2").move(ArtboardPoint(0, 50), ArtboardPoint(0, 0), true);
    const int before = updates();
    ASSERT_TRUE(host.leaveIsolation());
    expectState({false, false, true, true, three}, "normal again");
    // The group that held the loose art exists only for the isolation, so a handle to it must not
    // be used after leaving.
    EXPECT_FALSE(holder.valid());
    EXPECT_GE(updates() - before, 1);
    bool moved = false;
    // Looks the rectangle up by name in the result group, as a handle taken before the
    // regeneration may no longer stand for art there.
    for (Art c = obj.pluginGroup().resultArt().firstChild(); c.valid(); c = c.nextSibling())
        moved |= c.name() == "p2" && std::abs(c.bounds().top() - 150) < 1e-9;
    EXPECT_TRUE(moved) << "the edit shows in the regenerated result";
    EXPECT_TRUE(obj.selected());
}

TEST_F(ObjectCommands, IsolatingTheObjectItselfBecomesEditOriginalOtherArtStaysIsolated) {
    Art obj = createFromThree();
    // The host isolates by name, and a newly created object has none.
    obj.setName("obj");
    ASSERT_TRUE(host.isolate("obj"));
    EXPECT_TRUE(plugin().inIsolationEdit);
    EXPECT_EQ(childNames(CurrentDocument::insertionArt()), (std::vector<std::string>{"p1", "p2", "p3"}));
    ASSERT_TRUE(host.leaveIsolation());
    EXPECT_EQ(childNames(obj.pluginGroup().editArt()), (std::vector<std::string>{"p1", "p2", "p3"}));

    load("rect other 400 400 10 10");
    // Makes sure the object is still current when the other art is isolated. Being current must
    // not be enough to start an edit: the isolated art has to be the object itself.
    ASSERT_EQ(plugin().currentRecord.art, obj.hostArtHandle());
    ASSERT_TRUE(host.isolate("other"));
    EXPECT_FALSE(plugin().inIsolationEdit);
    EXPECT_EQ(childNames(CurrentDocument::insertionArt()), (std::vector<std::string>{"other"}));
    EXPECT_EQ(childNames(obj.pluginGroup().editArt()), (std::vector<std::string>{"p1", "p2", "p3"}));
    ASSERT_TRUE(host.leaveIsolation());
}

TEST_F(ObjectCommands, WithoutInsertionArtTheObjectBecomesItsLastResult) {
    const Art obj = createFromThree();
    ASSERT_TRUE(clickObjectButton("Edit Original"));
    // Withheld after the edit has begun, so the source art is already out of the object when the
    // plug-in finds no insertion art on the way back.
    host.documents().withholdInsertionArt();
    ASSERT_TRUE(host.leaveIsolation());
    EXPECT_FALSE(obj.valid()) << "not left empty and invisible";
    EXPECT_TRUE(plugin().selectionNotifier.enabled());
    EXPECT_FALSE(plugin().inIsolationEdit);
    int named = 0;
    // Counts only direct children of the layer, so a "p1" still inside an object would not be
    // counted. One from the source and one from the result make 2.
    for (Art c = layer().firstChild(); c.valid(); c = c.nextSibling()) named += c.name() == "p1" ? 1 : 0;
    EXPECT_EQ(named, 2) << "the source art came back loose and the result stands in the object's place";
}

TEST_F(ObjectCommands, TheEndOfIsolationFlagsEveryObject) {
    // Made before the three rectangles, so that the object created last is the current one and
    // Edit Original acts on it, not on the follower.
    makeObject("follower", "  rect f 400 100 20 20", record(5));
    const Art obj = createFromThree();
    ASSERT_TRUE(clickObjectButton("Edit Original"));
    const Art before = art("follower").pluginGroup().resultArt().firstChild();
    plugin().setViewFromTiltTurn(20, 40);
    settle();
    ASSERT_TRUE(host.leaveIsolation());
    const Art after = art("follower").pluginGroup().resultArt().firstChild();
    // Regeneration puts new art in the result group, so a different first child is the evidence
    // that the follower was rebuilt.
    EXPECT_NE(after, before) << "the object that missed the view change follows it";
    EXPECT_TRUE(obj.valid());
}

TEST_F(ObjectCommands, ExpandLeavesTheResultAndReleaseTheSource) {
    Art obj = createFromThree();
    ASSERT_TRUE(clickObjectButton("Expand"));
    EXPECT_FALSE(obj.valid());
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"p1", "p2", "p3"}));
    for (Art c = layer().firstChild(); c.valid(); c = c.nextSibling()) EXPECT_TRUE(c.selected());
    EXPECT_TRUE(plugin().currentRecord.steps.empty());

    // A fresh document keeps the expanded rectangles away, as they bear the same names and would
    // confuse the lookups by name that follow.
    host.documents().newDocument();
    settle();
    obj = createFromThree();
    // Taken before the release, since the names afterwards would be the same whether the source or
    // the result was left behind. Only the handle tells them apart.
    const Art source = art("p1");
    ASSERT_TRUE(clickObjectButton("Release"));
    EXPECT_FALSE(obj.valid());
    EXPECT_EQ(childNames(layer()), (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(layer().firstChild(), source) << "the source art itself";
    EXPECT_FALSE(clickObjectButton("Release")) << "no object is current: the button is off";
    EXPECT_TRUE(plugin().createObjectButton.enabled()) << "the released art is selected";
    EXPECT_TRUE(host.errors().empty());
}

TEST_F(ObjectCommands, TheSpaceBarRegeneratesTheCurrentObject) {
    createFromThree();
    ASSERT_TRUE(host.selectTool("OrvTool"));
    ASSERT_TRUE(host.spaceBar(true));
    // Counted after the key went down, so the one update expected belongs to letting it go.
    const int before = updates();
    ASSERT_TRUE(host.spaceBar(false));
    EXPECT_EQ(updates() - before, 1);
}

TEST_F(ObjectCommands, TheFirstRowFollowsTheSelection) {
    EXPECT_EQ(plugin().createObjectButton.tooltip(), "Click to convert to object, Opt-click to copy to object");
    EXPECT_EQ(plugin().editOriginalButton.tooltip(), "Click to edit original contents, Esc to exit");
    EXPECT_FALSE(plugin().createObjectButton.enabled()) << "nothing selected";
    EXPECT_FALSE(clickObjectButton("Edit Original"));

    load("rect p 100 100 40 20\nselect p");
    settle();
    EXPECT_TRUE(plugin().createObjectButton.enabled());
    EXPECT_FALSE(plugin().editOriginalButton.enabled());
    ASSERT_TRUE(clickObjectButton("Create Transformation Object"));
    EXPECT_FALSE(plugin().createObjectButton.enabled()) << "an object is current";
    EXPECT_TRUE(plugin().editOriginalButton.enabled());
    EXPECT_TRUE(plugin().releaseButton.enabled());

    // With the rotate tool, clearing the selection forgets the pivot.
    ASSERT_TRUE(host.selectTool("OrvRotateTool"));
    // A known point is set first, or the check below would pass even if clearing the selection
    // left the pivot alone.
    gGlobals.pivotPoint = ArtboardPoint(10, 10);
    host.documents().deselectAll();
    settle();
    EXPECT_TRUE(qz::isUnsetPoint(gGlobals.pivotPoint));
    EXPECT_FALSE(plugin().expandButton.enabled());
}

class Gizmos : public ObjectSession {};

TEST_F(Gizmos, TheArmAndRingFollowTheObjectsView) {
    // The gizmo's radius is a tenth of the main screen's height, so the expected lengths are
    // worked out from the screen and not written as fixed numbers.
    const double r = 0.1 * kit::HostApp::mainScreenSize().height;
    makeObject("obj", "  rect e 100 100 40 20", record(5));
    host.documents().select(art("obj").hostArtHandle());
    settle();
    ASSERT_EQ(plugin().currentRecord.art, art("obj").hostArtHandle());
    gGlobals.transformAxis = 1;
    // The preview is given the current view, so the angle B used in the expected ring below is the
    // one the gizmo was drawn with.
    plugin().previewView = gGlobals.currentView;
    plugin().updateTransformPreview();
    const auto& x = plugin().gizmoAxisPoints[0];
    ASSERT_EQ(x.size(), 3u);
    // Point 1 is the centre and points 0 and 2 are the ends of the arm. The factor 0.8165 is the
    // square root of 2/3, the foreshortening of an axis in an isometric view, and the tolerance
    // leaves room for its rounding.
    EXPECT_NEAR(std::hypot(x[2].x - x[1].x, x[2].y - x[1].y), r * 0.8165, 0.01);
    EXPECT_NEAR(std::hypot(x[0].x - x[1].x, x[0].y - x[1].y), r * 0.8165, 0.01);
    const auto& ring = plugin().gizmoRings[0];
    ASSERT_EQ(ring.size(), 5u);
    // A circle seen at an angle becomes an ellipse: the first ring point lies at the full radius r
    // and the next at r sin B. B is in degrees, hence the conversion to radians.
    EXPECT_NEAR(std::hypot(ring[1].p.x - x[1].x, ring[1].p.y - x[1].y), r * std::sin(gGlobals.currentView.B * M_PI / 180),
                1e-6)
        << "minor radius r sin B";
    EXPECT_NEAR(std::hypot(ring[0].p.x - x[1].x, ring[0].p.y - x[1].y), r, 1e-6);

    // Axes count from 1 but the gizmo lists from 0, so axis 3 fills list 2. The lists of axis 1
    // must be emptied, or its old arm would stay beside the new one.
    gGlobals.transformAxis = 3;
    plugin().updateTransformPreview();
    EXPECT_TRUE(plugin().gizmoAxisPoints[0].empty());
    EXPECT_TRUE(plugin().gizmoRings[0].empty());
    EXPECT_EQ(plugin().gizmoAxisPoints[2].size(), 3u);

    gGlobals.transformAxis = 1;
    plugin().buildTransformGizmos(qzProjectionView::orthographic(), qz::unsetPoint());
    ASSERT_EQ(plugin().gizmoAxisPoints[0].size(), 3u);
    const auto& o = plugin().gizmoAxisPoints[0];
    // With no foreshortening the arm has its full length r, while the ring's minor radius shrinks
    // to nothing and no ring is kept.
    EXPECT_NEAR(std::hypot(o[2].x - o[1].x, o[2].y - o[1].y), r, 1e-6);
    EXPECT_TRUE(plugin().gizmoRings[0].empty()) << "edge-on: no ring";
}

TEST_F(Gizmos, AMoveStepMovesTheCentreAndWithoutAnObjectOneInvalidation) {
    // The single step is a move of 10 along axis 1, so the path ends away from where it began and
    // a gizmo left at the start would be noticed.
    makeObject("obj", "  rect e 100 100 40 20", record(5, {{2, 1, 10.0, "10"}}));
    host.documents().select(art("obj").hostArtHandle());
    settle();
    plugin().collectObjArt(true);
    settle();
    plugin().updateTransformPreview();
    views_test::expectNear(gGlobals.pivotPoint, plugin().movePath.back(), 1e-3);
    // The move path is in artboard coordinates and the gizmo points are in view coordinates, so
    // the centre is converted before the two are compared.
    const auto centre = kit::CurrentDocument::currentView().artboardToView(plugin().movePath.back());
    views_test::expectNear(ArtboardPoint(plugin().gizmoAxisPoints[0][1].x, plugin().gizmoAxisPoints[0][1].y),
                           ArtboardPoint(centre.x, centre.y), 1e-3);

    // Cleared directly, with the selection left as it is, so that the single invalidation counted
    // below comes from the preview update alone.
    plugin().currentRecord.art = qz::kNoArt;
    const int before = host.application().invalidations();
    plugin().updateTransformPreview();
    EXPECT_EQ(host.application().invalidations() - before, 1);
    for (const auto& l : plugin().gizmoAxisPoints) EXPECT_TRUE(l.empty());
}

}  // namespace
}  // namespace solids_test
