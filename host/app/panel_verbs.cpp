/*
 * Handles the script's panel lines in two passes: the check functions judge the words alone, and
 * the run functions rely on that for word counts and number formats when they turn the words into
 * calls on a PanelDriver. The acts() table gives the accepted counts and runPanelLine() the
 * matching branches, so a new act needs an entry in both. A window that stands open is dumped or
 * drawn at once, while a modal dialog yields a DialogCapture that capturedOutput() later tries
 * against the host's showings.
 */
#include "host/app/panel_verbs.h"

#include <charconv>
#include <cmath>
#include <map>

#include "host/host.h"
#include "host/panel_driver.h"
#include "host/panel_dump.h"
#include "host/panel_svg.h"

namespace sim {

namespace {

using Words = std::vector<std::string>;

// The whole word must be used up, so "1.5x" fails; "inf" and "nan" parse but are refused as not
// finite.
bool toNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// Meant for words the check has passed; one that does not parse at all gives 0.
double number(const std::string& text) {
    double v = 0.0;
    toNumber(text, v);
    return v;
}

const std::map<std::string, TypingEnd>& typingEnds() {
    static const std::map<std::string, TypingEnd> ends{
        {"return", TypingEnd::returnKey}, {"enter", TypingEnd::enterKey}, {"tab", TypingEnd::tab}};
    return ends;
}

// Each act: the words it takes after its name (least, most).
struct Act {
    std::size_t least, most;
    const char* usage;
};

const std::map<std::string, Act>& acts() {
    static const std::map<std::string, Act> table{
        {"show", {0, 0, "show"}},
        {"hide", {0, 0, "hide"}},
        {"type", {2, 3, "type \"FIELD\" TEXT [return|enter|tab]"}},
        {"return", {0, 0, "return"}},
        {"enter", {0, 0, "enter"}},
        {"tab", {0, 0, "tab"}},
        {"focus", {1, 1, "focus \"FIELD\""}},
        {"click", {1, 1, "click \"NAME\""}},
        {"double-click", {1, 1, "double-click \"NAME\""}},
        {"choose", {2, 2, "choose \"NAME\" \"ENTRY\""}},
        {"drag", {5, 6, "drag \"NAME\" X1 Y1 X2 Y2 [STEPS]"}},
        {"flyout", {1, 1, "flyout \"ENTRY\""}},
        {"color", {4, 4, "color \"NAME\" R G B"}},
    };
    return table;
}

}  // namespace

std::string checkPanelLine(const Words& w) {
    if (w.size() < 3) return "panel takes a window's title and an act";
    const auto it = acts().find(w[2]);
    if (it == acts().end()) {
        std::string known;
        // The map is sorted, so the message lists the acts alphabetically.
        for (const auto& [name, act] : acts()) known += (known.empty() ? "" : ", ") + name;
        return "unknown panel act \"" + w[2] + "\" (" + known + ")";
    }
    const Act& act = it->second;
    // The verb, the title and the act are not counted: `panel "T" drag "N" 0 0 5 5` has 8 words,
    // so args is 5 and only STEPS is left out.
    const std::size_t args = w.size() - 3;
    if (args < act.least || args > act.most) return "panel \"" + w[1] + "\" " + act.usage;
    double v = 0.0;
    // The count is tested first because w[5] exists only when three words follow the act.
    if (w[2] == "type" && args == 3 && !typingEnds().count(w[5]))
        return "typing ends with return, enter or tab, not \"" + w[5] + "\"";
    if (w[2] == "drag") {
        for (std::size_t i = 4; i < 8; ++i)
            if (!toNumber(w[i], v)) return "\"" + w[i] + "\" is not a finite number";
        int steps = 0;
        // Read as an int, so "2.0" is refused here, and runPanelLine() can later read the same
        // word as a double and cast it without loss.
        if (args == 6) {
            auto [ptr, ec] = std::from_chars(w[8].data(), w[8].data() + w[8].size(), steps);
            if (ec != std::errc() || ptr != w[8].data() + w[8].size() || steps < 1 || steps > 100000)
                return "a drag takes 1 to 100000 steps, not \"" + w[8] + "\"";
        }
    }
    if (w[2] == "color")
        for (std::size_t i = 4; i < 7; ++i)
            if (!toNumber(w[i], v) || v < 0.0 || v > 1.0) return "a colour channel goes from 0 to 1, not \"" + w[i] + "\"";
    return "";
}

std::string runPanelLine(Host& host, const Words& w) {
    PanelDriver panel = host.panel(w[1]);
    const std::string& act = w[2];
    if (act == "show") return panel.show();
    if (act == "hide") return panel.hide();
    // at() would throw on an unknown ending; checkPanelLine() has ruled that out.
    if (act == "type") return panel.type(w[3], w[4], w.size() == 6 ? typingEnds().at(w[5]) : TypingEnd::none);
    if (act == "return") return panel.pressReturn();
    if (act == "enter") return panel.pressEnter();
    if (act == "tab") return panel.pressTab();
    if (act == "focus") return panel.focus(w[3]);
    if (act == "click") return panel.click(w[3]);
    if (act == "double-click") return panel.doubleClick(w[3]);
    if (act == "choose") return panel.choose(w[3], w[4]);
    if (act == "drag")
        return panel.drag(w[3], number(w[4]), number(w[5]), number(w[6]), number(w[7]),
                          w.size() == 9 ? static_cast<int>(number(w[8])) : 1);
    if (act == "flyout") return panel.chooseFlyout(w[3]);
    if (act == "color") return panel.pickColor(w[3], number(w[4]), number(w[5]), number(w[6]));
    return "unknown panel act \"" + act + "\"";
}

// The title may be empty, which names an untitled window; the file name may not.
std::string checkPanelOutput(const Words& w) {
    return w.size() == 3 && !w[2].empty() ? "" : w[0] + " takes a window's title and a file name";
}

namespace {

bool drawn(const Words& w) { return w[0].rfind("draw-", 0) == 0; }

}  // namespace

std::string panelOutput(Host& host, const Words& w, std::string& error, std::optional<DialogCapture>& later) {
    PanelDriver panel = host.panel(w[1]);
    const bool dialogOnly = w[0].ends_with("-dialog");
    // A -dialog verb skips this even when an open panel has the title, and goes on to the modal
    // dialogs.
    if (!dialogOnly && panel.window()) return drawn(w) ? panel.svg() : panel.dump();
    for (const auto& [id, d] : host.dialogs().all())
        if (d.kind == WindowKind::modal && d.title == w[1]) {
            // The count of showings so far marks where to start looking: with 2 past showings,
            // only index 2 and later can match. The line stays 0 here and is filled in by the
            // session's runOne().
            later = DialogCapture{w, host.modalShowings().size(), 0};
            return "";
        }
    error = std::string(dialogOnly ? "there is no dialog \"" : "there is no panel or dialog \"") + w[1] + "\"";
    return "";
}

std::optional<std::string> capturedOutput(Host& host, const DialogCapture& capture) {
    const std::vector<ModalShowing>& showings = host.modalShowings();
    for (std::size_t i = capture.fromShowing; i < showings.size(); ++i) {
        // The first matching showing since the line ran is the one written. With none, nullopt
        // tells the caller to keep the capture and ask again after a later line.
        if (showings[i].title != capture.words[1]) continue;
        // As it opened: the widget the plug-in gave the focus keeps it.
        const DialogRecord shown = showingRecord(showings[i]);
        const std::int64_t focus = showings[i].focusAtShow;
        return drawn(capture.words) ? drawWindow(shown, focus) : dumpWindow(shown, focus);
    }
    return std::nullopt;
}

}  // namespace sim
