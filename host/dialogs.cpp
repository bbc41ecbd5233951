#include "host/dialogs.h"

#include <algorithm>
#include <cstdio>

#include "kit/widget.h"
#include "host/application.h"

namespace sim {

using kit::internal::HostMessage;

// --- ModalResponse ---

namespace {

ModalAct act(ModalAct::Kind kind, const std::string& name = "", const std::string& text = "", bool on = false) {
    ModalAct a;
    a.kind = kind;
    a.name = name;
    a.text = text;
    a.on = on;
    return a;
}

}  // namespace

namespace {

// The well (by tool tip, "" the first) or label (by text or tool tip) an
// act names, also by "#N"; null when the dialog has none.
const DialogWidget* wellOrLabel(const DialogRecord& d, const ModalAct& act) {
    const bool well = act.kind == ModalAct::color;
    const std::int32_t kind = well ? kit::ColorWellWidget : kit::LabelWidget;
    for (std::size_t i = 0; i < d.widgets.size(); ++i) {
        const DialogWidget& w = d.widgets[i];
        if (w.desc.kind != kind) continue;
        if ((well && act.name.empty()) || w.desc.tooltip == act.name || (!well && w.desc.text == act.name) ||
            act.name == "#" + std::to_string(i))
            return &w;
    }
    return nullptr;
}

// The names by which an answer finds the widgets of an act's kind, as a
// reader is told them: "its fields: \"A\", \"B\"", or "it has no field". A
// field goes by the label linked to it or else the label before it, an
// untitled widget by "#N".
std::string widgetNames(const DialogRecord& d, ModalAct::Kind act) {
    struct Kind {
        std::int32_t kind;
        const char* word;
        const char* words;
    };
    const Kind k = act == ModalAct::field   ? Kind{kit::TextFieldWidget, "field", "fields"}
                   : act == ModalAct::radio ? Kind{kit::RadioButtonWidget, "radio button", "radio buttons"}
                   : act == ModalAct::check ? Kind{kit::CheckboxWidget, "checkbox", "checkboxes"}
                   : act == ModalAct::color ? Kind{kit::ColorWellWidget, "colour well", "colour wells"}
                   : act == ModalAct::label ? Kind{kit::LabelWidget, "label", "labels"}
                                            : Kind{kit::ButtonWidget, "button", "buttons"};
    const std::int32_t kind = k.kind;
    std::string names;
    for (std::size_t i = 0; i < d.widgets.size(); ++i) {
        const WidgetSpec& s = d.widgets[i].desc;
        if (s.kind != kind) continue;
        std::string name = kind == kit::TextFieldWidget || kind == kit::ColorWellWidget ? "" : s.text;
        if (kind == kit::ColorWellWidget || (kind == kit::LabelWidget && name.empty())) name = s.tooltip;
        if (kind == kit::TextFieldWidget) {
            for (const DialogWidget& l : d.widgets)
                if (l.desc.kind == kit::LabelWidget && l.desc.linkedField == d.widgets[i].id) name = l.desc.text;
            for (std::size_t j = i; name.empty() && j-- > 0;) {
                const WidgetSpec& before = d.widgets[j].desc;
                if (before.kind == kit::TextFieldWidget) break;
                if ((before.kind == kit::LabelWidget || before.kind == kit::CheckboxWidget) && before.linkedField == 0)
                    name = before.text;
            }
        }
        names += (names.empty() ? "" : ", ") + (name.empty() ? "#" + std::to_string(i) : "\"" + name + "\"");
    }
    return names.empty() ? std::string("it has no ") + k.word : "its " + std::string(k.words) + ": " + names;
}

}  // namespace

ModalResponse& ModalResponse::field(const std::string& label, const std::string& text) {
    acts_.push_back(act(ModalAct::field, label, text));
    return *this;
}
ModalResponse& ModalResponse::radio(const std::string& title) {
    acts_.push_back(act(ModalAct::radio, title));
    return *this;
}
ModalResponse& ModalResponse::check(const std::string& title, bool on) {
    acts_.push_back(act(ModalAct::check, title, "", on));
    return *this;
}
ModalResponse& ModalResponse::button(const std::string& title) {
    acts_.push_back(act(ModalAct::button, title));
    return *this;
}
ModalResponse& ModalResponse::ok() {
    acts_.push_back(act(ModalAct::ok));
    return *this;
}
ModalResponse& ModalResponse::cancel() {
    acts_.push_back(act(ModalAct::cancel));
    return *this;
}
ModalResponse& ModalResponse::cancelKey() {
    acts_.push_back(act(ModalAct::cancelKey));
    return *this;
}
ModalResponse& ModalResponse::key(char c) {
    ModalAct a = act(ModalAct::key);
    a.keyChar = c;
    acts_.push_back(a);
    return *this;
}

ModalResponse& ModalResponse::color(const std::string& well, double red, double green, double blue) {
    ModalAct a = act(ModalAct::color, well);
    a.rgb[0] = red;
    a.rgb[1] = green;
    a.rgb[2] = blue;
    acts_.push_back(a);
    return *this;
}

ModalResponse& ModalResponse::clickLabel(const std::string& name) {
    acts_.push_back(act(ModalAct::label, name));
    return *this;
}

// --- responses and inspection ---

void Dialogs::respond(const std::string& title, ModalResponse response) {
    responses_.push_back({title, std::move(response)});
}

void Dialogs::respondNext(ModalResponse response) { responses_.push_back({std::nullopt, std::move(response)}); }

std::vector<WaitingResponse> Dialogs::waitingResponses() const {
    std::vector<WaitingResponse> out;
    for (const Pending& p : responses_) out.push_back({p.title, p.response.source()});
    return out;
}

bool Dialogs::hasModal(const std::string& title) const {
    for (const auto& [id, d] : dialogs_)
        if (d.kind == WindowKind::modal && d.title == title) return true;
    return false;
}

const DialogRecord* Dialogs::find(const std::string& title) const {
    for (const auto& [id, d] : dialogs_)
        if (d.title == title) return &d;
    return nullptr;
}

const WidgetSpec* Dialogs::widget(const std::string& dialogTitle, const std::string& name) const {
    const DialogRecord* d = find(dialogTitle);
    if (!d) return nullptr;
    // A widget titled so comes before the field a label or checkbox of that
    // text leads into, so a checkbox is found as itself.
    for (const auto& w : d->widgets)
        if (w.desc.kind != kit::LabelWidget && w.desc.kind != kit::TextFieldWidget && w.desc.text == name)
            return &w.desc;
    if (const DialogWidget* field = target(*d, act(ModalAct::field, name))) return &field->desc;
    for (const auto& w : d->widgets)
        if (w.desc.kind == kit::TextFieldWidget && w.desc.text == name) return &w.desc;
    return nullptr;
}

const DialogRecord* Dialogs::showingNow() const {
    if (running_.empty()) return nullptr;
    auto it = dialogs_.find(running_.back());
    return it == dialogs_.end() ? nullptr : &it->second;
}

DialogRecord* Dialogs::record(std::int64_t dialog) {
    auto it = dialogs_.find(dialog);
    return it == dialogs_.end() ? nullptr : &it->second;
}

DialogWidget* Dialogs::widgetRecord(std::int64_t widget) {
    auto owner = widgetDialog_.find(widget);
    DialogRecord* d = owner == widgetDialog_.end() ? nullptr : record(owner->second);
    if (!d) return nullptr;
    for (auto& w : d->widgets)
        if (w.id == widget) return &w;
    return nullptr;
}

const DialogWidget* Dialogs::target(const DialogRecord& d, const ModalAct& act) const {
    using namespace kit;
    if (act.kind == ModalAct::field) {
        // The field a label (or a checkbox leading into it) with that text
        // names: linked, else the next field.
        for (std::size_t i = 0; i < d.widgets.size(); ++i) {
            const WidgetSpec& s = d.widgets[i].desc;
            if ((s.kind != LabelWidget && s.kind != CheckboxWidget) || s.text != act.name) continue;
            for (const auto& w : d.widgets)
                if (s.linkedField != 0 && w.id == s.linkedField) return &w;
            for (std::size_t j = i + 1; j < d.widgets.size(); ++j)
                if (d.widgets[j].desc.kind == TextFieldWidget) return &d.widgets[j];
        }
        return nullptr;
    }
    const std::int32_t kind = act.kind == ModalAct::radio   ? RadioButtonWidget
                              : act.kind == ModalAct::check ? CheckboxWidget
                                                            : ButtonWidget;
    // Untitled ones (a row of radios under pictures) by "#N", their index
    // among the dialog's widgets.
    for (std::size_t i = 0; i < d.widgets.size(); ++i) {
        const DialogWidget& w = d.widgets[i];
        if (w.desc.kind == kind && (w.desc.text == act.name || act.name == "#" + std::to_string(i))) return &w;
    }
    return nullptr;
}

// --- DialogHost ---

std::int64_t Dialogs::addDialog(const std::string& title, double width, double height) {
    const std::int64_t id = nextId_++;
    DialogRecord& d = dialogs_[id];
    d.id = id;
    d.title = title;
    d.width = width;
    d.height = height;
    return id;
}

void Dialogs::removeDialog(std::int64_t dialog) {
    DialogRecord* d = record(dialog);
    if (!d) return;
    for (const auto& w : d->widgets) {
        widgetDialog_.erase(w.id);
        if (focus_ == w.id) focus_ = 0;
    }
    dialogs_.erase(dialog);
}

std::int64_t Dialogs::addWidget(std::int64_t dialog, const WidgetSpec& desc) {
    DialogRecord* d = record(dialog);
    if (!d) return 0;
    const std::int64_t id = nextId_++;
    DialogWidget& w = d->widgets.emplace_back();
    w.id = id;
    w.desc = desc;
    widgetDialog_[id] = dialog;
    return id;
}

void Dialogs::updateWidget(std::int64_t widget, const WidgetSpec& desc) {
    ++widgetUpdates_;
    DialogWidget* w = widgetRecord(widget);
    if (!w) return;
    if (!desc.entriesKept) {
        w->desc = desc;
        return;
    }
    std::vector<EntrySpec> entries = std::move(w->desc.entries);
    entries.insert(entries.end(), desc.entries.begin(), desc.entries.end());
    w->desc = desc;
    w->desc.entries = std::move(entries);
    w->desc.entriesKept = false;
}

void Dialogs::dismiss(std::int64_t dialog) {
    if (DialogRecord* d = record(dialog)) d->open = false;
}

void Dialogs::runModal(std::int64_t dialog) {
    DialogRecord* d = record(dialog);
    if (!d || d->open) return;
    d->open = true;
    const std::string title = d->title;
    running_.push_back(dialog);
    // The focus stays behind in the window it was in; a widget of this
    // dialog that the plug-in gave it before the showing keeps it.
    const auto holder = widgetDialog_.find(focus_);
    const bool ownFocus = holder != widgetDialog_.end() && holder->second == dialog;
    const std::int64_t focusBefore = ownFocus ? 0 : focus_;
    if (!ownFocus) focus_ = 0;
    showings_.push_back({title, d->width, d->height, d->widgets, ""});
    const std::size_t showing = showings_.size() - 1;
    showings_[showing].focusAtShow = focus_;

    const auto waiting = std::find_if(responses_.begin(), responses_.end(),
                                      [&](const Pending& p) { return !p.title || *p.title == title; });
    std::string outcome;
    if (waiting == responses_.end()) {
        // A response waiting for a title no dialog has was meant for this one.
        const auto lost = std::find_if(responses_.begin(), responses_.end(),
                                       [&](const Pending& p) { return p.title && !hasModal(*p.title); });
        const std::string unanswered = lost == responses_.end()
                                           ? ""
                                           : "no dialog \"" + *lost->title + "\" showed for this answer; the dialog \"" +
                                                 title + "\" that showed (" + widgetNames(*d, ModalAct::field) +
                                                 ") was cancelled";
        const int source = lost == responses_.end() ? 0 : lost->response.source();
        if (lost != responses_.end()) responses_.erase(lost);
        cancelUnanswered(dialog);
        outcome = "cancelled: no answer";
        if (!unanswered.empty()) {
            problems_.push_back({unanswered, source});
            app_.logError(unanswered);
        }
    } else {
        const ModalResponse response = waiting->response;
        responses_.erase(waiting);
        outcome = misfit(*d, response);
        for (std::size_t i = 0; outcome.empty() && i < response.acts().size(); ++i) {
            const DialogRecord* now = record(dialog);
            if (!now || !now->open) {
                outcome = "the dialog \"" + title + "\" closed before the rest of its answer";
                break;
            }
            outcome = perform(dialog, response.acts()[i]);
        }
        const DialogRecord* now = record(dialog);
        if (outcome.empty() && now && now->open) outcome = "the dialog \"" + title + "\" was left open by its answer";
        if (!outcome.empty()) refuse(dialog, outcome, response.source());
        else outcome = "answered";
    }
    showings_[showing].outcome = outcome;
    showings_[showing].focusAtEnd = focus_;
    running_.pop_back();
    if (widgetDialog_.count(focusBefore)) focus_ = focusBefore;
}

void Dialogs::refuse(std::int64_t dialog, const std::string& problem, int source) {
    const DialogRecord* d = record(dialog);
    const bool open = d && d->open;
    problems_.push_back({problem + (open ? "; the dialog was cancelled" : ""), source});
    app_.logError(problems_.back().text);
    if (open) cancelUnanswered(dialog);
}

std::string Dialogs::misfit(const DialogRecord& d, const ModalResponse& response) const {
    static const char* const kinds[] = {"field", "radio button", "checkbox", "button"};
    for (const ModalAct& act : response.acts()) {
        const bool named = act.kind == ModalAct::field || act.kind == ModalAct::radio || act.kind == ModalAct::check ||
                           act.kind == ModalAct::button;
        if (named && !target(d, act))
            return "there is no " + std::string(kinds[act.kind]) + " \"" + act.name + "\" in the dialog \"" + d.title +
                   "\" (" + widgetNames(d, act.kind) + ")";
        if ((act.kind == ModalAct::color || act.kind == ModalAct::label) && !wellOrLabel(d, act))
            return std::string("there is no ") + (act.kind == ModalAct::color ? "colour well" : "label") + " \"" +
                   act.name + "\" in the dialog \"" + d.title + "\" (" + widgetNames(d, act.kind) + ")";
    }
    return "";
}

void Dialogs::cancelUnanswered(std::int64_t dialog) {
    const DialogRecord* d = record(dialog);
    const DialogWidget* cancel = nullptr;
    for (const auto& w : d->widgets)
        if (w.desc.kind == kit::ButtonWidget && w.desc.kitButton == KitButton::cancelButton) cancel = &w;
    if (!cancel)
        for (const auto& w : d->widgets)
            if (w.desc.kind == kit::ButtonWidget && w.desc.keyEquivalent == kit::CancelKeyEquivalent)
                cancel = &w;
    if (cancel) send("Click", cancel->id);
    if (DialogRecord* still = record(dialog)) still->open = false;
}

std::string Dialogs::pressKey(std::int64_t dialog, std::int32_t keyEquivalent, const std::string& what) {
    const DialogRecord* d = record(dialog);
    for (const auto& w : d->widgets)
        if (w.desc.kind == kit::ButtonWidget && w.desc.keyEquivalent == keyEquivalent && w.desc.enabled) {
            send("Click", w.id);
            return "";
        }
    return "the dialog \"" + d->title + "\" has no " + what;
}

std::string Dialogs::perform(std::int64_t dialog, const ModalAct& act) {
    const DialogRecord* d = record(dialog);
    const std::string in = " in \"" + d->title + "\"";
    switch (act.kind) {
        case ModalAct::ok: {
            for (const auto& w : d->widgets)
                if (w.desc.kitButton == KitButton::defaultButton) return (send("Click", w.id), "");
            return pressKey(dialog, kit::DefaultKeyEquivalent, "default button");
        }
        case ModalAct::cancel: {
            for (const auto& w : d->widgets)
                if (w.desc.kitButton == KitButton::cancelButton) return (send("Click", w.id), "");
            return pressKey(dialog, kit::CancelKeyEquivalent, "cancel button");
        }
        case ModalAct::cancelKey: return pressKey(dialog, kit::CancelKeyEquivalent, "button for the cancel key");
        case ModalAct::key: {
            // No field has the focus: a key no button answers goes nowhere.
            const std::int32_t equivalent = act.keyChar == '\r' ? kit::DefaultKeyEquivalent
                                            : act.keyChar == 27  ? kit::CancelKeyEquivalent
                                                                 : kit::NoKeyEquivalent;
            if (equivalent != kit::NoKeyEquivalent) pressKey(dialog, equivalent, "");
            return "";
        }
        case ModalAct::color:
        case ModalAct::label: return performOnWell(*d, act);
        default: break;
    }
    const DialogWidget* w = target(*d, act);
    static const char* const kinds[] = {"field", "radio button", "checkbox", "button"};
    if (!w) return "there is no " + std::string(kinds[act.kind]) + " \"" + act.name + "\"" + in;
    if (!w->desc.enabled) return "the " + std::string(kinds[act.kind]) + " \"" + act.name + "\" is disabled" + in;
    const std::int64_t id = w->id;
    // A click gives the widget the focus; its callback may take it away.
    if (act.kind != ModalAct::field) userFocus(id);
    switch (act.kind) {
        case ModalAct::field: send("Edit Text", id, act.text.c_str()); break;
        case ModalAct::radio: send("Choose", id); break;
        case ModalAct::check:
            if ((w->desc.state == 1) != act.on) send("Click", id);
            break;
        default: send("Click", id); break;
    }
    return "";
}

std::string Dialogs::performOnWell(const DialogRecord& d, const ModalAct& act) {
    const bool well = act.kind == ModalAct::color;
    const DialogWidget* found = wellOrLabel(d, act);
    const std::string what = std::string(well ? "colour well" : "label") + " \"" + act.name + "\" in \"" + d.title + "\"";
    if (!found) return "there is no " + what;
    if (!found->desc.enabled) return "the " + what + " is disabled";
    if (well)
        for (double c : act.rgb)
            if (!(c >= 0.0 && c <= 1.0)) return "a colour's channels go from 0 to 1";
    const std::int64_t id = found->id;
    userFocus(id);
    if (!well) return (send("Click", id), "");
    char text[96];
    std::snprintf(text, sizeof text, "%.17g %.17g %.17g", act.rgb[0], act.rgb[1], act.rgb[2]);
    send("Color", id, text);
    return "";
}

void Dialogs::send(const char* selector, std::int64_t widget, const char* text) {
    HostMessage m;
    m.target = widget;
    m.text = text;
    app_.send("Widget", selector, m);
}

}  // namespace sim
