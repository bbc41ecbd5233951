// The "Axonometric" and "Go to Axonometric View" menus as the host shows
// them, the document notifiers, and binding the arrow keys.

#include <gtest/gtest.h>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "kit/notifier.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"

namespace {

using kit::ArtboardPoint;
using sim::RegistrationKind;

const char* const kAxonometric = "Axonometric";
const char* const kGoTo = "Go to Axonometric View";
// "Extrude Path" is left out of this list because an open document alone does not enable it: it
// also needs selected art, and has its own test below.
const char* const kProjectionItems[] = {"Project to Left",     "Project to Right",      "Project to Top (Left)",
                                        "Project to Top (Right)", "Unproject from Left", "Unproject from Right",
                                        "Unproject from Top (Left)", "Unproject from Top (Right)"};
const char* const kGoToItems[] = {"Axonometric View", "Left View", "Right View", "Top (Left) View",
                                  "Top (Right) View"};

// Each test gets its own fixture object and so its own host, but gGlobals and the plug-in instance
// are reached through globals, which is why tests set the values they depend on first.
class Menus : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body, so no test runs against a host that
    // failed to start.
    void SetUp() override { ASSERT_TRUE(host.start()); }
    sim::Host host;
};

// Walks through no document, one open and closed again, calling updateMenus before each reading so
// that the enabled states belong to the current step.
TEST_F(Menus, ItemsAreEnabledExactlyWhileADocumentIsOpen) {
    host.updateMenus();
    for (const char* item : kProjectionItems) EXPECT_FALSE(host.menuItemEnabled(kAxonometric, item)) << item;
    for (const char* item : kGoToItems) EXPECT_FALSE(host.menuItemEnabled(kGoTo, item)) << item;
    // A disabled item must also refuse to be chosen, not merely look disabled.
    EXPECT_FALSE(host.chooseMenu(kAxonometric, "Project to Left"));

    const sim::DocId doc = host.documents().newDocument();
    host.application().afterEvent();
    host.updateMenus();
    for (const char* item : kProjectionItems) EXPECT_TRUE(host.menuItemEnabled(kAxonometric, item)) << item;
    for (const char* item : kGoToItems) EXPECT_TRUE(host.menuItemEnabled(kGoTo, item)) << item;

    host.documents().close(doc);
    host.application().afterEvent();
    host.updateMenus();
    EXPECT_FALSE(host.menuItemEnabled(kGoTo, "Left View"));
}

TEST_F(Menus, ExtrudePathIsEnabledExactlyWhenTheDocumentHasSelectedArt) {
    host.updateMenus();
    EXPECT_FALSE(host.menuItemEnabled(kAxonometric, "Extrude Path")) << "no document";

    host.documents().newDocument();
    host.application().afterEvent();
    host.updateMenus();
    EXPECT_FALSE(host.menuItemEnabled(kAxonometric, "Extrude Path")) << "nothing selected";

    // The script both draws the rectangle and selects it; the document was already open, so the
    // selection is what turns the item on.
    ASSERT_EQ(host.documents().load("rect r 0 0 10 10\nselect r"), "");
    host.updateMenus();
    EXPECT_TRUE(host.menuItemEnabled(kAxonometric, "Extrude Path"));
}

// Every item is tried twice, with its point unset and then set, so a handler that ignores the
// unset marker and one that never moves the window both fail.
TEST_F(Menus, GoToItemsCentreTheWindowOnTheirPointOnlyWhenItIsSet) {
    host.documents().newDocument();
    host.application().afterEvent();
    host.updateMenus();
    const ArtboardPoint home = kit::CurrentDocument::currentView().center();
    struct Case {
        const char* item;
        // Points at the live global the menu handler reads, so writing through it changes what the
        // next menu choice sees.
        ArtboardPoint* point;
    };
    const Case cases[] = {{"Axonometric View", &gGlobals.commonOrvPt},
                          {"Left View", &gGlobals.commonLeftPt},
                          {"Right View", &gGlobals.commonRightPt},
                          {"Top (Left) View", &gGlobals.commonTopLeftPt},
                          {"Top (Right) View", &gGlobals.commonTopRightPt}};
    // Grows by 10 per case, giving targets (110, 60), (120, 70) and so on up to (150, 100). As
    // they all differ, an item wired to another item's point centres the window in the wrong
    // place.
    double offset = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // The previous case left the window on its own target; without this reset the unset check
        // below would compare against the wrong centre.
        kit::CurrentDocument::currentView().setCenter(home);
        *c.point = qz::unsetPoint();
        // Choosing the item still succeeds while its point is unset; only the move is left out.
        ASSERT_TRUE(host.chooseMenu(kGoTo, c.item));
        EXPECT_EQ(kit::CurrentDocument::currentView().center(), home) << "unset: nothing happens";
        *c.point = {100 + offset, 50 + offset};
        ASSERT_TRUE(host.chooseMenu(kGoTo, c.item));
        EXPECT_EQ(kit::CurrentDocument::currentView().center(), *c.point);
        offset += 10;
    }
}

