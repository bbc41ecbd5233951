// Locked and hidden art inside a selected group or compound path is left
// alone by every command that walks the selection: projection, extrusion,
// the tools and transformation objects change what the user could select
// and nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/dialogs.h"
#include "host/panel_driver.h"
#include "kit/current_document.h"
#include "tests/views/plugin_session.h"

namespace {

using kit::Art;
using kit::ArtboardSegPoint;

// Given to setModifiers as the whole modifier state, not added to what is held, so the helpers
// below put 0 back when the gesture is done.
constexpr int kOption = 2;

// One open, one locked and one hidden rectangle in a selected group.
const char* const kGroup =
    "group g {\n"
    " rect open 100 100 40 20 fill=gray(0.5)\n"
    " rect locked 160 100 40 20 fill=gray(0.3)\n"
    " rect hidden 220 100 40 20 fill=gray(0.7)\n"
    "}\n"
    "lock locked\nhide hidden\nselect g";
// A ring whose hole is locked, and a second whose hole is hidden, both
// selected.
const char* const kRings =
    "compound lockedRing {\n"
    " ellipse outerA 150 300 120 120 fill=gray(0.5)\n"
    " ellipse locked 150 300 56 56 fill=gray(0.5)\n"
    "}\n"
    "compound hiddenRing {\n"
    " ellipse outerB 350 300 120 120 fill=gray(0.5)\n"
    " ellipse hidden 350 300 56 56 fill=gray(0.5)\n"
    "}\n"
    "lock locked\nhide hidden\nselect lockedRing\nselect hiddenRing";

// The helpers are public, and host is made public again, because the command tables call them from
// plain lambdas that get a LockedArt& and are not members.
class LockedArt : public views_test::PluginSession {
public:
    using PluginSession::host;

    // The base session is set up first, and the two extrude values are written after
    // plainToolSettings so that they hold whatever it sets. They live in a global, so each case
    // writes them anew instead of relying on the case before.
    void SetUp() override {
        PluginSession::SetUp();
        views_test::plainToolSettings();
        gGlobals.extrudeFillMode = 3;
        gGlobals.extrudeApplyWt = false;
    }
    void TearDown() override {
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(host.errors().empty()) << host.errors().front();
        EXPECT_FALSE(host.application().buttonDown());
    }

    // Menus are brought up to date before the choice, so that it is made against the current
    // selection. A failed ASSERT leaves only this helper: the case is marked failed, but its
    // caller runs on.
    void menu(const std::string& group, const std::string& item) {
        host.updateMenus();
        ASSERT_TRUE(host.chooseMenu(group, item)) << item;
    }
    void drag(const char* tool, kit::ArtboardPoint from, kit::ArtboardPoint to, int modifiers = 0) {
        ASSERT_TRUE(host.selectTool(tool));
        dragFromTo(from, to, modifiers);
    }
    // Option goes down before the move, so both the move and the click happen with it held.
    void optionClick(const char* tool, kit::ArtboardPoint at) {
        ASSERT_TRUE(host.selectTool(tool));
        host.setModifiers(kOption);
        host.mouseMove(at.x, at.y);
        host.click(at.x, at.y);
        host.setModifiers(0);
    }
    void clickInPanel(const char* panelTitle, const std::string& widget, int modifiers = 0) {
        sim::PanelDriver panel = host.panel(panelTitle);
        panel.show();
        host.setModifiers(modifiers);
        // The driver answers with text, and an empty string is the only answer accepted here;
        // anything else is printed by the failed check.
        EXPECT_EQ(panel.click(widget), "");
        host.setModifiers(0);
    }

