// "Orvane Preferences" as the user meets it: from the maker menu and as the
// options of each of the five tools, filled from the settings, changing
// nothing until OK, and storing every setting when it is pressed.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "kit/app_prefs.h"
#include "kit/widget.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "prefs/prefs.h"
#include "tests/prefs/temp_folder.h"

namespace {

using orv::test::readText;
using orv::test::TempFolder;
using sim::ModalResponse;

constexpr const char* kTitle = "Orvane Preferences";
constexpr const char* kToolNames[] = {"OrvTool", "OrvDrawTool", "OrvScaleTool", "OrvRotateTool", "OrvExtrudeTool"};

class PrefsDialog : public ::testing::Test {
protected:
    PrefsDialog() {
        host.application().setPreferencesFolder(root.path());
        host.start();
        host.application().clearAlerts();
    }
    ~PrefsDialog() override {
        host.stop();
        for (const auto& e : host.errors()) ADD_FAILURE() << e;
    }

    // Opens the dialog from the maker menu with `answer`.
    void open(const ModalResponse& answer) {
        host.onModal(kTitle, answer);
        ASSERT_TRUE(host.chooseMenu("Kelbrun Plugins", "Orvane..."));
        ASSERT_EQ(host.modalShowings().back().title, kTitle);
        EXPECT_EQ(host.modalShowings().back().outcome, "answered");
    }
    // A widget as the last showing opened with it, by its title.
    const sim::WidgetSpec& atShow(const std::string& title) const {
        for (const auto& w : host.modalShowings().back().atShow)
            if (w.desc.text == title) return w.desc;
        static const sim::WidgetSpec none;
        ADD_FAILURE() << "no widget " << title;
        return none;
    }
    // A checkbox's state as the dialog stands now.
    std::int32_t atShowState(const std::string& title) {
        const sim::WidgetSpec* w = host.dialogs().widget(kTitle, title);
        return w ? w->state : -2;
    }
    // The snap field as the last showing opened with it (the field before
    // its label).
    std::string snapTextAtShow() const {
        const auto& widgets = host.modalShowings().back().atShow;
        for (std::size_t i = 1; i < widgets.size(); ++i)
            if (widgets[i].desc.text == "Cursor snap (in pixels)") return widgets[i - 1].desc.text;
        return "?";
    }
    nlohmann::json file() const { return nlohmann::json::parse(readText(root / "Kelbrun/Orvane 16/Preferences")); }
    double appPref(const char* key) const {
        double v = -1.0;
        kit::appPrefs::getReal("Qz", key, v);
        return v;
    }

    TempFolder root;
    sim::Host host;
};

TEST_F(PrefsDialog, IsLaidOutAsTheTableHasIt) {
    const sim::DialogRecord* d = host.dialogs().find(kTitle);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 340);
    EXPECT_EQ(d->height, 160);
    struct Row {
        std::int32_t kind;
        const char* text;
        double x, y, width;
        const char* tooltip;
    };
    using kit::CheckboxWidget, kit::ColorWellWidget, kit::LabelWidget, kit::TextFieldWidget;
    const std::vector<Row> expected = {
        {CheckboxWidget, "Use common reference points", 16, 16, 308, "Check this to project items in place."},
        {CheckboxWidget, "Rotate ellipses in projections", 16, 40, 308,
         "Rotates ellipses to align with major and minor axis after projecting art."},
        {CheckboxWidget, "Always copy art when projecting", 16, 64, 308,
         "Project a copy of the art and leave the original as it is."},
        {CheckboxWidget, "Show help text", 16, 88, 308, "Display help text next to the cursor."},
        {ColorWellWidget, "", 140, 86, 30, "Change the color of the help text displayed near the cursor"},
        {LabelWidget, "Color", 174, 87, 60, ""},
        {CheckboxWidget, "Dim", 230, 88, 60, ""},
        {TextFieldWidget, "3", 16, 112, 60, "Set the cursor snap distance from anchor points"},
        {LabelWidget, "Cursor snap (in pixels)", 80, 112, 244, ""},
        {CheckboxWidget, "Use cursor crosshairs", 16, 136, 308, "Display crosshairs for axes at the cursor location."},
    };
    std::vector<const sim::DialogWidget*> made;
    for (const auto& w : d->widgets)
        if (w.desc.kitButton == sim::KitButton::none) made.push_back(&w);
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const sim::WidgetSpec& w = made[i]->desc;
        const Row& e = expected[i];
        EXPECT_EQ(w.kind, e.kind) << e.text;
        EXPECT_EQ(w.text, e.text);
        EXPECT_EQ(w.x, e.x) << e.text;
        EXPECT_EQ(w.y, e.y) << e.text;
        EXPECT_EQ(w.width, e.width) << e.text;
        EXPECT_EQ(w.tooltip, e.tooltip) << e.text;
        // Everything lies inside the dialog (the kit's buttons stand beside it).
        EXPECT_LE(w.y + w.height, d->height) << e.text;
    }
}