TEST_F(Menus, TheSevenDocumentNotifiersAreRegistered) {
    for (std::int32_t type : {kit::DocumentClosedNotifier, kit::DocumentChangedNotifier,
                              kit::DocumentAboutToCloseNotifier, kit::DocumentRulerUnitChangedNotifier,
                              kit::ArtSelectionChangedNotifier, kit::BeforeIsolationModeChangedNotifier,
                              kit::IsolationModeChangedNotifier})
        EXPECT_TRUE(host.application().hasRegistration(RegistrationKind::notifier, type)) << type;
}

TEST_F(Menus, ArrowKeysReachThePlugInOnlyWhileBound) {
    orv::Plugin& plugin = *orv::Plugin::instance();
    const std::int32_t arrows[] = {300, 310, 320, 330};
    for (std::int32_t key : arrows) EXPECT_FALSE(host.pressKey(key)) << "unbound after start-up: " << key;
    plugin.registerArrowKeyHandlers();
    // Copied out before the second registration, since comparing the plug-in's array with itself
    // afterwards would prove nothing.
    const std::vector<std::uint32_t> ids(std::begin(plugin.arrowKeyIds), std::end(plugin.arrowKeyIds));
    plugin.registerArrowKeyHandlers();
    EXPECT_EQ(std::vector<std::uint32_t>(std::begin(plugin.arrowKeyIds), std::end(plugin.arrowKeyIds)), ids)
        << "binding again keeps the first ids";
    for (std::int32_t key : arrows) EXPECT_TRUE(host.pressKey(key)) << key;
    plugin.removeArrowKeyHandlers();
    for (std::int32_t key : arrows) EXPECT_FALSE(host.pressKey(key)) << "unbound again: " << key;
    plugin.registerArrowKeyHandlers();
    for (std::int32_t key : arrows) EXPECT_TRUE(host.pressKey(key)) << "bound once more: " << key;
}

}  // namespace

namespace {

// The line starts level with its centre at (150, 100). The turns take it from 0 to -30, back to 0
// with the flag false, then to -30 again by turning backwards through the right axis's +30.
TEST_F(Menus, FaceAngleRotationsTurnTheSelectionAboutItsCentre) {
    host.documents().newDocument();
    host.application().afterEvent();
    ASSERT_EQ(host.documents().load("path p 100,100 200,100\nselect p"), "");
    kit::Art line(host.documents().artByName("p"));
    orv::Plugin& plugin = *orv::Plugin::instance();
    // Isometric: the left axis runs at -30 degrees, the right at +30.
    plugin.rotateByFirstFaceAngle(true);
    auto pts = line.path().segPoints(0, 2);
    EXPECT_NEAR(pts[0].p.angle(pts[1].p).degrees(), -30, 1e-3);
    // Turning about the centre keeps the midpoint, so the x values still add up to 2 * 150.
    // Turning about the end at (100, 100) would give about 286.6 instead.
    EXPECT_NEAR(pts[0].p.x + pts[1].p.x, 300, 1e-9) << "about the centre";
    plugin.rotateByFirstFaceAngle(false);
    plugin.rotateBySecondFaceAngle(false);
    pts = line.path().segPoints(0, 2);
    EXPECT_NEAR(pts[0].p.angle(pts[1].p).degrees(), -30, 1e-3);
    kit::CurrentDocument::deselectAll();
    plugin.rotateBySecondFaceAngle(true);
    // Compared exactly, with no tolerance, because points that nobody turned must not change even
    // by rounding.
    EXPECT_EQ(line.path().segPoints(0, 2), pts) << "nothing selected: nothing turns";
    EXPECT_TRUE(orv::Plugin::alwaysTrue());
}

TEST_F(Menus, ModifierKeysAreCopiedAsTheUserHoldsThem) {
    struct Case {
        std::int32_t held;
        // The held keys are a bit mask: 1 shift, 2 option, 8 command, so 15 is those three plus
        // control. The order matters too: 2 after 1 fails if shift is only ever set and not
        // cleared again.
        bool shift, option, command;
    };
    // Control (4) has no flag of its own in the shared state.
    const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                          {8, false, false, true},  {4, false, false, false}, {15, true, true, true}};
    for (const Case& c : cases) {
        host.application().setModifierKeys(c.held);
        orv::Plugin::instance()->readModifierKeys();
        EXPECT_EQ(gGlobals.shiftKey, c.shift) << c.held;
        EXPECT_EQ(gGlobals.optionKey, c.option) << c.held;
        EXPECT_EQ(gGlobals.commandKey, c.command) << c.held;
    }
}

}  // namespace

