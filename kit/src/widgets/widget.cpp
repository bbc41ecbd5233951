#include <map>

#include "hdi/core/internal/application_host.h"
#include "hdi/core/internal/host_seam.h"
#include "widget_data.h"

namespace hdi::core {

namespace internal {

namespace {

std::map<std::int64_t, std::weak_ptr<WidgetData>>& widgets() {
    static std::map<std::int64_t, std::weak_ptr<WidgetData>> all;
    return all;
}

WidgetSpec specOf(const WidgetData& w) {
    WidgetSpec s;
    s.kind = w.kind;
    s.text = w.text;
    s.x = w.location.x;
    s.y = w.location.y;
    s.width = w.width;
    s.alignment = w.alignment;
    s.keyEquivalent = w.keyEquivalent;
    s.state = w.state;
    s.enabled = w.enabled;
    if (auto field = w.linkedField.lock()) s.linkedField = field->hostId;
    s.kitButton = w.kitButton;
    return s;
}

}  // namespace

DialogHost* dialogHost() {
    auto* app = seam().application;
    return app ? app->dialogs() : nullptr;
}

void syncWidget(const WidgetData& w) {
    if (w.hostId == 0) return;
    if (auto* host = dialogHost()) host->updateWidget(w.hostId, specOf(w));
}

std::int64_t addWidgetToHost(std::int64_t dialog, const WidgetData& w) {
    auto* host = dialogHost();
    return host && dialog != 0 ? host->addWidget(dialog, specOf(w)) : 0;
}

std::shared_ptr<WidgetData> widgetById(std::int64_t hostId) {
    auto it = widgets().find(hostId);
    return it == widgets().end() ? nullptr : it->second.lock();
}

void rememberWidget(const std::shared_ptr<WidgetData>& w) {
    if (w->hostId != 0) widgets()[w->hostId] = w;
}

void forgetWidget(std::int64_t hostId) { widgets().erase(hostId); }

}  // namespace internal

// --- Widget ---

Widget::Widget(WidgetKind kind, const Point& location, const std::string& text, double width)
    : data_(std::make_shared<WidgetData>()) {
    data_->kind = kind;
    data_->location = location;
    data_->text = text;
    data_->width = width;
}

WidgetKind Widget::kind() const { return data_ ? data_->kind : NoWidget; }
std::int64_t Widget::hostId() const { return data_ ? data_->hostId : 0; }
std::string Widget::text() const { return data_ ? data_->text : ""; }
Point Widget::location() const { return data_ ? data_->location : Point(); }
double Widget::width() const { return data_ ? data_->width : 0.0; }
bool Widget::enabled() const { return data_ && data_->enabled; }
std::int32_t Widget::alignment() const { return data_ ? data_->alignment : LeftAlignment; }

void Widget::setText(const std::string& text) {
    if (!data_) return;
    data_->text = text;
    internal::syncWidget(*data_);
}

void Widget::setEnabled(bool enabled) {
    if (!data_) return;
    data_->enabled = enabled;
    internal::syncWidget(*data_);
}

void Widget::setAlignment(std::int32_t alignment) {
    if (!data_) return;
    data_->alignment = alignment;
    internal::syncWidget(*data_);
}

void Widget::setTooltip(const std::string&) {}

// --- the kinds ---

TextField::TextField(const Point& location, const std::string& text, double width)
    : Widget(TextFieldWidget, location, text, width) {}

void TextField::setValueChangingCallback(const Callback& cb) {
    if (data_) data_->changing = copyCallback(cb);
}

void TextField::setValueChangedCallback(const Callback& cb) {
    if (data_) data_->changed = copyCallback(cb);
}

Label::Label(const Point& location, const std::string& text, double width)
    : Widget(LabelWidget, location, text, width) {}

void Label::setLinkedField(const TextField& field) {
    if (!data_) return;
    data_->linkedField = field.data();
    internal::syncWidget(*data_);
}

Button::Button(const Point& location, const std::string& title, double width)
    : Widget(ButtonWidget, location, title, width) {}

void Button::setClickCallback(const Callback& cb) {
    if (data_) data_->click = copyCallback(cb);
}

void Button::setKeyEquivalent(std::int32_t key) {
    if (!data_) return;
    data_->keyEquivalent = key;
    internal::syncWidget(*data_);
}

std::int32_t Button::keyEquivalent() const { return data_ ? data_->keyEquivalent : NoKeyEquivalent; }

Checkbox::Checkbox(const Point& location, const std::string& title, double width)
    : Widget(CheckboxWidget, location, title, width) {}

std::int32_t Checkbox::state() const { return data_ ? data_->state : 0; }

void Checkbox::setState(std::int32_t state) {
    if (!data_) return;
    data_->state = state == 1 || state == -1 ? state : 0;
    internal::syncWidget(*data_);
}

void Checkbox::setClickCallback(const Callback& cb) {
    if (data_) data_->click = copyCallback(cb);
}

RadioButton::RadioButton(const Point& location, const std::string& title, double width)
    : Widget(RadioButtonWidget, location, title, width) {}

bool RadioButton::chosen() const { return data_ && data_->state == 1; }

void RadioButton::setChosen(bool chosen) {
    if (!data_) return;
    data_->state = chosen ? 1 : 0;
    internal::syncWidget(*data_);
}

void RadioButton::setValueChangedCallback(const Callback& cb) {
    if (data_) data_->changed = copyCallback(cb);
}

// --- RadioButtonGroup ---

RadioButtonGroup::RadioButtonGroup() : data_(std::make_shared<RadioGroupData>()) {}

void RadioButtonGroup::addRadioButton(const RadioButton& radio) {
    const auto& w = radio.data();
    if (!w || w->group == data_) return;
    if (w->group) {  // a radio is in one group at a time
        auto& old = w->group->radios;
        std::erase_if(old, [&](const std::weak_ptr<WidgetData>& r) { return r.lock() == w; });
    }
    w->group = data_;
    data_->radios.push_back(w);
}

void RadioButtonGroup::setChosenButton(const RadioButton& radio) {
    for (auto& weak : data_->radios)
        if (auto r = weak.lock()) {
            r->state = r == radio.data() ? 1 : 0;
            internal::syncWidget(*r);
        }
}

RadioButton RadioButtonGroup::chosenButton() const {
    for (const RadioButton& r : radioButtons())
        if (r.chosen()) return r;
    return RadioButton();
}

namespace {
// A handle on kept data: the kit's way to hand a widget back.
class RadioHandle : public RadioButton {
public:
    explicit RadioHandle(std::shared_ptr<WidgetData> d) { data_ = std::move(d); }
};
}  // namespace

std::vector<RadioButton> RadioButtonGroup::radioButtons() const {
    std::vector<RadioButton> all;
    for (const auto& weak : data_->radios)
        if (auto r = weak.lock()) all.push_back(RadioHandle(r));
    return all;
}

}  // namespace hdi::core
