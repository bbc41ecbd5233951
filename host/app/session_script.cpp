/*
 * Reads a session script and runs it against the host. parse() splits lines into words and lets
 * the verb's check() judge them, while fixture blocks stay raw text for the documents' loader.
 * runOne() carries out one line and compares the counts of errors and dialog problems before and
 * after it. run() goes through a parsed script, whereas begin(), runLine() and end() feed lines
 * singly into one lasting Session. Outputs go to the sinks when these are set and into outputs_
 * otherwise; leftWaiting() finally reports dialogs and answers that never met.
 */
#include "host/app/session_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "kit/canvas.h"
#include "kit/internal/utf8_text.h"
#include "host/app/panel_verbs.h"
#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/overlay_svg.h"
#include "host/svg_writer.h"

namespace sim {

namespace {

std::string shortened(const std::string& text, std::size_t most);

// The column of byte `at` in `line`, counted in characters from 1.
std::size_t column(const std::string& line, std::size_t at) {
    // UTF-8 continuation bytes (10xxxxxx) are not counted: in "éa" the "a" is byte 2 but column 2,
    // since the two bytes of "é" count once.
    std::size_t n = 1;
    for (std::size_t i = 0; i < at && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++n;
    return n;
}

// Splits a line into words; a word in double quotes may hold blanks. A
// quote that is never closed is an error. A quote that may be a missing
// one's partner (one inside a word, or a closing one with no blank after
// it) only goes into `stray`, the first told: a line whose words are
// otherwise right keeps it as text, a line they make wrong says it.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error,
                std::string* stray = nullptr) {
    // Keeps the first remark only, and does nothing when the caller passed no `stray`.
    const auto tell = [&](const std::string& what) {
        if (stray && stray->empty()) *stray = what;
    };
    // Quotes the text from `from` to the next blank or quote mark, at most 20 characters, so the
    // reader can find the spot.
    const auto snippet = [&](std::size_t from) {
        std::size_t end = from;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '"') ++end;
        return "\"" + shortened(line.substr(from, end - from), 20) + "\"";
    };
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] == '"') {
            // There is no escape: the next quote mark ends the word, so a quoted word cannot hold
            // one. The pair `""` gives an empty word, which still counts as a word.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) {
                error = "the quote at column " + std::to_string(column(line, i)) + ", before " + snippet(i + 1) +
                        ", is never closed";
                return false;
            }
            // In `"a"b` the quote closes against the b. The line still splits, into a and b, and
            // the remark matters only if those words turn out wrong.
            if (end + 1 < line.size() && !std::isspace(static_cast<unsigned char>(line[end + 1])))
                tell("the quote at column " + std::to_string(column(line, i)) +
                     " is not closed where its word ends: the next quote, at column " +
                     std::to_string(column(line, end)) + ", stands against " + snippet(end + 1));
            word = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                // The mark stays part of the word, so `ab"c` is the one word ab"c.
                if (line[i] == '"')
                    tell("the quote at column " + std::to_string(column(line, i)) + ", after " + snippet(start) +
                         ", closes no word: the quote that opens it is missing");
                word += line[i++];
            }
        }
        words.push_back(word);
    }
    return true;
}

// At most `most` characters of `text`, cut at a character boundary and
// marked as cut, so a runaway word cannot flood the terminal.
std::string shortened(const std::string& text, std::size_t most) {
    std::size_t end = 0;
    // Each turn takes one lead byte and then its continuation bytes, so the cut never falls inside
    // a character. With `most` 3, "abcdef" becomes "abc" and the ellipsis, while "abc" comes back
    // unchanged.
    for (std::size_t characters = 0; end < text.size() && characters < most; ++characters) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    }
    return end < text.size() ? text.substr(0, end) + "\u2026" : text;
}

// A word of the script as a message quotes it: at most 80 characters.
std::string quote(const std::string& word) { return "\"" + shortened(word, 80) + "\""; }

// A message made elsewhere (the panels, the dialogs, the plug-in) may quote a
// word of the script whole: each stretch between quote marks is cut as
// quote() cuts it. A quote mark inside a word shifts the pairs, so the
// stretches outside are cut too, later, and so is the whole.
std::string shortenedQuotes(const std::string& message) {
    std::string out;
    bool inside = false;
    for (std::size_t from = 0;;) {
        // Without a further mark the stretch runs to the end of the message. A message that ends
        // in a mark gives one last empty stretch, and the loop stops there.
        const std::size_t mark = std::min(message.find('"', from), message.size());
        out += shortened(message.substr(from, mark - from), inside ? 80 : 200);
        if (mark == message.size()) break;
        out += '"';
        inside = !inside;
        from = mark + 1;
    }
    return shortened(out, 1000);
}

