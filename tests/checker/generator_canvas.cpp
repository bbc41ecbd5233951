// The person's hands on the canvas and the menus: a tool chosen, a press,
// the keys held, the drag with its letter keys, the release; clicks that
// open dialogs; menu commands; and the dialogs answered or cancelled.
#include <algorithm>
#include <cmath>

#include "host/application.h"
#include "host/dialogs.h"
#include "host/documents.h"
#include "host/host.h"
#include "kit/canvas.h"
#include "kit/widget.h"
#include "tests/checker/catalog.h"
#include "tests/checker/generator.h"
#include "tests/checker/host_view.h"

namespace checker {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The held keys, as a hold line names them.
std::string holdLine(Rng& rng) {
    static const char* const keys[] = {"shift", "option", "command"};
    std::string line = "hold";
    for (const char* k : keys)
        if (rng.chance(0.3)) line += std::string(" ") + k;
    return line;
}

// The text of the label (or checkbox) a modal line's field act finds the
// field by, as the host looks (the first one of that text, then the field
// linked to it, else the next field after it): a linked label first, else
// the nearest one before the field; "" when none leads to it.
std::string fieldLabel(const sim::DialogRecord& d, const sim::DialogWidget& field) {
    auto leadsTo = [&](std::size_t i) -> const sim::DialogWidget* {
        const sim::WidgetSpec& s = d.widgets[i].desc;
        for (const auto& w : d.widgets)
            if (s.linkedField != 0 && w.id == s.linkedField) return &w;
        for (std::size_t j = i + 1; j < d.widgets.size(); ++j)
            if (d.widgets[j].desc.kind == kit::TextFieldWidget) return &d.widgets[j];
        return nullptr;
    };
    auto first = [&](const std::string& text) {
        for (std::size_t k = 0; k < d.widgets.size(); ++k)
            if (d.widgets[k].desc.text == text &&
                (d.widgets[k].desc.kind == kit::LabelWidget || d.widgets[k].desc.kind == kit::CheckboxWidget))
                return k;
        return d.widgets.size();
    };
    std::string nearest;
    for (std::size_t i = 0; i < d.widgets.size(); ++i) {
        const sim::WidgetSpec& s = d.widgets[i].desc;
        if ((s.kind != kit::LabelWidget && s.kind != kit::CheckboxWidget) || s.text.empty()) continue;
        if (first(s.text) != i || leadsTo(i) != &field) continue;
        if (s.linkedField == field.id) return s.text;
        nearest = s.text;
    }
    return nearest;
}

bool hasKitButtons(const sim::DialogRecord& d) {
    for (const sim::DialogWidget& w : d.widgets)
        if (w.desc.kitButton != sim::KitButton::none) return true;
    return false;
}

}  // namespace

sim::HostPoint Generator::pointNear(const View& v) {
    // Mostly on the art (the selection first), now and then anywhere.
    std::vector<const ArtInfo*> near = v.selected;
    if (near.empty() && v.state)
        for (const ArtInfo& a : v.state->arts)
            if (!a.points.empty()) near.push_back(&a);
    if (!near.empty() && rng_.chance(0.8)) {
        const ArtInfo* a = near[rng_.below(near.size())];
        if (!a->points.empty()) {
            // On an anchor point, or between two, on the art's edge or inside.
            const auto& p = a->points[rng_.below(a->points.size())].p;
            const auto& q = a->points[rng_.below(a->points.size())].p;
            const double t = rng_.chance(0.4) ? 0.0 : rng_.real(0.3, 0.7);
            const double x = p.x + t * (q.x - p.x), y = p.y + t * (q.y - p.y);
            if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) < 1e6 && std::fabs(y) < 1e6)
                return {x + rng_.real(-4.0, 4.0), y + rng_.real(-4.0, 4.0)};
        }
    }
    return {rng_.real(0.0, v.width), rng_.real(0.0, v.height)};
}

