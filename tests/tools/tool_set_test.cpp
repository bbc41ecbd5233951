// The five tools as a user meets them: in the toolbox after start-up, their
// select and deselect, the press with its drag-time keys, the space bar, and
// the face code of a point.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/app_prefs.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "host/svg_writer.h"

namespace {

namespace fs = std::filesystem;
using kit::ArtboardPoint;
using sim::RegistrationKind;

// Runs the five tools inside a simulated host and checks what a user would notice: the toolbox
// entries, cursors, key bindings, undo steps and preference writes. The fixture starts a host with
// one document, while the anchor tests build their own host because they must set preferences
// before start-up or stop between its stages. Tests select a tool, press, drag and release, and
// compare snapshots taken before and after. The drag keys exist from press to release, so a test
// has to send them in between. gGlobals and the plug-in instance hold the state that most checks
// read.
const char* const kToolNames[] = {"OrvTool", "OrvDrawTool", "OrvScaleTool", "OrvRotateTool", "OrvExtrudeTool"};
// The order matters: the press test compares it with the registry's order, and the switch test
// pairs it by index with the fields of Switches.
const std::int32_t kDragKeyCodes[] = {2280, 2130, 2150, 2330, 2180};  // R C E W H

// Lists the key codes the plug-in has bound, in registry order. Keys the host itself owns are
// skipped, so an empty result means that no drag key is left.
std::vector<std::int32_t> boundKeys(const sim::Application& app) {
    std::vector<std::int32_t> out;
    for (const auto& [id, e] : app.registry())
        if (!e.hostOwned && e.registration.kind == RegistrationKind::key) out.push_back(e.registration.code);
    return out;
}

class ToolSet : public ::testing::Test {
protected:
    ToolSet() {
        host.start();
        host.documents().newDocument();
        host.application().afterEvent();
    }
    // Checks after each fixture test that the host logged no error. The message is evaluated on
    // failure alone, so front() isn't called on an empty list.
    ~ToolSet() override { EXPECT_TRUE(host.errors().empty()) << host.errors().front(); }

    sim::Application& app() { return host.application(); }
    orv::Plugin& plugin() { return *orv::Plugin::instance(); }
    fs::path prefsFile() { return fs::path(app().preferencesFolder()) / "Kelbrun/Orvane 16/Preferences"; }
    // The preference file was written since the last call.
    bool written() {
        const bool there = fs::exists(prefsFile());
        // Removing the file resets the check, so the next call sees later writes only. Tests also
        // call this just to discard earlier writes; a file that isn't there is no error.
        fs::remove(prefsFile());
        return there;
    }
    // A snapshot of the five switches the drag keys flip. The defaulted comparison covers all of
    // them, so one unwanted change is enough to fail a test.
    struct Switches {
        bool refPts, copy, ellipses, weights, help;
        bool operator==(const Switches&) const = default;
    };
    static Switches switches() {
        return {gGlobals.useRefPts, gGlobals.copyArt, gGlobals.rotateEllipses, gGlobals.extrudeApplyWt,
                gGlobals.useHelpText};
    }

    // Members outlive the destructor's body, so the error check there still has a host to ask.
    sim::Host host;
};

TEST_F(ToolSet, StartUpPutsTheFiveToolsInOneNewGroupAndSet) {
    const auto& box = app().toolbox();
    const auto* orv = box.byName("Orvane Tool OrvTool");
    ASSERT_NE(orv, nullptr);
    // Tool number 1 is the host's own tool, so a different group shows that the plug-in's tools
    // opened one of their own.
    EXPECT_NE(orv->group, box.byNumber(1)->group);
    EXPECT_EQ(orv->desc.tip, "Orv Tool");
    EXPECT_EQ(orv->desc.lightIconId, 18000);
    EXPECT_EQ(orv->desc.options, 33);
    // Listed in the order of kToolNames, because the loop pairs names and numbers by index.
    const std::int16_t numbers[] = {plugin().orvToolNumber, plugin().lineToolNumber, plugin().scaleToolNumber,
                                    plugin().rotateToolNumber, plugin().extrudeToolNumber};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto* t = box.byName(kToolNames[i]);
        ASSERT_NE(t, nullptr) << kToolNames[i];
        EXPECT_EQ(t->number, numbers[i]);
        EXPECT_EQ(t->group, orv->group);
        EXPECT_EQ(t->set, orv->set);
    }
    EXPECT_TRUE(boundKeys(app()).empty());
    EXPECT_EQ(plugin().lineToolWidth, gGlobals.extrudeDetailWt);
}

