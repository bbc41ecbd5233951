/*
 * Checks the life cycle of the shared plug-in state: construction, copying, the start-up set-up,
 * gesture resets, and the parts that read the host's document view and preferences. Two helpers
 * hold the expected values after construction and after initialize(), and a third fills the state
 * with unlike values, so a test can tell a member that was reset from one left alone. The tests
 * change the single gGlobals, so the base fixture saves and restores it around each of them. The
 * later tests add a simulated host and run the help colour and host-version steps against stored
 * preferences and recorded alerts.
 */
#include "core/state/globals.h"
#include "core/state/preference_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "kit/app_prefs.h"
#include "kit/current_document.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "tests/prefs/temp_folder.h"

namespace {

using kit::Angle;
using kit::ArtboardPoint;
using kit::Color;

// Stands for a point at its constructed value, which is not the same as an unset point:
// initialize() marks those with (2048, 2048).
const ArtboardPoint kOrigin(0, 0);

// Leaves the shared state as each test found it.
class GlobalsTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so a test that stops halfway still leaves nothing behind
    // for the next one.
    void TearDown() override { gGlobals = saved_; }

private:
    // GoogleTest builds a new fixture object for each test, so this initializer takes its copy
    // before the test body can change anything.
    qzGlobals saved_ = gGlobals;
};

// Leaves out the origin on purpose: setDefaultView() and initialize() both keep it, so each caller
// checks the origin it expects.
void expectIsometric(const qzProjectionView& v) {
    // Plain doubles are compared exactly, which holds because the view stores these constants as
    // written; values worked out from the angles could differ in the last digits and fail.
    EXPECT_EQ(v.A, 35.26439);
    EXPECT_EQ(v.B, 35.26439);
    EXPECT_EQ(v.C, 35.26439);
    EXPECT_EQ(v.H0, 30.0);
    EXPECT_EQ(v.J0, 30.0);
    EXPECT_EQ(v.Q0, 45.0);
    EXPECT_EQ(v.R0, 45.0);
    EXPECT_EQ(v.S0, 45.0);
    EXPECT_EQ(v.lastRotation, 0.0);
    EXPECT_EQ(v.spin, 0.0);
    EXPECT_EQ(v.H, 30.0);
    EXPECT_EQ(v.J, 30.0);
    EXPECT_EQ(v.Q, 45.0);
    EXPECT_EQ(v.R, 45.0);
    EXPECT_EQ(v.S, 45.0);
    EXPECT_EQ(v.xScaler, 0.8165);
    EXPECT_EQ(v.yScaler, 0.8165);
    EXPECT_EQ(v.zScaler, 0.8165);
    // The three directions are Angle values and get the looser comparison of four units in the
    // last place, which leaves room for rounding in a unit conversion.
    EXPECT_DOUBLE_EQ(v.leftAxisDirection.degrees(), -30.0);
    EXPECT_DOUBLE_EQ(v.verticalDirection.degrees(), -90.0);
    EXPECT_DOUBLE_EQ(v.rightAxisDirection.degrees(), 30.0);
    EXPECT_EQ(v.tilt, 35.26439);
    EXPECT_EQ(v.turn, 45.0);
    EXPECT_EQ(v.viewSpin, 0.0);
}

