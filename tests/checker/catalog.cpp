/*
 * Runs the plug-in in simulated hosts to learn which menu items, tools and panels it has and which
 * acts open a modal dialog. One host lists the names, then each menu item and tool act is tried in
 * a new host, so nothing carries over between trials. The result is held once per process behind
 * get(), unless set() filled it first, and encode() and decode() carry it between processes as
 * lines of quoted words.
 */
#include "tests/checker/catalog.h"

#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "kit/widget.h"
#include "tests/checker/host_view.h"
#include "tests/checker/session_runner.h"

namespace checker {

namespace {

// A host with a document and a selected rectangle, as most acts want it.
struct Probe {
    SessionRunner runner{{}};
    bool ready = false;
    Probe() {
        double s = 0.0;
        ready = runner.startError().empty() && runner.run("new-document 600 400 pt", s).outcome == sim::LineOutcome::ran &&
                runner.run("rect probe 100 100 80 60 fill=gray(0.5)", s).outcome == sim::LineOutcome::ran &&
                runner.run("select probe", s).outcome == sim::LineOutcome::ran;
    }
    // The title of the first modal dialog the lines showed.
    std::optional<std::string> dialogOf(const std::vector<std::string>& lines) {
        if (!ready) return std::nullopt;
        // Counted before the lines run, so a dialog shown during setup is not taken for theirs.
        const std::size_t before = runner.host().modalShowings().size();
        double s = 0.0;
        // A refused line ends the sequence, yet a dialog shown before it still counts below.
        for (const std::string& line : lines)
            if (runner.run(line, s).outcome == sim::LineOutcome::refused) break;
        const auto& shown = runner.host().modalShowings();
        if (shown.size() > before) return shown[before].title;
        return std::nullopt;
    }
};

// The tool's name as a tool line gives it: what follows " Tool " in its
// unique name.
std::string toolName(const std::string& uniqueName) {
    // The 6 skips " Tool " itself: "Foo Tool OrvTool" has it at 3 and gives substr(9), "OrvTool".
    const std::size_t at = uniqueName.find(" Tool ");
    return at == std::string::npos ? uniqueName : uniqueName.substr(at + 6);
}

Catalog probe() {
    Catalog c;
    std::vector<std::string> toolNames;
    {
        Probe p;
        // An unready host yields an empty catalog, which get() then holds without trying again and
        // whose text decode() refuses.
        if (!p.ready) return c;
        sim::Host& host = p.runner.host();
        for (const auto& [group, text] : host.application().menuItemNames()) c.menus.push_back({group, text, std::nullopt, ""});
        for (const auto& t : host.application().toolbox().tools())
            if (t.id != 0) toolNames.push_back(toolName(t.uniqueName));
        for (const auto& [id, window] : host.dialogs().all())
            if (window.kind == kit::internal::WindowKind::panel) c.panels.push_back(window.title);
    }
    for (MenuCommand& m : c.menus) {
        Probe p;
        // The panel check below needs this same host, after the command has run in it.
        m.dialog = p.dialogOf({"menu " + quoted(m.group) + " " + quoted(m.text)});
        for (const std::string& panel : c.panels)
            if (panel == m.text && p.ready && panelVisible(p.runner.host(), panel)) m.panel = panel;
    }
    for (const std::string& name : toolNames) {
        ToolInfo t{name, std::nullopt, std::nullopt, std::nullopt};
        t.optionsDialog = Probe().dialogOf({"tool-options " + name});
        // The rectangle spans 100 to 180 across and 100 to 160 down, so 140 130 is its centre.
        t.clickDialog = Probe().dialogOf({"tool " + name, "click 140 130"});
        t.optionClickDialog = Probe().dialogOf({"tool " + name, "hold option", "click 140 130", "hold"});
        c.tools.push_back(t);
    }
    return c;
}

}  // namespace

const ToolInfo* Catalog::tool(const std::string& name) const {
    for (const ToolInfo& t : tools)
        if (t.name == name) return &t;
    return nullptr;
}

namespace {

std::optional<Catalog>& held() {
    static std::optional<Catalog> catalog;
    return catalog;
}

// One field a line: KIND, then its words, each quoted.
std::string optionalWord(const std::optional<std::string>& s) { return s ? "=" + *s : "-"; }

// Undoes optionalWord(): the leading "=" is dropped, so a title that is itself "-" travels as "=-"
// and stays distinct from none.
std::optional<std::string> readOptional(const std::string& s) {
    if (s == "-") return std::nullopt;
    return s.substr(1);
}

}  // namespace

const Catalog& Catalog::get() {
    if (!held()) held() = probe();
    return *held();
}

void Catalog::set(const Catalog& catalog) { held() = catalog; }

std::string Catalog::encode() const {
    std::string out;
    auto line = [&](const std::vector<std::string>& words) {
        for (const std::string& w : words) out += (w.empty() ? "\"\"" : "\"" + w + "\"") + " ";
        out += "\n";
    };
    // decode() checks the word count of each kind, five for menu and tool and two for panel, so a
    // new field must be added in both.
    for (const MenuCommand& m : menus) line({"menu", m.group, m.text, optionalWord(m.dialog), m.panel});
    for (const ToolInfo& t : tools)
        line({"tool", t.name, optionalWord(t.optionsDialog), optionalWord(t.clickDialog), optionalWord(t.optionClickDialog)});
    for (const std::string& p : panels) line({"panel", p});
    return out;
}

bool Catalog::decode(const std::string& text, Catalog& out) {
    out = Catalog{};
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // On a last line without a newline, end is npos and substr stops at the end of the text.
        const std::vector<std::string> w = scriptWords(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
        if (w.empty()) continue;
        if (w[0] == "menu" && w.size() == 5) out.menus.push_back({w[1], w[2], readOptional(w[3]), w[4]});
        else if (w[0] == "tool" && w.size() == 5)
            out.tools.push_back({w[1], readOptional(w[2]), readOptional(w[3]), readOptional(w[4])});
        else if (w[0] == "panel" && w.size() == 2) out.panels.push_back(w[1]);
        else return false;
    }
    // On false, out may still hold the lines read so far.
    return !out.menus.empty() && !out.tools.empty() && !out.panels.empty();
}

}  // namespace checker