TEST(ToolSetAnchor, WithoutAnAnchorTheOrvToolHoldsItUntilPostStartUp) {
    sim::Host host;
    // The two stages of start-up are run separately so that the preference can be read between
    // them: it holds the Orv tool's number after the first and 0 after the second.
    host.startup();
    std::int32_t anchor = 0;
    ASSERT_TRUE(kit::appPrefs::getInteger("Qz", "baseT", anchor));
    EXPECT_EQ(anchor, orv::Plugin::instance()->orvToolNumber);
    host.applicationStarted();
    ASSERT_TRUE(kit::appPrefs::getInteger("Qz", "baseT", anchor));
    EXPECT_EQ(anchor, 0);
}

TEST(ToolSetAnchor, AnAnchorNamingAHostToolJoinsItsGroupInANewSetAndIsLeftAlone) {
    sim::Host host;
    // The anchor must be stored before start-up, which is when the tools are added and look for
    // it.
    host.application().putInteger("Qz", "baseT", 1);
    host.startup();
    const auto& box = host.application().toolbox();
    const auto* orv = box.byName("OrvTool");
    ASSERT_NE(orv, nullptr);
    EXPECT_EQ(orv->group, box.byNumber(1)->group);
    // The tools share the host tool's group but not its set, and the last of them is in the same
    // set as the first.
    EXPECT_NE(orv->set, box.byNumber(1)->set);
    EXPECT_EQ(box.byName("OrvExtrudeTool")->set, orv->set);
    std::int32_t anchor = 0;
    host.application().getInteger("Qz", "baseT", anchor);
    // An anchor that was already there keeps its value, unlike the one the Orv tool puts in place
    // itself, which goes back to 0.
    EXPECT_EQ(anchor, 1);
}

TEST(ToolSetAnchor, ShutDownDestroysTheFiveTools) {
    sim::Host host;
    host.start();
    // A plug-in tool is made current first, so that shutting down has to remove the tool in use.
    // The host's tool 1 is then both the only one left and the current one.
    host.selectTool("OrvTool");
    host.stop();
    const auto& box = host.application().toolbox();
    EXPECT_EQ(box.tools().size(), 1u);
    EXPECT_EQ(box.current(), 1);
}

TEST(ToolSetAnchor, AnInactivePlugInMakesNoImageCursorsAndNoTools) {
    sim::Host host;
    // Version and preference are both set before the start, since they decide whether the plug-in
    // becomes active.
    host.application().setMajorVersion(17);
    host.application().putInteger("QzOrvane-16", "launchedThisVersion", 2);
    host.start();
    const orv::Plugin& p = *orv::Plugin::instance();
    EXPECT_TRUE(p.toolCursor.isEmpty());
    EXPECT_TRUE(p.extrudeTrackCursor.isEmpty());
    EXPECT_TRUE(p.overArtCursor.isEmpty());
    // Cursors built into the host are still set up; the ones made from images stay empty.
    EXPECT_EQ(p.defaultCursor.builtInType(), 20);
    EXPECT_EQ(p.pickUpCursor.builtInType(), 190);
    EXPECT_EQ(host.application().toolbox().tools().size(), 1u);
}

TEST_F(ToolSet, SelectSetsTheToolCursorAndNumberAndClearsThePressFlags) {
    const auto& p = plugin();
    EXPECT_EQ(p.toolCursor, kit::Cursor(16004, 16006, 16005, kit::Point(10, 9)));
    EXPECT_EQ(p.overArtCursor.imageIds()[2], 16013);
    for (const char* name : kToolNames) {
        SCOPED_TRACE(name);
        // The flags are set by hand, so finding them false below shows that selecting the tool
        // cleared them.
        gGlobals.didDrag = gGlobals.shiftKey = gGlobals.optionKey = gGlobals.commandKey = true;
        ASSERT_TRUE(host.selectTool(name));
        EXPECT_EQ(app().cursors().back().imageIds[0], 16004);
        EXPECT_EQ(p.currentToolNumber, app().toolbox().byName(name)->number);
        EXPECT_FALSE(gGlobals.didDrag || gGlobals.shiftKey || gGlobals.optionKey || gGlobals.commandKey);
    }
}

