/*
 * Gives widgets their behaviour as thin handles over shared WidgetData records. A setter changes
 * the record and, if the value belongs to the host's picture of the widget, sends a fresh spec
 * through syncWidget. Until addWidgetToWindow gives the record a host id, setters only store
 * values, and the whole state goes over when the widget is added. A registry of weak pointers
 * leads from host ids back to records, so that events find their widget. A widget handle with a
 * null record reads as defaults and ignores changes.
 */
#include <algorithm>
#include "kit/box.h"
#include <map>

#include "kit/internal/application_host.h"
#include "kit/internal/host_seam.h"
#include "widget_data.h"

namespace kit {

namespace internal {

namespace {

// Holds weak pointers, so being listed here doesn't keep a widget alive. The static is built on
// first use, which avoids depending on initialization order between source files.
std::map<std::int64_t, std::weak_ptr<WidgetData>>& widgets() {
    static std::map<std::int64_t, std::weak_ptr<WidgetData>> all;
    return all;
}

}  // namespace

WidgetSpec specOf(const WidgetData& w) {
    WidgetSpec s;
    s.kind = w.kind;
    s.text = w.text;
    s.x = w.frame.left();
    s.y = w.frame.top();
    s.width = w.frame.width();
    s.height = w.frame.height();
    s.alignment = w.alignment;
    s.keyEquivalent = w.keyEquivalent;
    s.state = w.state;
    s.enabled = w.enabled;
    s.visible = w.visible;
    // A field not yet in a window gives id 0 here; addWidgetToWindow syncs the label again once
    // the field has an id.
    if (auto field = w.linkedField.lock()) s.linkedField = field->hostId;
    s.kitButton = w.kitButton;
    s.tooltip = w.tooltip;
    s.images = w.images;
    s.imageOption = w.imageOption;
    // Sends only entries the host lacks: with entriesSent 3 and five entries, entries 3 and 4 go
    // out and entriesKept tells the host to keep its first three. A widget without a host id, or
    // with entriesSent at -1, sends them all.
    const std::size_t first = w.hostId != 0 && w.entriesSent >= 0 ? static_cast<std::size_t>(w.entriesSent) : 0;
    s.entriesKept = first > 0;
    for (std::size_t i = first; i < w.entries.size(); ++i) {
        const ListEntry& e = w.entries[i];
        // The last value is the check mark, which is used for flyout entries in syncFlyout and
        // stays off here.
        s.entries.push_back({e.id(), e.value(), e.enabled(), false});
    }
    s.current = w.current;
    s.blankEntry = w.blankEntry;
    if (w.kind == ColorWellWidget) {
        const auto rgb = w.color.channels(ArtColor::ModelRGB);
        for (int i = 0; i < 3; ++i) s.color[i] = rgb[i];
    }
    return s;
}

// Looked up afresh on each call, and null while no application is connected, so callers test the
// result before using it.
DialogHost* dialogHost() {
    auto* app = seam().application;
    return app ? app->dialogs() : nullptr;
}

void syncWidget(WidgetData& w) {
    if (w.hostId == 0) return;
    if (auto* host = dialogHost()) {
        host->updateWidget(w.hostId, specOf(w));
        // From now on only appended entries are sent. Code that changes or removes an entry
        // already sent has to set entriesSent back to -1 first, or the host keeps the old one.
        w.entriesSent = static_cast<std::ptrdiff_t>(w.entries.size());
    }
}

// Gives null both for an unknown id and for a widget that has since died.
std::shared_ptr<WidgetData> widgetById(std::int64_t hostId) {
    auto it = widgets().find(hostId);
    return it == widgets().end() ? nullptr : it->second.lock();
}

void rememberWidget(const std::shared_ptr<WidgetData>& w) {
    // Id 0 means the host doesn't know the widget. Many widgets can have it at once, so it can't
    // serve as a key.
    if (w->hostId != 0) widgets()[w->hostId] = w;
}

void forgetWidget(std::int64_t hostId) { widgets().erase(hostId); }

void callback(const CallbackCopy& cb) {
    if (cb) cb->call();
}

}  // namespace internal

// --- Widget ---

namespace {

// Used by the constructor that takes a location and a width. Kinds without a case of their own get
// the label height.
double defaultHeight(WidgetKind kind) {
    switch (kind) {
        case ButtonWidget: return defaultButtonHeight;
        case TextFieldWidget: return defaultTextFieldHeight;
        case PopupMenuWidget: return defaultPopupMenuHeight;
        case CheckboxWidget: return defaultCheckboxHeight;
        case RadioButtonWidget: return defaultRadioButtonHeight;
        default: return defaultLabelHeight;
    }
}

}  // namespace

Widget::Widget(WidgetKind kind, const Point& location, const std::string& text, double width)
    : Widget(kind, Rect(location.x, location.y, width, defaultHeight(kind)), text) {}

Widget::Widget(WidgetKind kind, const Rect& frame, const std::string& text) : data_(std::make_shared<WidgetData>()) {
    data_->kind = kind;
    data_->frame = frame;
    data_->text = text;
}

WidgetKind Widget::kind() const { return data_ ? data_->kind : NoWidget; }
std::int64_t Widget::hostId() const { return data_ ? data_->hostId : 0; }
std::string Widget::text() const { return data_ ? data_->text : ""; }
Rect Widget::frame() const { return data_ ? data_->frame : Rect(); }
Point Widget::location() const { return frame().origin; }
double Widget::width() const { return frame().width(); }
double Widget::height() const { return frame().height(); }
Size Widget::size() const { return frame().size; }
bool Widget::enabled() const { return data_ && data_->enabled; }
bool Widget::visible() const { return data_ && data_->visible; }
std::int32_t Widget::alignment() const { return data_ ? data_->alignment : LeftAlignment; }
std::string Widget::tooltip() const { return data_ ? data_->tooltip : ""; }

// Runs no callback: changing and changed answer the user's edits, not text set from code.
void Widget::setText(const std::string& text) {
    if (!data_) return;
    data_->text = text;
    // A text put in from code stands selected, so typing replaces it.
    data_->selBegin = 0;
    data_->selEnd = static_cast<std::int32_t>(text.size());
    internal::syncWidget(*data_);
}

// The other geometry setters come through here, passing the untouched parts back in. Setting the
// width of an 80 by 22 widget to 120 thus keeps its origin and its height of 22.
void Widget::setFrame(const Rect& frame) {
    if (!data_) return;
    data_->frame = frame;
    internal::syncWidget(*data_);
}

void Widget::setLocation(const Point& location) { setFrame(Rect(location, size())); }
void Widget::setWidth(double width) { setFrame(Rect(location(), Size(width, height()))); }
void Widget::setHeight(double height) { setFrame(Rect(location(), Size(width(), height))); }
void Widget::setSize(const Size& size) { setFrame(Rect(location(), size)); }

void Widget::setEnabled(bool enabled) {
    if (!data_ || data_->enabled == enabled) return;
    data_->enabled = enabled;
    internal::syncWidget(*data_);
    // A custom widget's look comes from its own draw callback, so new values in the host aren't
    // enough to repaint it.
    if (data_->kind == CustomDrawnWidget) redraw();
}

void Widget::setVisible(bool visible) {
    if (!data_ || data_->visible == visible) return;
    data_->visible = visible;
    // Done while the host hasn't yet been told to hide the widget. Any edit in progress is dropped
    // without a changed callback.
    if (!visible && hasFocus()) unfocus();
    internal::syncWidget(*data_);
    if (visible && data_->kind == CustomDrawnWidget) redraw();
}

void Widget::setAlignment(std::int32_t alignment) {
    if (!data_) return;
    data_->alignment = alignment;
    internal::syncWidget(*data_);
}

void Widget::setTooltip(const std::string& tip) {
    if (!data_) return;
    data_->tooltip = tip;
    internal::syncWidget(*data_);
}

// Asks the host each time, as the kit keeps no copy of the focus. The id must be nonzero because
// setFocus(0) clears the focus, and a widget outside any window must not match that 0.
bool Widget::hasFocus() const {
    auto* host = internal::dialogHost();
    return data_ && data_->hostId != 0 && host && host->focusedWidget() == data_->hostId;
}

void Widget::focus() {
    auto* host = internal::dialogHost();
    // Stopping when the widget already has the focus leaves its selection and edited mark as they
    // are.
    if (!data_ || data_->hostId == 0 || !host || hasFocus()) return;
    // The field that loses the focus this way ends its editing unheard.
    if (auto before = internal::widgetById(host->focusedWidget())) before->edited = false;
    host->setFocus(data_->hostId);
    // A new editing starts with nothing typed and the whole text selected, so the first character
    // typed replaces it.
    data_->edited = false;
    data_->selBegin = 0;
    data_->selEnd = static_cast<std::int32_t>(data_->text.size());
}

void Widget::unfocus() {
    if (!hasFocus()) return;
    data_->edited = false;
    internal::dialogHost()->setFocus(0);
}

void Widget::redraw() {
    if (!data_ || data_->hostId == 0) return;
    // Only asks for a repaint; the draw callback runs when the host sends its Draw message.
    if (auto* host = internal::dialogHost()) host->requestRedraw(data_->hostId);
}

// --- text fields ---

TextField::TextField(const Point& location, const std::string& text, double width)
    : Widget(TextFieldWidget, location, text, width) {}

// Callbacks aren't part of the spec, so setting one needs no sync.
void TextField::setValueChangingCallback(const Callback& cb) {
    if (data_) data_->changing = copyCallback(cb);
}

void TextField::setValueChangedCallback(const Callback& cb) {
    if (data_) data_->changed = copyCallback(cb);
}

std::string TextField::lastKey() const { return data_ ? data_->lastKey : ""; }

void TextField::setSelection(std::int32_t begin, std::int32_t end) {
    if (!data_) return;
    const auto size = static_cast<std::int32_t>(data_->text.size());
    // Offsets count bytes of the string, not characters. For a text of size 5, (-2, 9) becomes 0
    // to 5, and (4, 2) becomes 4 to 4, an empty selection.
    data_->selBegin = std::clamp(begin, 0, size);
    data_->selEnd = std::clamp(end, data_->selBegin, size);
}

// --- labels ---

Label::Label(const Point& location, const std::string& text, double width)
    : Widget(LabelWidget, location, text, width) {}

Label::Label(const Rect& frame, const ImageIDs& images) : Widget(LabelWidget, frame, "") {
    data_->images = images.ids;
}

void Label::setLinkedField(const TextField& field) {
    if (!data_) return;
    // The link is weak: a label doesn't keep its field alive, and a dead field is simply left out
    // of the spec.
    data_->linkedField = field.data();
    internal::syncWidget(*data_);
}

void Label::setImageIDs(const ImageIDs& images) {
    if (!data_) return;
    data_->images = images.ids;
    internal::syncWidget(*data_);
}

ImageIDs Label::imageIDs() const { return data_ ? ImageIDs(data_->images) : ImageIDs(); }

void Label::setImageFlag(bool on) {
    if (!data_) return;
    // Shares the imageOption value that buttons set through setImageOption, here limited to 0 or
    // 1.
    data_->imageOption = on ? 1 : 0;
    internal::syncWidget(*data_);
}

void Label::setTextFlag(bool on) {
    // The spec has no place for this flag, hence no sync.
    if (data_) data_->textFlag = on;
}

void Label::setClickCallback(const Callback& cb) {
    if (data_) data_->click = copyCallback(cb);
}

void Label::setDoubleClickCallback(const Callback& cb) {
    if (data_) data_->doubleClick = copyCallback(cb);
}

// --- buttons ---

Button::Button(const Point& location, const std::string& title, double width)
    : Widget(ButtonWidget, location, title, width) {}

Button::Button(const Rect& frame, const ImageIDs& images) : Widget(ButtonWidget, frame, "") {
    data_->images = images.ids;
}

void Button::setClickCallback(const Callback& cb) {
    if (data_) data_->click = copyCallback(cb);
}

void Button::setDoubleClickCallback(const Callback& cb) {
    if (data_) data_->doubleClick = copyCallback(cb);
}

void Button::setKeyEquivalent(std::int32_t key) {
    if (!data_) return;
    data_->keyEquivalent = key;
    internal::syncWidget(*data_);
}

std::int32_t Button::keyEquivalent() const { return data_ ? data_->keyEquivalent : NoKeyEquivalent; }

void Button::setImageIDs(const ImageIDs& images) {
    if (!data_) return;
    data_->images = images.ids;
    internal::syncWidget(*data_);
}

ImageIDs Button::imageIDs() const { return data_ ? ImageIDs(data_->images) : ImageIDs(); }

void Button::setImageOption(std::int32_t option) {
    if (!data_) return;
    data_->imageOption = option;
    internal::syncWidget(*data_);
}

// --- checkboxes ---

Checkbox::Checkbox(const Point& location, const std::string& title, double width)
    : Widget(CheckboxWidget, location, title, width) {}

std::int32_t Checkbox::state() const { return data_ ? data_->state : 0; }

void Checkbox::setState(std::int32_t state) {
    if (!data_) return;
    // States 1 and -1 are kept and anything else becomes 0, so 2 ends up as 0. A user's click on a
    // -1 box turns it to 1.
    data_->state = state == 1 || state == -1 ? state : 0;
    internal::syncWidget(*data_);
}

void Checkbox::setClickCallback(const Callback& cb) {
    if (data_) data_->click = copyCallback(cb);
}

// --- radio buttons ---

RadioButton::RadioButton(const Point& location, const std::string& title, double width)
    : Widget(RadioButtonWidget, location, title, width) {}

RadioButton::RadioButton(const Point& location, const std::string& title, double width, std::int32_t state)
    : RadioButton(location, title, width) {
    // Only 1 means chosen; radios have no -1 state. No sync is needed, as a new widget has no host
    // id yet.
    data_->state = state == 1 ? 1 : 0;
}

bool RadioButton::chosen() const { return data_ && data_->state == 1; }

// Changes this radio alone. The others in its group keep their state, unlike with setChosenButton.
void RadioButton::setChosen(bool chosen) {
    if (!data_) return;
    data_->state = chosen ? 1 : 0;
    internal::syncWidget(*data_);
}

void RadioButton::setValueChangedCallback(const Callback& cb) {
    if (data_) data_->changed = copyCallback(cb);
}

RadioButtonGroup::RadioButtonGroup() : data_(std::make_shared<RadioGroupData>()) {}

void RadioButtonGroup::addRadioButton(const RadioButton& radio) {
    const auto& w = radio.data();
    // Adding a radio to its own group again does nothing, so it is never listed twice.
    if (!w || w->group == data_) return;
    if (w->group) {  // a radio is in one group at a time
        auto& old = w->group->radios;
        std::erase_if(old, [&](const std::weak_ptr<WidgetData>& r) { return r.lock() == w; });
    }
    // The radio owns the group data while the group lists radios weakly. This avoids an ownership
    // cycle, and grouping goes on working after the RadioButtonGroup handle is gone.
    w->group = data_;
    data_->radios.push_back(w);
}

// Clears every other live radio in the group and runs no callback. A radio from outside the group,
// or an empty handle, leaves none chosen.
void RadioButtonGroup::setChosenButton(const RadioButton& radio) {
    for (auto& weak : data_->radios)
        if (auto r = weak.lock()) {
            r->state = r == radio.data() ? 1 : 0;
            internal::syncWidget(*r);
        }
}

// Gives the first chosen radio in the order they were added, or an empty handle when none is
// chosen.
RadioButton RadioButtonGroup::chosenButton() const {
    for (const RadioButton& r : radioButtons())
        if (r.chosen()) return r;
    return RadioButton();
}

std::vector<RadioButton> RadioButtonGroup::radioButtons() const {
    std::vector<RadioButton> all;
    for (const auto& weak : data_->radios)
        if (auto r = weak.lock()) all.push_back(internal::Handle<RadioButton>(r));
    return all;
}

// --- boxes ---

Box::Box(const Rect& frame, const std::string& title) : Widget(BoxWidget, frame, title) {}

}  // namespace kit
