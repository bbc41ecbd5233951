// Every panel shows the state it stands for: with no document, none of a
// panel's widgets that work on one takes input; the Transformations
// panel's editor holds the step highlighted in its list; and the Extrude
// panel's entries, typed or ticked and not yet used, survive another
// panel's edit or a panel shown.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "kit/widget.h"
#include "tests/checker/catalog.h"
#include "tests/checker/host_view.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

const char* const kTransformations = "Orvane Transformations";
const char* const kExtrude = "Orvane Extrude";
const char* const kProjection = "Orvane Projection";

// A typed amount as a number in points or degrees; false when it is none.
bool amount(const std::string& text, double& value) {
    const char* start = text.c_str();
    char* end = nullptr;
    value = std::strtod(start, &end);
    if (end == start) return false;
    std::string unit(end);
    while (!unit.empty() && unit.front() == ' ') unit.erase(0, 1);
    static const std::map<std::string, double> points{{"", 1.0},           {"pt", 1.0},         {"\u00B0", 1.0},
                                                      {"in", 72.0},        {"mm", 72.0 / 25.4}, {"cm", 72.0 / 2.54},
                                                      {"pc", 12.0},        {"px", 1.0}};
    const auto it = points.find(unit);
    if (it == points.end()) return false;
    value *= it->second;
    return std::isfinite(value);
}

bool sameAmount(const std::string& a, const std::string& b) {
    if (a == b) return true;
    double x = 0.0, y = 0.0;
    if (amount(a, x) && amount(b, y) && std::fabs(x - y) <= 1e-3 * std::max(1.0, std::fabs(x))) return true;
    // A number typed without its unit is in the document's units: the field
    // writes the unit after it once editing ends.
    const double rawA = std::strtod(a.c_str(), nullptr), rawB = std::strtod(b.c_str(), nullptr);
    const bool bare = a.find_first_not_of("0123456789.-+eE ") == std::string::npos ||
                      b.find_first_not_of("0123456789.-+eE ") == std::string::npos;
    return bare && !a.empty() && !b.empty() && std::fabs(rawA - rawB) <= 1e-3 * std::max(1.0, std::fabs(rawA));
}

class PanelsInvariant final : public Invariant {
public:
    const char* name() const override { return "panels"; }

    void beforeLine(sim::Host& host, const LineEvent&) override {
        extrudeBefore_ = extrudeEntries(host);
        alertsBefore_ = host.application().alerts().size();
    }

    Found afterLine(sim::Host& host, const LineEvent& line) override {
        if (std::string why = noDocument(host); !why.empty()) return Found(why, "no-document");
        if (std::string why = editor(host, line); !why.empty()) return Found(why, "editor");
        return Found(extrudeKept(host, line), "extrude-entries");
    }

private:
    std::map<std::size_t, std::string> extrudeBefore_;
    // The Extrude panel's entries the person typed or ticked and has not
    // used yet.
    std::set<std::size_t> pending_;
    std::size_t alertsBefore_ = 0;
    bool editorDirty_ = false;

    static std::string noDocument(sim::Host& host) {
        if (host.documents().current()) return "";
        for (const std::string& panel : Catalog::get().panels)
            for (const WidgetRef& w : panelWidgets(host, panel, true))
                if (takesInput(*w.widget))
                    return "with no document open, the " + panel + " panel's widget " + w.name + " takes input";
        return "";
    }

    // The editor shows the highlighted step, unless the person is typing
    // a new amount for it.
    std::string editor(sim::Host& host, const LineEvent& line) {
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        const std::vector<WidgetRef> widgets = panelWidgets(host, kTransformations, false);
        const WidgetRef* list = nullptr;
        const WidgetRef* field = nullptr;
        for (const WidgetRef& w : widgets) {
            if (!list && w.widget->desc.kind == kit::ListViewWidget) list = &w;
            if (!field && w.widget->desc.kind == kit::TextFieldWidget) field = &w;
        }
        // What the editor holds: the person's own amount while they type
        // it, or what the dial scrubbed, or nothing after Del (these the
        // panel shows as they are); the highlighted step once a step is
        // chosen or committed, or the document is undone or redone. Other
        // acts (Up and Dn, the labels, the orientation) leave it as it was.
        const bool transformations = isPanelLine(line, kTransformations);
        const std::string act = transformations ? line.words[2] : "";
        const std::string target = line.words.size() >= 4 ? line.words[3] : "";
        if (act == "type" && field && target == field->name) {
            const std::string& end = line.words.back();
            editorDirty_ = !(line.words.size() >= 6 && (end == "return" || end == "enter"));
        } else if (act == "drag" || (act == "click" && target == "Del")) {
            editorDirty_ = true;
        } else if (act == "choose" || verb == "undo" || verb == "redo" || (act == "click" && target == "Add/Update")) {
            editorDirty_ = false;
        }
        if (editorDirty_ || !list || !field || !field->widget->desc.enabled) return "";
        const sim::WidgetSpec& l = list->widget->desc;
        if (l.current < 0 || l.current >= static_cast<std::int32_t>(l.entries.size())) return "";
        const std::string& entry = l.entries[static_cast<std::size_t>(l.current)].text;
        // The step's text from its fifth character on, at most 32 of them.
        std::string want;
        for (std::size_t i = 4, n = 0; i < entry.size() && n < 32; ++n) {
            std::size_t end = i + 1;
            while (end < entry.size() && (static_cast<unsigned char>(entry[end]) & 0xC0) == 0x80) ++end;
            want += entry.substr(i, end - i);
            i = end;
        }
        if (sameAmount(want, field->widget->desc.text)) return "";
        return "the Transformations panel highlights step \"" + entry + "\" but its editor holds \"" +
               field->widget->desc.text + "\" after: " + line.text;
    }