TEST_F(PrefsDialog, OpensFromTheMakerMenuFilledFromTheSettings) {
    gGlobals.useRefPts = false;
    gGlobals.rotateEllipses = true;
    gGlobals.copyArt = true;
    gGlobals.useXhairCursor = true;
    gGlobals.useHelpText = false;
    gGlobals.snapDist = 4.25;
    gGlobals.helpColor.alpha = 0.7;  // below 1: dimmed
    open(ModalResponse().cancel());
    EXPECT_EQ(atShow("Use common reference points").state, 0);
    EXPECT_EQ(atShow("Rotate ellipses in projections").state, 1);
    EXPECT_EQ(atShow("Always copy art when projecting").state, 1);
    EXPECT_EQ(atShow("Use cursor crosshairs").state, 1);
    EXPECT_EQ(atShow("Show help text").state, 0);
    EXPECT_EQ(atShow("Dim").state, 1);
    EXPECT_EQ(snapTextAtShow(), "4.25");
}

TEST_F(PrefsDialog, CancelKeepsEverySettingAndTheFile) {
    const qzGlobals before = gGlobals;
    const std::string fileBefore = readText(root / "Kelbrun/Orvane 16/Preferences");
    const double opacityBefore = appPref("HelpColorO");
    open(ModalResponse()
             .check("Use common reference points", false)
             .check("Rotate ellipses in projections", false)
             .check("Always copy art when projecting", true)
             .check("Show help text", false)
             .check("Dim", true)
             .check("Use cursor crosshairs", true)
             .field("Cursor snap (in pixels)", "9")
             .cancel());
    EXPECT_EQ(gGlobals.useRefPts, before.useRefPts);
    EXPECT_EQ(gGlobals.rotateEllipses, before.rotateEllipses);
    EXPECT_EQ(gGlobals.copyArt, before.copyArt);
    EXPECT_EQ(gGlobals.useHelpText, before.useHelpText);
    EXPECT_EQ(gGlobals.useXhairCursor, before.useXhairCursor);
    EXPECT_EQ(gGlobals.snapDist, before.snapDist);
    EXPECT_EQ(gGlobals.helpColor.alpha, before.helpColor.alpha);
    EXPECT_EQ(appPref("HelpColorO"), opacityBefore);
    EXPECT_EQ(readText(root / "Kelbrun/Orvane 16/Preferences"), fileBefore);
    // Opened again, it shows the settings, not the edits.
    open(ModalResponse().cancel());
    EXPECT_EQ(atShow("Use common reference points").state, 1);
    EXPECT_EQ(atShow("Always copy art when projecting").state, 0);
    EXPECT_EQ(atShow("Dim").state, 0);
    EXPECT_EQ(snapTextAtShow(), "3");
}