// Every member as a freshly constructed qzGlobals has it.
void expectConstructionDefaults(const qzGlobals& g) {
    // the base
    for (const ArtboardPoint& p : {g.startPoint, g.currentPoint, g.downPoint, g.clickedPoint, g.anchorPoint})
        EXPECT_EQ(p, kOrigin);
    EXPECT_FALSE(g.didDrag);
    EXPECT_FALSE(g.commandKey);
    EXPECT_FALSE(g.optionKey);
    EXPECT_FALSE(g.shiftKey);
    EXPECT_EQ(g.extrudeStepVal, 0.0);
    EXPECT_EQ(g.snapDist, 2.0);
    EXPECT_TRUE(g.pendingPath.isEmpty());
    EXPECT_FALSE(g.startedFlag);
    EXPECT_FALSE(g.useHelpText);
    EXPECT_EQ(g.helpColor, Color(0, 0, 0, 1));
    // the plug-in's own
    EXPECT_EQ(g.pivotPoint, kOrigin);
    EXPECT_FALSE(g.continuePath);
    EXPECT_EQ(g.extrudeOutlineWt, 0.75);
    EXPECT_EQ(g.extrudeDetailWt, 0.25);
    EXPECT_FALSE(g.extrudeApplyWt);
    EXPECT_FALSE(g.extrudeBackFaces);
    EXPECT_EQ(g.pivotClicked, 0);
    EXPECT_EQ(g.transformMode, 0);
    EXPECT_EQ(g.extrudeFillMode, 0);
    EXPECT_TRUE(g.autoConcatLines);
    EXPECT_FALSE(g.useXhairCursor);
    EXPECT_FALSE(g.useRefPts);
    EXPECT_FALSE(g.rotateEllipses);
    EXPECT_FALSE(g.copyArt);
    EXPECT_FALSE(g.compactProjPanel);
    EXPECT_FALSE(g.statusRecord.showStatus);
    EXPECT_EQ(g.statusRecord.statusMessage, "Unavailable");
    EXPECT_EQ(g.auxOffsetX, 0.0);
    EXPECT_EQ(g.auxOffsetY, 0.0);
    EXPECT_EQ(g.auxOffsetZ, 0.0);
    EXPECT_EQ(g.transformAxis, 0);
    // Only the current view is isometric from construction. The work and light views equal a plain
    // qzProjectionView, whose left axis lies at 0 radians and not at -30 degrees.
    expectIsometric(g.currentView);
    EXPECT_EQ(g.currentView.origin, kOrigin);
    EXPECT_EQ(g.workView, qzProjectionView());
    EXPECT_EQ(g.lightView, qzProjectionView());
    EXPECT_EQ(g.workView.leftAxisDirection.radians(), 0.0);
    EXPECT_EQ(g.workView.origin, kOrigin);
    EXPECT_TRUE(g.shadingGradient.isEmpty());
    EXPECT_EQ(g.lightTilt, 0.0);
    EXPECT_EQ(g.lightTurn, 0.0);
    for (double s : g.shadingValues) EXPECT_EQ(s, 0.0);
    // The list starts empty; the five slots exist only after initialize(), so code that indexes it
    // must run later than that.
    EXPECT_TRUE(g.savedViews.empty());
    for (const ArtboardPoint& p :
         {g.commonTopLeftPt, g.commonTopRightPt, g.commonLeftPt, g.commonRightPt, g.commonOrvPt})
        EXPECT_EQ(p, kOrigin);
    for (const ArtboardPoint& p : g.commonPointsAtDown) EXPECT_EQ(p, kOrigin);
    EXPECT_FALSE(g.useMetricStrokes);
    EXPECT_FALSE(g.resetViewOnSelect);
    EXPECT_FALSE(g.turnReversed);
}

// Gives every member a value other than its default.
void scribble(qzGlobals& g) {
    g.startPoint = g.currentPoint = g.downPoint = g.clickedPoint = g.anchorPoint = ArtboardPoint(7, 8);
    g.didDrag = g.commandKey = g.optionKey = g.shiftKey = true;
    g.extrudeStepVal = 4.5;
    g.snapDist = 9.0;
    g.startedFlag = g.useHelpText = true;
    g.helpColor = Color(0.1, 0.2, 0.3, 0.4);
    g.pivotPoint = ArtboardPoint(1, 1);
    g.continuePath = true;
    g.extrudeOutlineWt = g.extrudeDetailWt = 3.0;
    g.extrudeApplyWt = g.extrudeBackFaces = true;
    g.pivotClicked = g.transformMode = g.transformAxis = 2;
    g.extrudeFillMode = 4;
    // The one flag here that is true by default, so it has to go the other way from the rest.
    g.autoConcatLines = false;
    g.useXhairCursor = g.useRefPts = g.rotateEllipses = g.copyArt = g.compactProjPanel = true;
    g.statusRecord = {true, "Busy"};
    g.auxOffsetX = g.auxOffsetY = g.auxOffsetZ = 6.0;
    // The later tests build qzProjectionView(20, 60, 5) again to recognise these views, so a
    // change to these numbers must be made there too.
    g.currentView = g.workView = g.lightView = qzProjectionView(20, 60, 5);
    g.currentView.origin = ArtboardPoint(3, 4);
    g.lightTilt = g.lightTurn = 11.0;
    g.shadingValues = {1, 2, 3, 4};
    // Seven entries, not five, so that initialize() must replace the list: topping it up or
    // resetting slots in place would leave the wrong size.
    g.savedViews.assign(7, qzSavedView(9));
    g.commonTopLeftPt = g.commonTopRightPt = g.commonLeftPt = g.commonRightPt = g.commonOrvPt = ArtboardPoint(5, 5);
    g.commonPointsAtDown.fill(ArtboardPoint(12, 13));
    g.useMetricStrokes = g.resetViewOnSelect = g.turnReversed = true;
}

