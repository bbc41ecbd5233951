// Text that is not UTF-8, on its way into every store: a preset name typed
// into the prompt, an art name from a fixture or from the plug-in, a
// dictionary text, a preference key and text. Each is kept repaired (U+FFFD
// for what is not UTF-8), and the preference file stays JSON.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/param_names.h"
#include "kit/current_document.h"
#include "kit/dictionary.h"
#include "kit/preferences.h"
#include "prefs/prefs.h"
#include "tests/panels/panel_session.h"

namespace {

using panels_test::PanelSession;

// Sends malformed bytes through five routes and compares what each store gives back with the
// repaired text. Each case carries a function that writes by its own route and reads the result
// again, so one test body serves them all: it opens a document, runs that function, then parses
// the preference file. This constant is the UTF-8 form of U+FFFD, from which the expected texts
// are built.
const std::string kMark = "\xEF\xBF\xBD";

// The using lines make these members public, because the case functions are lambdas outside the
// class and reach them through a reference.
class StoredText : public PanelSession {
public:
    using PanelSession::host;
    using PanelSession::panel;
    using PanelSession::plugin;
    using PanelSession::showPanel;
    // Read in binary so the bytes arrive unchanged. A file that cannot be opened gives an empty
    // string, which the JSON check then rejects.
    std::string fileText() const {
        std::ifstream in(prefsFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Matches the start of the name, since a repaired name no longer equals the one given. Looks
    // only at the direct children of the current layer's group and returns a default Art when none
    // matches.
    kit::Art art(const std::string& name) {
        for (kit::Art a = kit::CurrentDocument::currentLayer().group().firstChild(); a.valid(); a = a.nextSibling())
            if (a.name().find(name) == 0) return a;
        return kit::Art();
    }
};

struct TextCase {
    const char* what;
    // Stores the text and gives back what the store holds.
    std::function<std::string(StoredText&)> store;
    std::string kept;
};

// Lets GoogleTest print a case by its description.
std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.what; }

class TextOnTheWayIn : public StoredText, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextOnTheWayIn, IsKeptRepairedAndTheFileStaysJson) {
    openDocument();
    EXPECT_EQ(GetParam().store(*this), GetParam().kept);
    // With exceptions turned off, a failed parse gives a discarded value. The parser also rejects
    // malformed UTF-8, so one raw byte in the file would fail here.
    EXPECT_FALSE(nlohmann::json::parse(fileText(), nullptr, false).is_discarded()) << fileText();
}

INSTANTIATE_TEST_SUITE_P(
    Stores, TextOnTheWayIn,
    ::testing::Values(
        TextCase{"a preset name typed into the prompt",
                 [](StoredText& t) {
                     t.showPanel();
                     EXPECT_EQ(t.panel().type("X (Left)", "20", sim::TypingEnd::returnKey), "");
                     // The answer must be waiting before the click, which opens the prompt. E9
                     // announces two more bytes that never come, so it becomes one mark.
                     t.host.onModal("", sim::ModalResponse().field("Name this projection preset:", "Caf\xE9").ok());
                     EXPECT_EQ(t.panel().click("Click to save the current projection as a preset"), "");
                     const std::string list = t.plugin().projectionPresetText();
                     EXPECT_NE(t.fileText().find("20/30|Caf" + kMark), std::string::npos) << t.fileText();
                     // Takes the entry after the last tab. Without a tab, rfind gives npos, and
                     // adding 1 wraps to 0, so the whole text is returned.
                     return list.substr(list.rfind('\t') + 1);
                 },
                 "20/30|Caf" + kMark},
        TextCase{"an art name in a fixture",
                 [](StoredText& t) {
                     // C3 expects a second byte but meets the closing quote, which must still end
                     // the name.
                     EXPECT_EQ(t.host.documents().load("rect \"a\xC3\" 1 1 5 5"), "");
                     return t.art("a").name();
                 },
                 "a" + kMark},
        TextCase{"an art name the plug-in gives",
                 [](StoredText& t) {
                     EXPECT_EQ(t.host.documents().load("rect b 1 1 5 5"), "");
                     // ED A0 80 encodes a surrogate, which UTF-8 forbids. The three bytes become
                     // one mark, and the "!" after them stays.
                     t.art("b").setName("b\xED\xA0\x80!");
                     return t.art("b").name();
                 },
                 "b" + kMark + "!"},
        TextCase{"a dictionary text and an array's",
                 [](StoredText& t) {
                     EXPECT_EQ(t.host.documents().load("rect c 1 1 5 5"), "");
                     kit::Dictionary d = t.art("c").dictionary();
                     d.setStringEntry("text", "30\xB0");
                     kit::Array texts;
                     // The "(" cannot continue C3, so it is kept after the mark and not swallowed
                     // with it.
                     texts.appendEntry(std::string("\xC3("));
                     d.setArrayEntry("texts", texts);
                     std::string text, element;
                     d.getStringEntry("text", text);
                     d.getArrayEntry("texts").getStringEntry(0, element);
                     return text + " " + element;
                 },
                 "30" + kMark + " " + kMark + "("},
        TextCase{"a preference key and text",
                 [](StoredText& t) {
                     kit::StringPref item, other;
                     EXPECT_TRUE(gPrefs->store.getOrCreateStringPref("key\xFF", "x\xFE", item));
                     EXPECT_TRUE(gPrefs->store.getOrCreateStringPref("projectionMenuData", "", other));
                     // Set explicitly, because getOrCreateStringPref may find an entry already
                     // there. C0 AF is an overlong form, and its two bytes become one mark.
                     other.setStringValue("15/15|D\xC0\xAF");
                     // Must come before the file is read, so that the new values are in it.
                     gPrefs->persistFile();
                     const auto tree = nlohmann::json::parse(t.fileText());
                     // Looks the key up in its repaired form. A key stored any other way gives the
                     // empty default, and the comparison fails.
                     return item.stringValue() + " " + tree.value("key" + kMark, "") + " " +
                            tree.value("projectionMenuData", "");
                 },
                 "x" + kMark + " x" + kMark + " 15/15|D" + kMark}),
    orv::test::ByWhat());

}  // namespace
