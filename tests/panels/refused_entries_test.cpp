// A typed entry a panel or dialog refuses leaves its field showing the value
// it held, with the message the field gives, so nothing read from the field
// afterwards (a preset's proposed name, the next showing of a dialog) sees
// the refused text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;
using sim::ModalResponse;

constexpr const char* kExtrude = "Orvane Extrude";
constexpr const char* kSettings = "Orvane Draw Settings";
constexpr const char* kWidthAlert = "Please enter a valid stroke width, above 0 and up to 1000 pt.";

class RefusedEntries : public PanelSession {
protected:
    // Both tests need artwork to work on: the Extrude click acts on the selection, and the dialog
    // tests click at 120,110, inside this rectangle.
    void SetUp() override {
        PanelSession::SetUp();
        openDocument();
        ASSERT_EQ(host.documents().load("rect r 100 100 40 20 fill=gray(0.5)\nselect r\n"), "");
        host.application().afterEvent();
        for (const char* title : {panels_test::kProjection, kExtrude, kSettings})
            if (!host.panel(title).visible()) {
                ASSERT_EQ(host.panel(title).show(), "");
            }
    }
    // An empty result means only that the host could type into the field. Refused entries pass
    // here as well; the plug-in's refusal shows up in the alerts.
    void type(const char* window, const std::string& field, const std::string& text) {
        ASSERT_EQ(host.panel(window).type(field, text, sim::TypingEnd::returnKey), "");
    }
};

TEST_F(RefusedEntries, APanelFieldShowsTheValueItHeldAgain) {
    struct Case {
        const char* window;
        const char* field;
        const char* typed;
        std::vector<std::string> alerts;
    };
    // Each row is refused for its form ("1 foot", "4,5") or its range: 95 is past 90, 0 is not
    // above 0, 2000 pt is over the limit of 1000.
    const Case cases[] = {
        {panels_test::kProjection, "X (Left)", "95", {"X value must be less than 90"}},
        {panels_test::kProjection, "X (Left)", "abc", {"Invalid entry for X axis"}},
        {panels_test::kProjection, "Z (Right)", "0", {"Z value must be greater than 0"}},
        {panels_test::kProjection, "Z (Right)", "1 foot", {"Invalid entry for Z axis"}},
        {panels_test::kProjection, "Tilt", "abc", {"Oh oh, invalid entry in item C (tilt)"}},
        {panels_test::kProjection, "Turn", "4,5", {"Oh oh, invalid entry in item S (turn)"}},
        {kExtrude, "Angle", "abc", {"Please enter a valid angle to extrude."}},
        {kExtrude, "Distance to extrude", "1 foot", {"Please enter a valid distance to extrude."}},
        {kSettings, "Detail stroke width", "abc", {kWidthAlert}},
        {kSettings, "Outline stroke width", "0", {kWidthAlert}},
        {kSettings, "Outline stroke width", "2000 pt", {kWidthAlert}},
    };
    // Values held that are none of the panels' first ones.
    type(panels_test::kProjection, "X (Left)", "20");
    type(panels_test::kProjection, "Z (Right)", "40");
    type(kExtrude, "Distance to extrude", "25");
    type(kExtrude, "Angle", "45");
    type(kSettings, "Detail stroke width", "0.5 pt");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        // The held text is read from the field and not spelled out, so the check covers its units
        // and formatting too.
        const std::string held = fieldText(c.window, c.field);
        const qzProjectionView view = gGlobals.currentView;
        // Clearing before typing makes the comparison below mean exactly one message for this
        // entry, with none left from the row before.
        clearAlerts();
        type(c.window, c.field, c.typed);
        EXPECT_EQ(alerts(), c.alerts);
        EXPECT_EQ(fieldText(c.window, c.field), held);
        EXPECT_EQ(gGlobals.currentView.J0, view.J0);
        EXPECT_EQ(gGlobals.currentView.H0, view.H0);
        EXPECT_EQ(gGlobals.currentView.C, view.C);
    }
    // What the fields held is what "Extrude" and the view still use.
    EXPECT_EQ(gGlobals.extrudeDetailWt, 0.5);
    // Extrude takes its depth and angle from the panel, so 25 and 45 show that the refused "1
    // foot" and "abc" left nothing behind.
    ASSERT_EQ(host.panel(kExtrude).click("Extrude"), "");
    EXPECT_EQ(plugin().opDepth, 25.0);
    EXPECT_NEAR(plugin().opAngle.degrees(), 45.0, 1e-5);
}

// The proposed name of a preset saved after a refused X repeats the view's
// angles, not the refused text.
TEST_F(RefusedEntries, APresetSavedNextIsNamedAfterTheView) {
    type(panels_test::kProjection, "X (Left)", "20");
    type(panels_test::kProjection, "Z (Right)", "40");
    // Refused, so the view must still be 20/40 when the preset is saved.
    type(panels_test::kProjection, "X (Left)", "95");
    // No name is given, so OK accepts the proposed one.
    host.onModal("", ModalResponse().ok());
    ASSERT_EQ(panel().click("Click to save the current projection as a preset"), "");
    ASSERT_EQ(host.modalShowings().size(), 1u);
    // One search covers both halves: the ID written from the view and the name proposed from the
    // fields. A leftover 95 in the X field would spoil the name.
    EXPECT_NE(plugin().projectionPresetText().find("20/40|projection (20\u00B0/40\u00B0)"), std::string::npos)
        << plugin().projectionPresetText();
}

// The scale and rotate dialogs keep what the user left in them; a refused
// entry leaves what they held before it.
TEST_F(RefusedEntries, ADialogShowsItsHeldValueAtItsNextShowing) {
    // One dialog per row, with a value it accepts and then one it refuses.
    struct Case {
        const char* tool;
        const char* dialog;
        const char* field;
        const char* taken;
        const char* refused;
    };
    const Case cases[] = {
        {"OrvScaleTool", "Scale Art on Axis", "Vertical scale:", "50", "1x"},
        {"OrvRotateTool", "Rotate Art on Axis", "Rotation angle:", "15", "abc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ASSERT_TRUE(host.selectTool(c.tool));
        // The dialog opens during the click, so the answer is registered first. The modifier is
        // held for this click alone and released, so it cannot affect later steps.
        auto optionClick = [&](const char* text) {
            host.onModal(c.dialog, ModalResponse().field(c.field, text).radio("Left").ok());
            host.setModifiers(2);
            host.click(120, 110);
            host.setModifiers(0);
        };
        optionClick(c.taken);
        clearAlerts();
        optionClick(c.refused);
        // Only the number of alerts is checked, since the wording belongs to each dialog.
        EXPECT_EQ(alerts().size(), 1u);
        // A third showing, cancelled at once, serves only to reveal what the dialog now starts
        // with.
        host.onModal(c.dialog, ModalResponse().cancel());
        host.setModifiers(2);
        host.click(120, 110);
        host.setModifiers(0);
        const sim::ModalShowing& last = host.modalShowings().back();
        ASSERT_EQ(last.title, c.dialog);
        const sim::DialogRecord shown = sim::showingRecord(last);
        bool found = false;
        // The field is reached through its label: the label's text matches the row and its
        // linkedField gives the ID of the text field.
        for (const sim::DialogWidget& label : shown.widgets)
            if (label.desc.text == c.field)
                for (const sim::DialogWidget& f : shown.widgets)
                    if (f.id == label.desc.linkedField) {
                        EXPECT_EQ(f.desc.text, c.taken);
                        found = true;
                    }
        // Without this, a label or field that was not found would let the loops end with nothing
        // compared.
        EXPECT_TRUE(found);
    }
}

}  // namespace
