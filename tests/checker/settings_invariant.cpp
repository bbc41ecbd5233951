// Settings outlast a document switch. A document the person left comes
// back as they left it: its drawing and its data (the view, its objects,
// its art), whatever they did in the other one; a document left during a
// press comes back as before the press, the drag's preview taken back. And
// the panels show again what they showed there: Draw Settings' fill mode,
// widths and joining, the Projection panel's view and preset. A setting
// the person changed while away may be one every document shares, so a
// panel worked while away is compared on its view only.
#include <map>

#include "host/application.h"
#include "host/host.h"
#include "kit/widget.h"
#include "tests/checker/host_view.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

using State = std::shared_ptr<const DocumentState>;

const char* const kDrawSettings = "Orvane Draw Settings";
const char* const kProjection = "Orvane Projection";

bool isViewField(const std::string& name) {
    return name == "Turn" || name == "Tilt" || name == "X (Left)" || name == "Z (Right)";
}

// What a shown panel's widgets hold, by name; nothing when it is hidden.
std::map<std::string, std::string> shownValues(sim::Host& host, const char* panel) {
    std::map<std::string, std::string> out;
    for (const WidgetRef& w : panelWidgets(host, panel, false)) {
        const sim::WidgetSpec& d = w.widget->desc;
        std::string value;
        switch (d.kind) {
            case kit::TextFieldWidget: value = d.text; break;
            case kit::CheckboxWidget:
            case kit::RadioButtonWidget: value = d.state ? "on" : "off"; break;
            case kit::PopupMenuWidget:
                value = d.current >= 0 && d.current < static_cast<std::int32_t>(d.entries.size())
                            ? d.entries[static_cast<std::size_t>(d.current)].text
                            : "(none)";
                break;
            default: continue;
        }
        out[w.name] = value;
    }
    return out;
}

struct Shown {
    std::map<std::string, std::string> drawSettings, projection;
};

struct Left {
    State state;
    Shown shown;
    bool pressed = false;  // left during a press
    bool drawSettingsWorked = false, projectionWorked = false;
};

class SettingsInvariant final : public Invariant {
public:
    const char* name() const override { return "settings"; }

    Found afterLine(sim::Host& host, const LineEvent& line) override {
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        if (verb == "press" && !pressBase_) pressBase_ = line.before;
        // What the person set while away, in a panel or a dialog, may hold
        // for every document.
        const bool dialog = verb == "modal" || verb == "tool-options";
        for (auto& [doc, left] : left_) {
            if (dialog || isPanelLine(line, kDrawSettings)) left.drawSettingsWorked = true;
            if (dialog || isPanelLine(line, kProjection)) left.projectionWorked = true;
        }
        Found breach;
        const bool switched = line.before && line.after && line.before->doc != line.after->doc;
        if (switched) {
            const bool pressed = pressBase_ && pressBase_->doc == line.before->doc;
            left_[line.before->doc] = Left{pressed ? pressBase_ : line.before, shown_[line.before->doc], pressed};
        }
        if (line.after && (switched || !line.before)) {
            const auto at = left_.find(line.after->doc);
            if (at != left_.end() && verb == "switch-document") breach = cameBack(host, at->second, *line.after, line);
            if (at != left_.end()) left_.erase(at);
        }
        if (!host.application().buttonDown()) {
            pressBase_.reset();
            if (line.after) shown_[line.after->doc] = Shown{shownValues(host, kDrawSettings), shownValues(host, kProjection)};
        }
        return breach;
    }

private:
    std::map<sim::DocId, Left> left_;
    std::map<sim::DocId, Shown> shown_;
    State pressBase_;

    static Found cameBack(sim::Host& host, const Left& left, const DocumentState& now, const LineEvent& line) {
        if (left.state && !left.state->sameDocument(now)) {
            const bool svg = left.state->svg != now.svg;
            // Told apart: a press's preview left behind, the drawing changed
            // from elsewhere, the data (the view, say) reloaded otherwise.
            return Found(std::string("back in the document, its ") + (svg ? "drawing" : "data") +
                             " is not as the person left it" + (left.pressed ? " before the press" : "") +
                             ", after: " + line.text + "\n  " +
                             firstDifference(svg ? left.state->svg : left.state->data, svg ? now.svg : now.data),
                         left.pressed ? "press" : svg ? "drawing" : "data");
        }
        const Shown shown{shownValues(host, kDrawSettings), shownValues(host, kProjection)};
        auto compare = [&](const char* panel, const std::map<std::string, std::string>& was,
                           const std::map<std::string, std::string>& is, bool viewOnly) -> Found {
            for (const auto& [name, value] : was) {
                if (viewOnly && !isViewField(name)) continue;
                // A bare number is an entry still being typed, not a setting:
                // the panel writes what it took with its unit.
                if (!value.empty() && value.find_first_not_of("0123456789.-+eE ") == std::string::npos) continue;
                const auto it = is.find(name);
                if (it == is.end() || it->second == value) continue;
                return Found(std::string("back in the document, the ") + panel + " panel's " + name + " shows \"" +
                                 it->second + "\" where the person left \"" + value + "\", after: " + line.text,
                             "panel");
            }
            return "";
        };
        if (!left.drawSettingsWorked)
            if (Found f = compare(kDrawSettings, left.shown.drawSettings, shown.drawSettings, false)) return f;
        return compare(kProjection, left.shown.projection, shown.projection, left.projectionWorked);
    }
};

}  // namespace

std::unique_ptr<Invariant> makeSettingsInvariant() { return std::make_unique<SettingsInvariant>(); }

}  // namespace checker