TEST_F(GlobalsTest, ConstructionGivesEveryDefault) {
    const qzGlobals fresh;
    expectConstructionDefaults(fresh);
}

// Assigning a fresh object is the full reset. initialize() is not, since it keeps many members as
// they were.
TEST_F(GlobalsTest, AssigningAFreshObjectResetsTheSharedStateWhateverItHeld) {
    scribble(gGlobals);
    gGlobals = qzGlobals();
    expectConstructionDefaults(gGlobals);
}

TEST_F(GlobalsTest, CopiesAreIndependentValues) {
    qzGlobals a;
    scribble(a);
    qzGlobals b = a;
    // Writes through the list and through a nested view, the two places where a copy that shared
    // its contents would show the change in the source as well.
    b.savedViews[0].name = "changed";
    b.currentView.A = -1.0;
    EXPECT_EQ(a.savedViews[0].name, "");
    EXPECT_EQ(a.currentView.A, qzProjectionView(20, 60, 5).A);
    EXPECT_EQ(b.savedViews.size(), 7u);
}

// The members the start-up set-up gives values.
void expectInitializedValues(const qzGlobals& g) {
    // the resets of the base
    for (const ArtboardPoint& p : {g.startPoint, g.currentPoint, g.downPoint, g.clickedPoint, g.anchorPoint})
        EXPECT_EQ(p, kOrigin);
    EXPECT_FALSE(g.didDrag || g.commandKey || g.optionKey || g.shiftKey);
    EXPECT_TRUE(g.pendingPath.isEmpty());
    EXPECT_EQ(g.extrudeStepVal, 0.0);

    // five empty saved views, slot i of face type i
    ASSERT_EQ(g.savedViews.size(), 5u);
    // The size assertion above returns from this helper alone: it keeps the loop inside the list,
    // but the calling test still goes on to its next statement.
    for (int i = 0; i < 5; ++i) {
        const qzSavedView& s = g.savedViews[i];
        EXPECT_TRUE(s.isEmpty);
        EXPECT_EQ(s.faceType, i);
        EXPECT_EQ(s.name, "");
        EXPECT_EQ(s.zoom, 1.0);
        EXPECT_EQ(s.bounds, kit::ArtboardRect(0, 0, 0, 0));
        EXPECT_EQ(s.centrePt, kOrigin);
        EXPECT_EQ(s.refPt, kOrigin);
        EXPECT_EQ(s.auxRefPt, kOrigin);
    }

    // the isometric view, and the light view a copy of it
    expectIsometric(g.currentView);
    // The light view must follow the current view even when it held something else before, as it
    // does after scribble().
    EXPECT_EQ(g.lightView, g.currentView);

    // every optional point unset, exactly
    for (const ArtboardPoint& p : {g.pivotPoint, g.commonTopLeftPt, g.commonTopRightPt, g.commonLeftPt,
                                   g.commonRightPt, g.commonOrvPt}) {
        // Checked both as an exact value and through isUnsetPoint(), so the stored marker and the
        // function that recognises it cannot drift apart.
        EXPECT_EQ(p, ArtboardPoint(2048, 2048));
        EXPECT_TRUE(qz::isUnsetPoint(p));
    }

    EXPECT_EQ(g.lightTilt, 50.0);
    EXPECT_EQ(g.lightTurn, -25.0);
    EXPECT_EQ(g.shadingValues[0], 0.9);
    EXPECT_EQ(g.shadingValues[1], 0.5);
    EXPECT_EQ(g.shadingValues[2], 0.5);
    EXPECT_EQ(g.shadingValues[3], 0.0);
}

// Works by subtraction: once the members that initialize() sets are put back to their constructed
// values, the whole object must pass the check for a fresh one. A member that initialize() newly
// changes therefore fails here until it is listed.
TEST_F(GlobalsTest, FromConstructionInitializeSetsItsMembersAndNothingElse) {
    gGlobals = qzGlobals();
    gGlobals.initialize();
    expectInitializedValues(gGlobals);

    // put back what the set-up gives; all the rest must still be the defaults
    qzGlobals rest = gGlobals;
    // The current view needs no putting back, because construction already gives it the isometric
    // values that initialize() sets.
    rest.savedViews.clear();
    rest.lightView = qzProjectionView();
    rest.pivotPoint = rest.commonTopLeftPt = rest.commonTopRightPt = rest.commonLeftPt = rest.commonRightPt =
        rest.commonOrvPt = kOrigin;
    rest.lightTilt = rest.lightTurn = 0.0;
    rest.shadingValues = {};
    expectConstructionDefaults(rest);
}

