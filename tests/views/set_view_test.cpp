// Setting the view from tilt and turn or from the axis angles, the checks
// on typed entries with their alerts, the dials and the turn steps.

#include <cmath>

#include "kit/current_document.h"
#include "tests/views/plugin_session.h"

namespace views_test {
namespace {

// Drives the plugin's typed entries, axis setters, dials and turn steps, and checks the three
// places where their effect shows: the shared current view in gGlobals, the alerts raised on the
// host, and the tilt stored in the document's dictionary. Each check starts from a known view set
// through the plugin itself. The table-driven entry tests also drain the alerts after that, so
// what is compared afterwards comes from the entry alone.
class SetView : public PluginSession {
protected:
    void SetUp() override {
        PluginSession::SetUp();
        // Follows the base set-up, so alerts raised during it are not counted against a test.
        host.application().clearAlerts();
    }
    // Reading also empties the host's list, so a second call returns only what was raised since.
    // Tests call it as a bare statement to drop earlier alerts.
    std::vector<std::string> alertTexts() {
        std::vector<std::string> out;
        for (const auto& a : alerts()) out.push_back(a.text);
        host.application().clearAlerts();
        return out;
    }
    // Reads the tilt back from the document, so a setter that changed only the view in memory
    // would be caught.
    double storedTilt() {
        double t = 0;
        kit::CurrentDocument::dictionary().getDictEntry("qzOrvDataDict").getRealEntry("tilt", t);
        return t;
    }
    // A reference, not a copy: tests also write through it to put the plugin's own state out of
    // order.
    qzProjectionView& view() { return gGlobals.currentView; }
};

TEST_F(SetView, TiltAndTurnEntriesAreClampedOrRefusedWithTheirMessage) {
    struct Case {
        bool tilt;  // else turn
        const char* text;
        double expected;  // of the entry's angle; NAN: view unchanged
        const char* alert;
    };
    // Both limits are exclusive: an entry at or past one lands 0.0001 inside it and raises an
    // alert, while text that is no number, or is empty, changes nothing.
    const Case cases[] = {
        {true, "50", 50, nullptr},
        {true, "0", 0.0001, "Tilt value must be greater than 0"},
        {true, "-3", 0.0001, "Tilt value must be greater than 0"},
        {true, "90", 89.9999, "Tilt value must be less than 90"},
        {true, "abc", NAN, "Oh oh, invalid entry in item C (tilt)"},
        {false, "20", 20, nullptr},
        {false, "0", 0.0001, "Turn value must be greater than 0"},
        {false, "120", 89.9999, "Turn value must be less than 90"},
        {false, "", NAN, "Oh oh, invalid entry in item S (turn)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tilt ? "tilt " : "turn ") + c.text);
        // The two starting angles differ, so an entry applied to the wrong one would show.
        plugin().setViewFromTiltTurn(30, 40);
        alertTexts();
        if (c.tilt)
            plugin().applyTiltText(c.text);
        else
            plugin().applyTurnText(c.text);
        // NAN equals nothing, not even itself, so it has to be tested for rather than compared.
        if (std::isnan(c.expected)) {
            EXPECT_EQ(view().C, 30.0);
            EXPECT_EQ(view().S0, 40.0);
        } else {
            EXPECT_EQ(c.tilt ? view().C : view().S0, c.expected);
            EXPECT_EQ(c.tilt ? view().S0 : view().C, c.tilt ? 40.0 : 30.0) << "the other angle stays";
        }
        EXPECT_EQ(alertTexts(), c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
    }
}

TEST_F(SetView, AnAxisEntryMovesTheOtherAxisIntoRangeOrIsRefused) {
    struct Case {
        const char* text;
        bool z;  // else X
        bool applied;
        double x, z_;
        const char* alert;
    };
    // The two axis angles must add up to less than 90. Starting from 30 and 30, Z 70 would make
    // 100, so X drops to 90 - 70 - 0.0001 = 19.9999; Z 50 makes 80 and X stays.
    const Case cases[] = {
        {"70", true, true, 19.9999, 70, "The X axis has been adjusted to be in range for the new Z axis"},
        {"50", true, true, 30, 50, nullptr},
        {"0", true, false, 30, 30, "Z value must be greater than 0"},
        {"90", true, false, 30, 30, "Z value must be less than 90"},
        {"z", true, false, 30, 30, "Invalid entry for Z axis"},
        {"65", false, true, 65, 24.9999, "The Z axis has been adjusted to be in range for the new X axis"},
        {"-1", false, false, 30, 30, "X value must be greater than 0"},
        {"x", false, false, 30, 30, "Invalid entry for X axis"},
        // Within 0.0002 of 90 no room is left for the other axis.
        {"89.99995", true, false, 30, 30, "Z value must be at most 89.9998"},
        {"89.99985", false, false, 30, 30, "X value must be at most 89.9998"},
        // Read in single precision, as the host reads typed numbers.
        {"89.9998", true, true, 0.0001, static_cast<float>(89.9998),
         "The X axis has been adjusted to be in range for the new Z axis"},
        // Below what the fields show, a view the document could not keep.
        {"0.000000001", false, false, 30, 30, "X value must be at least 0.0001"},
        {"0.00009", true, false, 30, 30, "Z value must be at least 0.0001"},
        {"0.0001", true, true, 30, 0.0001, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.z ? "Z " : "X ") + c.text);
        // Resets both axes, since an applied entry may have moved either.
        plugin().setViewFromAxes(30, 30);
        alertTexts();
        EXPECT_EQ(c.z ? plugin().applyZAxisText(c.text) : plugin().applyXAxisText(c.text), c.applied);
        EXPECT_NEAR(view().J0, c.x, 1e-9);
        EXPECT_NEAR(view().H0, c.z_, 1e-9);
        EXPECT_GT(view().C, 0.0);
        EXPECT_EQ(alertTexts(), c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
    }
}

TEST_F(SetView, AxisAnglesGiveTheirTiltAndTurnAndAreKeptAsTyped) {
    struct Case {
        double x, z, tilt, turn;
    };
    // The expected values satisfy sin(tilt) = sqrt(tan x * tan z) and tan(turn) = sqrt(tan z / tan
    // x). For 15 and 45 that is sqrt(0.26795) = 0.51764, a tilt of 31.174, and sqrt(3.73205) =
    // 1.93185, a turn of 62.632.
    const Case cases[] = {
        {30, 30, std::asin(1 / std::sqrt(3.0)) * 180 / M_PI, 45},
        {15, 15, 15.54226822, 45},
        {15, 45, 31.1739522, 62.63219484},
        {25, 35, 34.84877594, 50.78344009},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        plugin().setViewFromAxes(c.x, c.z);
        EXPECT_NEAR(view().C, c.tilt, 1e-7);
        EXPECT_NEAR(view().S0, c.turn, 1e-7);
        // Compared exactly: angles worked back from tilt and turn could differ in the last digits
        // from those given.
        EXPECT_EQ(view().J, c.x);
        EXPECT_EQ(view().J0, c.x);
        EXPECT_EQ(view().H, c.z);
        EXPECT_EQ(view().H0, c.z);
        // The left axis direction carries the X angle negated, so 30 is expected as -30.
        EXPECT_NEAR(view().leftAxisDirection.degrees(), -c.x, 1e-12);
        EXPECT_NEAR(view().rightAxisDirection.degrees(), c.z, 1e-12);
    }
}

TEST_F(SetView, EverySetterLeavesNoSpinKeepsTheOriginAndWritesTheDocument) {
    view().origin = {12, 34};
    // Nonzero beforehand, so the zeros below can only come from the setter.
    view().spin = view().lastRotation = view().viewSpin = 9;
    plugin().setViewFromTiltTurn(40, 30);
    EXPECT_EQ(view().spin, 0.0);
    EXPECT_EQ(view().lastRotation, 0.0);
    EXPECT_EQ(view().viewSpin, 0.0);
    EXPECT_EQ(view().origin, kit::ArtboardPoint(12, 34));
    EXPECT_EQ(storedTilt(), 40.0);
    // The isometric view, derived rather than stored.
    plugin().setViewFromTiltTurn(35.26438968, 45);
    EXPECT_NEAR(view().H, 30, 1e-6);
    EXPECT_NEAR(view().xScaler, 0.81649658, 1e-7);
    EXPECT_NEAR(view().yScaler, 0.81649658, 1e-7);
    // Made nonzero again because the setters above have cleared it.
    view().spin = 5;
    plugin().setViewFromAxes(20, 40);
    EXPECT_EQ(view().spin, 0.0);
    EXPECT_EQ(view().origin, kit::ArtboardPoint(12, 34));
    // The stored tilt has single precision. The 40 above survives that unchanged, but this derived
    // tilt does not, so the expected value is rounded the same way.
    EXPECT_EQ(storedTilt(), static_cast<double>(static_cast<float>(view().C)));
}

TEST_F(SetView, DialsAndTurnStepsStayBetweenOneAndEightyNine) {
    plugin().setViewFromTiltTurn(30, 45);
    // The drag distance is added to the angle passed in: 30 + (130 - 100) = 60. The next drag
    // would reach 130 and stops at 89; the turn drag gives 45 + (-10 - 50) = -15 and stops at 1.
    plugin().dragTiltDial(30, 100, 130);
    EXPECT_EQ(view().C, 60.0);
    plugin().dragTiltDial(30, 100, 200);
    EXPECT_EQ(view().C, 89.0);
    plugin().dragTurnDial(45, 50, -10);
    EXPECT_EQ(view().S0, 1.0);
    EXPECT_EQ(view().C, 89.0);

    // Half a degree from the limit, so a step of one degree or more would overshoot and must stop
    // at 89; 1.5 does the same at the lower end.
    plugin().setViewFromTiltTurn(30, 88.5);
    plugin().stepTurn(true, true);
    EXPECT_EQ(view().S0, 89.0);
    plugin().setViewFromTiltTurn(30, 1.5);
    plugin().stepTurn(false, false);
    EXPECT_EQ(view().S0, 1.0);
    plugin().setViewFromTiltTurn(30, 40);
    plugin().stepTurn(true, false);
    EXPECT_EQ(view().S0, 41.0);
}

}  // namespace
}  // namespace views_test
