/*
 * Plays a person at the host: each call to next() reads the host afresh through look(), picks one
 * act by weighted chance and returns it as a few script lines. The lines have to be run before the
 * next call, because the following View is read from the host they changed. Between calls the
 * generator remembers little: the random state, the name counter, page sizes by document and a
 * probe waiting for its dialog. Habits drawn once in the constructor tilt the choices for the
 * whole session, and the host's undo texts, selection and open documents shift them again at each
 * act.
 */
#include "tests/checker/generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "host/app/session_script.h"
#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "tests/checker/catalog.h"
#include "tests/checker/host_view.h"

namespace checker {

// The state moves by a fixed odd step, so it visits all 2^64 values before repeating; the shifts
// and multiplications only scramble the result. The wrapping relies on the unsigned type.
std::uint64_t Rng::next() {
    // splitmix64: the same numbers from the same seed everywhere.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Dropping 11 bits leaves the 53 a double holds exactly, and the factor is 1 / 2^53, so the
// fraction reaches 0 but not 1. Hence chance(0.0) is never true and chance(1.0) is true every
// time.
double Rng::real(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

std::size_t Rng::weighted(const std::vector<double>& weights) {
    double total = 0.0;
    for (double w : weights) total += std::max(w, 0.0);
    double at = real(0.0, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        at -= std::max(weights[i], 0.0);
        if (at < 0.0) return i;
    }
    // Reached when the weights sum to zero, or when rounding leaves a remainder; the last index is
    // then the answer.
    return weights.empty() ? 0 : weights.size() - 1;
}

const std::map<std::string, std::string>& verbsNotGenerated() {
    static const std::map<std::string, std::string> verbs{
        {"version", "the host's version decides whether the plug-in starts at all, not how it works"},
        {"clock", "the clock only decides when the version check is due, and the checker reaches no network"},
        {"trust", "names a certificate authority for web requests; the checker reaches no network"},
        {"wait", "gives web requests time; the checker reaches no network"},
        {"do-action", "the plug-in records no actions, and its playback handler does nothing"},
        {"answer", "the plug-in asks no yes-or-no question a session reaches; an answer nobody asks is harmless"},
        {"dump-dialog", "writes a dialog's text when it next shows; the dialog acts on nothing"},
        {"draw-dialog", "draws a dialog when it next shows; the dialog acts on nothing"},
    };
    return verbs;
}

// A list kept by hand, not gathered from the methods that write lines: a new verb written there
// must be added here too. Some verbs, such as group and compound, open blocks that span several
// text lines.
std::vector<std::string> verbsGenerated() {
    return {"new-document", "switch-document", "layer",     "path",       "rect",         "ellipse",  "other",
            "group",        "compound",        "plugin",    "lock",       "hide",         "select",   "deselect",
            "ruler-units",  "menu",            "key",       "hold",       "transform-again", "undo",  "redo",
            "write-svg",    "tool",            "tool-options", "zoom",    "screen",       "move",     "press",
            "drag",         "release",         "click",     "space",      "modal",        "isolate",  "leave-isolation",
            "panel",        "dump-panel",      "draw-panel", "preference"};
}

// One decimal at most, without a trailing ".0": 12.04 gives "12" and 3.26 gives "3.3". A small
// negative such as -0.04 prints as "-0.0" and ends as plain "0".
std::string Generator::number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    std::string s = text;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    if (s == "-0") s = "0";
    return s;
}

// The value draws happen only when the preference itself is chosen, so adding, removing or
// reordering a draw here shifts every later choice a seed leads to.
Generator::Generator(std::uint64_t seed) : rng_(seed ^ 0x6F7276616E65ULL) {
    // The person's settings from an earlier run, as preference lines.
    if (rng_.chance(0.5)) preferences_.emplace_back("copyArt", rng_.chance(0.5) ? "true" : "false");
    if (rng_.chance(0.5)) preferences_.emplace_back("useRefPts", rng_.chance(0.5) ? "true" : "false");
    if (rng_.chance(0.3)) preferences_.emplace_back("extrudeFillMode", std::to_string(1 + rng_.below(4)));
    if (rng_.chance(0.2)) preferences_.emplace_back("extrudeBackFaces", rng_.chance(0.5) ? "true" : "false");
    if (rng_.chance(0.2)) preferences_.emplace_back("rotateEllipses", rng_.chance(0.5) ? "true" : "false");
    if (rng_.chance(0.15)) preferences_.emplace_back("extrudeApplyWt", rng_.chance(0.5) ? "true" : "false");
    if (rng_.chance(0.15)) preferences_.emplace_back("autoConcatLines", rng_.chance(0.5) ? "true" : "false");
    // How this person works: make, select, act, look, undo, documents.
    mix_ = {rng_.real(10, 30), rng_.real(10, 25), rng_.real(25, 50), rng_.real(3, 12), rng_.real(5, 25), rng_.real(0.5, 3)};
    // Two kinds of person: four in ten often undo right after an act, the others seldom or hardly
    // at all.
    undoAfterAct_ = rng_.chance(0.4) ? rng_.real(0.3, 0.7) : rng_.real(0.0, 0.15);
    nests_ = rng_.chance(0.05);
    seams_ = rng_.chance(0.7) ? rng_.real(0.05, 0.25) : 0.0;
}

// One counter serves every prefix, so the number alone keeps names apart: "g1" may be followed by
// "g1m2". A prefix should not end in a digit, or "x1" with 2 and "x" with 12 would both give
// "x12".
std::string Generator::newName(const std::string& prefix) { return prefix + std::to_string(++names_); }

// The View points into state's art list, so it must not outlive the state it was made from.
// Without a document only the button is read and the lists stay empty.
Generator::View Generator::look(sim::Host& host, const DocumentState* state) {
    View v{host, state, 800.0, 600.0, {}, {}, {}, false, false};
    v.buttonDown = host.application().buttonDown();
    if (!state) return v;
    // A document seen for the first time takes the size documents() left in pendingPage_, which is
    // then cleared so that no later document inherits it.
    if (!pages_.count(state->doc)) {
        pages_[state->doc] = pendingPage_.size() == 2 ? std::make_pair(pendingPage_[0], pendingPage_[1])
                                                      : std::make_pair(800.0, 600.0);
        pendingPage_.clear();
    }
    std::tie(v.width, v.height) = pages_[state->doc];
    // Names are counted over all art, including art that cannot be selected: a plain path sharing
    // its name with a hidden one is left out, since the name alone would not tell them apart.
    std::map<std::string, int> count;
    for (const ArtInfo& a : state->arts) ++count[a.name];
    sim::Documents& docs = host.documents();
    for (const ArtInfo& a : state->arts) {
        if (docs.selected(a.ref)) v.selected.push_back(&a);
        // Selecting a piece inside a plug-in group counts as having the object in hand, provided
        // the application says the group's owner is the plug-in.
        if (docs.selected(a.ref) && (a.object || (!a.holder.empty() && host.application().ownsPluginGroup(a.holderOwner))))
            v.objectCurrent = true;
        if (a.name.empty() || count[a.name] != 1 || a.place != Place::plain || !a.holder.empty() ||
            a.ref == state->isolation)
            continue;
        bool free = true;
        // A lock or hidden mark on any ancestor bars the art, not just one on the art itself.
        for (const ArtInfo* up = &a; up; up = up->parent.empty() ? nullptr : state->find(up->parent))
            if (up->locked || up->hidden) free = false;
        if (!free) continue;
        v.selectable.push_back(a.name);
        if (a.type == sim::kGroup) v.groups.push_back(a.name);
    }
    return v;
}

// The order of the tests matters: a waiting probe is settled before anything else, even with no
// document open, and the special habits get their chance before the ordinary mix is drawn.
Plan Generator::next(sim::Host& host, const DocumentState* state) {
    const View v = look(host, state);
    if (std::optional<Plan> answer = answerProbe(v)) return *answer;
    if (!state) return withoutDocument(v);
    // A copy, so the adjustments last for one act. A mix of {20, 15, 40, 5, 10, 1} on an empty
    // page with nothing to undo becomes {60, 30, 40, 5, 0, 1}, which makes art about 44% of the
    // time.
    std::vector<double> w = mix_;
    if (v.selectable.size() < 2) w[0] *= 3.0;  // an empty page: make first
    if (v.selected.empty()) w[1] *= 2.0;
    if (host.undoText().empty()) w[4] = 0.0;
    if (!host.undoText().empty() && rng_.chance(undoAfterAct_)) return undoRedo(v);
    // While the mouse button is down no seam is started from here.
    if (!v.buttonDown && rng_.chance(seams_)) return seam(v);
    if (nests_ && !crowded(v) && !state->isolated && !state->arts.empty() && rng_.chance(0.5)) {
        const std::string t = "panel \"Orvane Transformations\"";
        // Showing the panel is an act of its own; the object is created on a later call, once the
        // panel is seen to be visible.
        if (!panelVisible(host, "Orvane Transformations")) return showPanel("Orvane Transformations");
        return {{"select all", false, false}, {t + " click \"Create Transformation Object\"", false, false}};
    }
    // Editing an object's source art in isolation, the person draws, takes
    // back and leaves; with an object in hand, works on it.
    if (state->isolated && rng_.chance(0.7)) return inIsolation(v);
    if (v.objectCurrent && rng_.chance(0.3)) return objectAct(v);
    // The case numbers follow the order of mix_, so the two must change together.
    switch (rng_.weighted(w)) {
        case 0: return make(v);
        case 1: return selectSome(v);
        case 2: return act(v);
        case 3: return lookAround(v);
        case 4: return undoRedo(v);
        default: return documents(v);
    }
}

Plan Generator::inIsolation(const View& v) {
    // The weights add up to 112, so leaving isolation comes up about 13% of the time here.
    switch (rng_.weighted({25, 25, 20, 15, 15, 6, 6})) {
        case 0: return make(v);
        case 1: return toolGesture(v, "OrvDrawTool");
        case 2: return undoRedo(v);
        case 3: return {{"leave-isolation", false, false}};
        case 4: return act(v);
        case 5: return objectAct(v);
        default: {
            // A panel shown or hidden while isolation lasts.
            const std::string& panel = rng_.pick(Catalog::get().panels);
            // A hidden panel can only be shown; a visible one is hidden or shown again with equal
            // chance.
            if (!panelVisible(v.host, panel) || rng_.chance(0.5)) return showPanel(panel);
            return {{"panel " + quoted(panel) + " hide", false, false}};
        }
    }
}

Plan Generator::withoutDocument(const View& v) {
    // Sometimes the person opens a panel, or works one, before any document.
    const Catalog& c = Catalog::get();
    if (rng_.chance(0.55) || c.panels.empty()) return documents(v);
    const std::string& panel = rng_.pick(c.panels);
    if (!panelVisible(v.host, panel) || rng_.chance(0.2)) return showPanel(panel);
    if (rng_.chance(0.1)) return menuCommand(v, true);
    return panelAct(v, panel);
}

Plan Generator::documents(const View& v) {
    const std::size_t open = v.host.documents().documentIds().size();
    // Documents are numbered from 1 in the line, and the draw may land on the one already in
    // front.
    if (open > 1 && rng_.chance(0.6))
        return {{"switch-document " + std::to_string(1 + rng_.below(open)), false, false}};
    // With three or more open, no further document is created.
    if (open >= 3) return make(v);
    static const char* const units[] = {"pt", "pt", "pt", "mm", "in", "cm", "px", "pc"};
    static const double sizes[][2] = {{800, 600}, {600, 400}, {300, 300}, {612, 792}, {1000, 700}, {400, 400}};
    const auto& size = sizes[rng_.below(6)];
    // Kept for look(), which ties it to the new document on its first sight. The bare numbers are
    // stored, whatever unit the line names.
    pendingPage_ = {size[0], size[1]};
    // The plain form carries no size, so the pending page is reset to 800 by 600.
    if (rng_.chance(0.2)) {
        pendingPage_ = {800.0, 600.0};
        return {{"new-document", false, false}};
    }
    return {{"new-document " + number(size[0]) + " " + number(size[1]) + " " + units[rng_.below(8)], false, false}};
}

Plan Generator::make(const View& v) {
    // The name drops out of selectable at the next look(), so later select lines do not use it.
    if (!v.selectable.empty() && rng_.chance(0.12)) {
        // A member locked or hidden after the fact.
        return {{std::string(rng_.chance(0.5) ? "lock " : "hide ") + rng_.pick(v.selectable), false, false}};
    }
    if (rng_.chance(0.04)) return {{"layer " + quoted("Layer " + newName("L")), false, false}};
    return {{artLine(v), false, false}};
}

Plan Generator::selectSome(const View& v) {
    const double r = rng_.real(0.0, 1.0);
    if (r < 0.12 || v.selectable.empty()) return {{rng_.chance(0.5) ? "select all" : "deselect", false, false}};
    Plan plan;
    if (rng_.chance(0.6)) plan.push_back({"deselect", false, false});
    // One to three names, no more than there are to choose from. Each is picked independently, so
    // the same name can come up twice.
    const std::size_t n = 1 + rng_.below(std::min<std::size_t>(3, v.selectable.size()));
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& name = rng_.pick(v.selectable);
        std::string line = "select " + name;
        // Now and then some points of a path only.
        if (v.state && rng_.chance(0.08))
            for (const ArtInfo& a : v.state->arts)
                if (a.name == name && a.type == sim::kPath && a.points.size() > 1) {
                    // Points count from 0, so a path of four points gets an index from 0 to 3.
                    line += " " + std::to_string(rng_.below(a.points.size()));
                    break;
                }
        plan.push_back({line, false, false});
    }
    return plan;
}

Plan Generator::act(const View& v) {
    const Catalog& c = Catalog::get();
    // Menus, tools, panels, transformation objects, dialogs, keys.
    const std::vector<double> w{20, 26, 24, 24, 7, 3};
    switch (rng_.weighted(w)) {
        case 0: return menuCommand(v, false);
        case 1: return rng_.chance(0.75) ? toolGesture(v) : toolClick(v);
        case 2: {
            const std::string& panel = rng_.pick(c.panels);
            // Working the panel waits for a later act, because its widgets are read from the host
            // as it stands now.
            if (!panelVisible(v.host, panel)) return showPanel(panel);
            return panelAct(v, panel);
        }
        case 3: return objectAct(v);
        case 4: return menuCommand(v, true);
        default: {
            if (rng_.chance(0.5)) return {{"transform-again", false, false}};
            static const char* const keys[] = {"up", "down", "left", "right"};
            return {{std::string("key ") + keys[rng_.below(4)], false, false}};
        }
    }
}

// A single draw is compared with rising limits, so each share is the gap between neighbours: below
// 0.3 is zoom, 0.3 to 0.45 a view turn, and so on.
Plan Generator::lookAround(const View& v) {
    const double r = rng_.real(0.0, 1.0);
    if (r < 0.3) {
        static const double zooms[] = {0.25, 0.5, 1, 1, 2, 4, 8};
        const double zoom = zooms[rng_.below(7)];
        if (rng_.chance(0.5))
            return {{"zoom " + number(zoom) + " " + number(rng_.real(0, v.width)) + " " + number(rng_.real(0, v.height)),
                     false, false}};
        return {{"zoom " + number(zoom), false, false}};
    }
    if (r < 0.45) {
        // A view turn: the Projection panel's turn, tilt or axes.
        const std::string panel = "Orvane Projection";
        if (!panelVisible(v.host, panel)) return showPanel(panel);
        static const char* const fields[] = {"Turn", "Tilt", "X (Left)", "Z (Right)"};
        const std::string field = fields[rng_.below(4)];
        Plan plan = typeInto(v, panel, field, field);
        // A view worth keeping is saved as a preset: a new view is none
        // yet, so the name prompt shows.
        const std::string& typed = plan.back().text;
        // typed refers to text inside plan, so it has to be read before the insert below, which
        // may move the plan's storage.
        if (rng_.chance(0.25) && (field == "Turn" || field == "Tilt") && typed.size() > 7 &&
            typed.compare(typed.size() - 7, 7, " return") == 0 && typed.find("\"51.75384\"") == std::string::npos)
            for (const WidgetRef& w : panelWidgets(v.host, panel, true))
                if (w.widget->desc.tooltip.find("save the current projection") != std::string::npos) {
                    // The click goes through tryForDialog because the prompt cannot be foreseen;
                    // next() asks answerProbe about it on the following call.
                    const Plan saved = tryForDialog(v, {{"panel " + quoted(panel) + " click " + quoted(w.name), false, false}});
                    plan.insert(plan.end(), saved.begin(), saved.end());
                }
        return plan;
    }
    if (r < 0.6) {
        std::vector<const MenuCommand*> views;
        for (const MenuCommand& m : Catalog::get().menus)
            if (m.group == "Go to Axonometric View") views.push_back(&m);
        // If the catalog has no such commands, the draw falls through to the panel dump below.
        if (!views.empty()) {
            const MenuCommand* m = views[rng_.below(views.size())];
            return {{"menu " + quoted(m->group) + " " + quoted(m->text), false, false}};
        }
    }
    if (r < 0.72) {
        const std::string& panel = rng_.pick(Catalog::get().panels);
        return {{std::string(rng_.chance(0.5) ? "dump-panel " : "draw-panel ") + quoted(panel) + " look.txt", false, false}};
    }
    if (r < 0.8) return {{"write-svg look.svg", false, false}};
    if (r < 0.9) {
        static const char* const units[] = {"pt", "mm", "in", "cm", "px", "pc"};
        return {{std::string("ruler-units ") + units[rng_.below(6)], false, false}};
    }
    static const char* const screens[] = {"1440 900", "1024 768", "2560 1440", "800 600"};
    return {{std::string("screen ") + screens[rng_.below(4)], false, false}};
}

Plan Generator::undoRedo(const View& v) {
    const bool canUndo = !v.host.undoText().empty();
    const bool canRedo = !v.host.redoText().empty();
    Plan plan;
    // Redo is certain when it is all there is, which can happen from inIsolation(); next() gives
    // this act no weight when nothing can be undone.
    if (canRedo && (!canUndo || rng_.chance(0.35))) {
        plan.push_back({"redo", false, false});
        return plan;
    }
    if (!canUndo) return make(v);
    // One undo three times in four, otherwise two to four. The count is not held to the length of
    // the history.
    const std::size_t n = rng_.chance(0.75) ? 1 : 2 + rng_.below(3);
    for (std::size_t i = 0; i < n; ++i) plan.push_back({"undo", false, false});
    // Often the person takes it back again at once.
    if (rng_.chance(0.35)) plan.push_back({"redo", false, false});
    return plan;
}

// A menu draw is made only for commands tied to this panel; if none is taken, the panel line is
// used.
Plan Generator::showPanel(const std::string& title) {
    // Shown from the panel line or from the plug-in's own menu.
    for (const MenuCommand& m : Catalog::get().menus)
        if (m.panel == title && rng_.chance(0.3)) return {{"menu " + quoted(m.group) + " " + quoted(m.text), false, false}};
    return {{"panel " + quoted(title) + " show", false, false}};
}

}  // namespace checker