TEST_F(PrefsDialog, OkStoresEverySettingNotOnlyTheDialogs) {
    gGlobals.extrudeOutlineWt = 2.0;  // changed without a store
    open(ModalResponse()
             .check("Use common reference points", false)
             .check("Always copy art when projecting", true)
             .check("Show help text", false)
             .check("Use cursor crosshairs", true)
             .field("Cursor snap (in pixels)", "7.5")
             .ok());
    EXPECT_FALSE(gGlobals.useRefPts);
    EXPECT_TRUE(gGlobals.copyArt);
    EXPECT_FALSE(gGlobals.useHelpText);
    EXPECT_TRUE(gGlobals.useXhairCursor);
    EXPECT_EQ(gGlobals.snapDist, 7.5);
    const auto f = file();
    EXPECT_EQ(f["useRefPts"], false);
    EXPECT_EQ(f["rotateEllipses"], true);
    EXPECT_EQ(f["copyArt"], true);
    EXPECT_EQ(f["useHelpText"], false);
    EXPECT_EQ(f["useXhairCursor"], true);
    EXPECT_EQ(f["snapDist"], 7.5);
    EXPECT_EQ(f["extrudeOutlineWt"], 2.0);
    // The settings survive the next document change, which reads the file.
    host.documents().newDocument();
    host.application().afterEvent();
    EXPECT_EQ(gGlobals.snapDist, 7.5);
    EXPECT_TRUE(gGlobals.copyArt);
}

TEST_F(PrefsDialog, DimStoresTheHelpColourHalfOpaqueAndClearFullyOpaque) {
    gGlobals.saveHelpColor(kit::Color(0.2, 0.4, 0.6, 1.0));
    for (const bool dim : {true, false, true}) {
        open(ModalResponse().check("Dim", dim).ok());
        const double opacity = dim ? 0.5 : 1.0;
        EXPECT_EQ(gGlobals.helpColor.alpha, opacity) << dim;
        EXPECT_EQ(appPref("HelpColorO"), opacity) << dim;
        // The well keeps its channels in single precision, as the host does.
        EXPECT_NEAR(appPref("HelpColorR"), 0.2, 1e-6);
        EXPECT_NEAR(appPref("HelpColorB"), 0.6, 1e-6);
        open(ModalResponse().cancel());
        EXPECT_EQ(atShow("Dim").state, dim ? 1 : 0);
    }
}

// The colour is taken at OK, as red, green and blue whatever kind of colour
// the well holds; Cancel leaves it.
TEST_F(PrefsDialog, TheWellsColourIsTakenAtOkAsRedGreenAndBlue) {
    gGlobals.saveHelpColor(kit::Color(1.0, 0.0, 0.0, 1.0));
    open(ModalResponse().color("", 0.25, 0.5, 0.75).cancel());
    EXPECT_EQ(gGlobals.helpColor.green, 0.0);
    EXPECT_EQ(appPref("HelpColorG"), 0.0);
    open(ModalResponse().color("", 0.25, 0.5, 0.75).ok());
    EXPECT_EQ(gGlobals.helpColor.red, 0.25);
    EXPECT_EQ(gGlobals.helpColor.green, 0.5);
    EXPECT_EQ(gGlobals.helpColor.blue, 0.75);
    EXPECT_EQ(appPref("HelpColorB"), 0.75);
    // Colours of other kinds in the well, seen through a tool's options
    // (which show the widgets as they stand).
    struct Case {
        kit::ArtColor color;
        double rgb[3];
    };
    const Case cases[] = {{kit::ArtColor::cmyk(0, 1, 1, 0), {1, 0, 0}},
                          {kit::ArtColor::cmyk(0.5, 0, 0, 0.5), {0.25, 0.5, 0.5}},
                          {kit::ArtColor::gray(0.25), {0.75, 0.75, 0.75}}};
    for (const Case& c : cases) {
        gPrefs->helpColorWell.setColor(c.color);
        host.onModal(kTitle, ModalResponse().ok());
        ASSERT_TRUE(host.doubleClickToolInToolbox("OrvDrawTool"));
        EXPECT_NEAR(appPref("HelpColorR"), c.rgb[0], 1e-6);
        EXPECT_NEAR(appPref("HelpColorG"), c.rgb[1], 1e-6);
        EXPECT_NEAR(appPref("HelpColorB"), c.rgb[2], 1e-6);
        EXPECT_EQ(appPref("HelpColorO"), 1.0);
    }
}