// Starts from scribbled values because a fresh object would hide a forgotten reset: the gesture
// flags, for example, are false there anyway.
TEST_F(GlobalsTest, InitializeGivesTheStartUpValuesWhateverTheStateHeld) {
    scribble(gGlobals);
    gGlobals.initialize();
    expectInitializedValues(gGlobals);
    EXPECT_EQ(gGlobals.currentView.origin, ArtboardPoint(3, 4));  // the origin keeps its value
}

// The counterpart of the test before: these members must come through initialize() with their
// scribbled values, so a call to it cannot wipe settings that were loaded earlier.
TEST_F(GlobalsTest, InitializeLeavesWhatTheStartUpSetsLater) {
    scribble(gGlobals);
    gGlobals.initialize();
    const qzGlobals& g = gGlobals;
    // the preference mirrors, the start-up values and the mouse-down copies
    EXPECT_EQ(g.snapDist, 9.0);
    EXPECT_TRUE(g.useHelpText);
    EXPECT_TRUE(g.startedFlag);
    EXPECT_EQ(g.helpColor, Color(0.1, 0.2, 0.3, 0.4));
    EXPECT_EQ(g.extrudeOutlineWt, 3.0);
    EXPECT_FALSE(g.autoConcatLines);
    EXPECT_EQ(g.transformMode, 2);
    EXPECT_EQ(g.transformAxis, 2);
    EXPECT_TRUE(g.statusRecord.showStatus);
    // The work view survives while the light view, scribbled with the same value, is overwritten.
    EXPECT_EQ(g.workView, qzProjectionView(20, 60, 5));
    for (const ArtboardPoint& p : g.commonPointsAtDown) EXPECT_EQ(p, ArtboardPoint(12, 13));
}

TEST_F(GlobalsTest, SetDefaultViewRestoresTheIsometricConstantsAndKeepsTheOrigin) {
    // The angles, the spin and lastRotation all start away from the isometric values, so each has
    // to be written back and not merely left alone.
    gGlobals.currentView = qzProjectionView(30, 30, 12);
    gGlobals.currentView.origin = ArtboardPoint(-4, 9);
    gGlobals.currentView.lastRotation = 15.0;
    gGlobals.setDefaultView();
    expectIsometric(gGlobals.currentView);
    EXPECT_EQ(gGlobals.currentView.origin, ArtboardPoint(-4, 9));
}

// The last checks matter as much as the first: continuePath and startedFlag are flags too, yet
// they outlive a gesture, as do the points and the extrude step.
TEST_F(GlobalsTest, ClearFlagsClearsOnlyTheGestureFlags) {
    scribble(gGlobals);
    gGlobals.clearFlags();
    EXPECT_FALSE(gGlobals.didDrag || gGlobals.commandKey || gGlobals.optionKey || gGlobals.shiftKey);
    EXPECT_TRUE(gGlobals.startedFlag);
    EXPECT_TRUE(gGlobals.useHelpText);
    EXPECT_TRUE(gGlobals.continuePath);
    EXPECT_EQ(gGlobals.startPoint, ArtboardPoint(7, 8));
    EXPECT_EQ(gGlobals.extrudeStepVal, 4.5);
}

// --- through the host ---

class GlobalsOnHostTest : public GlobalsTest {
protected:
    // Built after the base fixture has saved gGlobals and destroyed only after TearDown() has
    // restored it, so a host is there for the whole test.
    sim::Host host;
    sim::Application& app() { return host.application(); }

    // An empty result means the key is absent, which keeps "never stored" apart from a stored 0.
    std::optional<std::int32_t> launched() {
        std::int32_t v = 0;
        if (!kit::appPrefs::getInteger("QzOrvane-16", "launchedThisVersion", v)) return std::nullopt;
        return v;
    }
};

TEST_F(GlobalsOnHostTest, ZoomConversionsFollowTheCurrentDocumentView) {
    // no document: 1.0 whatever the length
    EXPECT_EQ(qzBaseGlobals::divideByViewZoom(3.0), 1.0);
    EXPECT_EQ(qzBaseGlobals::multiplyByViewZoom(3.0), 1.0);

    host.documents().newDocument();
    // A new document opens at zoom 1, so the length comes back unchanged; the 1.0 given without a
    // document is a fixed answer and not the length.
    EXPECT_EQ(qzBaseGlobals::divideByViewZoom(3.0), 3.0);
    ASSERT_TRUE(kit::CurrentDocument::currentView().setZoom(2.0));
    // At zoom 2 a length of 3 gives 3 / 2 = 1.5 here and 3 * 2 = 6 below.
    EXPECT_EQ(gGlobals.divideByViewZoom(3.0), 1.5);
    EXPECT_EQ(gGlobals.multiplyByViewZoom(3.0), 6.0);
}