namespace {

// The up and down arrows on the X and Z axis fields: up keeps the pair of
// axes below 89, down keeps the axis at 1 or more.
TEST_F(Menus, ArrowStepsOnAnAxisFieldKeepTheViewInRange) {
    host.documents().newDocument();
    host.application().afterEvent();
    using Field = orv::Plugin::ViewField;
    struct Case {
        double x, z;
        Field field;
        bool up;
        double step;
        double wantX, wantZ;
    };
    // Going up, 55 + 5 beside 35 would make 95, so X stops at 54, where the pair adds up to 89;
    // likewise 58 stops at 59 beside 30. Going down, 3 - 5 is held at 1. A fractional start ends
    // on a whole number: 20.4 less 1 gives 19, not 19.4.
    const Case cases[] = {
        {50, 35, Field::XAxis, true, 1, 51, 35},  {55, 35, Field::XAxis, true, 5, 54, 35},
        {30, 50, Field::ZAxis, true, 5, 30, 55},  {30, 58, Field::ZAxis, true, 5, 30, 59},
        {3, 30, Field::XAxis, false, 5, 1, 30},   {50, 35, Field::XAxis, false, 1, 49, 35},
        {30, 20.4, Field::ZAxis, false, 1, 30, 19}, {40, 45, Field::ZAxis, false, 5, 40, 40},
    };
    orv::Plugin& plugin = *orv::Plugin::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "/" + std::to_string(c.z) + (c.up ? " up " : " down ") +
                     std::to_string(c.step));
        plugin.setViewFromAxes(c.x, c.z);
        // A reference, not a copy, so the expectations below see the view as the step left it.
        const qzProjectionView& v = gGlobals.currentView;
        // The value of the field being stepped goes first and the other axis second, hence the
        // swap for Z.
        plugin.stepAxisField(c.field, c.field == Field::XAxis ? v.J0 : v.H0, c.field == Field::XAxis ? v.H0 : v.J0,
                             c.up, c.step);
        // Both axes are checked, so a step that also shifts the other one fails.
        EXPECT_DOUBLE_EQ(v.J0, c.wantX);
        EXPECT_DOUBLE_EQ(v.H0, c.wantZ);
    }
}

// Without a focused view field the arrows change nothing.
TEST_F(Menus, ArrowKeysWithoutAFocusedFieldLeaveTheView) {
    host.documents().newDocument();
    host.application().afterEvent();
    orv::Plugin& plugin = *orv::Plugin::instance();
    plugin.setViewFromTiltTurn(30, 40);
    plugin.registerArrowKeyHandlers();
    // The bound keys still count as handled though no field has focus; the checks below show that
    // handling them left the view alone.
    for (std::int32_t key : {300, 310, 320, 330}) EXPECT_TRUE(host.pressKey(key)) << key;
    EXPECT_EQ(gGlobals.currentView.C, 30.0);
    EXPECT_EQ(gGlobals.currentView.S0, 40.0);
    plugin.removeArrowKeyHandlers();
}

}  // namespace
