/*
 * Turns a failing session into a named text file and back. writeKept joins the invariant and the
 * slug from shortName into a file name, then writes what keptText lays out: '#' lines with the
 * facts of the breach, followed by the script. readKept takes those facts from the leading '#'
 * lines and hands the whole text to Script::parse, which skips them. The prefixes keptText writes
 * and readKept looks for must match.
 */
#include "tests/checker/kept_scripts.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/checker/host_view.h"

namespace checker {

namespace fs = std::filesystem;

namespace {

// Each run of characters that are not letters or digits becomes one hyphen, with none at the
// start: "Add/Update" gives "add-update", and "--" gives "". The cast matters because isalnum is
// undefined for negative char values.
std::string slug(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.size() > 40 ? out.substr(0, 40) : out;
}

// What a line does, in a few words.
std::string act(const std::vector<std::string>& lines, std::size_t at) {
    const std::vector<std::string> w = scriptWords(lines[at]);
    if (w.empty()) return "line";
    const std::string& verb = w[0];
    if (verb == "menu" && w.size() >= 3) return w[2];
    if (verb == "panel" && w.size() >= 3) {
        std::string panel = w[1];
        if (panel.rfind("Orvane ", 0) == 0) panel.erase(0, 7);
        const std::string& what = w[2];
        // A button or an entry by its name; a field, list or dial by what
        // is done to it.
        if ((what == "click" || what == "double-click" || what == "flyout") && w.size() >= 4 && w[3].rfind("#", 0) != 0)
            return w[3];
        if (what == "type") return panel + " typed";
        if (what == "drag") return panel + " dial";
        return panel + " " + what;
    }
    // The verb alone says little, so the nearest earlier tool line lends its name: "tool Pen" and
    // later "drag" give "Pen drag". With no tool line before it, the bare verb is returned.
    if (verb == "release" || verb == "drag" || verb == "click") {
        for (std::size_t i = at; i-- > 0;) {
            const std::vector<std::string> t = scriptWords(lines[i]);
            if (!t.empty() && t[0] == "tool" && t.size() >= 2) return t[1] + " " + verb;
        }
    }
    return verb;
}

}  // namespace

std::string shortName(const Script& script, const Breach& breach) {
    if (script.lines.empty()) return "start";
    // breach.line counts from 1; 0 or a number past the end means the last line. With 5 lines, 2
    // gives index 1, while 0 and 9 both give index 4.
    const std::size_t at = std::min(breach.line == 0 ? script.lines.size() : breach.line, script.lines.size()) - 1;
    const std::vector<std::string> w = scriptWords(script.lines[at]);
    std::string name = act(script.lines, at);
    // An undo is named after the command it undid, when the message says.
    const std::size_t said = breach.message.find("(line ");
    const std::size_t undone = said == std::string::npos ? 0 : std::strtoul(breach.message.c_str() + said + 6, nullptr, 10);
    const std::string done = !w.empty() && w[0] == "redo" ? " redone" : " undone";
    if (!w.empty() && (w[0] == "undo" || w[0] == "redo") && undone >= 1 && undone <= at)
        name = act(script.lines, undone - 1) + done;
    else if (!w.empty() && (w[0] == "undo" || w[0] == "redo"))
        for (std::size_t i = at; i-- > 0;) {
            const std::string verb = scriptWords(script.lines[i]).empty() ? "" : scriptWords(script.lines[i])[0];
            // Passed over to reach the nearest command: a menu line, a select and an undo give the
            // menu line's name. If nothing else precedes, the name stays that of the undo or redo
            // itself.
            if (verb == "undo" || verb == "redo" || verb == "select" || verb == "deselect" || verb == "hold") continue;
            name = act(script.lines, i) + done;
            break;
        }
    const std::string s = slug(name);
    return s.empty() ? "session" : s;
}

std::string keptText(const Kept& kept) {
    std::string header = "# invariant: " + kept.invariant + "\n";
    if (!kept.kind.empty()) header += "# kind: " + kept.kind + "\n";
    header += "# seed: " + std::to_string(kept.seed) + "\n";
    std::istringstream lines(kept.message);
    bool first = true;
    // Each line of the message needs its own '#', or Script::parse would take the second one for a
    // line of the script.
    for (std::string line; std::getline(lines, line); first = false) header += (first ? "# message: " : "#   ") + line + "\n";
    header += "# Replayed by the checker's regression table; orvane-host replays it too.\n";
    return kept.script.text(header);
}

bool readKept(const std::string& text, Kept& out) {
    out = Kept{};
    std::istringstream in(text);
    // Reading stops at the first line without '#', so comments further down cannot change the
    // fields.
    for (std::string line; std::getline(in, line) && line.rfind("#", 0) == 0;) {
        if (line.rfind("# invariant: ", 0) == 0) out.invariant = line.substr(13);
        else if (line.rfind("# kind: ", 0) == 0) out.kind = line.substr(8);
        else if (line.rfind("# seed: ", 0) == 0) out.seed = std::strtoull(line.c_str() + 8, nullptr, 10);
        else if (line.rfind("# message: ", 0) == 0) out.message = line.substr(11);
        else if (line.rfind("#   ", 0) == 0 && !out.message.empty()) out.message += "\n" + line.substr(4);
    }
    // A script that parses but names no invariant is still refused. On false, out may be partly
    // filled.
    return !out.invariant.empty() && Script::parse(text, out.script);
}

std::string writeKept(const std::string& folder, const Kept& kept, const Breach& breach, std::string& why) {
    std::error_code ec;
    // A folder that could not be made shows up below, when the file fails to open.
    fs::create_directories(folder, ec);
    const std::string base = kept.invariant + "-" + shortName(kept.script, breach);
    const std::string text = keptText(kept);
    for (int n = 1; n < 1000; ++n) {
        const fs::path path = fs::path(folder) / (base + (n == 1 ? "" : "-" + std::to_string(n)) + ".orv");
        if (fs::exists(path)) {
            std::ifstream in(path);
            std::stringstream old;
            old << in.rdbuf();
            // The same text means this session is already kept, so its path is returned and
            // nothing is written. Different text moves on to the next number, from -2 up to -999.
            if (old.str() == text) return path.string();
            continue;
        }
        std::ofstream out(path);
        out << text;
        if (!out) {
            why = "cannot write " + path.string();
            return "";
        }
        return path.string();
    }
    why = "too many kept scripts named " + base;
    return "";
}

}  // namespace checker
