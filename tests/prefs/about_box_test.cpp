// "About Orvane" as the user meets it: from the maker's About menu, closed
// by OK, Return or the cancel key, opening the maker's pages, naming the
// class kit, and starting a manual update check once it has closed.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "kit/widget.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/host.h"
#include "prefs/about.h"
#include "prefs/prefs.h"
#include "tests/prefs/temp_folder.h"

namespace {

using orv::test::TempFolder;
using orv::test::writeText;
using sim::ModalResponse;

// The answer to the modal, the dialog lookup and the check of the last showing all go by this
// title.
constexpr const char* kTitle = "About Orvane";
constexpr const char* kDocs = "https://www.kelbrun.example/documentation/orvane-docs/";
constexpr const char* kSupport = "https://www.kelbrun.example/support/";

// Each test runs its own host on a temporary preferences folder and has to call start() itself
// before anything else. The folder is declared before the host, so it outlives it: members are
// destroyed in reverse order.
class AboutBox : public ::testing::Test {
protected:
    // The file and the folder setting come before host.start(), so that the plug-in finds them
    // when it starts. With an empty argument no file is written.
    void start(const std::string& preferenceFile = "") {
        if (!preferenceFile.empty()) writeText(root / "Kelbrun/Orvane 16/Preferences", preferenceFile);
        host.application().setPreferencesFolder(root.path());
        host.start();
        // Alerts from starting up are dropped, so that later counts cover only what the test does.
        host.application().clearAlerts();
    }
    // The host is stopped before its errors are read, so a problem raised while stopping fails the
    // test too.
    ~AboutBox() override {
        host.stop();
        for (const auto& e : host.errors()) ADD_FAILURE() << e;
    }
    // Chooses the about item with `answer`; how the showing ended.
    std::string open(const ModalResponse& answer) {
        // The outcome is read straight after the menu call, so the answer has to be waiting before
        // the box opens.
        host.onModal(kTitle, answer);
        EXPECT_TRUE(host.chooseMenu(qz::kAboutGroupTitle, "Orvane..."));
        EXPECT_EQ(host.modalShowings().back().title, kTitle);
        return host.modalShowings().back().outcome;
    }
    // The host's own list, which grows through the whole run; a caller wanting only new addresses
    // has to remember the size it had before.
    const std::vector<std::string>& urls() { return host.application().openedURLs(); }

    TempFolder root;
    sim::Host host;
};

TEST_F(AboutBox, IsLaidOutAsTheTableHasIt) {
    start();
    // The box can be found right after the start, before any menu item is chosen.
    const sim::DialogRecord* d = host.dialogs().find(kTitle);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->width, 300);
    EXPECT_EQ(d->height, 288);
    struct Row {
        std::int32_t kind;
        std::string text;
        double x, y, width;
        std::int32_t key;
    };
    using kit::ButtonWidget, kit::LabelWidget;
    // Rows stand in the order of the widgets and are compared by index. The first button starts at
    // x = 310 in a box 300 wide, so it is out of sight and serves only the cancel key. In the rows
    // of two, 20 + 155 = 175 leaves a gap of 10 before 185, and 185 + 95 = 280 leaves a margin of
    // 20.
    const std::vector<Row> expected = {
        {ButtonWidget, "", 310, 0, 0, kit::CancelKeyEquivalent},
        {LabelWidget, "", 0, 0, 300, 0},  // the picture
        {LabelWidget, "Version 16.2.2.3", 20, 116, 270, 0},
        {LabelWidget, "\xC2\xA9 Kelbrun. All rights reserved.", 20, 130, 270, 0},
        {ButtonWidget, "Check for updates", 20, 196, 155, kit::NoButtonKey},
        {ButtonWidget, "Documentation", 20, 224, 155, kit::NoButtonKey},
        {ButtonWidget, "Support", 185, 224, 95, kit::NoButtonKey},
        {ButtonWidget, "Acknowledgements", 20, 252, 155, kit::NoButtonKey},
        {ButtonWidget, "OK", 185, 252, 95, kit::DefaultKeyEquivalent},
    };
    std::vector<Row> made;
    for (const auto& w : d->widgets)
        if (w.desc.kind == ButtonWidget || w.desc.kind == LabelWidget)
            made.push_back({w.desc.kind, w.desc.text, w.desc.x, w.desc.y, w.desc.width, w.desc.keyEquivalent});
    // The sizes must agree before the loop below, which uses one index for both lists.
    ASSERT_EQ(made.size(), expected.size());
    // These indices count all the dialog's widgets, not the filtered rows, so a widget of another
    // kind placed earlier would shift them.
    const sim::WidgetSpec& picture = d->widgets[1].desc;
    EXPECT_EQ(picture.height, 104);
    EXPECT_EQ(picture.images, (std::vector<std::int64_t>{16500, 16500, 16500, 16500}));
    EXPECT_EQ(d->widgets[4].desc.tooltip, "");
    EXPECT_EQ(d->widgets[5].desc.tooltip, "Open online documentation in your browser");
    EXPECT_EQ(d->widgets[6].desc.tooltip, "Open online support in your browser");
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].kind, expected[i].kind) << i;
        EXPECT_EQ(made[i].text, expected[i].text) << i;
        EXPECT_EQ(made[i].x, expected[i].x) << expected[i].text;
        EXPECT_EQ(made[i].y, expected[i].y) << expected[i].text;
        EXPECT_EQ(made[i].width, expected[i].width) << expected[i].text;
        EXPECT_EQ(made[i].key, expected[i].key) << expected[i].text;
    }
}