TEST_F(ToolSet, DeselectLeavesNoToolNumberAndTheDefaultCursor) {
    for (const char* name : kToolNames) {
        SCOPED_TRACE(name);
        host.selectTool(name);
        // A path is left pending for each tool in turn; deselecting the draw tool drops it and the
        // other four keep it.
        gGlobals.pendingPath = kit::Art(host.documents().addRect(0, 0, 10, 10));
        // Counted after the select and the new rectangle, so a higher number can come only from
        // the deselect. Scale and rotate are the two tools that ask for a redraw there.
        const int invalidations = app().invalidations();
        host.selectTool("selection");
        EXPECT_EQ(plugin().currentToolNumber, 0);
        EXPECT_EQ(app().cursors().back().builtInType, 20);
        const std::string tool = name;
        EXPECT_EQ(gGlobals.pendingPath.isEmpty(), tool == "OrvDrawTool");
        EXPECT_EQ(app().invalidations() > invalidations, tool == "OrvScaleTool" || tool == "OrvRotateTool");
    }
}

TEST_F(ToolSet, EveryToolBindsTheDragKeysForThePressOnly) {
    for (const char* name : kToolNames) {
        SCOPED_TRACE(name);
        host.selectTool(name);
        host.mouseDown(100, 100);
        // The whole list is compared, so a missing key, a doubled one or another order fails.
        EXPECT_EQ(boundKeys(app()), std::vector<std::int32_t>(std::begin(kDragKeyCodes), std::end(kDragKeyCodes)));
        host.mouseDrag(150, 100);
        EXPECT_TRUE(gGlobals.didDrag);
        // Taken just before the release, which must end exactly one interaction.
        const int ended = app().interactionsEnded();
        host.mouseUp(150, 100);
        EXPECT_EQ(app().interactionsEnded(), ended + 1);
        EXPECT_TRUE(boundKeys(app()).empty());
        // A click as well.
        host.click(10, 10);
        EXPECT_TRUE(boundKeys(app()).empty());
    }
}

TEST_F(ToolSet, AfterAClickTheLetterKeysChangeNothingAndWriteNothing) {
    host.selectTool("OrvTool");
    host.click(50, 50);
    // Throws away what the click and the selection may have written, so the check at the end
    // concerns the keys alone.
    written();
    const Switches before = switches();
    // With the button up nothing is bound, so the host reports each key as not taken.
    for (const std::int32_t key : kDragKeyCodes) EXPECT_FALSE(host.pressKey(key));
    EXPECT_EQ(switches(), before);
    EXPECT_FALSE(written());
}

TEST_F(ToolSet, EachLetterKeyDuringAPressFlipsItsSwitchAndWritesTheFile) {
    host.selectTool("OrvDrawTool");
    host.mouseDown(50, 50);
    host.mouseDrag(80, 50);
    written();
    const Switches before = switches();
    // Entry i belongs to kDragKeyCodes[i]; index 1, for instance, is C and the copy switch.
    const bool Switches::*field[] = {&Switches::refPts, &Switches::copy, &Switches::ellipses, &Switches::weights,
                                     &Switches::help};
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(host.pressKey(kDragKeyCodes[i]));
        EXPECT_NE(switches().*field[i], before.*field[i]) << kDragKeyCodes[i];
        // The call also removes the file, so the next key has to write it anew.
        EXPECT_TRUE(written());
    }
    host.mouseUp(80, 50);
}

TEST_F(ToolSet, RTwiceDuringAPressLeavesReferencePointsAsTheyWereAndWritesTwice) {
    host.selectTool("OrvTool");
    const bool before = gGlobals.useRefPts;
    host.mouseDown(50, 50);
    written();
    host.pressKey(2280);
    EXPECT_TRUE(written());
    // A drag lies between the two presses of R, so the key is tried both before and after the
    // mouse has moved.
    host.mouseDrag(70, 70);
    host.pressKey(2280);
    EXPECT_TRUE(written());
    host.mouseUp(70, 70);
    EXPECT_EQ(gGlobals.useRefPts, before);
}

TEST_F(ToolSet, RegisteringTwiceThenRemovingLeavesNoKeyBound) {
    plugin().registerDragKeyHandlers();
    // The ids are copied because the second registration works on the same array.
    const std::vector<std::uint32_t> ids(std::begin(plugin().dragKeyIds), std::end(plugin().dragKeyIds));
    plugin().registerDragKeyHandlers();
    // Equal ids mean the second call bound nothing new. Fresh ids would overwrite the old ones,
    // and the removal could then no longer reach the first bindings.
    EXPECT_EQ(std::vector<std::uint32_t>(std::begin(plugin().dragKeyIds), std::end(plugin().dragKeyIds)), ids);
    plugin().removeDragKeyHandlers();
    EXPECT_TRUE(boundKeys(app()).empty());
    // Zero marks a slot with no binding.
    for (std::uint32_t id : plugin().dragKeyIds) EXPECT_EQ(id, 0u);
}