// A click leaves no switch holding the keyboard focus, so Return still
// means OK; nothing changes until then.
TEST_F(PrefsDialog, AClickedSwitchGivesUpTheFocusAndChangesNothingYet) {
    const char* boxes[] = {"Use common reference points", "Rotate ellipses in projections",
                           "Always copy art when projecting", "Show help text", "Dim", "Use cursor crosshairs"};
    for (const char* box : boxes) {
        const bool before = gGlobals.useRefPts;
        // The dialog shows the settings as they stand; flip the box from there.
        gPrefs->fillPrefsDialog();
        open(ModalResponse().check(box, atShowState(box) != 1).key('\r'));
        EXPECT_EQ(host.modalShowings().back().focusAtEnd, 0) << box;
        EXPECT_EQ(gGlobals.useRefPts == before, std::string(box) != "Use common reference points") << box;
    }
}

// A text that is no distance above 0 and up to 1000 pixels keeps the snap
// distance there was, and the user is told so.
TEST_F(PrefsDialog, SnapTextThatIsNoDistanceKeepsTheOldOneAndSaysSo) {
    struct Case {
        const char* text;
        double snap;
        bool refused;
    };
    const Case cases[] = {{"5", 5.0, false},    {"2.5", 2.5, false},  {"abc", 2.5, true}, {"0", 2.5, true},
                          {"-3", 2.5, true},    {"-4", 2.5, true},    {"nan", 2.5, true}, {"inf", 2.5, true},
                          {"", 2.5, true},      {"5000", 2.5, true},  {"3,5", 2.5, true}, {"1000", 1000.0, false},
                          {"12", 12.0, false}};
    double before = 3.0;
    for (const Case& c : cases) {
        host.application().clearAlerts();
        open(ModalResponse().field("Cursor snap (in pixels)", c.text).ok());
        EXPECT_EQ(gGlobals.snapDist, c.snap) << c.text;
        EXPECT_EQ(file()["snapDist"], c.snap) << c.text;
        std::vector<std::string> alerts;
        for (const auto& a : host.alerts()) alerts.push_back(a.text);
        const std::string refusal = "Please enter a cursor snap distance above 0 and up to 1000 pixels. It stays at " +
                                    qz::realToString(4, before) + " pixels.";
        EXPECT_EQ(alerts, c.refused ? std::vector<std::string>{refusal} : std::vector<std::string>{}) << c.text;
        before = c.snap;
    }
    // The field shows the distance kept, not the text that was refused.
    open(ModalResponse().cancel());
    EXPECT_EQ(snapTextAtShow(), "12");
}

TEST_F(PrefsDialog, EveryToolsOptionsShowTheDialogAsLastFilled) {
    for (const char* tool : kToolNames) {
        host.onModal(kTitle, ModalResponse().cancel());
        EXPECT_TRUE(host.doubleClickToolInToolbox(tool)) << tool;
        ASSERT_EQ(host.modalShowings().back().title, kTitle) << tool;
        EXPECT_EQ(host.modalShowings().back().outcome, "answered") << tool;
        EXPECT_EQ(host.application().toolbox().current(), host.application().toolbox().byName(tool)->number);
    }
    // The options show the widgets as they stand: a mixed state left in a
    // box counts as off at OK.
    gPrefs->refPtsBox.setState(-1);
    host.onModal(kTitle, ModalResponse().ok());
    EXPECT_TRUE(host.doubleClickToolInToolbox("OrvTool"));
    EXPECT_EQ(atShow("Use common reference points").state, -1);
    EXPECT_FALSE(gGlobals.useRefPts);
    EXPECT_EQ(file()["useRefPts"], false);
    // The host's own tools have no options of the plug-in.
    const std::size_t showings = host.modalShowings().size();
    EXPECT_FALSE(host.doubleClickToolInToolbox("selection"));
    EXPECT_EQ(host.modalShowings().size(), showings);
}

TEST_F(PrefsDialog, TheDialogGoesAtTheApplicationsShutDown) {
    ASSERT_NE(host.dialogs().find(kTitle), nullptr);
    host.applicationShutdown();
    EXPECT_EQ(host.dialogs().find(kTitle), nullptr);
    EXPECT_FALSE(host.doubleClickToolInToolbox("OrvTool"));
}

}  // namespace
