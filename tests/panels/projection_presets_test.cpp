// The projection presets as the user works them: choosing one in the
// Projection panel's popup, saving the current view under a name typed
// into the prompt and deleting the chosen one, with the list on disk
// following every change and nothing else of the file changing with it.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host/panel_svg.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

// The tooltips double as names: click() finds the Save and Delete buttons by them, and kPrompt
// names the text field a modal answer fills. The two alert texts are compared whole.
constexpr const char* kSave = "Click to save the current projection as a preset";
constexpr const char* kDelete = "Click to delete the current projection preset";
constexpr const char* kPrompt = "Name this projection preset:";
constexpr const char* kDuplicate =
    "The menu item could not be added because there is already another preset for this projection.";
constexpr const char* kNotDeleted = "The menu item could not be deleted.";

// The stored form of a list: entries parted by TABs, each an ID of X/Z in degrees, a bar and the
// name. Tests build on it by appending "\t" and a further entry.
const std::string kTwo = "30/30|Isometric (30\u00B0/30\u00B0)\t15/15|Dimetric (15\u00B0/15\u00B0)";

// The helpers are public because the actions in the ListCase rows are lambdas outside the class
// that receive the fixture by reference.
class ProjectionPresets : public PanelSession {
public:
    // Starts later, from a preference file holding `presets`.
    void SetUp() override {}