// One action tried in mid-press, with the name a failure shows. `first` is the document the press
// is not in.
struct MidPress {
    const char* name;
    // What the user tries while the button is held; true when it was taken.
    std::function<bool(sim::Host&, sim::DocId first)> act;
};

// A host keeps to the press's document and keeps its commands until the
// release: another document, a new one, a menu command, Transform Again,
// a recorded action or a panel wait, so each drag's preview is taken back
// where it was drawn, the other documents stay as they were, and the press is
// one step of its own, named by its tool.
TEST_F(ToolSet, WhileTheButtonIsHeldDocumentsAndCommandsWaitForTheRelease) {
    struct Tool {
        const char* name;
        const char* undoText;
    };
    const Tool tools[] = {{"OrvDrawTool", "Undo"}, {"OrvExtrudeTool", "Undo Extrude"}, {"OrvTool", "Undo Orv Move"}};
    // Each entry returns true if the host carried the action out, so the test expects false
    // throughout. The panel calls answer with an empty string on success, hence the comparison
    // with "".
    const MidPress acts[] = {
        {"another document", [](sim::Host& h, sim::DocId first) { return h.documents().switchTo(first); }},
        {"a new document", [](sim::Host& h, sim::DocId) { return h.documents().newDocument(400, 300) != 0; }},
        {"the other document closed", [](sim::Host& h, sim::DocId first) { return h.documents().close(first); }},
        {"a menu command",
         [](sim::Host& h, sim::DocId) {
             h.updateMenus();
             return h.chooseMenu("Axonometric", "Project to Left");
         }},
        {"Transform Again", [](sim::Host& h, sim::DocId) { return h.transformAgain(); }},
        {"a panel's projection button",
         [](sim::Host& h, sim::DocId) {
             return h.panel("Orvane Projection").click("Click to project selected art to left plane, shift-click to "
                                                       "unproject") == "";
         }},
        {"a panel hidden", [](sim::Host& h, sim::DocId) { return h.panel("Orvane Projection").hide() == ""; }},
    };
    // With the switch off a press point gets face code 0 whatever points are stored, so the 21
    // passes (3 tools, 7 actions) start alike.
    gGlobals.useRefPts = false;
    // The panel has to be open for the two actions that use it. A refused hide leaves it open for
    // the next pass.
    ASSERT_EQ(host.panel("Orvane Projection").show(), "");
    for (const Tool& tool : tools) {
        for (const MidPress& act : acts) {
            SCOPED_TRACE(std::string(tool.name) + ", " + act.name);
            sim::Documents& docs = host.documents();
            const sim::DocId first = docs.newDocument(400, 300);
            ASSERT_EQ(docs.load("rect one 50 50 20 20"), "");
            // Made last and therefore current: the press happens here, while `first` is the one
            // that must stay untouched.
            const sim::DocId second = docs.newDocument(400, 300);
            ASSERT_EQ(docs.load("rect two 200 100 20 20\nselect two"), "");
            app().afterEvent();
            // A command first, so that Transform Again has one to repeat.
            host.updateMenus();
            ASSERT_TRUE(host.chooseMenu("Axonometric", "Project to Left"));
            // Both snapshots follow the projection, so a single undo after the press has to lead
            // back to this state and not to the one before the projection.
            const std::string firstBefore = sim::writeSvg(*docs.document(first));
            const std::string secondBefore = sim::writeSvg(*docs.document(second));
            const std::size_t documents = docs.documentIds().size();

            ASSERT_TRUE(host.selectTool(tool.name));
            ASSERT_TRUE(host.mouseDown(100, 100));
            // Several moves come before the action, so a preview has been drawn and replaced by
            // the time it is tried.
            for (const auto& [x, y] : {std::pair{105.0, 100.0}, {120.0, 95.0}, {130.0, 90.0}})
                host.mouseDrag(x, y);
            EXPECT_FALSE(act.act(host, first));
            EXPECT_EQ(docs.currentDocument(), second);
            // One more move after the refusal shows that the press is still running in its own
            // document.
            host.mouseDrag(135, 90);
            ASSERT_TRUE(host.mouseUp(135, 90));

            // The count catches a document that was added as well as one that was closed.
            EXPECT_EQ(docs.documentIds().size(), documents);
            EXPECT_EQ(sim::writeSvg(*docs.document(first)), firstBefore);
            const std::string pressed = sim::writeSvg(*docs.document(second));
            EXPECT_NE(pressed, secondBefore);
            std::string text;
            ASSERT_TRUE(host.undo(text));
            EXPECT_EQ(text, tool.undoText);
            // If a drag step had left an undo entry of its own, one undo would not bring the old
            // drawing back.
            EXPECT_EQ(sim::writeSvg(*docs.document(second)), secondBefore);
            ASSERT_TRUE(host.redo(text));
            EXPECT_EQ(sim::writeSvg(*docs.document(second)), pressed);
            ASSERT_TRUE(host.selectTool("selection"));
        }
    }
}

