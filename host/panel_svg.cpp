/*
 * Turns a recorded dialog into SVG text, appending every element to one string stream. drawWindow
 * writes the root element and title bar, then passes the visible widgets one by one to widget,
 * which draws each by its kind and hands custom-drawn ones to drawing. SVG paints in document
 * order, so the order of the calls decides what covers what: backgrounds go before text, and the
 * focus ring goes last. Caption strings reach the output through text, which escapes them, while
 * colours and extra attributes are written as given. The width functions at the end estimate text
 * size from fixed character widths, without a real font.
 */
#include "host/panel_svg.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "kit/widget.h"
#include "host/panel_dump.h"
#include "host/panel_images.h"

namespace sim {

using kit::internal::WidgetDrawOp;

namespace {

// Height of the strip above the window's content. It lies at negative y, so widget coordinates
// need no shift.
constexpr double kTitleBar = 18.0;
// A popup's text keeps clear of its left edge and of the arrow at its right.
constexpr double kPopupArrowSpace = 18.0;

// Works in one pass over the input, so the ampersand of an entity just written is not escaped
// again. Bytes of multi-byte UTF-8 characters match no case and pass through unchanged.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string n(double v) { return dumpNumber(v); }

std::string rgb(double r, double g, double b) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1.0 gives 255.5, cut to
    // 255. The clamp keeps out-of-range components within 0 to 255.
    const auto c = [](double v) { return std::to_string(static_cast<int>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5)); };
    return "rgb(" + c(r) + "," + c(g) + "," + c(b) + ")";
}

// y is the baseline, not the top of the letters; anchor says whether x is the start, middle or end
// of the text.
void text(std::ostream& o, double x, double y, const std::string& t, const char* anchor = "start") {
    if (t.empty()) return;
    o << "<text x=\"" << n(x) << "\" y=\"" << n(y) << "\" font-family=\"sans-serif\" font-size=\"10\" text-anchor=\""
      << anchor << "\">" << escaped(t) << "</text>\n";
}

// extra follows the stroke's closing quote directly, so it must begin with a space.
void rect(std::ostream& o, double x, double y, double w, double h, const std::string& fill, const std::string& stroke,
          const char* extra = "") {
    o << "<rect x=\"" << n(x) << "\" y=\"" << n(y) << "\" width=\"" << n(w) << "\" height=\"" << n(h) << "\" fill=\""
      << fill << "\" stroke=\"" << stroke << "\"" << extra << "/>\n";
}

// Where the host draws an image: a small drawing of what it stands for.
void image(std::ostream& o, double x, double y, double w, double h, std::int64_t id) {
    o << imagePicture(id, x, y, w, h);
}

// Recorded coordinates count from the widget's own corner; the translated group moves them into
// the window.
void drawing(std::ostream& o, const DialogWidget& w) {
    const WidgetSpec& s = w.desc;
    o << "<g transform=\"translate(" << n(s.x) << "," << n(s.y) << ")\">\n";
    for (const WidgetDrawCall& c : w.drawing) {
        const std::string colour = rgb(c.red, c.green, c.blue);
        const std::string opacity = " opacity=\"" + n(c.alpha) + "\"";
        const auto& p = c.coords;
        switch (c.op) {
            case WidgetDrawOp::image:
                // The call gives only the corner; the size is the widget's. As in the other cases
                // that check the count, a call with too few coordinates draws nothing.
                if (p.size() >= 2) image(o, p[0], p[1], s.width, s.height, c.imageId);
                break;
            case WidgetDrawOp::line:
                if (p.size() >= 4)
                    o << "<line x1=\"" << n(p[0]) << "\" y1=\"" << n(p[1]) << "\" x2=\"" << n(p[2]) << "\" y2=\""
                      << n(p[3]) << "\" stroke=\"" << colour << "\"" << opacity << "/>\n";
                break;
            case WidgetDrawOp::frameRect:
            case WidgetDrawOp::fillRect:
                if (p.size() >= 4) {
                    const bool fill = c.op == WidgetDrawOp::fillRect;
                    // The four numbers are corner, width and height, unlike a line's two end
                    // points.
                    o << "<rect x=\"" << n(p[0]) << "\" y=\"" << n(p[1]) << "\" width=\"" << n(p[2])
                      << "\" height=\"" << n(p[3]) << "\" fill=\"" << (fill ? colour : "none") << "\" stroke=\""
                      << (fill ? "none" : colour) << "\"" << opacity << "/>\n";
                }
                break;
            case WidgetDrawOp::polygon: {
                o << "<" << (c.closed ? "polygon" : "polyline") << " points=\"";
                // Takes coordinates in pairs and ignores an odd one at the end: five numbers give
                // two points. Testing i + 1 also keeps an empty list from wrapping below zero.
                for (std::size_t i = 0; i + 1 < p.size(); i += 2) o << (i ? " " : "") << n(p[i]) << "," << n(p[i + 1]);
                o << "\" fill=\"" << (c.filled ? colour : "none") << "\" stroke=\"" << colour << "\"" << opacity
                  << "/>\n";
                break;
            }
            // Any op not named above is drawn as text with its baseline at the first pair.
            default:
                if (p.size() >= 2) text(o, p[0], p[1], c.text);
        }
    }
    o << "</g>\n";
}