Plan Generator::toolGesture(const View& v, const std::string& toolName) {
    const Catalog& c = Catalog::get();
    if (c.tools.empty()) return {};
    // The extrude, Orv, rotate and scale tools most, the line tool less.
    std::vector<double> w;
    for (const ToolInfo& t : c.tools)
        w.push_back(!toolName.empty() ? (t.name == toolName ? 1.0 : 0.0) : t.name == "OrvDrawTool" ? 1.0 : 2.0);
    const ToolInfo& tool = c.tools[rng_.weighted(w)];
    Plan plan;
    plan.push_back({"tool " + tool.name, true, false});
    const sim::HostPoint from = pointNear(v);
    if (rng_.chance(0.6)) plan.push_back({"move " + number(from.x) + " " + number(from.y), false, false});
    if (rng_.chance(0.3)) plan.push_back({holdLine(rng_), false, false});
    plan.push_back({"press " + number(from.x) + " " + number(from.y), true, false});
    if (rng_.chance(0.5)) plan.push_back({holdLine(rng_), false, false});
    // A drag far enough to reach the tool at any zoom, mostly along one of
    // the view's axes.
    static const double axes[] = {30, 150, 90, 270, 210, 330};
    const double angle = (rng_.chance(0.7) ? axes[rng_.below(6)] + rng_.real(-3, 3) : rng_.real(0, 360)) * kPi / 180.0;
    const double zoom = v.host.documents().zoom() > 0.0 ? v.host.documents().zoom() : 1.0;
    const double length = rng_.real(12.0, 150.0) / zoom;
    const std::size_t steps = 1 + rng_.below(4);
    double x = from.x, y = from.y;
    std::string drag = "drag";
    for (std::size_t i = 1; i <= steps; ++i) {
        x = from.x + length * static_cast<double>(i) / static_cast<double>(steps) * std::cos(angle);
        y = from.y - length * static_cast<double>(i) / static_cast<double>(steps) * std::sin(angle);
        drag += " " + number(x) + " " + number(y);
    }
    plan.push_back({drag, false, false});
    if (rng_.chance(0.12)) {
        // A drag-time letter key, then the drag goes on.
        static const char* const letters[] = {"C", "R", "E", "W", "H"};
        plan.push_back({std::string("key ") + letters[rng_.below(5)], false, false});
        x += rng_.real(-10.0, 10.0) / zoom;
        y += rng_.real(-10.0, 10.0) / zoom;
        plan.push_back({"drag " + number(x) + " " + number(y), false, false});
    }
    if (rng_.chance(0.05)) {
        plan.push_back({"space down", false, false});
        plan.push_back({"space up", false, false});
    }
    if (rng_.chance(0.08)) {
        x += rng_.real(-30.0, 30.0) / zoom;
        y += rng_.real(-30.0, 30.0) / zoom;
    }
    plan.push_back({"release " + number(x) + " " + number(y), false, false});
    if (rng_.chance(0.7)) plan.push_back({"hold", false, false});
    return plan;
}

Plan Generator::toolClick(const View& v) {
    const Catalog& c = Catalog::get();
    if (c.tools.empty()) return {};
    const ToolInfo& tool = rng_.pick(c.tools);
    sim::HostPoint at = pointNear(v);
    if (tool.name == "OrvTool" && rng_.chance(0.25)) {
        // A reference point far from the art, near the canvas edge.
        const double edge = kit::kCanvasExtent - rng_.real(10.0, 5000.0);
        at = {rng_.chance(0.5) ? edge : -edge, rng_.chance(0.5) ? at.y : (rng_.chance(0.5) ? edge : -edge)};
    }
    const std::string click = "click " + number(at.x) + " " + number(at.y);
    if (rng_.chance(0.25) && tool.optionsDialog) {
        // Double-clicked in the toolbox: its options.
        return dialogAnswer(v, *tool.optionsDialog, {"tool-options " + tool.name, false, false});
    }
    Plan plan{{"tool " + tool.name, true, false}};
    const bool option = rng_.chance(0.5);
    // A click shows a dialog only with a selection; the Orv tool's only
    // while no transformation object is current.
    const std::optional<std::string>& dialog = option ? tool.optionClickDialog : tool.clickDialog;
    const bool shows = dialog && !v.selected.empty() && !(tool.name == "OrvTool" && v.objectCurrent);
    if (option) plan.push_back({"hold option", false, false});
    if (!dialog) {
        plan.push_back({click, false, false});
    } else if (!shows) {
        return {};
    } else if (tool.name == "OrvTool") {
        // Whether the Orv tool's click asks for a common point hangs on the
        // object it last worked on: the click is tried first.
        plan.push_back({click, false, false});
        if (option) plan.push_back({"hold", false, false});
        return tryForDialog(v, plan);
    } else {
        const Plan answered = dialogAnswer(v, *dialog, {click, false, false});
        plan.insert(plan.end(), answered.begin(), answered.end());
    }
    if (option) plan.push_back({"hold", false, false});
    return plan;
}