// Unlike the function of this name for the panel lines, this one lets "inf" and "nan" through.
// Callers must test the range or finiteness, and their range tests are written so that a NaN fails
// them.
bool toNumber(const std::string& text, double& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Takes digits with an optional minus only: "+5", "5.0" and a value beyond int are all refused.
bool toInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// A date and an optional time of day, UTC, as seconds since 1970.
bool toTime(const std::vector<std::string>& w, std::int64_t& seconds) {
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    char tail = 0;
    // The trailing %c catches anything left over: "2024-05-01" converts 3 items, "2024-05-01x"
    // converts 4 and is refused.
    if (std::sscanf(w[1].c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return false;
    if (w.size() > 2 && std::sscanf(w[2].c_str(), "%2d:%2d:%2d%c", &hh, &mm, &ss, &tail) != 3) return false;
    // February is listed with 29 days; the leap-year test below refuses the 29th in other years.
    static constexpr int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1970 || m < 1 || m > 12 || d < 1 || d > monthDays[m - 1]) return false;
    if (m == 2 && d == 29 && !(y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) return false;
    if (hh < 0 || hh > 23 || mm < 0 || mm > 59 || ss < 0 || ss > 59) return false;
    // Days from the civil date (proleptic Gregorian).
    const int yy = m <= 2 ? y - 1 : y;
    // Years are counted from March, which puts the leap day last, and grouped in eras of 400 years
    // or 146097 days. For 2000-03-01 the era is 5 and yoe, doy and doe are 0, giving 5 * 146097 -
    // 719468 = 11017 days. For 1970-01-01, counted in year 1969, the result is 0.
    const int era = yy / 400;
    const int yoe = yy - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
    seconds = days * 86400 + hh * 3600 + mm * 60 + ss;
    return true;
}

// Why the host would not let the user select this art ("" when it would):
// it, or a group or layer around it, is locked or hidden.
// The art edited in isolation in the current document; none outside it.
ArtRef isolatedArt(const Documents& d) {
    const Document* doc = d.current();
    return doc && doc->inIsolation() ? doc->ref(doc->insertionArt()) : ArtRef{};
}

std::string unselectableBecause(const Documents& d, ArtRef art) {
    // Walks from the art up through its parents, so the nearest locked or hidden one decides the
    // message. With nothing isolated, `inside` starts out true and only those two tests count.
    const ArtRef isolated = isolatedArt(d);
    bool inside = isolated.empty();
    for (ArtRef a = art; !a.empty(); a = d.parent(a)) {
        if (d.locked(a)) return "it is locked";
        if (d.hidden(a)) return "it is hidden";
        // The isolated art itself does not count as inside; only what lies within it can be
        // selected.
        inside = inside || (a != art && a == isolated);
    }
    // While art is edited in isolation, the rest of the document is out of reach.
    return inside ? "" : "it is outside the art edited in isolation";
}

// The checks of new-document and ruler-units look a unit up here, so at() finds it when the line
// runs.
const std::map<std::string, int>& rulerUnitCodes() {
    static const std::map<std::string, int> codes{{"pt", 0},  {"in", 10}, {"cm", 20},
                                                  {"mm", 30}, {"pc", 40}, {"px", 50}};
    return codes;
}

// A key by name (arrows, letters) or by kit code.
bool keyCode(const std::string& name, int& code) {
    static const std::map<std::string, int> arrows{{"up", 300}, {"down", 310}, {"left", 320}, {"right", 330}};
    if (auto it = arrows.find(name); it != arrows.end()) {
        code = it->second;
        return true;
    }
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        // Upper and lower case give the same code: "c" is the third letter, so 2110 + 10 * 2 =
        // 2130.
        code = 2110 + 10 * (std::toupper(static_cast<unsigned char>(name[0])) - 'A');
        return true;
    }
    // Any other whole number passes as a code, including a single digit such as "5".
    return toInt(name, code);
}

// A modifier key by name, as its kit flag; 0 for none.
int modifierFlag(const std::string& name) {
    // Each flag is a bit of its own, so hold can join them: shift and command give 1 | 8 = 9.
    static const std::map<std::string, int> flags{{"shift", 1}, {"option", 2}, {"control", 4}, {"command", 8}};
    const auto it = flags.find(name);
    return it == flags.end() ? 0 : it->second;
}

// These verbs are handed to the documents' loader as text and have no entry in verbs(), except
// select, which parse() tells apart by the word all.
const std::vector<std::string>& fixtureVerbs() {
    static const std::vector<std::string> verbs{"layer", "path",     "rect",   "ellipse", "other", "group",
                                                "compound", "plugin", "lock", "hide",    "select"};
    return verbs;
}

bool isFixtureVerb(const std::string& verb) {
    return std::find(fixtureVerbs().begin(), fixtureVerbs().end(), verb) != fixtureVerbs().end();
}

// A blank line or a comment line, which is never split into words.
bool passedOver(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r\f\v");
    return first == std::string::npos || line[first] == '#';
}

// "line N: what" from the documents' loader, renumbered from `first`. The
// loader quotes words whole, so its message is shortened.
std::string renumber(const std::string& error, int first) {
    int n = 0;
    const std::string prefix = "line ";
    const std::size_t colon = error.find(':');
    if (error.rfind(prefix, 0) == 0 && colon != std::string::npos &&
        toInt(error.substr(prefix.size(), colon - prefix.size()), n))
        return "line " + std::to_string(first + std::max(n, 1) - 1) + shortened(error.substr(colon), 200);
    return "line " + std::to_string(first) + ": " + shortened(error, 200);
}

// What a running line works on.
struct Session {
    // The members up to `notes` are references, so the host and the SessionScript must outlive the
    // session. Across lines it carries the captures still waiting and the number of the line now
    // running.
    Host& host;
    std::vector<SvgOutput>& outputs;
    const SessionScript::SvgSink& sink;
    const SessionScript::TextSink& textSink;
    const SessionScript::NoteSink& notes;
    std::vector<DialogCapture> captures;  // dialogs to write when they show
    int line = 0;                         // the line running
    Application& app() { return host.application(); }
    Documents& docs() { return host.documents(); }
};

using Words = std::vector<std::string>;

// One action of the script. check() looks at the words when the script is
// read, run() does the action; each returns "" or what is wrong. A new
// action is one more entry in verbs().
struct Verb {
    // The counts leave out the verb itself and are tested before check(), so both functions may
    // index up to minArgs without a test of their own.
    std::size_t minArgs;
    std::size_t maxArgs;
    // runOne() refuses the line when no document is open, so run() may take the current document
    // as given.
    bool needsDocument;
    // Runs while the script is read and sees the words only; whatever depends on the host's state
    // has to be tested in run().
    std::function<std::string(const Words&)> check;
    std::function<std::string(Session&, const Words&)> run;
};

std::string noCheck(const Words&) { return ""; }

std::string newDocument(Session& s, const Words& w) {
    if (s.app().buttonDown()) return "a new document cannot be made while the mouse button is down";
    double width = 800.0, height = 600.0;
    if (w.size() >= 3) {
        toNumber(w[1], width);
        toNumber(w[2], height);
    }
    // Without a unit word the code is 0, the same as "pt".
    s.docs().newDocument(width, height, w.size() == 4 ? rulerUnitCodes().at(w[3]) : 0);
    // Verbs that change the documents directly, such as this one, select, deselect and
    // switch-document, call afterEvent() themselves; those that act through Host do not.
    s.app().afterEvent();
    return "";
}

// With a sink set, the text goes straight to it and outputs stays untouched.
std::string writeText(Session& s, const std::string& path, const std::string& text) {
    if (s.textSink) {
        const std::string why = s.textSink(path, text);
        return why.empty() ? "" : "cannot write " + quote(path) + ": " + why;
    }
    // A later write of the same path replaces the earlier one and takes its place at the end of
    // the list.
    std::erase_if(s.outputs, [&](const SvgOutput& o) { return o.path == path; });
    s.outputs.push_back(SvgOutput{path, text});
    return "";
}

// dump-panel and draw-panel: the window's text, written like write-svg's;
// a modal dialog's once it shows.
std::string writePanel(Session& s, const Words& w) {
    std::string error;
    std::optional<DialogCapture> later;
    const std::string text = panelOutput(s.host, w, error, later);
    if (!error.empty()) return error;
    // The dialog is not showing now, so the line succeeds and its capture waits; writeCaptures()
    // tries it after this line and each later one.
    if (later) {
        s.captures.push_back(*later);
        return "";
    }
    return writeText(s, w[2], text);
}

// The dialogs waiting to be written that have shown by now.
std::string writeCaptures(Session& s) {
    // erase() returns the next element, so the iterator moves on in just one of the two ways. If a
    // write fails, its capture stays in the list.
    for (auto it = s.captures.begin(); it != s.captures.end();) {
        const std::optional<std::string> text = capturedOutput(s.host, *it);
        if (!text) {
            ++it;
            continue;
        }
        if (const std::string why = writeText(s, it->words[2], *text); !why.empty()) return why;
        it = s.captures.erase(it);
    }
    return "";
}

// undo and redo: the step's text, printed as the Edit menu names it.
std::string moveInHistory(Session& s, bool back) {
    const std::string verb = back ? "undo" : "redo";
    if (s.app().buttonDown()) return verb + " cannot be chosen while the mouse button is down";
    std::string text;
    // The host fills `text` with the name of the step. A false result means the history has no
    // step that way, and the line is refused.
    if (!(back ? s.host.undo(text) : s.host.redo(text))) return "there is nothing to " + verb;
    const std::string note = verb + ": " + text;
    // Without a note sink the step goes to standard error, apart from outputs that may go to
    // standard output.
    if (s.notes) s.notes(note);
    else std::fprintf(stderr, "%s\n", note.c_str());
    return "";
}

std::string chooseMenu(Session& s, const Words& w) {
    if (s.app().buttonDown()) return "a menu item cannot be chosen while the mouse button is down";
    // The menus are brought up to date first, so the tests below judge the item as it stands now
    // and not as it stood before the last act.
    s.host.updateMenus();
    if (s.app().findMenuItem(w[1], w[2]) == 0) return "there is no menu item " + quote(w[2]) + " in " + quote(w[1]);
    if (!s.host.menuItemEnabled(w[1], w[2]))
        return "the menu item " + quote(w[2]) + " in " + quote(w[1]) + " is disabled";
    s.host.chooseMenu(w[1], w[2]);
    return "";
}

// Words from `first` on as finite numbers, in pairs when `pairs`.
std::string checkNumbers(const Words& w, std::size_t first, bool pairs) {
    // `first` words come before the numbers: `drag 10 20 30` has 4 words, which leaves 3 after the
    // verb, an odd count, and is refused.
    if (pairs && (w.size() - first) % 2 != 0) return "\"" + w[0] + "\" takes X Y pairs";
    double v = 0.0;
    for (std::size_t i = first; i < w.size(); ++i)
        if (!toNumber(w[i], v) || !std::isfinite(v)) return "\"" + w[i] + "\" is not a finite number";
    return "";
}

// For words a check has already passed, so the parse result is not looked at.
double number(const std::string& word) {
    double v = 0.0;
    toNumber(word, v);
    return v;
}

// Points of the canvas from `first` on, X Y pairs: the mouse cannot leave it.
std::string checkCanvasPoints(const Words& w, std::size_t first) {
    if (const std::string why = checkNumbers(w, first, true); !why.empty()) return why;
    // Each coordinate is tested by itself, so the message names the very word that is too far out.
    for (std::size_t i = first; i < w.size(); ++i)
        if (!kit::withinCanvas(number(w[i]))) return quote(w[i]) + " is beyond the 10000000 points a page can hold";
    return "";
}

std::string checkPoint(const Words& w) { return checkCanvasPoints(w, 1); }

// A canvas verb at one point: `act` says whether the host took it.
Verb pointVerb(bool (Host::*act)(double, double), std::string refused) {
    // Binds a member function of Host to a verb with two words that needs a document. A false
    // result, which depends on the state of the button or view, becomes the `refused` text.
    return {2, 2, true, checkPoint, [act, refused](Session& s, const Words& w) {
                return (s.host.*act)(number(w[1]), number(w[2])) ? "" : refused;
            }};
}

// The acts of a modal line, from its third word on, into `response`;
// "" or what is wrong.
std::string modalActs(const Words& w, ModalResponse& response) {
    // Used both to check and to run a line, so the two cannot disagree on what is accepted. Each
    // branch moves i over its own words: in `modal "T" field "Name" abc ok`, field sits at 2 and
    // takes 3 and 4, and the loop goes on at 5 with ok.
    for (std::size_t i = 2; i < w.size(); ++i) {
        const std::string& act = w[i];
        // True when n more words follow the act. An act short of words matches no branch and ends
        // in the error at the bottom.
        const auto args = [&](std::size_t n) { return i + n < w.size(); };
        if (act == "field" && args(2)) {
            response.field(w[i + 1], w[i + 2]);
            i += 2;
        } else if (act == "radio" && args(1)) {
            response.radio(w[++i]);
        } else if (act == "button" && args(1)) {
            response.button(w[++i]);
        } else if (act == "check" && args(2) && (w[i + 2] == "on" || w[i + 2] == "off")) {
            response.check(w[i + 1], w[i + 2] == "on");
            i += 2;
        } else if (act == "key" && args(1) && w[i + 1].size() == 1 &&
                   std::isalnum(static_cast<unsigned char>(w[i + 1][0]))) {
            response.key(w[++i][0]);
        } else if (act == "color" && args(4)) {
            double rgb[3] = {0.0, 0.0, 0.0};
            // The name is at i + 1 and the channels at i + 2 to i + 4. The range test is negated
            // as a whole so that a NaN fails it.
            for (int c = 0; c < 3; ++c)
                if (!toNumber(w[i + 2 + c], rgb[c]) || !(rgb[c] >= 0.0 && rgb[c] <= 1.0))
                    return "a colour's channels are numbers from 0 to 1, not " + quote(w[i + 2 + c]);
            response.color(w[i + 1], rgb[0], rgb[1], rgb[2]);
            i += 4;
        } else if (act == "label" && args(1)) {
            response.clickLabel(w[++i]);
        } else if (act == "ok") {
            response.ok();
        } else if (act == "cancel") {
            response.cancel();
        } else if (act == "cancel-key") {
            response.cancelKey();
        } else {
            return "modal takes field \"LABEL\" TEXT, radio NAME, check NAME on|off, button NAME, label NAME, color "
                   "TIP R G B, key K, ok, cancel or cancel-key, not \"" + act + "\" here";
        }
    }
    return "";
}

const std::map<std::string, Verb>& verbs() {
    static const std::map<std::string, Verb> table{
        {"version",
         {1, 1, false,
          [](const Words& w) {
              int v = 0;
              return toInt(w[1], v) && v > 0 ? "" : "the version must be a whole number above 0, not " + quote(w[1]);
          },
          [](Session&, const Words&) { return std::string(); }}},  // applied before start-up
        {"answer",
         {1, 1, false,
          [](const Words& w) {
              return w[1] == "yes" || w[1] == "no" || w[1] == "cancel"
                         ? ""
                         : "answer takes yes, no or cancel, not " + quote(w[1]);
          },
          [](Session& s, const Words& w) {
              // The check allows three words only, so the last branch stands for cancel.
              s.app().answerNextQuestion(w[1] == "yes" ? 3 : w[1] == "no" ? 2 : 1);
              return std::string();
          }}},
        {"new-document",
         {0, 3, false,
          [](const Words& w) -> std::string {
              // The counts allow 0 to 3 words, but a width alone makes no page, so one word is
              // refused here.
              if (w.size() == 2) return "new-document takes a width and a height, or nothing";
              // A page from 1 point to what the host can hold.
              double x = 0.0;
              // Stops before w[3], which holds the ruler unit and not a number.
              for (std::size_t i = 1; i < w.size() && i < 3; ++i)
                  if (!toNumber(w[i], x) || !(x >= 1.0 && x <= kit::kCanvasExtent))
                      return "the page size must be numbers from 1 to 10000000 points, not " + quote(w[i]);
              if (w.size() == 4 && !rulerUnitCodes().count(w[3]))
                  return "unknown ruler unit " + quote(w[3]) + " (pt, in, cm, mm, pc or px)";
              return "";
          },
          newDocument}},
        {"select",  // select all; "select NAME" is a fixture line
         {1, 1, true, [](const Words& w) { return w[1] == "all" ? "" : "select takes a name or all"; },
          [](Session& s, const Words&) {
              Documents& d = s.docs();
              // Goes over the direct children of `parent` and passes by those the user could not
              // select, without an error.
              const auto selectIn = [&](ArtRef parent) {
                  for (auto a = d.firstChild(parent); !a.empty(); a = d.nextSibling(a))
                      if (unselectableBecause(d, a).empty()) d.setSelected(a, true);
              };
              // During isolation only the children of the isolated art are tried; otherwise those
              // of each layer are.
              if (const ArtRef isolated = isolatedArt(d); !isolated.empty())
                  selectIn(isolated);
              else
                  for (int i = 0; i < d.layerCount(); ++i) selectIn(d.layerGroup(i));
              s.app().afterEvent();
              return std::string();
          }}},
        {"deselect",
         {0, 0, true, noCheck,
          [](Session& s, const Words&) {
              s.docs().deselectAll();
              s.app().afterEvent();
              return std::string();
          }}},
        {"ruler-units",  // ruler-units UNIT: the current document's ruler units
         {1, 1, true,
          [](const Words& w) {
              return rulerUnitCodes().count(w[1]) ? "" : "unknown ruler unit " + quote(w[1]) + " (pt, in, cm, mm, pc or px)";
          },
          [](Session& s, const Words& w) -> std::string {
              return s.host.setRulerUnits(rulerUnitCodes().at(w[1])) ? "" : "ruler-units needs an open document";
          }}},
        {"menu", {2, 2, false, noCheck, chooseMenu}},
        {"key",
         {1, 1, false,
          [](const Words& w) {
              // The code is thrown away here and worked out again when the line runs, so only the
              // words need to be kept.
              int code = 0;
              return keyCode(w[1], code) ? "" : "unknown key " + quote(w[1]);
          },
          [](Session& s, const Words& w) {
              int code = 0;
              keyCode(w[1], code);
              s.host.pressKey(code);
              return std::string();
          }}},
        {"hold",
         {0, 4, false,
          [](const Words& w) -> std::string {
              for (std::size_t i = 1; i < w.size(); ++i)
                  if (!modifierFlag(w[i]))
                      return "unknown modifier key " + quote(w[i]) + " (shift, option, control or command)";
              return "";
          },
          [](Session& s, const Words& w) {
              // Sets the full state of the modifier keys, not a change to it: hold with no words
              // gives 0 and lets them all go.
              int flags = 0;
              for (std::size_t i = 1; i < w.size(); ++i) flags |= modifierFlag(w[i]);
              s.app().setModifierKeys(flags);
              return std::string();
          }}},
        {"transform-again",
         {0, 0, false, noCheck,
          [](Session& s, const Words&) -> std::string {
              if (s.app().buttonDown()) return "transform-again cannot be chosen while the mouse button is down";
              s.host.transformAgain();
              return "";
          }}},
        {"undo", {0, 0, true, noCheck, [](Session& s, const Words&) { return moveInHistory(s, true); }}},
        {"redo", {0, 0, true, noCheck, [](Session& s, const Words&) { return moveInHistory(s, false); }}},
        {"do-action",
         {1, 1, false, noCheck,
          [](Session& s, const Words& w) -> std::string {
              if (s.app().buttonDown()) return "an action cannot be played while the mouse button is down";
              return s.host.doAction(w[1]) ? "" : "the plug-in recorded no action " + quote(w[1]);
          }}},
        {"switch-document",
         {1, 1, false,
          [](const Words& w) -> std::string {
              int n = 0;
              return toInt(w[1], n) && n >= 1 ? "" : quote(w[1]) + " is no document number (1 is the first opened)";
          },
          [](Session& s, const Words& w) -> std::string {
              int n = 0;
              toInt(w[1], n);
              // The script counts documents from 1 and documentAt() from 0. A number beyond the
              // open documents can only be found out now, not in the check.
              const DocId id = s.docs().documentAt(static_cast<std::size_t>(n - 1));
              if (!id) return "there is no document " + w[1];
              if (s.app().buttonDown()) return "another document cannot be chosen while the mouse button is down";
              s.docs().switchTo(id);
              s.app().afterEvent();
              return "";
          }}},
        {"write-svg",
         {1, 2, true,
          [](const Words& w) -> std::string {
              if (w[1].empty()) return "write-svg needs a file name";
              return w.size() == 2 || w[2] == "overlay" ? "" : "write-svg takes a path and, after it, only overlay";
          },
          [](Session& s, const Words& w) -> std::string {
              // The pointer is not null, since the verb needs a document and runOne() has tested
              // for one.
              const Document& doc = *s.docs().current();
              const std::string overlay = w.size() == 3 ? overlaySvg(s.app().lastDrawPass(), s.docs()) : "";
              if (s.sink) {
                  const std::string why = s.sink(w[1], doc, overlay);
                  return why.empty() ? "" : "cannot write " + quote(w[1]) + ": " + why;
              }
              // Without a sink the picture is kept in memory, and a second write of the same path
              // replaces the first, as in writeText().
              std::erase_if(s.outputs, [&](const SvgOutput& o) { return o.path == w[1]; });
              s.outputs.push_back(SvgOutput{w[1], writeSvg(doc, overlay)});
              return "";
          }}},
        {"tool",
         {1, 1, false, noCheck,
          [](Session& s, const Words& w) -> std::string {
              if (s.app().buttonDown()) return "a tool cannot be chosen while the mouse button is down";
              return s.host.selectTool(w[1]) ? "" : "there is no tool \"" + w[1] + "\"";
          }}},
        {"tool-options",
         {1, 1, false, noCheck,
          [](Session& s, const Words& w) -> std::string {
              if (s.app().buttonDown()) return "a tool cannot be double-clicked while the mouse button is down";
              return s.host.doubleClickToolInToolbox(w[1]) ? "" : "the tool \"" + w[1] + "\" has no options to show";
          }}},
        {"zoom",
         {1, 3, true,
          [](const Words& w) -> std::string {
              // The counts allow 1 to 3 words, but a centre needs both X and Y, so two are
              // refused.
              if (w.size() == 3) return "zoom takes Z, or Z X Y";
              const std::string why = checkNumbers(w, 1, false);
              // `why` is returned in two cases: it holds the number error, or the zoom is above 0
              // and it is empty.
              return !why.empty() || number(w[1]) > 0.0 ? why : "the zoom must be above 0";
          },
          [](Session& s, const Words& w) {
              const bool ok = w.size() == 4 ? s.host.zoom(number(w[1]), number(w[2]), number(w[3]))
                                              : s.host.zoom(number(w[1]));
              return ok ? "" : std::string("the view cannot take that zoom");
          }}},
        {"screen",  // screen W H: the main screen's size in points
         {2, 2, false,
          [](const Words& w) -> std::string {
              const std::string why = checkNumbers(w, 1, false);
              return !why.empty() || (number(w[1]) > 0.0 && number(w[2]) > 0.0)
                         ? why
                         : "the screen's width and height must be above 0";
          },
          [](Session& s, const Words& w) {
              return s.app().setMainScreenSize(number(w[1]), number(w[2])) ? ""
                                                                             : std::string("the host cannot take that screen");
          }}},
        {"move", pointVerb(&Host::mouseMove, "move is for the mouse with no button down; use drag")},
        {"press", pointVerb(&Host::mouseDown, "the mouse button is down already")},
        {"release", pointVerb(&Host::mouseUp, "release needs a press before it")},
        {"click", pointVerb(&Host::click, "click needs the mouse button up")},
        {"drag",
         {2, 1000, true, checkPoint,
          [](Session& s, const Words& w) -> std::string {
              if (!s.app().buttonDown()) return "drag needs a press before it";
              // Each pair is a mouseDrag() of its own, in order, so `drag 10 20 30 40` moves the
              // mouse twice.
              for (std::size_t i = 1; i + 1 < w.size(); i += 2) s.host.mouseDrag(number(w[i]), number(w[i + 1]));
              return "";
          }}},
        {"modal",  // modal "TITLE" acts..., or modal next acts...
         {1, 1000, false,
          [](const Words& w) {
              // The response is only a place for modalActs() to write to; the check keeps nothing
              // but the message.
              ModalResponse r;
              return modalActs(w, r);
          },
          [](Session& s, const Words& w) {
              ModalResponse r;
              modalActs(w, r);
              // The host may use the answer many lines later. This number comes back as `source`
              // in dialog problems and waiting responses, which lets runOne() and leftWaiting()
              // name the line that gave it.
              r.from(s.line);  // a problem with the answer is told at its line
              // The quotes are gone by now, so `modal "next"` means the same as `modal next`.
              if (w[1] == "next") s.host.onNextModal(r);
              else s.host.onModal(w[1], r);
              return std::string();
          }}},
        {"isolate",
         {1, 1, true, noCheck,
          [](Session& s, const Words& w) -> std::string {
              return s.host.isolate(w[1]) ? "" : "there is no art " + quote(w[1]) + " to isolate, or isolation lasts";
          }}},
        {"leave-isolation",
         {0, 0, true, noCheck,
          [](Session& s, const Words&) -> std::string {
              return s.host.leaveIsolation() ? "" : "no isolation lasts";
          }}},
        {"panel",
         {2, 8, false, checkPanelLine, [](Session& s, const Words& w) { return runPanelLine(s.host, w); }}},
        {"dump-panel", {2, 2, false, checkPanelOutput, writePanel}},
        {"draw-panel", {2, 2, false, checkPanelOutput, writePanel}},
        {"dump-dialog", {2, 2, false, checkPanelOutput, writePanel}},
        {"draw-dialog", {2, 2, false, checkPanelOutput, writePanel}},
        {"space",
         {1, 1, false,
          [](const Words& w) { return w[1] == "down" || w[1] == "up" ? "" : "space takes down or up"; },
          [](Session& s, const Words& w) -> std::string {
              return s.host.spaceBar(w[1] == "down") ? "" : "the space bar is " + w[1] + " already";
          }}},
        {"clock",
         {1, 2, false,
          [](const Words& w) {
              std::int64_t t = 0;
              return toTime(w, t) ? "" : "clock takes a date Y-M-D and a time H:M:S, not " + quote(w[1]);
          },
          [](Session&, const Words&) { return std::string(); }}},  // applied before start-up
        {"preference",
         {2, 2, false,
          [](const Words& w) { return w[1].empty() ? "preference takes a key and a value" : std::string(); },
          [](Session&, const Words&) { return std::string(); }}},  // applied before start-up
        {"trust",
         {1, 1, false, noCheck,
          [](Session& s, const Words& w) {
              s.app().setCertificateAuthorityFile(w[1]);
              return std::string();
          }}},
        {"wait",
         {0, 1, false,
          [](const Words& w) {
              double v = 0.0;
              return w.size() == 1 || (toNumber(w[1], v) && v >= 0.0 && v <= 600.0)
                         ? ""
                         : "wait takes seconds from 0 to 600, not " + quote(w[1]);
          },
          [](Session& s, const Words& w) {
              const double seconds = w.size() == 2 ? number(w[1]) : 10.0;
              // Seconds become whole milliseconds: 2.5 gives 2500, no word gives 10000, and the
              // checked limit of 600 gives 600000, well within 32 bits.
              s.app().pumpRequests(static_cast<std::int32_t>(seconds * 1000.0));
              return std::string();
          }}},
    };
    return table;
}

}  // namespace

// Names, texts and preference values are stored as UTF-8; a line in
// another encoding would reach them changed, so it is refused.
constexpr const char* notUtf8 = "the line is not UTF-8 text";

// Starts from an empty state, so it can be called again, and stops at the first line that is
// wrong. The lines read before that one stay in lines_, so the result counts only when this
// returns true.
bool SessionScript::parse(const std::string& text, std::string& error) {
    lines_.clear();
    version_ = 0;
    setsClock_ = false;
    preferences_.clear();
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the numbers in messages match the text as
        // written.
        ++number;
        // Tested before the words are split, since a comment may hold a quote that is never
        // closed.
        if (passedOver(raw)) continue;
        std::vector<std::string> words;
        std::string why;
        std::string stray;
        if (!splitWords(raw, words, why, &stray)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        // Words split wrong by a missing quote: the quote, not the words.
        const auto wrong = [&](const std::string& what) {
            // When splitting left a remark about a stray quote, that remark is given in place of
            // the complaint, as it is the likelier cause.
            error = "line " + std::to_string(number) + ": " + (stray.empty() ? what : stray);
            return false;
        };
        if (words.empty()) continue;
        if (!kit::internal::isUtf8(raw)) {
            error = "line " + std::to_string(number) + ": " + notUtf8;
            return false;
        }
        // Written before the plug-in starts, so they cannot follow what runs.
        if (words[0] == "preference" && lines_.size() > preferences_.size()) {
            // Each preference line adds one entry to both lists, so their sizes stay equal while
            // nothing else has been read. After one `answer yes` they are 1 and 0, and a
            // preference line from then on ends up here.
            error = "line " + std::to_string(number) + ": preference lines come before every other line";
            return false;
        }
        ScriptLine line{number, words, ""};
        const std::string& verb = words[0];
        // `select all` goes on to verbs(), while `select NAME` is a fixture line. A fixture's
        // block holds at least its own line, and runOne() tells fixtures from verbs by the block
        // not being empty.
        if (isFixtureVerb(verb) && !(verb == "select" && words.size() == 2 && words[1] == "all")) {
            // A block runs to its closing brace.
            line.block = raw + "\n";
            // Without an opening brace at its end the fixture is a single line, and the loop below
            // is not entered.
            int depth = words.back() == "{" ? 1 : 0;
            while (depth > 0 && std::getline(in, raw)) {
                ++number;
                // Blank and comment lines go into the block as well; otherwise the line numbers in
                // the loader's messages would be off when renumber() shifts them.
                line.block += raw + "\n";
                if (passedOver(raw)) continue;
                std::vector<std::string> inner;
                if (!splitWords(raw, inner, why) || !kit::internal::isUtf8(raw)) {
                    // `why` is still empty if the split went well, which leaves the encoding as
                    // the reason.
                    error = "line " + std::to_string(number) + ": " + (why.empty() ? notUtf8 : why);
                    return false;
                }
                // Only the last word opens and only the first word closes: `group a {`, `group b
                // {`, `}`, `}` takes the depth through 1, 2, 1 and 0. Reaching 0 ends the block
                // with that line included.
                if (!inner.empty() && inner.back() == "{") ++depth;
                if (!inner.empty() && inner[0] == "}") --depth;
            }
            if (depth > 0) {
                // Names the line that opened the block, since by now `number` stands at the end of
                // the text.
                error = "line " + std::to_string(line.number) + ": " + quote(verb) + " opens a block that is never closed";
                return false;
            }
            lines_.push_back(line);
            continue;
        }
        auto it = verbs().find(verb);
        if (it == verbs().end()) return wrong("unknown action " + quote(verb));
        const std::size_t args = words.size() - 1;
        if (args < it->second.minArgs || args > it->second.maxArgs)
            return wrong(quote(verb) + " takes " +
                         (it->second.minArgs == it->second.maxArgs
                              ? std::to_string(it->second.minArgs)
                              : std::to_string(it->second.minArgs) + " to " + std::to_string(it->second.maxArgs)) +
                         " word(s) after it, not " + std::to_string(args));
        // A check may quote a word of any length whole, so its message is shortened before it is
        // reported.
        if (const std::string why2 = it->second.check(words); !why2.empty()) return wrong(shortenedQuotes(why2));
        // These three verbs have a run() that does nothing; their values are stored here so that
        // they are known before the plug-in starts. A later version or clock line overrides an
        // earlier one.
        if (verb == "version") toInt(words[1], version_);
        if (verb == "clock") setsClock_ = toTime(words, clock_);
        if (verb == "preference") preferences_.emplace_back(words[1], words[2]);
        lines_.push_back(line);
    }
    return true;
}

// Splits as parse() does but passes no `stray`, so a quote inside a word is accepted without a
// remark.
bool SessionScript::words(const std::string& line, std::vector<std::string>& out, std::string& error) {
    out.clear();
    return splitWords(line, out, error);
}

std::vector<std::string> SessionScript::verbNames() {
    std::vector<std::string> names = fixtureVerbs();
    for (const auto& [name, verb] : verbs()) names.push_back(name);
    std::sort(names.begin(), names.end());
    // select is both a fixture verb and an entry of the table. unique() drops neighbouring
    // duplicates only, hence the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// What runs a session across calls: the session's state and where its
// outputs go.
struct SessionScript::Running {
    Session session;
};

// The constructor and destructor stand after Running because the smart pointer that owns it needs
// the complete type to delete it.
SessionScript::SessionScript() = default;
SessionScript::~SessionScript() = default;

namespace {

// One parsed line run in the session: "" or what stopped it, with `kind`
// telling a refusal (nothing done) from a failure.
std::string runOne(Session& session, const ScriptLine& line, LineOutcome& kind) {
    const std::string at = "line " + std::to_string(line.number) + ": ";
    // `kind` moves forward with the line: refused until the action has been done, failed while its
    // effects are looked at, ran at the end. An early return thus leaves the right value behind.
    kind = LineOutcome::refused;
    // A fixture line has no table entry and gets a null pointer, which the branches below test.
    const Verb* verb = line.block.empty() ? &verbs().at(line.words[0]) : nullptr;
    if ((!verb || verb->needsDocument) && !session.docs().current())
        return at + "there is no document; start with new-document";
    // The error list may hold entries from earlier lines, so only growth past this count is blamed
    // on the line.
    const std::size_t errorsBefore = session.app().errors().size();
    // Covers a plain `select NAME`, to say why the art is out of reach before the loader sees the
    // line. A name that matches nothing is left to the loader.
    if (!verb && line.words[0] == "select" && line.words.size() >= 2 && line.words.back() != "{") {
        const ArtRef art = session.docs().artByName(line.words[1]);
        if (const std::string why = art.empty() ? "" : unselectableBecause(session.docs(), art); !why.empty())
            return at + quote(line.words[1]) + " cannot be selected: " + why;
    }
    const std::size_t problemsBefore = session.host.dialogs().problems().size();
    session.line = line.number;
    if (!verb) {
        session.docs().beginCommand();  // the host's own drawing, an undo step
        if (const std::string why = session.docs().load(line.block); !why.empty()) {
            session.app().afterEvent();  // the command opened for it ends, empty
            // renumber() puts the line number in front itself, so `at` is not added.
            return renumber(why, line.number);
        }
        session.app().afterEvent();
    } else if (const std::string why = verb->run(session, line.words); !why.empty()) {
        return at + shortenedQuotes(why);
    }
    kind = LineOutcome::failed;
    if (!session.captures.empty() && session.captures.back().line == 0) session.captures.back().line = line.number;
    // Done after every line, since any act may have shown a dialog that an earlier line waits for.
    // A capture made by this very line starts past the showings so far and goes on waiting.
    if (const std::string why = writeCaptures(session); !why.empty()) return at + shortenedQuotes(why);
    if (session.host.dialogs().problems().size() > problemsBefore) {
        // An answer that did not fit is told at its own line.
        const DialogProblem& p = session.host.dialogs().problems().back();
        const std::string text = shortenedQuotes(p.text);
        return p.source > 0 && p.source != line.number
                   ? "line " + std::to_string(p.source) + ": " + text + " (it showed at line " +
                         std::to_string(line.number) + ")"
                   : at + text;
    }
    if (session.app().errors().size() > errorsBefore)
        return at + "the plug-in failed: " + shortenedQuotes(session.app().errors().back());
    kind = LineOutcome::ran;
    return "";
}

// What the session left waiting when its last line has run: "" or why
// that is wrong.
std::string leftWaiting(Session& session) {
    // Only the first capture is told, and captures go before answers, so one message comes out
    // even when several things are left over.
    if (!session.captures.empty()) {
        const DialogCapture& c = session.captures.front();
        return "line " + std::to_string(c.line) + ": the dialog " + quote(c.words[1]) + " never showed after it";
    }
    if (session.host.dialogs().pendingResponses() > 0) {
        const WaitingResponse w = session.host.dialogs().waitingResponses().front();
        std::string error = "line " + std::to_string(w.source) + ": ";
        // No title means the answer was for the next dialog, whichever it was. With a title, a
        // dialog the host does not know, perhaps a mistyped name, is told apart from one that
        // exists but did not show.
        if (!w.title) error += "no dialog showed for this answer";
        else if (!session.host.dialogs().hasModal(*w.title)) error += "there is no dialog " + quote(*w.title) + " to answer";
        else error += "the dialog " + quote(*w.title) + " never showed for this answer";
        return error;
    }
    return "";
}

}  // namespace

// Runs the parsed lines in order and stops at the first message. Waiting captures and answers are
// looked at only once every line has run.
bool SessionScript::run(Host& host, std::string& error) {
    outputs_.clear();
    Session session{host, outputs_, sink_, textSink_, noteSink_, {}};
    LineOutcome kind = LineOutcome::ran;
    for (const ScriptLine& line : lines_) {
        error = runOne(session, line, kind);
        if (!error.empty()) return false;
    }
    error = leftWaiting(session);
    return error.empty();
}

void SessionScript::begin(Host& host) {
    outputs_.clear();
    // From here on lines_ collects what runLine() carries out, so lines parsed earlier are
    // dropped. The new Running replaces one left from a session that was not ended.
    lines_.clear();
    linesRun_ = 0;
    running_ = std::make_unique<Running>(Running{Session{host, outputs_, sink_, textSink_, noteSink_, {}}});
}

LineResult SessionScript::runLine(const std::string& text) {
    LineResult result;
    if (!running_) {
        result.message = "the session has not begun";
        return result;
    }
    // Read as a script of its own, numbered on from the lines run before.
    SessionScript one;
    std::string error;
    // A text with only blank or comment lines yields no line at all and is refused like one with
    // several. A fixture block counts as one line, however long it is.
    if (!one.parse(text, error) || one.lines_.size() != 1) {
        result.message = error.empty() ? "one line (or one fixture block) at a time" : error;
        return result;
    }
    ScriptLine line = one.lines_.front();
    // The inner parse counted from 1, so the line gets its number in the session instead. A line
    // that is refused when run uses up a number too; one that fails to parse does not.
    line.number = ++linesRun_;
    result.message = runOne(running_->session, line, result.outcome);
    // A failed line is kept along with those that ran, because it may have changed something; a
    // refused one did nothing.
    if (result.outcome != LineOutcome::refused) lines_.push_back(line);
    return result;
}

std::string SessionScript::end() {
    if (!running_) return "the session has not begun";
    // Read before the reset, which destroys the session and its captures. After it, runLine()
    // answers that the session has not begun until begin() is called again.
    const std::string why = leftWaiting(running_->session);
    running_.reset();
    return why;
}

}  // namespace sim
