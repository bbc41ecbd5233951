/*
 * Turns the simulated host's dialog records into what a script line can name and back into words.
 * panelWidgets() walks a shown panel's record and gives each widget a name that the panel's own
 * lookup resolves to that same widget, falling back to its index. snapPixels() reads a preference
 * from a dialog's linked field, and quoted() and scriptWords() write and split the words of a
 * line. Nothing here keeps state: every call reads the host afresh.
 */
#include "tests/checker/host_view.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/app/session_script.h"
#include "host/host.h"
#include "host/panel_driver.h"
#include "kit/widget.h"

namespace checker {

bool takesInput(const sim::DialogWidget& w) {
    switch (w.desc.kind) {
        case kit::TextFieldWidget:
        case kit::ButtonWidget:
        case kit::CheckboxWidget:
        case kit::RadioButtonWidget:
        case kit::PopupMenuWidget:
        case kit::ListViewWidget:
        case kit::CustomDrawnWidget:
        case kit::ColorWellWidget:
            return true;
        case kit::LabelWidget:
            return !w.desc.images.empty();  // a picture label is clicked
        default:
            return false;
    }
}

bool panelVisible(sim::Host& host, const std::string& title) { return host.panel(title).visible(); }

std::vector<WidgetRef> panelWidgets(sim::Host& host, const std::string& title, bool usable) {
    std::vector<WidgetRef> out;
    sim::PanelDriver panel = host.panel(title);
    const sim::DialogRecord* window = panel.window();
    // The refs returned below point into this record, so use them before the panel's widgets
    // change.
    if (!window || !panel.visible()) return out;
    for (std::size_t i = 0; i < window->widgets.size(); ++i) {
        const sim::DialogWidget& w = window->widgets[i];
        if (usable && (!w.desc.enabled || !w.desc.visible)) continue;
        WidgetRef ref{i, &w, "#" + std::to_string(i)};
        // A field by the label linked to it; other widgets by their title.
        std::string label;
        for (const sim::DialogWidget& l : window->widgets)
            if (l.desc.kind == kit::LabelWidget && l.desc.linkedField == w.id) label = l.desc.text;
        // From here `title` is the widget's and hides the panel's. A field with no linked label
        // gets an empty one, and its tool tip is tried next.
        const std::string title = w.desc.kind == kit::TextFieldWidget ? label : w.desc.text;
        for (const std::string& name : {title, w.desc.tooltip}) {
            if (name.empty() || name.find('"') != std::string::npos || name.find('\n') != std::string::npos) continue;
            std::string error;
            // The lookup must return this very widget. If two buttons share a title, at most one
            // passes; the other tries its tool tip, then keeps its index, such as "#4".
            if (panel.widget(name, &error) == &w) {
                ref.name = name;
                break;
            }
        }
        out.push_back(ref);
    }
    return out;
}

double snapPixels(sim::Host& host) {
    double snap = 3.0;
    const sim::DialogRecord* d = host.dialogs().find("Orvane Preferences");
    if (!d) return snap;
    for (const sim::DialogWidget& l : d->widgets)
        if (l.desc.kind == kit::LabelWidget && l.desc.text.find("snap") != std::string::npos && l.desc.linkedField)
            for (const sim::DialogWidget& f : d->widgets)
                if (f.id == l.desc.linkedField) {
                    const double typed = std::atof(f.desc.text.c_str());
                    // Typed 250 gives 250 and 5000 gives 1000; 2, or text that atof reads as 0,
                    // leaves the 3.
                    if (typed > snap) snap = std::min(typed, 1000.0);
                }
    return snap;
}

std::string quoted(const std::string& word) {
    bool plain = !word.empty();
    for (char c : word)
        if (std::isspace(static_cast<unsigned char>(c)) || c == '"') plain = false;
    return plain ? word : "\"" + word + "\"";
}

std::vector<std::string> scriptWords(const std::string& line) {
    std::vector<std::string> words;
    std::string error;
    // Only the text before the first line end is split, and the reader's error is dropped, so the
    // caller gets whatever words were gathered.
    sim::SessionScript::words(line.substr(0, line.find('\n')), words, error);
    return words;
}

}  // namespace checker