    // What the user could see change of a path: where it sits in the tree
    // (the names of the art around it, out to the layer), its points and
    // its state.
    struct Seen {
        // Built from the nearest parent outwards: a path in g directly on the layer gives "<g",
        // and a new group put around g would lengthen that. Moving or wrapping the art therefore
        // counts as a change even when its points stay put.
        std::string place;
        std::vector<ArtboardSegPoint> points;
        bool locked, hidden;
        bool operator==(const Seen&) const = default;
        // GoogleTest finds this by argument lookup when a comparison fails. It prints anchors
        // only, so two values that print alike can still differ in their in or out handles.
        friend void PrintTo(const Seen& s, std::ostream* os) {
            *os << "in " << s.place << (s.locked ? ", locked" : "") << (s.hidden ? ", hidden" : "") << ", at";
            for (const ArtboardSegPoint& p : s.points) *os << " (" << p.p.x << ", " << p.p.y << ")";
        }
    };
    // Followed by its handle, not its name: a copy may take the name.
    static Seen seen(const Art& a) {
        // A deleted path gets a place no living one can have, since theirs is empty or starts with
        // "<". A command that deletes the art thus fails the comparison, and the handle is not
        // read further.
        if (a.isEmpty() || !a.valid()) return {"(gone)", {}, false, false};
        std::string place;
        for (Art up = a.parent(); !up.isEmpty() && !up.isLayerGroup(); up = up.parent()) place += "<" + up.name();
        return {place, a.path().segPoints(0, a.path().segPointCount()), a.locked(), a.hidden()};
    }
};

// One row of the tables. The name becomes part of the test's name, so it must be letters and
// digits and unique within its table; ExtrudePath can stand in both because the suite prefixes
// differ.
struct Command {
    const char* name;
    const char* art;
    std::function<void(LockedArt&)> run;
    // Whether the command changes the document, to show it acted; not when
    // it leaves everything (a compound path with a locked part is not taken
    // apart).
    bool acts;
};

class LeftAlone : public LockedArt, public ::testing::WithParamInterface<Command> {};

TEST_P(LeftAlone, ByEveryCommandThatWalksTheSelection) {
    const Command& c = GetParam();
    load(c.art);
    // Runs before the snapshots are taken, so anything it changes belongs to the starting state
    // and is not put down to the command.
    host.application().afterEvent();
    const Art lockedArt = art("locked"), hiddenArt = art("hidden");
    const Seen locked = seen(lockedArt), hidden = seen(hiddenArt);
    const std::string before = host.documents().svg();
    c.run(*this);
    EXPECT_EQ(seen(lockedArt), locked) << "the locked path changed";
    EXPECT_EQ(seen(hiddenArt), hidden) << "the hidden path changed";
    // Checked both ways: with acts true, a command that did nothing cannot pass just because the
    // locked art is unchanged; with acts false, the whole document must match, not only the two
    // watched paths.
    EXPECT_EQ(host.documents().svg() != before, c.acts);
}

// Clear of kGroup, which spans x 100 to 260 and y 100 to 120, so a press here lands on none of its
// art. The extrude drags run from here to (430, 383), 30 across and 17 up, a slope of about 30
// degrees.
const kit::ArtboardPoint kAway(400, 400);

// Every row here expects a change, because the open rectangle is free to follow the command while
// its two neighbours stay.
INSTANTIATE_TEST_SUITE_P(
    Group, LeftAlone,
    ::testing::Values(
        Command{"ProjectToLeft", kGroup, [](LockedArt& t) { t.menu("Axonometric", "Project to Left"); }, true},
        Command{"ProjectionButtonCopying", kGroup,
                [](LockedArt& t) {
                    t.clickInPanel("Orvane Projection",
                                   "Click to project selected art to left plane, shift-click to unproject", kOption);
                },
                true},
        Command{"ExtrudePath", kGroup, [](LockedArt& t) { t.menu("Axonometric", "Extrude Path"); }, true},
        Command{"ExtrudeTool", kGroup, [](LockedArt& t) { t.drag("OrvExtrudeTool", kAway, {430, 383}); }, true},
        Command{"ExtrudePanel", kGroup,
                [](LockedArt& t) {
                    sim::PanelDriver panel = t.host.panel("Orvane Extrude");
                    panel.show();
                    // Return ends the entry before the button is clicked, so the distance is
                    // already committed when Extrude runs.
                    panel.type("Distance to extrude", "30", sim::TypingEnd::returnKey);
                    EXPECT_EQ(panel.click("Extrude"), "");
                },
                true},
        Command{"OrvToolMove", kGroup, [](LockedArt& t) { t.drag("OrvTool", {120, 110}, {170, 81}); }, true},
        Command{"OrvToolCopy", kGroup, [](LockedArt& t) { t.drag("OrvTool", {120, 110}, {170, 81}, kOption); },
                true},
        Command{"RotateTool", kGroup, [](LockedArt& t) { t.drag("OrvRotateTool", {300, 110}, {300, 160}); },
                true},
        Command{"ScaleTool", kGroup, [](LockedArt& t) { t.drag("OrvScaleTool", {200, 110}, {260, 110}); }, true},
        Command{"RotateDialog", kGroup,
                [](LockedArt& t) {
                    // The answer is registered before the click, because the dialog opens and must
                    // be answered while the click is still being handled.
                    t.host.onModal("Rotate Art on Axis", sim::ModalResponse().field("Rotation angle:", "90").ok());
                    t.optionClick("OrvRotateTool", kAway);
                },
                true},
        Command{"ScaleDialog", kGroup,
                [](LockedArt& t) {
                    t.host.onModal("Scale Art on Axis", sim::ModalResponse()
                                                            .field("Horizontal scale:", "200")
                                                            .field("Vertical scale:", "200")
                                                            .ok());
                    t.optionClick("OrvScaleTool", kAway);
                },
                true},
        Command{"CreateTransformationObject", kGroup,
                [](LockedArt& t) { t.clickInPanel("Orvane Transformations", "Create Transformation Object"); },
                true}),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

// Here the protected art is the hole of a compound path, so the expected result depends on the
// command: moving or projecting in place still acts, while copying and extruding leave the
// document untouched.
INSTANTIATE_TEST_SUITE_P(
    CompoundPath, LeftAlone,
    ::testing::Values(
        Command{"ProjectionButton", kRings,
                [](LockedArt& t) {
                    // Without Option the document must change though neither hole may, so the
                    // change has to lie outside those two paths.
                    t.clickInPanel("Orvane Projection",
                                   "Click to project selected art to left plane, shift-click to unproject");
                },
                true},
        // A copy is of the whole compound path, which cannot be taken whole.
        Command{"ProjectionButtonCopying", kRings,
                [](LockedArt& t) {
                    t.clickInPanel("Orvane Projection",
                                   "Click to project selected art to left plane, shift-click to unproject", kOption);
                },
                false},
        Command{"ExtrudePath", kRings, [](LockedArt& t) { t.menu("Axonometric", "Extrude Path"); }, false},
        Command{"ExtrudeTool", kRings, [](LockedArt& t) { t.drag("OrvExtrudeTool", kAway, {430, 383}); }, false},
        Command{"OrvToolMove", kRings, [](LockedArt& t) { t.drag("OrvTool", {100, 300}, {150, 271}); }, true},
        Command{"CreateTransformationObject", kRings,
                [](LockedArt& t) { t.clickInPanel("Orvane Transformations", "Create Transformation Object"); },
                true}),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

}  // namespace
