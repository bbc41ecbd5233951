/*
 * Writes a window record as lines of text, in a fixed order so that two dumps can be compared.
 * dumpWindow walks the widgets, their entries and recorded drawing, then the flyout, and leaves
 * numbers, quoting and words to the small helpers. The helpers for names and kinds are also used
 * by PanelDriver for lookups and messages, so a change to them reaches beyond the dump. Nothing
 * here alters the record.
 */
#include "host/panel_dump.h"

#include <cmath>
#include <cstdio>

#include "kit/widget.h"

namespace sim {

using kit::internal::WidgetDrawOp;

std::string dumpNumber(double v) {
    // Infinities are written as "nan" too.
    if (!std::isfinite(v)) return "nan";
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point ends the stripping of zeros, so 100.0000 becomes "100" and not "1", while 12.5000
    // becomes "12.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 is rounded to "-0.0000" and stripped to "-0"; it must read
    // the same as zero.
    return s == "-0" ? "0" : s;
}

// Returns string literals, so the caller has nothing to free. An unknown kind gives "widget",
// which also suits the driver's messages.
const char* widgetKindWord(std::int32_t kind) {
    switch (kind) {
        case kit::LabelWidget: return "label";
        case kit::TextFieldWidget: return "field";
        case kit::ButtonWidget: return "button";
        case kit::CheckboxWidget: return "checkbox";
        case kit::RadioButtonWidget: return "radio";
        case kit::BoxWidget: return "box";
        case kit::PopupMenuWidget: return "popup";
        case kit::ListViewWidget: return "list";
        case kit::CustomDrawnWidget: return "custom";
        case kit::ColorWellWidget: return "color-well";
        default: return "widget";
    }
}

// PanelDriver::find and widgetName both rely on this list, which keeps the dumped names in step
// with the names a lookup accepts.
bool widgetTitled(std::int32_t k) {
    return k == kit::LabelWidget || k == kit::ButtonWidget || k == kit::CheckboxWidget ||
           k == kit::RadioButtonWidget || k == kit::BoxWidget;
}

// Gives the first name that applies, whereas PanelDriver::find accepts any of them: a button with
// both a title and a tip is dumped under its title but answers to either. The name need not be
// unique in the window.
std::string widgetName(const DialogRecord& window, const DialogWidget& w) {
    if (widgetTitled(w.desc.kind) && !w.desc.text.empty()) return w.desc.text;
    for (const DialogWidget& label : window.widgets)
        if (label.desc.kind == kit::LabelWidget && label.desc.linkedField == w.id && !label.desc.text.empty())
            return label.desc.text;
    return w.desc.tooltip;
}

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // The quote or backslash itself is added by the else below, so a"b comes out as a\"b. A
        // line feed becomes two characters, which keeps a record on its line.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

// Joins with commas and no spaces, so a frame reads as 10,20.5,80,22; an empty list gives "".
std::string numbers(const std::vector<double>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + dumpNumber(values[i]);
    return out;
}

std::string ids(const std::vector<std::int64_t>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

const char* opWord(WidgetDrawOp op) {
    switch (op) {
        case WidgetDrawOp::image: return "image";
        case WidgetDrawOp::line: return "line";
        case WidgetDrawOp::frameRect: return "frame-rect";
        case WidgetDrawOp::fillRect: return "fill-rect";
        case WidgetDrawOp::polygon: return "polygon";
        default: return "text";
    }
}

const char* windowWord(WindowKind kind) {
    return kind == WindowKind::panel ? "panel" : kind == WindowKind::floating ? "floating" : "modal";
}

}  // namespace

std::string dumpWindow(const DialogRecord& d, std::int64_t focus) {
    // A modal dialog's state is kept in `open`, that of the other kinds in `visible`.
    const bool shown = d.kind == WindowKind::modal ? d.open : d.visible;
    std::string out = std::string(windowWord(d.kind)) + " " + quoted(d.title) + " " + dumpNumber(d.width) + " x " +
                      dumpNumber(d.height);
    // Written only when the window differs from its content in size, so a plain window has a
    // single size on its line.
    if (const WindowSize size = windowSize(d); size.width != d.width || size.height != d.height)
        out += " window=" + dumpNumber(size.width) + "x" + dumpNumber(size.height);
    out += shown ? " visible" : " hidden";
    if (!d.icons.empty()) out += " icons=" + ids(d.icons);
    out += "\n";
    for (std::size_t i = 0; i < d.widgets.size(); ++i) {
        const DialogWidget& w = d.widgets[i];
        const WidgetSpec& s = w.desc;
        // The index is the position in the widget vector, the same number that PanelDriver::find
        // takes as "#N".
        out += "#" + std::to_string(i) + " " + widgetKindWord(s.kind) + " name=" + quoted(widgetName(d, w)) +
               " frame=" + numbers({s.x, s.y, s.width, s.height}) + " text=" + quoted(s.text) +
               " state=" + std::to_string(s.state) + (s.enabled ? " enabled" : " disabled") +
               (s.visible ? " visible" : " hidden");
        if (w.id == focus) out += " focus";
        if (w.pressed) out += " pressed";
        if (w.pointerOver) out += " over";
        if (!s.tooltip.empty()) out += " tip=" + quoted(s.tooltip);
        if (!s.images.empty()) out += " images=" + ids(s.images);
        out += "\n";
        // With a blank entry showing, no real entry is marked as chosen, whatever `current` says;
        // the blank-entry line below stands in for it. A `current` of -1 matches no index, so
        // nothing is marked then either.
        for (std::size_t e = 0; e < s.entries.size(); ++e)
            out += "  entry " + std::to_string(e) + " " + quoted(s.entries[e].id) + " " + quoted(s.entries[e].text) +
                   (s.entries[e].enabled ? " enabled" : " disabled") +
                   (!s.blankEntry && static_cast<int>(e) == s.current ? " chosen" : "") + "\n";
        if (s.blankEntry) out += "  blank-entry chosen\n";
        if (s.kind == kit::ColorWellWidget) out += "  color " + numbers({s.color[0], s.color[1], s.color[2]}) + "\n";
        // The calls keep their recorded order. Image, polygon and text add their own details,
        // while coordinates and colour are written for every call.
        for (const WidgetDrawCall& c : w.drawing) {
            out += std::string("  draw ") + opWord(c.op) + " " + numbers(c.coords);
            if (c.op == WidgetDrawOp::image)
                out += " image=" + std::to_string(c.imageId) + " scale=" + dumpNumber(c.scale);
            if (c.op == WidgetDrawOp::polygon) out += std::string(c.closed ? " closed" : "") + (c.filled ? " filled" : "");
            if (c.op == WidgetDrawOp::text) out += " text=" + quoted(c.text);
            out += " rgba=" + numbers({c.red, c.green, c.blue, c.alpha}) + "\n";
        }
    }
    for (const EntrySpec& e : d.flyout)
        out += "flyout " + quoted(e.id) + " " + quoted(e.text) + (e.enabled ? " enabled" : " disabled") +
               (e.checked ? " checked" : " unchecked") + "\n";
    return out;
}

}  // namespace sim