struct HelpColorCase {
    const char* name;
    // An empty part means its key is not written at all, which is different from storing 0.
    std::optional<double> r, g, b, o;
    Color expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; without it a failure would print the raw bytes of the case.
void PrintTo(const HelpColorCase& c, std::ostream* os) { *os << c.name; }

class HelpColorLoad : public GlobalsOnHostTest, public ::testing::WithParamInterface<HelpColorCase> {};

TEST_P(HelpColorLoad, ReadsEachStoredComponentOverOpaqueRed) {
    const HelpColorCase& c = GetParam();
    const char* keys[4] = {"HelpColorR", "HelpColorG", "HelpColorB", "HelpColorO"};
    const std::optional<double> parts[4] = {c.r, c.g, c.b, c.o};
    for (int i = 0; i < 4; ++i)
        if (parts[i]) kit::appPrefs::putReal("Qz", keys[i], *parts[i]);
    // A fresh object has a black help colour, so any red in the result comes from loadHelpColor()
    // and not from construction.
    qzGlobals g;
    g.loadHelpColor();
    EXPECT_EQ(g.helpColor, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, HelpColorLoad,
    ::testing::Values(HelpColorCase{"none", {}, {}, {}, {}, Color(1, 0, 0, 1)},
                      HelpColorCase{"onlyRed", 0.2, {}, {}, {}, Color(0.2, 0, 0, 1)},
                      HelpColorCase{"onlyOpacity", {}, {}, {}, 0.5, Color(1, 0, 0, 0.5)},
                      HelpColorCase{"all", 0.1, 0.2, 0.3, 0.4, Color(0.1, 0.2, 0.3, 0.4)},
                      // a damaged entry counts as missing
                      HelpColorCase{"damaged", std::nan(""), 0.5, std::numeric_limits<double>::infinity(), {},
                                    Color(1, 0.5, 0, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlobalsOnHostTest, SavedHelpColorIsKeptAndReadBack) {
    gGlobals.saveHelpColor(Color(0.25, 0.5, 0.75, 0.9));
    EXPECT_EQ(gGlobals.helpColor, Color(0.25, 0.5, 0.75, 0.9));
    // Reads one component straight from the preferences, since a save and load that agreed on a
    // wrong key would still pass the round trip below.
    double blue = 0.0;
    ASSERT_TRUE(kit::appPrefs::getReal("Qz", "HelpColorB", blue));
    EXPECT_EQ(blue, 0.75);

    // A separate object, so the colour can only come from the preferences and not from the member
    // that saveHelpColor() set.
    qzGlobals later;
    later.loadHelpColor();
    EXPECT_EQ(later.helpColor, Color(0.25, 0.5, 0.75, 0.9));
}

// The host-version step, for the host's major version and what
// "launchedThisVersion" held before.
struct HostVersionCase {
    const char* name;
    std::int32_t hostVersion;
    // Empty for a key that was never stored; launchedAfter uses the same convention, so an empty
    // value there means the step wrote nothing.
    std::optional<std::int32_t> launchedBefore;
    bool notice;
    std::optional<std::int32_t> launchedAfter;
    bool started;
};

void PrintTo(const HostVersionCase& c, std::ostream* os) { *os << c.name; }

class HostVersionStep : public GlobalsOnHostTest, public ::testing::WithParamInterface<HostVersionCase> {};

TEST_P(HostVersionStep, ShowsTheNoticeOnceAndHonoursTheStoredState) {
    const HostVersionCase& c = GetParam();
    // The version and the stored state must be in place before checkHostVersion() runs, because it
    // decides from both.
    app().setMajorVersion(c.hostVersion);
    if (c.launchedBefore) kit::appPrefs::putInteger("QzOrvane-16", "launchedThisVersion", *c.launchedBefore);
    qzGlobals g;

    g.checkHostVersion("Orvane");

    EXPECT_EQ(app().alerts().size(), c.notice ? 1u : 0u);
    EXPECT_EQ(launched(), c.launchedAfter);
    EXPECT_EQ(g.startedFlag, c.started);
    // the help colour is loaded (opaque red, nothing stored) unless the
    // plug-in stays inactive
    EXPECT_EQ(g.helpColor, c.started ? Color(1, 0, 0, 1) : Color(0, 0, 0, 1));
}

// On version 16 the stored state plays no part and is left as it was. On another version, an
// absent or zero state shows the notice and stores 1, and 2 keeps the plug-in inactive without a
// notice. The values 1 and 5 start it silently and stay stored. Version 15 shows that an older
// host counts as another version too.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HostVersionStep,
    ::testing::Values(HostVersionCase{"ownVersion", 16, {}, false, {}, true},
                      HostVersionCase{"ownVersionIgnoresTheStoredState", 16, 2, false, 2, true},
                      HostVersionCase{"otherVersionFirstLaunch", 17, {}, true, 1, true},
                      HostVersionCase{"otherVersionStoredZero", 17, 0, true, 1, true},
                      HostVersionCase{"otherVersionAlreadyShown", 17, 1, false, 1, true},
                      HostVersionCase{"otherVersionKeptInactive", 17, 2, false, 2, false},
                      HostVersionCase{"otherVersionOtherValue", 15, 5, false, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlobalsOnHostTest, TheNoticeNamesTheProductAndBothVersionsAndIsShownOnce) {
    app().setMajorVersion(17);
    qzGlobals g;
    g.checkHostVersion("Orvane");
    // The first call stored 1, so this one finds the notice already shown and adds no second
    // alert.
    g.checkHostVersion("Orvane");  // the next launch

    ASSERT_EQ(app().alerts().size(), 1u);
    const sim::Alert& notice = app().alerts()[0];
    EXPECT_EQ(notice.kind, sim::AlertKind::message);
    EXPECT_EQ(notice.text,
              "The Orvane plugin was built for host application version 16; you are running version 17. You may "
              "remove it from the plugins folder if it fails to function properly. It is recommended that you "
              "download the correct version of this plugin at:\n" +
                  std::string(qz::kDefaultDownloadPage));
    EXPECT_TRUE(g.startedFlag);
}

// The download page is a setting of the preference file that no dialog
// shows: a stored address is named, and anything else gives the default
// without the file being made or changed.
TEST_F(GlobalsOnHostTest, TheNoticeNamesTheDownloadPageOfThePreferenceFile) {
    struct Case {
        const char* name;
        std::optional<std::string> file;  // no file at all when empty
        std::string page;
    };
    const std::string fallback = qz::kDefaultDownloadPage;
    const Case cases[] = {
        {"stored", R"({"useHelpText": true, "pluginDownloadPage": "https://example.org/orvane/"})",
         "https://example.org/orvane/"},
        {"missing key", R"({"useHelpText": true})", fallback},
        {"empty text", R"({"pluginDownloadPage": ""})", fallback},
        {"not a text", R"({"pluginDownloadPage": 12})", fallback},
        {"damaged file", R"({"pluginDownloadPage": "https://exa)", fallback},
        {"no file", std::nullopt, fallback},
    };
    // All cases share one host, so each pass sets up its own folder and launch state and counts
    // alerts from where the last pass ended.
    for (const Case& c : cases) {
        orv::test::TempFolder root;
        app().setPreferencesFolder(root.path());
        const std::string file = root / "Kelbrun/Orvane 16/Preferences";
        if (c.file) orv::test::writeText(file, *c.file);
        app().setMajorVersion(17);
        // A state of 0 makes the notice due again; the 1 that a shown notice stores would keep the
        // next case from producing any text.
        kit::appPrefs::putInteger("QzOrvane-16", "launchedThisVersion", 0);
        const std::size_t before = app().alerts().size();

        qzGlobals g;
        g.checkHostVersion("Orvane");

        // Stops the test when no alert was added, because back() below would then read an older
        // notice or an empty list.
        ASSERT_EQ(app().alerts().size(), before + 1) << c.name;
        const std::string& text = app().alerts().back().text;
        // The page is the last line of the notice, so everything behind the final line break is
        // compared.
        EXPECT_EQ(text.substr(text.rfind('\n') + 1), c.page) << c.name;
        // Both sides are empty when the case has no file, which an empty file would also satisfy;
        // the existence check below tells the two apart.
        EXPECT_EQ(c.file ? orv::test::readText(file) : std::string(), c.file.value_or("")) << c.name;
        EXPECT_EQ(std::filesystem::exists(file), c.file.has_value()) << c.name;
    }
}

}  // namespace