Plan Generator::menuCommand(const View& v, bool dialogsOnly) {
    const Catalog& c = Catalog::get();
    std::vector<const MenuCommand*> items;
    v.host.updateMenus();
    for (const MenuCommand& m : c.menus) {
        if (dialogsOnly != m.dialog.has_value() || !m.panel.empty()) continue;
        if (!v.host.menuItemEnabled(m.group, m.text)) continue;
        items.push_back(&m);
    }
    if (items.empty()) return {};
    const MenuCommand& m = *items[rng_.below(items.size())];
    const PlannedLine line{"menu " + quoted(m.group) + " " + quoted(m.text), false, false};
    if (m.dialog) return dialogAnswer(v, *m.dialog, line);
    // Shift or Option held on a menu command now and then.
    if (rng_.chance(0.1)) return {{rng_.chance(0.5) ? "hold shift" : "hold option", false, false}, line, {"hold", false, false}};
    return {line};
}

Plan Generator::dialogAnswer(const View& v, const std::string& title, const PlannedLine& trigger) {
    // Answered most times; now and then left to the host, which cancels it.
    if (rng_.chance(0.1)) return {trigger};
    const std::string acts = answerActs(v, title);
    if (acts.empty()) return {trigger};
    return {{"modal " + quoted(title) + acts, false, true}, trigger};
}

std::string Generator::answerActs(const View& v, const std::string& title) {
    const sim::DialogRecord* d = v.host.dialogs().find(title);
    if (!d) return "";
    std::string acts;
    std::vector<std::string> buttons;
    for (std::size_t i = 0; i < d->widgets.size(); ++i) {
        const sim::DialogWidget& w = d->widgets[i];
        if (!w.desc.visible || !w.desc.enabled) continue;
        const std::string byIndex = "#" + std::to_string(i);
        const std::string name = w.desc.text.empty() ? byIndex : w.desc.text;
        switch (w.desc.kind) {
            case kit::TextFieldWidget: {
                // A field is answered by the label that leads to it.
                const std::string label = fieldLabel(*d, w);
                if (!label.empty() && rng_.chance(0.7)) acts += " field " + quoted(label) + " " + quoted(fieldValue(label));
                break;
            }
            case kit::RadioButtonWidget:
                if (rng_.chance(0.3)) acts += " radio " + quoted(name);
                break;
            case kit::CheckboxWidget:
                if (rng_.chance(0.3)) acts += " check " + quoted(name) + (rng_.chance(0.5) ? " on" : " off");
                break;
            case kit::ButtonWidget:
                if (w.desc.kitButton == sim::KitButton::none && !w.desc.text.empty()) buttons.push_back(w.desc.text);
                break;
            default:
                break;
        }
    }
    // Closed with OK or Cancel, or, in a dialog of buttons only, one of them.
    const bool cancel = rng_.chance(0.25);
    if (hasKitButtons(*d)) return acts + (cancel ? (rng_.chance(0.5) ? " cancel" : " cancel-key") : " ok");
    std::vector<std::string> closing;
    for (const std::string& b : buttons)
        if (b == "OK" || b == "Cancel" || acts.empty()) closing.push_back(b);
    // Buttons that reach the web or the browser are left alone.
    std::erase_if(closing, [](const std::string& b) {
        return b == "Check for updates" || b == "Documentation" || b == "Support" || b == "Acknowledgements";
    });
    if (closing.empty()) return "";
    std::string chosen = rng_.pick(closing);
    if (cancel && std::find(closing.begin(), closing.end(), "Cancel") != closing.end()) chosen = "Cancel";
    return acts + " button " + quoted(chosen);
}

std::string Generator::fieldValue(const std::string& label) {
    const bool wild = rng_.chance(0.15);
    auto from = [&](const std::vector<std::string>& usual, const std::vector<std::string>& odd) {
        return wild ? rng_.pick(odd) : rng_.pick(usual);
    };
    if (label.find("size") != std::string::npos)
        return from({"72 pt", "40", "1 in", "30 mm", "100", "2 cm"}, {"0", "-5", "20000000", "abc", ""});
    if (label.find("scale") != std::string::npos)
        return from({"50", "100", "150", "200", "75"}, {"0", "-100", "1e9", "abc", ""});
    if (label.find("angle") != std::string::npos)
        return from({"30", "45", "-15", "90", "120"}, {"0", "720", "1e30", "abc", ""});
    if (label.find("snap") != std::string::npos) return from({"3", "5", "1", "10"}, {"0", "5000", "-1", "abc"});
    if (label.find("Name") != std::string::npos || label.find("name") != std::string::npos)
        return from({"my view", "steep", "flat one"}, {"", "   ", std::string(300, 'n')});
    return from({"10", "1", "50"}, {"0", "-1", "abc"});
}

}  // namespace checker
