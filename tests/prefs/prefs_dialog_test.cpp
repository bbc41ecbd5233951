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
#include "hdi/core/app_prefs.h"
#include "hdi/core/widget.h"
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
        hdi::core::appPrefs::getReal("Qz", key, v);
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
    };
    using hdi::core::CheckboxWidget, hdi::core::LabelWidget, hdi::core::TextFieldWidget;
    // The colour well is not among the kit's widgets the host lists yet.
    const std::vector<Row> expected = {
        {CheckboxWidget, "Use common reference points", 16, 16, 308},
        {CheckboxWidget, "Rotate ellipses in projections", 16, 40, 308},
        {CheckboxWidget, "Always copy art when projecting", 16, 64, 308},
        {CheckboxWidget, "Show help text", 16, 88, 308},
        {LabelWidget, "Color", 174, 87, 60},
        {CheckboxWidget, "Dim", 230, 88, 60},
        {TextFieldWidget, "3", 16, 112, 60},
        {LabelWidget, "Cursor snap (in pixels)", 80, 112, 244},
        {CheckboxWidget, "Use cursor crosshairs", 16, 136, 308},
    };
    std::vector<Row> made;
    for (const auto& w : d->widgets)
        if (w.desc.kitButton == sim::KitButton::none && w.desc.kind != 0)
            made.push_back({w.desc.kind, "", w.desc.x, w.desc.y, w.desc.width});
    ASSERT_EQ(made.size(), expected.size());
    std::size_t i = 0;
    for (const auto& w : d->widgets) {
        if (w.desc.kitButton != sim::KitButton::none || w.desc.kind == 0) continue;
        const Row& e = expected[i++];
        EXPECT_EQ(w.desc.kind, e.kind) << e.text;
        EXPECT_EQ(w.desc.text, e.text);
        EXPECT_EQ(w.desc.x, e.x) << e.text;
        EXPECT_EQ(w.desc.y, e.y) << e.text;
        EXPECT_EQ(w.desc.width, e.width) << e.text;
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
    gGlobals.saveHelpColor(hdi::core::Color(0.2, 0.4, 0.6, 1.0));
    for (const bool dim : {true, false, true}) {
        open(ModalResponse().check("Dim", dim).ok());
        const double opacity = dim ? 0.5 : 1.0;
        EXPECT_EQ(gGlobals.helpColor.alpha, opacity) << dim;
        EXPECT_EQ(appPref("HelpColorO"), opacity) << dim;
        EXPECT_DOUBLE_EQ(appPref("HelpColorR"), 0.2);
        EXPECT_DOUBLE_EQ(appPref("HelpColorB"), 0.6);
        open(ModalResponse().cancel());
        EXPECT_EQ(atShow("Dim").state, dim ? 1 : 0);
    }
}

// A text that is no distance above 0 keeps the snap distance there was.
TEST_F(PrefsDialog, SnapTextThatIsNoDistanceKeepsTheOldOne) {
    struct Case {
        const char* text;
        double snap;
    };
    const Case cases[] = {{"5", 5.0},   {"2.5", 2.5}, {"abc", 2.5}, {"0", 2.5},  {"-3", 2.5},
                          {"nan", 2.5}, {"inf", 2.5}, {"", 2.5}, {"12", 12.0}};
    for (const Case& c : cases) {
        open(ModalResponse().field("Cursor snap (in pixels)", c.text).ok());
        EXPECT_EQ(gGlobals.snapDist, c.snap) << c.text;
        EXPECT_EQ(file()["snapDist"], c.snap) << c.text;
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