    // Stands in for SetUp, so each test calls it first. The file and the folder setting must be in
    // place before start(), or the plug-in would come up without the given list.
    void launch(const std::string& presets) {
        std::filesystem::create_directories(std::filesystem::path(prefsFile()).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the host starts.
        std::ofstream(prefsFile()) << nlohmann::json{{"projectionMenuData", presets}}.dump();
        host.application().setPreferencesFolder(prefs.path());
        ASSERT_TRUE(host.start());
        alertsAtStart = host.application().alerts().size();
        openDocument();
        showPanel();
        // Taken last, so that whatever starting, opening the document or showing the panel writes
        // belongs to the baseline and not to the action under test.
        before = fileTree();
    }

    // Reads the disk afresh at each call, so checks see what was really written and not what the
    // plug-in holds in memory. An empty or malformed file makes parse() throw.
    nlohmann::json fileTree() const {
        std::ifstream in(prefsFile());
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    // If the key is gone, the lookup gives null and get() throws, so a lost list cannot pass for
    // an empty one.
    std::string storedPresets() const { return fileTree()["projectionMenuData"].get<std::string>(); }

    const sim::WidgetSpec& popup() {
        for (const sim::DialogWidget& w : panel().window()->widgets)
            if (w.desc.kind == kit::PopupMenuWidget) return w.desc;
        // ASSERT cannot be used in a function that returns a value. The failure is recorded and a
        // static empty spec keeps the returned reference valid.
        static const sim::WidgetSpec none;
        ADD_FAILURE() << "no popup";
        return none;
    }
    std::string popupName() {
        const auto& widgets = panel().window()->widgets;
        for (std::size_t i = 0; i < widgets.size(); ++i)
            if (widgets[i].desc.kind == kit::PopupMenuWidget) return "#" + std::to_string(i);
        return "";
    }
    // The blank entry is tested before the index is used, so a view without a preset gives "":
    // with kTwo loaded, axes 20/40 match neither 30/30 nor 15/15.
    std::string chosenID() {
        const sim::WidgetSpec& p = popup();
        return p.blankEntry || p.current < 0 ? "" : p.entries[static_cast<std::size_t>(p.current)].id;
    }
    void choose(const std::string& entry) { ASSERT_EQ(panel().choose(popupName(), entry), ""); }
    // Return commits each field on its own, so X is already taken when Z is typed.
    void setAxes(const std::string& x, const std::string& z) {
        ASSERT_EQ(panel().type("X (Left)", x, sim::TypingEnd::returnKey), "");
        ASSERT_EQ(panel().type("Z (Right)", z, sim::TypingEnd::returnKey), "");
    }
    // The prompt is modal and opens inside the click, so its answer has to be registered
    // beforehand.
    void save(const sim::ModalResponse& answer) {
        host.onModal("", answer);
        ASSERT_EQ(panel().click(kSave), "");
    }
    void remove() { ASSERT_EQ(panel().click(kDelete), ""); }
    std::size_t promptsShown() const { return host.modalShowings().size(); }
    // X and Z are read from the view itself, not from the field texts, which are rounded for
    // display.
    double x() const { return gGlobals.currentView.J0; }
    double z() const { return gGlobals.currentView.H0; }

    nlohmann::json before;
};

// Every change leaves the rest of the preference file as it was.
void expectOnlyPresetsChanged(const nlohmann::json& before, nlohmann::json after) {
    // Both sides lose the preset key before the comparison, on copies, so the caller's baseline
    // stays usable. JSON values are compared, so spacing in the file does not count.
    nlohmann::json was = before;
    was.erase("projectionMenuData");
    after.erase("projectionMenuData");
    EXPECT_EQ(after, was);
}

// One row: the list to launch with, the action to run on the fixture, then the list, alerts and
// popup choice expected. The rows below fill the members in this order.
struct ListCase {
    const char* what;
    std::string stored;
    std::function<void(ProjectionPresets&)> act;
    std::string expected;  // the list on disk afterwards
    std::vector<std::string> alerts;
    std::string chosen;  // the popup's entry afterwards; "" the blank one
};

// WithParamInterface is mixed in instead of deriving from TestWithParam, because PanelSession
// already brings in the gtest base class and a second one would clash.
class PresetListChanges : public ProjectionPresets, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PresetListChanges, TheListOnDiskFollowsAndNothingElseOfTheFileChanges) {
    const ListCase& c = GetParam();
    launch(c.stored);
    c.act(*this);
    EXPECT_EQ(storedPresets(), c.expected);
    EXPECT_EQ(alerts(), c.alerts);
    EXPECT_EQ(chosenID(), c.chosen);
    expectOnlyPresetsChanged(before, fileTree());
}

// With kTwo the session opens on the 30/30 view, so its first entry is already chosen. That is why
// a row may call remove() or save() without choosing anything first.
INSTANTIATE_TEST_SUITE_P(
    Presets, PresetListChanges,
    ::testing::Values(
        ListCase{"a save and a delete give the two entries back byte for byte", kTwo,
                 [](ProjectionPresets& t) {
                     // 20/40 is not in kTwo, so the save adds it and chooses it, which gives
                     // remove() its target. The view stays at 20/40 afterwards, hence the blank
                     // entry.
                     t.setAxes("20", "40");
                     t.save(sim::ModalResponse().field(kPrompt, "Mine").ok());
                     EXPECT_EQ(t.storedPresets(), kTwo + "\t20/40|Mine");
                     EXPECT_EQ(t.chosenID(), "20/40");
                     t.remove();
                 },
                 kTwo, {}, ""},
        ListCase{"one entry left is stored without a TAB", kTwo, [](ProjectionPresets& t) { t.remove(); },
                 "15/15|Dimetric (15\u00B0/15\u00B0)", {}, ""},
        ListCase{"deleting the only entry stores the empty list", "30/30|Iso",
                 [](ProjectionPresets& t) { t.remove(); }, "", {}, ""},
        ListCase{"a save of the view's own preset chooses it, alerts and asks nothing", kTwo,
                 [](ProjectionPresets& t) {
                     t.save(sim::ModalResponse().field(kPrompt, "Again").ok());
                     // An answer was waiting, yet no prompt used it: the duplicate is found before
                     // a name is asked for.
                     EXPECT_EQ(t.promptsShown(), 0u);
                 },
                 kTwo, {kDuplicate}, "30/30"},
        ListCase{"deleting the last entry leaves the view's match, here none", kTwo + "\t25/35|Tri",
                 [](ProjectionPresets& t) {
                     // The view remains 25/35 after the delete, so the popup must go blank instead
                     // of moving to a neighbouring entry.
                     t.choose("25/35");
                     t.remove();
                 },
                 kTwo, {}, ""},
        ListCase{"deleting with none chosen alerts", kTwo,
                 [](ProjectionPresets& t) {
                     t.setAxes("20", "40");
                     t.remove();
                 },
                 kTwo, {kNotDeleted}, ""},
        ListCase{"a cancelled prompt adds nothing", kTwo,
                 [](ProjectionPresets& t) {
                     t.setAxes("20", "40");
                     // A name is typed before cancelling, to show that the button decides and not
                     // the text.
                     t.save(sim::ModalResponse().field(kPrompt, "Gone").cancel());
                 },
                 kTwo, {}, ""},
        ListCase{"a cleared name adds nothing", kTwo,
                 [](ProjectionPresets& t) {
                     t.setAxes("20", "40");
                     t.save(sim::ModalResponse().field(kPrompt, "").ok());
                 },
                 kTwo, {}, ""},
        ListCase{"a name of blanks alone adds nothing, as an empty one", kTwo,
                 [](ProjectionPresets& t) {
                     t.setAxes("20", "40");
                     t.save(sim::ModalResponse().field(kPrompt, "   ").ok());
                     // The second try mixes a TAB between blanks, so testing for spaces alone
                     // would not be enough.
                     t.save(sim::ModalResponse().field(kPrompt, " \t ").ok());
                 },
                 kTwo, {}, ""},
        ListCase{"saves in a row each add their entry to the list", kTwo,
                 [](ProjectionPresets& t) {
                     t.setAxes("20", "40");
                     t.save(sim::ModalResponse().field(kPrompt, "Mine").ok());
                     // Only X differs from the first save. The second must append to the list the
                     // first one left, not to the list read at launch.
                     t.setAxes("21", "40");
                     t.save(sim::ModalResponse().field(kPrompt, "Two").ok());
                 },
                 kTwo + "\t20/40|Mine\t21/40|Two", {}, "21/40"},
        ListCase{"a stored piece the popup did not take is gone at the first save", kTwo + "\t30/30|Copy",
                 [](ProjectionPresets& t) {
                     // The piece "30/30|Copy" repeats the ID of the first entry, so the popup
                     // skips it. Saving writes the list from the popup's entries, and so the piece
                     // disappears.
                     t.setAxes("20", "40");
                     t.save(sim::ModalResponse().field(kPrompt, "Mine").ok());
                 },
                 kTwo + "\t20/40|Mine", {}, "20/40"},
        ListCase{"TAB, bar and control characters are stored as blanks", kTwo,
                 [](ProjectionPresets& t) {
                     t.setAxes("20", "40");
                     // TAB and bar are the list's own separators. Each of the three characters
                     // becomes one blank, and the last stays as a trailing blank: "A B C ".
                     t.save(sim::ModalResponse().field(kPrompt, "A\tB|C\x01").ok());
                 },
                 kTwo + "\t20/40|A B C ", {}, "20/40"}));

// Choosing an entry sets the view from its ID when the X and Z fields
// would take the pair; otherwise the view and the document stay, no step is
// left, and the user is told why while the popup shows its match again.
TEST_F(ProjectionPresets, ChoosingAPresetSetsTheViewFromItsIDOrSaysWhyNot) {
    // Only 30/30 and 15/45 give a view. The others lack a slash, are not numbers, fall below
    // 0.0001 (0 and 0.00000001) or add up to 90 or more (60+40 is 100).
    launch("30/30|Iso\t15/45|Dim\t45|No slash\t0/30|Zero\t60/40|Wide\tnan/30|NaN\t15/x|Letters\t60/60|Steep\t"
           "0.00000001/30|Flat");
    struct Case {
        const char* id;
        double x, z;
        const char* chosen;
        const char* name;  // of a preset refused
    };
    // The rows share one session and their order matters: refused rows expect the view of the last
    // accepted one, first 15/45, then 30/30, so a fall back to a fixed view would show.
    const Case cases[] = {
        {"15/45", 15, 45, "15/45", nullptr},  {"45", 15, 45, "15/45", "No slash"},
        {"0/30", 15, 45, "15/45", "Zero"},    {"60/40", 15, 45, "15/45", "Wide"},
        {"nan/30", 15, 45, "15/45", "NaN"},   {"15/x", 15, 45, "15/45", "Letters"},
        {"60/60", 15, 45, "15/45", "Steep"},  {"0.00000001/30", 15, 45, "15/45", "Flat"},
        {"30/30", 30, 30, "30/30", nullptr},  {"45", 30, 30, "30/30", "No slash"},
        {"60/60", 30, 30, "30/30", "Steep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Undo text and document are captured before the choice, so a refused row can show that
        // neither moved.
        const std::string undoText = host.undoText();
        const std::string svg = host.documents().svg();
        clearAlerts();
        choose(c.id);
        EXPECT_DOUBLE_EQ(x(), c.x);
        EXPECT_DOUBLE_EQ(z(), c.z);
        EXPECT_EQ(chosenID(), c.chosen);
        if (c.name) {
            EXPECT_EQ(alerts(), std::vector<std::string>{"The preset \"" + std::string(c.name) + "\" (" + c.id +
                                                         ") gives no view: X and Z must each be at least 0.0001 and "
                                                         "together less than 90."});
            EXPECT_EQ(host.undoText(), undoText);
            EXPECT_EQ(host.documents().svg(), svg);
        } else {
            EXPECT_TRUE(alerts().empty());
        }
    }
    expectOnlyPresetsChanged(before, fileTree());
    // The helper above leaves the preset key out, so the list is compared here by itself: choosing
    // does not rewrite it.
    EXPECT_EQ(fileTree()["projectionMenuData"], before["projectionMenuData"]);
}

// The proposed name repeats the fields as shown; the stored ID is written
// from the view itself.
TEST_F(ProjectionPresets, TheDefaultNameRepeatsTheFieldTexts) {
    launch(kTwo);
    // More decimals than are shown: 20.123456 appears as 20.1235, in the proposed name and in the
    // stored ID alike.
    setAxes("20.123456", "40");
    save(sim::ModalResponse().ok());
    ASSERT_EQ(host.modalShowings().size(), 1u);
    bool shown = false;
    // atShow holds the widgets as the prompt opened, so this finds the proposal itself and not a
    // text entered later.
    for (const sim::DialogWidget& w : host.modalShowings()[0].atShow)
        shown = shown || (w.desc.kind == kit::TextFieldWidget &&
                          w.desc.text == "projection (20.1235\u00B0/40\u00B0)");
    EXPECT_TRUE(shown);
    EXPECT_EQ(storedPresets(), kTwo + "\t20.1235/40|projection (20.1235\u00B0/40\u00B0)");
}

// A piece without a bar shows its ID; an empty piece gives no entry; a
// name saved with a bar reads back whole after a restart.
TEST_F(ProjectionPresets, TheStoredListReadsBackAsSaved) {
    // Three pieces, the middle one empty, give two entries.
    launch("30/30|Iso\t\t15/45");
    ASSERT_EQ(popup().entries.size(), 2u);
    EXPECT_EQ(popup().entries[1].text, "15/45");
    setAxes("20", "40");
    save(sim::ModalResponse().field(kPrompt, "Left|right").ok());
    // The entry without a bar is stored with its ID as name.
    EXPECT_EQ(storedPresets(), "30/30|Iso\t15/45|15/45\t20/40|Left right");
}

// An entry without an ID ("|name") is left out: no view could match it and
// the popup could not tell it from its blank entry.
TEST_F(ProjectionPresets, AnEntryWithoutAnIDIsSkipped) {
    launch("30/30|Iso\t|Nameless\t15/45|Dim\t|");
    ASSERT_EQ(popup().entries.size(), 2u);
    EXPECT_EQ(popup().entries[0].id, "30/30");
    EXPECT_EQ(popup().entries[1].id, "15/45");
    // "#1" chooses by position among the entries taken, not the stored pieces: the nameless piece
    // leaves no gap, so position 1 is 15/45.
    choose("#1");
    EXPECT_DOUBLE_EQ(x(), 15);
    EXPECT_DOUBLE_EQ(z(), 45);
}

// A long name is kept whole, in the list and on disk, and shown cut to the
// popup's width.
TEST_F(ProjectionPresets, ALongNameIsKeptWholeAndShownCutToThePopup) {
    launch(kTwo);
    // The loop adds nine characters at a time, taking the name from 50 to 203.
    std::string name = "A view for the long front elevation of the station";
    while (name.size() < 200) name += " and more";
    setAxes("20", "40");
    save(sim::ModalResponse().field(kPrompt, name).ok());
    EXPECT_EQ(storedPresets(), kTwo + "\t20/40|" + name);
    EXPECT_EQ(popup().entries.back().text, name);
    EXPECT_EQ(chosenID(), "20/40");

    const std::string picture = panel().svg();
    EXPECT_EQ(picture.find(name), std::string::npos);
    const std::size_t start = picture.find(">A view for the long");
    ASSERT_NE(start, std::string::npos) << picture;
    const std::size_t end = picture.find("</text>", start);
    // Skips the ">" that anchored the search and stops before the closing tag, leaving just the
    // drawn text.
    const std::string shown = picture.substr(start + 1, end - start - 1);
    // The ellipsis takes three bytes in UTF-8. What precedes it must be a prefix of the full name,
    // which rfind from position 0 checks.
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    EXPECT_EQ(name.rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    EXPECT_LE(sim::textWidth(shown), popup().width);
}

}  // namespace
