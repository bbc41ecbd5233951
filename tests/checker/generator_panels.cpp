// The person's hands on the panels: values typed (sensible ones mostly, a
// careless one now and then), buttons and pictures clicked, entries chosen,
// dials dragged, flyout entries; and the transformation objects made,
// edited in isolation, nested, expanded and released through the
// Transformations panel.
#include <algorithm>

#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "kit/widget.h"
#include "tests/checker/catalog.h"
#include "tests/checker/generator.h"
#include "tests/checker/host_view.h"

namespace checker {

namespace {

const char* const kTransformations = "Orvane Transformations";

// The match is case-sensitive, so the part must be spelled as the panel spells it: "Distance" is
// not found in "distance".
bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The label linked to a field, or the field's own name.
std::string labelOf(sim::Host& host, const std::string& panel, const WidgetRef& field) {
    // The label's text decides which sort of value gets typed. The field itself is still addressed
    // by its own name, so a wrong label here gives odd values but never types into another field.
    for (const WidgetRef& w : panelWidgets(host, panel, false))
        if (w.widget->desc.kind == kit::LabelWidget && w.widget->desc.linkedField == field.widget->id)
            return w.widget->desc.text;
    return field.widget->desc.text;
}

}  // namespace

// The label picks the pool and the first test that matches wins: exact names for the angles, then
// parts of names for distances and stroke widths, then a general pool. About 15 in 100 draws take
// the careless pool, whose entries are out of range, not numbers, or empty.
std::string Generator::panelValue(const std::string& panel, const std::string& label) {
    const bool wild = rng_.chance(0.15);
    auto from = [&](const std::vector<std::string>& usual, const std::vector<std::string>& odd) {
        return wild ? rng_.pick(odd) : rng_.pick(usual);
    };
    // Axes that make a view near the edge of what can be drawn.
    if ((label == "X (Left)" || label == "Z (Right)") && rng_.chance(0.2))
        return rng_.pick(std::vector<std::string>{"0.000000001", "0.01", "89.99", "1", "0.5", "89.5", "44.99"});
    // The two axis labels get here only when the near-edge draw above did not return. For them the
    // usual angles come up in 0.8 * 0.85 = 68 of 100 calls, and the odd ones in 12.
    if (label == "Turn" || label == "Tilt" || label == "X (Left)" || label == "Z (Right)" || label == "Angle")
        return from({"30", "45", "15", "0", "60", "51.75384", "35.26439", "20", "120.5", "90"},
                    {"-30", "400", "-720", "abc", "", "1e30", "89.99999"});
    if (has(label, "Distance"))
        return from({"10", "18 pt", "2 mm", "40", "150", "0.5 in", "3 pc", "25"},
                    {"0", "-20", "20000000", "9000000", "1e30", "abc", ""});
    if (has(label, "stroke width"))
        return from({"0.25 pt", "1 pt", "0.5", "2 mm", "0.75 pt"}, {"0", "1001", "-1", "abc", "", "1e30"});
    (void)panel;
    // Any label not matched above ends here, including the empty text of a field that has no
    // linked label. The panel's title has no say in the value.
    return from({"10", "1", "45"}, {"0", "-1", "abc", ""});
}

Plan Generator::typeInto(const View& v, const std::string& panel, const std::string& field, const std::string& label) {
    (void)v;
    // Repeats serve as weights: Return closes half of the lines, while Tab, Enter and no key at
    // all take a sixth each.
    static const char* const endings[] = {" return", " return", " return", " tab", " enter", ""};
    return {{"panel " + quoted(panel) + " type " + quoted(field) + " " + quoted(panelValue(panel, label)) +
                 endings[rng_.below(6)],
             false, false}};
}

// The draws run from rare to common, and each one that hits returns at once: hide, a flyout entry,
// the panel's own routine, then a single widget. For the Transformations panel with a usable
// flyout, objectAct is reached in 0.96 * 0.92 * 0.7, about 62 of 100 calls; the rest go to the
// other branches.
Plan Generator::panelAct(const View& v, const std::string& title) {
    const std::string p = "panel " + quoted(title);
    if (rng_.chance(0.04)) return {{p + " hide", false, false}};
    // There may be no window for the panel. The flyout list then stays empty and its draw is
    // skipped.
    const sim::DialogRecord* window = v.host.panel(title).window();
    std::vector<std::string> flyout;
    if (window)
        for (const auto& e : window->flyout)
            if (e.enabled && e.text != "-") flyout.push_back(e.text);
    if (!flyout.empty() && rng_.chance(0.08)) return {{p + " flyout " + quoted(rng_.pick(flyout)), false, false}};
    std::vector<WidgetRef> widgets;
    for (const WidgetRef& w : panelWidgets(v.host, title, true))
        if (takesInput(*w.widget)) widgets.push_back(w);
    // This stands before the panel routines as well as the pick, so a panel with no widget to act
    // on gives an empty plan even where objectAct or extrudeEntries would have had something to
    // do.
    if (widgets.empty()) return {};
    if (title == kTransformations && rng_.chance(0.7)) return objectAct(v);
    if (title == "Orvane Extrude" && rng_.chance(0.4)) return extrudeEntries(v);
    // A view worth keeping is saved as a preset now and then.
    const WidgetRef* chosen = &rng_.pick(widgets);
    // The save button is known by its tooltip. If several widgets match, the last one wins; if
    // none does, the random pick stands. The pointer leads into widgets, so that vector must not
    // change from here on.
    if (rng_.chance(0.15))
        for (const WidgetRef& w : widgets)
            if (has(w.widget->desc.tooltip, "save the current projection")) chosen = &w;
    const WidgetRef& w = *chosen;
    const sim::WidgetSpec& d = w.widget->desc;
    switch (d.kind) {
        case kit::TextFieldWidget:
            // Now and then Return is pressed in a focused field with nothing typed, which takes
            // two lines: the focus, then the key.
            if (rng_.chance(0.08)) return {{p + " focus " + quoted(w.name), false, false}, {p + " return", false, false}};
            return typeInto(v, title, w.name, labelOf(v.host, title, w));
        case kit::PopupMenuWidget:
        case kit::ListViewWidget: {
            std::vector<std::string> entries;
            // Entries are named by their index in the full list, not by their rank among the
            // usable ones. With "A", "-", "B" the choices are "#0" and "#2".
            for (std::size_t i = 0; i < d.entries.size(); ++i)
                if (d.entries[i].enabled && d.entries[i].text != "-") entries.push_back("#" + std::to_string(i));
            // This comes before the emptiness check, so a list view with no usable entry can still
            // yield a line, one that chooses the empty name. A popup menu in that state yields no
            // plan.
            if (d.kind == kit::ListViewWidget && rng_.chance(0.2)) entries.assign(1, "");
            if (entries.empty()) return {};
            return {{p + " choose " + quoted(w.name) + " " + quoted(rng_.pick(entries)), false, false}};
        }
        case kit::CustomDrawnWidget: {
            // A dial or a preview dragged in its own coordinates.
            const double x0 = d.width / 2, y0 = d.height / 2;
            // The drag runs along one axis only: half the time sideways, else up or down. In an 80
            // by 80 widget a dx of 25 goes from 40 40 to 65 40.
            const double dx = rng_.chance(0.5) ? rng_.real(-80.0, 80.0) : 0.0;
            const double dy = dx == 0.0 ? rng_.real(-60.0, 60.0) : 0.0;
            const std::string keys = rng_.chance(0.3) ? (rng_.chance(0.5) ? "hold shift" : "hold option") : "";
            Plan plan;
            if (!keys.empty()) plan.push_back({keys, false, false});
            plan.push_back({p + " drag " + quoted(w.name) + " " + number(x0) + " " + number(y0) + " " + number(x0 + dx) +
                                " " + number(y0 + dy) + " " + std::to_string(1 + rng_.below(5)),
                            false, false});
            // A bare hold names no keys, which ends the hold begun in the first line. Without it
            // the key would stay down for the acts that follow.
            if (!keys.empty()) plan.push_back({"hold", false, false});
            return plan;
        }
        // Each component is a tenth from 0.0 to 1.0, both ends included. Dividing by 10.0 rather
        // than 10 keeps the fraction.
        case kit::ColorWellWidget:
            return {{p + " color " + quoted(w.name) + " " + number(rng_.below(11) / 10.0) + " " +
                         number(rng_.below(11) / 10.0) + " " + number(rng_.below(11) / 10.0),
                     false, false}};
        default: {
            const PlannedLine click{p + (rng_.chance(0.05) ? " double-click " : " click ") + quoted(w.name), false, false};
            // Whether the prompt appears is known only once the click has run. tryForDialog notes
            // the act and the number of dialogs shown so far; if that number has grown,
            // answerProbe can play the click again with a modal line placed just before it.
            if (has(d.tooltip, "save the current projection")) {
                // The name prompt shows when the axes are no preset yet.
                for (const WidgetRef& popup : panelWidgets(v.host, title, false))
                    if (popup.widget->desc.kind == kit::PopupMenuWidget &&
                        (popup.widget->desc.current < 0 || popup.widget->desc.blankEntry))
                        return tryForDialog(v, {click});
                return {click};
            }
            // Shift-click on a face button unprojects.
            if (has(d.tooltip, "shift") && rng_.chance(0.3)) return {{"hold shift", false, false}, click, {"hold", false, false}};
            return {click};
        }
    }
}

// Letters go in as lines of their own with no closing key, so the amount typed next follows on
// from the mode or axis they set. Both letter draws hit in 10 of 100 plans, and a sign key ends
// the plan with no amount.
Plan Generator::typeSteps(const std::string& p, const std::string& field) {
    // Steps typed into the amount field as the panel is used: a letter for
    // the mode or the axis, then an amount and Return; now and then a sign
    // key, a lone letter, or an amount past the canvas.
    static const std::vector<std::string> amounts{"45", "30", "-20", "90", "10", "20", "15.5", "1", "120", "-45"};
    static const std::vector<std::string> huge{"9000000", "20000000", "1e30", "-9000000"};
    static const std::vector<std::string> letters{"m", "r", "x", "y", "z"};
    Plan plan;
    const std::string type = p + " type " + quoted(field) + " ";
    if (rng_.chance(0.5)) plan.push_back({type + rng_.pick(letters), false, false});
    if (rng_.chance(0.2)) plan.push_back({type + rng_.pick(letters), false, false});
    if (rng_.chance(0.1)) {
        plan.push_back({type + (rng_.chance(0.5) ? "=" : "+"), false, false});
        return plan;
    }
    const std::string amount = rng_.chance(0.1) ? rng_.pick(huge) : rng_.pick(amounts);
    const double end = rng_.real(0.0, 1.0);
    // A single draw picks the closing key: Return for 75 in 100, Tab for 10, none for the
    // remaining 15.
    plan.push_back({type + quoted(amount) + (end < 0.75 ? " return" : end < 0.85 ? " tab" : ""), false, false});
    // A move past the canvas is typed again, as a careless person would.
    if (amount.size() > 6 && rng_.chance(0.5)) {
        // Length tells the huge amounts apart: "9000000" has seven characters and may be repeated,
        // while "1e30" has four and is not, nor is any usual amount. The line then stands three
        // times in a row.
        const PlannedLine again = plan.back();
        plan.push_back(again);
        plan.push_back(again);
    }
    return plan;
}

Plan Generator::extrudeEntries(const View& v) {
    // The Extrude panel filled in: a distance, an angle, its two boxes
    // ticked, not yet used.
    const std::string title = "Orvane Extrude";
    const std::string p = "panel " + quoted(title);
    Plan plan;
    // Each widget is drawn for on its own, so the plan can be partial or empty. With two fields
    // and two boxes nothing is chosen in 0.3 * 0.3 * 0.5 * 0.5, about 2 of 100 calls.
    for (const WidgetRef& w : panelWidgets(v.host, title, true)) {
        const sim::WidgetSpec& d = w.widget->desc;
        if (d.kind == kit::TextFieldWidget && rng_.chance(0.7)) {
            const Plan typed = typeInto(v, title, w.name, labelOf(v.host, title, w));
            plan.insert(plan.end(), typed.begin(), typed.end());
        } else if (d.kind == kit::CheckboxWidget && rng_.chance(0.5)) {
            plan.push_back({p + " click " + quoted(w.name), false, false});
        }
    }
    return plan;
}

Plan Generator::objectAct(const View& v) {
    const std::string p = "panel " + quoted(kTransformations);
    // The seam cases call this without looking at the panel first. A hidden panel is only shown
    // here, and the act on the object waits for a later call.
    if (!panelVisible(v.host, kTransformations)) return showPanel(kTransformations);
    const bool isolated = v.state && v.state->isolated;
    if (isolated && rng_.chance(0.35)) return {{"leave-isolation", false, false}};
    // The pointers that find and ofKind return lead into this vector, so it must not grow once
    // they are taken. Both return null when no usable widget fits, and callers have to check.
    std::vector<WidgetRef> usable;
    for (const WidgetRef& w : panelWidgets(v.host, kTransformations, true))
        if (takesInput(*w.widget)) usable.push_back(w);
    auto find = [&](const std::string& name) -> const WidgetRef* {
        for (const WidgetRef& w : usable)
            if (w.name == name) return &w;
        return nullptr;
    };
    auto ofKind = [&](std::int32_t kind) -> const WidgetRef* {
        for (const WidgetRef& w : usable)
            if (w.widget->desc.kind == kind) return &w;
        return nullptr;
    };
    const WidgetRef* amount = ofKind(kit::TextFieldWidget);
    const WidgetRef* list = ofKind(kit::ListViewWidget);
    const WidgetRef* dial = ofKind(kit::CustomDrawnWidget);
    const WidgetRef* create = find("Create Transformation Object");
    if (!isolated && !v.selectable.empty() && rng_.chance(0.06))
        return {{"isolate " + (v.groups.empty() || rng_.chance(0.3) ? rng_.pick(v.selectable) : rng_.pick(v.groups)), false, false}};
    // With no current object there is nothing to edit, so one is always made. With one there,
    // about 15 in 100 calls still make another.
    if (!v.objectCurrent || rng_.chance(0.15)) {
        // Make one: of what is selected, of a fresh selection, or of all
        // (which nests the objects there are), Option now and then to copy.
        Plan plan;
        // The present selection is kept only if the button is usable and something is selected,
        // and then in 60 of 100 cases. Otherwise lines that select art have to come before the
        // click.
        if (!create || v.selected.empty() || rng_.chance(0.4)) {
            if (v.selectable.empty()) return make(v);
            if (rng_.chance(0.2) && !crowded(v)) {
                plan.push_back({"select all", false, false});
            } else {
                plan.push_back({"deselect", false, false});
                // One or two picks, held to the number of selectable arts. The same name can be
                // drawn twice, so two lines may select a single art.
                const std::size_t n = 1 + rng_.below(std::min<std::size_t>(2, v.selectable.size()));
                for (std::size_t i = 0; i < n; ++i) plan.push_back({"select " + rng_.pick(v.selectable), false, false});
            }
        }
        // Copying adds art, so a crowded document never gets it, just as it is never selected
        // whole above.
        const bool copy = !crowded(v) && rng_.chance(0.15);
        if (copy) plan.push_back({"hold option", false, false});
        // The button is named by its text rather than through create, which may be null here: it
        // can become usable only after the selection lines have run.
        plan.push_back({p + " click " + quoted("Create Transformation Object"), false, false});
        if (copy) plan.push_back({"hold", false, false});
        return plan;
    }
    // The current object: its steps, its orientation, its source art.
    const double r = rng_.real(0.0, 1.0);
    // One draw is split into bands, and a band that does not return falls through to the next.
    // With all three buttons usable, none is clicked in 0.4 * 0.6 * 0.6, about 14 of 100 tries,
    // and steps are typed instead.
    if (r < 0.2) {
        // The test on the first two letters singles out "Edit Original" for the higher chance,
        // since "Expand" also begins with E.
        for (const char* name : {"Edit Original", "Expand", "Release"})
            if (find(name) && rng_.chance(name[0] == 'E' && name[1] == 'd' ? 0.6 : 0.4))
                return {{p + " click " + quoted(name), false, false}};
    }
    if (r < 0.5) {
        if (!amount) return {};
        return typeSteps(p, amount->name);
    }
    if (r < 0.62) {
        // A step chosen in the list, then moved, deleted or edited.
        if (!list || list->widget->desc.entries.empty()) return {};
        // The index is drawn over all entries with no look at which are enabled, unlike the choice
        // in panelAct. The emptiness check above keeps the range from being zero.
        Plan plan{{p + " choose " + quoted(list->name) + " \"#" +
                       std::to_string(rng_.below(list->widget->desc.entries.size())) + "\"",
                   false, false}};
        static const char* const after[] = {"Up", "Up", "Dn", "Del", "Add/Update"};
        if (rng_.chance(0.7)) plan.push_back({p + " click " + quoted(after[rng_.below(5)]), false, false});
        return plan;
    }
    if (r < 0.72) {
        static const char* const radios[] = {"Front", "Left", "Right", "Top", "Orv Top-Left", "Orv Top-Right", "Orv Left",
                                             "Orv Right"};
        return {{p + " click " + quoted(radios[rng_.below(8)]), false, false}};
    }
    if (r < 0.8) {
        // The mode and axis pictures.
        return {{p + " click \"#" + std::to_string(8 + rng_.below(6)) + "\"", false, false}};
    }
    // Without a dial this band passes on to the arrow keys, which then take 12 in 100 draws
    // instead of 6.
    if (r < 0.86 && dial) {
        const std::string keys = rng_.chance(0.4) ? (rng_.chance(0.5) ? "hold shift" : "hold option") : "";
        Plan plan;
        if (!keys.empty()) plan.push_back({keys, false, false});
        const double x = dial->widget->desc.width / 2, y = dial->widget->desc.height / 2;
        plan.push_back({p + " drag " + quoted(dial->name) + " " + number(x) + " " + number(y) + " " +
                            number(x + rng_.real(-60.0, 60.0)) + " " + number(y) + " " + std::to_string(1 + rng_.below(4)),
                        false, false});
        if (!keys.empty()) plan.push_back({"hold", false, false});
        return plan;
    }
    if (r < 0.92) {
        static const char* const keys[] = {"up", "down"};
        Plan plan;
        if (rng_.chance(0.3)) plan.push_back({"hold shift", false, false});
        const std::size_t n = 1 + rng_.below(3);
        for (std::size_t i = 0; i < n; ++i) plan.push_back({std::string("key ") + keys[rng_.below(2)], false, false});
        // At least one key line was added, so front exists. Its text tells whether Shift was
        // pressed and has to be let go.
        if (plan.front().text == "hold shift") plan.push_back({"hold", false, false});
        return plan;
    }
    return {{p + " flyout " + quoted(rng_.chance(0.5) ? "Copy transform settings" : "Paste transform settings"), false,
             false}};
}

}  // namespace checker