void widget(std::ostream& o, const DialogWidget& w, bool focused) {
    const WidgetSpec& s = w.desc;
    // The baseline sits 3.5 below the frame's middle, so that 10-point letters look centred: y 10
    // and height 20 give 23.5.
    const double x = s.x, y = s.y, cx = s.x + s.width / 2, base = s.y + s.height / 2 + 3.5;
    // Zero stands for no image, and then labels and buttons fall back to their text.
    const std::int64_t firstImage = s.images.empty() ? 0 : s.images.front();
    // The group opened here is closed under the same condition after the switch; both tests must
    // stay alike or the SVG is malformed.
    if (!s.enabled) o << "<g opacity=\"0.4\">\n";
    switch (s.kind) {
        case kit::BoxWidget:
            rect(o, x, y, s.width, s.height, "none", "#9a9a9a");
            text(o, x + 6, y + 10, s.text);
            break;
        case kit::LabelWidget:
            if (firstImage) image(o, x, y, s.width, s.height, firstImage);
            else text(o, x, base, s.text);
            break;
        case kit::TextFieldWidget:
            rect(o, x, y, s.width, s.height, "white", focused ? "#3a7bd5" : "#8a8a8a",
                 focused ? " stroke-width=\"2\"" : "");
            text(o, x + 3, base, s.text);
            break;
        case kit::ButtonWidget:
            if (firstImage) {
                image(o, x, y, s.width, s.height, firstImage);
            } else {
                o << "<rect x=\"" << n(x) << "\" y=\"" << n(y) << "\" width=\"" << n(s.width) << "\" height=\""
                  << n(s.height) << "\" rx=\"4\" fill=\"#f7f7f7\" stroke=\""
                  << (s.keyEquivalent == kit::DefaultKeyEquivalent ? "#3a7bd5" : "#8a8a8a") << "\"/>\n";
                text(o, cx, base, s.text, "middle");
            }
            break;
        case kit::CheckboxWidget:
            rect(o, x, y + 3, 12, 12, "white", "#6a6a6a");
            // State 1 draws a tick and -1 a short bar; any other value leaves the box empty.
            if (s.state == 1)
                o << "<polyline points=\"" << n(x + 2) << "," << n(y + 9) << " " << n(x + 5) << "," << n(y + 13)
                  << " " << n(x + 10) << "," << n(y + 5) << "\" fill=\"none\" stroke=\"black\" stroke-width=\"2\"/>\n";
            if (s.state == -1) rect(o, x + 3, y + 8, 6, 2, "black", "none");
            text(o, x + 16, y + 13, s.text);
            break;
        case kit::RadioButtonWidget:
            o << "<circle cx=\"" << n(x + 6) << "\" cy=\"" << n(y + 9) << "\" r=\"6\" fill=\"white\" stroke=\"#6a6a6a\"/>\n";
            if (s.state == 1) o << "<circle cx=\"" << n(x + 6) << "\" cy=\"" << n(y + 9) << "\" r=\"3\" fill=\"black\"/>\n";
            text(o, x + 16, y + 13, s.text);
            break;
        case kit::PopupMenuWidget: {
            rect(o, x, y, s.width, s.height, "#f7f7f7", "#8a8a8a");
            // An index outside the entries, or a blank entry, yields an empty string, for which
            // text writes nothing.
            const bool chosen = !s.blankEntry && s.current >= 0 && s.current < static_cast<int>(s.entries.size());
            text(o, x + 4, base, chosen ? shownText(s.entries[s.current].text, s.width - kPopupArrowSpace) : "");
            text(o, x + s.width - 4, base, "\u25BE", "end");
            break;
        }
        case kit::ListViewWidget:
            rect(o, x, y, s.width, s.height, "white", "#8a8a8a");
            // Only whole 16-point rows are drawn, from the first entry on: a height of 50 shows
            // three, since a fourth needs 64.
            for (std::size_t i = 0; i < s.entries.size() && 16.0 * (i + 1) <= s.height; ++i) {
                // Drawn before the row's text so that it lies behind it, and inset by one to leave
                // the list's outline visible.
                if (static_cast<int>(i) == s.current) rect(o, x + 1, y + 16.0 * i, s.width - 2, 16, "#cfe0f7", "none");
                text(o, x + 4, y + 16.0 * i + 12, s.entries[i].text);
            }
            break;
        case kit::ColorWellWidget:
            rect(o, x, y, s.width, s.height, rgb(s.color[0], s.color[1], s.color[2]), "#6a6a6a");
            break;
        case kit::CustomDrawnWidget:
            drawing(o, w);
            // Comes after drawing has closed its translated group, so it uses window coordinates.
            if (w.pressed) rect(o, x, y, s.width, s.height, "none", "#3a7bd5", " stroke-dasharray=\"1,1\"");
            break;
        default: break;
    }
    if (!s.enabled) o << "</g>\n";
    // The keyboard focus, whatever holds it: a ring just outside the frame.
    if (focused)
        rect(o, x - 2, y - 2, s.width + 4, s.height + 4, "none", "#3a7bd5",
             " rx=\"3\" stroke-width=\"2\" stroke-opacity=\"0.7\" data-focus=\"true\"");
}

}  // namespace