TEST_F(ToolSet, TheSpaceBarSuspendsAndResumesOnlyAPlugInTool) {
    host.selectTool("OrvTool");
    int n = app().invalidations();
    host.spaceBar(true);
    EXPECT_EQ(app().invalidations(), n + 1);
    host.spaceBar(false);
    EXPECT_EQ(app().invalidations(), n + 2);
    // The count is read again after the change of tool, because a deselect may itself ask for a
    // redraw.
    host.selectTool("selection");
    n = app().invalidations();
    host.spaceBar(true);
    host.spaceBar(false);
    EXPECT_EQ(app().invalidations(), n + 1);  // suspended, not resumed
}

// One point to classify. The top left and left reference points vary by case, and the loop leaves
// the other three unset; code 1 stands for the top left point and 3 for the left one.
struct FaceCase {
    const char* what;
    bool refPts;
    ArtboardPoint topLeft, left;
    ArtboardPoint point;
    std::int32_t code;
};

TEST_F(ToolSet, ThePointTakesTheFaceOfTheNearestSetReferencePoint) {
    // An unset slot is the coordinate (2048, 2048) itself and takes part in the distance
    // comparison.
    const ArtboardPoint unset(2048, 2048);
    // (1024, 1024) is as far from (0, 0) as from the unset value, and the set point wins with 3.
    // (1100, 1100) is nearer the unset value, which gives 0. (0, -50) lies halfway between two set
    // points and takes the lower code, 1, while (0, -49) is 49 from the left point and 51 from the
    // top left one, hence 3.
    const FaceCase cases[] = {
        {"reference points off", false, ArtboardPoint(0, -100), ArtboardPoint(0, 0), ArtboardPoint(0, -99), 0},
        {"all unset", true, unset, unset, ArtboardPoint(5, 5), 0},
        {"left alone, tie with an unset slot", true, unset, ArtboardPoint(0, 0), ArtboardPoint(1024, 1024), 3},
        {"left alone, nearer the unset slots", true, unset, ArtboardPoint(0, 0), ArtboardPoint(1100, 1100), 0},
        {"tie goes to the lower code", true, ArtboardPoint(0, -100), ArtboardPoint(0, 0), ArtboardPoint(0, -50), 1},
        {"nearer the left point", true, ArtboardPoint(0, -100), ArtboardPoint(0, 0), ArtboardPoint(0, -49), 3},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        gGlobals.useRefPts = c.refPts;
        gGlobals.commonTopRightPt = gGlobals.commonRightPt = gGlobals.commonOrvPt = unset;
        gGlobals.commonTopLeftPt = c.topLeft;
        gGlobals.commonLeftPt = c.left;
        // A value that is no expected code, so a call that sets nothing can't pass on the previous
        // case's result.
        plugin().faceCode = 99;
        ArtboardPoint p = c.point;
        plugin().classifyPoint(p);
        EXPECT_EQ(plugin().faceCode, c.code);
        // The point is passed by reference, and a point that is set must come back unchanged.
        EXPECT_EQ(p, c.point);
    }
}

TEST_F(ToolSet, TheUnsetPointBecomesTheCursorLocationInTheCallersVariable) {
    host.selectTool("OrvTool");
    // The cursor is 40 from the top left point and 60 from the left one, which explains code 1
    // below.
    host.mouseMove(0, -60);
    gGlobals.useRefPts = true;
    gGlobals.commonTopLeftPt = ArtboardPoint(0, -100);
    gGlobals.commonLeftPt = ArtboardPoint(0, 0);
    ArtboardPoint p(2048, 2048);
    plugin().classifyPoint(p);
    EXPECT_EQ(p, ArtboardPoint(0, -60));
    EXPECT_EQ(plugin().faceCode, 1);
}

}  // namespace