// Each way out closes the box: an answer that leaves it open, or acts on it
// after it closed, is a problem the host reports.
TEST_F(AboutBox, ButtonsCloseTheBoxOrLeaveItOpenAsTheyShould) {
    start();
    struct Case {
        const char* name;
        ModalResponse answer;
        std::vector<std::string> urls;
        std::size_t alerts;
    };
    // An answer with one step shows that the step itself closes the box. The picture and
    // Acknowledgements leave it open, so their answers need a second step. "#1" is the picture,
    // the widget at index 1.
    const std::vector<Case> cases = {
        {"OK", ModalResponse().button("OK"), {}, 0},
        {"Return", ModalResponse().ok(), {}, 0},
        {"cancel key", ModalResponse().cancelKey(), {}, 0},
        {"Documentation", ModalResponse().button("Documentation"), {kDocs}, 0},
        {"Support", ModalResponse().button("Support"), {kSupport}, 0},
        {"the picture, then OK", ModalResponse().clickLabel("#1").key('\r'), {"https://www.kelbrun.example"}, 0},
        {"Acknowledgements, then OK", ModalResponse().button("Acknowledgements").ok(), {}, 1},
    };
    for (const Case& c : cases) {
        // Addresses pile up from case to case, so only those past the old size are compared:
        // Support starts with one already there, from Documentation, and must add just its own.
        const std::size_t urlsBefore = urls().size();
        host.application().clearAlerts();
        EXPECT_EQ(open(c.answer), "answered") << c.name;
        EXPECT_EQ(std::vector<std::string>(urls().begin() + static_cast<std::ptrdiff_t>(urlsBefore), urls().end()),
                  c.urls)
            << c.name;
        EXPECT_EQ(host.alerts().size(), c.alerts) << c.name;
    }
    // Alerts are cleared only at the start of a case, so the last case's alert is still here;
    // Acknowledgements has to stay last.
    EXPECT_EQ(host.alerts().back().text, "This product was built using the platform kit \n(https://kit.example)");
}

TEST_F(AboutBox, CheckForUpdatesClosesTheBoxAndAsksAsTheUser) {
    start();
    // Lowered first, so that finding it raised afterwards is the button's doing.
    gPrefs->manualCheck = false;
    EXPECT_EQ(open(ModalResponse().button("Check for updates")), "answered");
    EXPECT_TRUE(gPrefs->manualCheck);
    EXPECT_FALSE(gAbout->aboutDialog.showing());
}

// The pages and the notice line come from the preference file when it
// holds them; an address that is not https is never opened.
TEST(AboutBoxSettings, PagesAndNoticeComeFromTheSettingsAndOnlyHttpsIsOpened) {
    struct Case {
        const char* site;
        const char* docs;
    };
    // With or without its final slash, the first site gives the same page. The others fall back to
    // the default page: a scheme other than https, no host name, a space, or no text at all.
    const Case cases[] = {
        {"https://example.test/", "https://example.test/documentation/orvane-docs/"},
        {"https://example.test", "https://example.test/documentation/orvane-docs/"},
        {"http://example.test", kDocs},
        {"https:///path", kDocs},
        {"https://example.test/a b", kDocs},
        {"javascript:alert(1)", kDocs},
        {"", kDocs},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // The site is pasted into the JSON as it stands, so a row with a quote or a backslash
        // would need escaping.
        writeText(folder / "Kelbrun/Orvane 16/Preferences",
                  std::string(R"({"makerWebSite": ")") + c.site + R"(", "noticeLine": "Notice"})");
        sim::Host other;
        other.application().setPreferencesFolder(folder.path());
        other.start();
        other.onModal(kTitle, ModalResponse().button("Documentation"));
        other.chooseMenu(qz::kAboutGroupTitle, "Orvane...");
        // A refused site still opens one page, the default one, so the count is the same for every
        // row.
        ASSERT_EQ(other.application().openedURLs().size(), 1u) << c.site;
        EXPECT_EQ(other.application().openedURLs()[0], c.docs) << c.site;
        // The notice is looked for in every row: a refused address must not cost the other setting
        // in the file.
        const auto& widgets = other.dialogs().find(kTitle)->widgets;
        EXPECT_TRUE(std::any_of(widgets.begin(), widgets.end(), [](const sim::DialogWidget& w) {
            return w.desc.kind == kit::LabelWidget && w.desc.text == "Notice";
        })) << c.site;
        // There is no fixture here to stop the host and report its errors, so each round does
        // both.
        other.stop();
        EXPECT_TRUE(other.errors().empty()) << c.site;
    }
}

TEST_F(AboutBox, TheBoxGoesAtTheApplicationsShutDown) {
    start();
    // Checked first, so that the empty lookup below means the box was removed. The fixture still
    // stops the host afterwards, which must raise no error.
    ASSERT_NE(host.dialogs().find(kTitle), nullptr);
    host.applicationShutdown();
    EXPECT_EQ(host.dialogs().find(kTitle), nullptr);
}

}  // namespace