    static std::map<std::size_t, std::string> extrudeEntries(sim::Host& host) {
        std::map<std::size_t, std::string> out;
        for (const WidgetRef& w : panelWidgets(host, kExtrude, false)) {
            if (w.widget->desc.kind == kit::TextFieldWidget) out[w.index] = w.widget->desc.text;
            if (w.widget->desc.kind == kit::CheckboxWidget) out[w.index] = w.widget->desc.state ? "ticked" : "not ticked";
        }
        return out;
    }

    // After another panel's act or a panel shown or hidden, what stood in
    // the Extrude panel stands there still. A new view turns its direction,
    // so after the Projection panel's acts its angle may follow.
    std::string extrudeKept(sim::Host& host, const LineEvent& line) {
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        bool panelShown = isPanelLine(line) && (line.words[2] == "show" || line.words[2] == "hide");
        // A panel shown from the plug-in's menu.
        const auto& panels = Catalog::get().panels;
        const bool menuShows = verb == "menu" && line.words.size() == 3 &&
                               std::find(panels.begin(), panels.end(), line.words[2]) != panels.end();
        panelShown = panelShown || menuShows;
        const bool otherPanel = isPanelLine(line) && line.words[1] != kExtrude;
        if (isPanelLine(line, kExtrude) && !panelShown) {
            // The person's own entry; the Extrude button uses them all.
            if (line.words[2] == "click" && line.words.size() >= 4 && line.words[3] == "Extrude") pending_.clear();
            // An entry the panel refused, with its message, is no entry.
            const bool refused = host.application().alerts().size() > alertsBefore_;
            for (const WidgetRef& w : panelWidgets(host, kExtrude, false))
                if (line.words.size() >= 4 && line.words[3] == w.name &&
                    (w.widget->desc.kind == kit::TextFieldWidget || w.widget->desc.kind == kit::CheckboxWidget)) {
                    if (refused) pending_.erase(w.index);
                    else pending_.insert(w.index);
                }
            return "";
        }
        // An extrusion sets the distance and the direction it used; a new
        // document or another one current shows its own.
        if (verb == "release" || (verb == "menu" && !menuShows) || verb == "transform-again" || verb == "new-document" ||
            verb == "switch-document" || verb == "undo" || verb == "redo")
            pending_.clear();
        if (!panelShown && !otherPanel) return "";
        // Leaving a field ends its editing: an entry it then refuses, with
        // its message, goes back to what stood before.
        if (host.application().alerts().size() > alertsBefore_) return "";
        const bool projection = isPanelLine(line, kProjection) && !panelShown;
        const auto now = extrudeEntries(host);
        for (const auto& [index, before] : extrudeBefore_) {
            if (!pending_.count(index)) continue;
            const auto it = now.find(index);
            if (it == now.end() || sameAmount(before, it->second)) continue;
            const std::string label = labelOf(host, index);
            if (projection && label == "Angle") continue;
            return "the Extrude panel's " + label + " went from \"" + before + "\" to \"" + it->second +
                   "\" after: " + line.text;
        }
        return "";
    }

    static std::string labelOf(sim::Host& host, std::size_t index) {
        const std::vector<WidgetRef> widgets = panelWidgets(host, kExtrude, false);
        if (index >= widgets.size()) return "#" + std::to_string(index);
        const sim::DialogWidget& w = *widgets[index].widget;
        for (const WidgetRef& l : widgets)
            if (l.widget->desc.kind == kit::LabelWidget && l.widget->desc.linkedField == w.id) return l.widget->desc.text;
        return w.desc.text.empty() ? "#" + std::to_string(index) : w.desc.text;
    }
};

}  // namespace

std::unique_ptr<Invariant> makePanelsInvariant() { return std::make_unique<PanelsInvariant>(); }

std::vector<std::unique_ptr<Invariant>> makeInvariants() {
    std::vector<std::unique_ptr<Invariant>> out = makeHistoryInvariants();
    out.push_back(makeFiniteInvariant());
    out.push_back(makeArtLostInvariant());
    out.push_back(makeDragReleaseInvariant());
    out.push_back(makePanelsInvariant());
    out.push_back(makeSettingsInvariant());
    out.push_back(makeActsInvariant());
    out.push_back(makeWidgetsInvariant());
    return out;
}

std::vector<std::string> invariantNames() {
    std::vector<std::string> names;
    for (const auto& i : makeInvariants()) names.push_back(i->name());
    names.push_back("crash-hang");
    return names;
}

}  // namespace checker