namespace {

double characterWidth(unsigned char c) {
    if (std::string_view("fijlrtI.,:;'|!() ").find(static_cast<char>(c)) != std::string_view::npos) return 3.0;
    if ((c >= 'A' && c <= 'Z') || c == 'm' || c == 'w' || c == '@') return 7.0;
    return 6.0;
}

// UTF-8 continuation bytes have the form 10xxxxxx; skipping them counts each character once, by
// its lead byte.
bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

double textWidth(const std::string& text) {
    double width = 0.0;
    for (char c : text)
        if (!continuationByte(c)) width += characterWidth(static_cast<unsigned char>(c));
    return width;
}

std::string shownText(const std::string& text, double width) {
    if (textWidth(text) <= width) return text;
    const std::string ellipsis = "\u2026";
    // Below the ellipsis's own 6 points the room is negative, no character fits, and the ellipsis
    // alone is returned, wider than asked.
    const double room = width - textWidth(ellipsis);
    double used = 0.0;
    std::size_t end = 0;
    while (end < text.size()) {
        // Steps over a whole UTF-8 character, so the cut never splits one. For "Miter" (22 points)
        // in 20, the room is 14: M, i and t use 13, e would make 19, and the result is "Mit…".
        std::size_t next = end + 1;
        while (next < text.size() && continuationByte(text[next])) ++next;
        const double w = characterWidth(static_cast<unsigned char>(text[end]));
        if (used + w > room) break;
        used += w;
        end = next;
    }
    return text.substr(0, end) + ellipsis;
}

std::string drawWindow(const DialogRecord& d, std::int64_t focus) {
    std::ostringstream o;
    const WindowSize size = windowSize(d);
    // The view starts at -18 and is 18 taller than the window: a height of 200 gives a picture 218
    // high.
    o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << n(size.width) << "\" height=\""
      << n(size.height + kTitleBar) << "\" viewBox=\"0 " << n(-kTitleBar) << " " << n(size.width) << " "
      << n(size.height + kTitleBar) << "\">\n";
    rect(o, 0, -kTitleBar, size.width, kTitleBar, "#d8d8d8", "none");
    text(o, 6, -5, d.title);
    if (!d.flyout.empty()) text(o, size.width - 6, -5, "\u2261", "end");
    rect(o, 0, 0, size.width, size.height, "#ececec", "none");
    // Widgets are drawn in the record's order, later ones over earlier. A hidden widget gets no
    // ring even if it holds the focus.
    for (const DialogWidget& w : d.widgets)
        if (w.desc.visible) widget(o, w, w.id == focus);
    o << "</svg>\n";
    return o.str();
}

}  // namespace sim
