/*
 * Writes a document as SVG text, to a stream or a string. Writer walks the art with its own stack
 * of items instead of recursion, so deep nesting does not use up the call stack. Each item adds
 * its text to a buffer that is emptied between items once it is large enough. Gradients are
 * written where they are used, just ahead of the path that refers to them. The number and escape
 * helpers are shared with the two small public functions near the end.
 */
#include "host/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>
#include <vector>

#include "host/document.h"
#include "host/documents.h"

namespace sim {

namespace {

// Past this depth the lines keep the same indentation, so the file grows
// with the art, not with the square of its nesting.
constexpr int kMaxIndent = 32;
// The text waits in a buffer of about this size before it goes out.
constexpr std::size_t kFlushAt = std::size_t(1) << 16;

const char kReplacement[] = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at s[i], or 0.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    // char may be signed, and then bytes from 0x80 up would compare as negative numbers.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    // These bounds hold for the second byte only. Narrowing them after E0 and F0 shuts out
    // overlong forms, and after F4 code points above U+10FFFF; later bytes take the full 80 to BF.
    unsigned char lo = 0x80, hi = 0xBF;
    if (c < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, so they fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // Must come before the bytes after the first are read, since the text may end inside a
    // sequence.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    // U+FFFE and U+FFFF have no place in XML.
    if (n == 3 && c == 0xEF && byte(i + 1) == 0xBF && byte(i + 2) >= 0xBE) return 0;
    return n;
}

// At most four decimals, without trailing zeros; not a number is 0.
void appendNumber(std::string& out, double v) {
    // to_chars would write a word such as inf or nan, which is no SVG number.
    if (!std::isfinite(v)) v = 0.0;
    // Room for every finite double in fixed notation (up to 309 digits).
    char b[400];
    // Precision 4 puts a point and four digits in the text, so the trimming of zeros below stops
    // at the point at the latest: 2.5000 becomes 2.5, and 100.0000 becomes 100. and then 100.
    char* end = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 4).ptr;
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    // A small negative such as -0.00001 rounds to -0.0000 and is trimmed to -0, which goes out as
    // 0.
    if (end - b == 2 && b[0] == '-' && b[1] == '0') {
        out += '0';
        return;
    }
    out.append(b, end);
}

// Each turn moves i itself: by one for the four escaped characters, and in the default case by the
// length of what was written.
void appendEscaped(std::string& out, const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: {
                // XML has no place for control characters (not even
                // escaped) nor for bytes that are not UTF-8.
                const std::size_t n = utf8Length(s, i);
                if (n == 0 || (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')) {
                    out += kReplacement;
                    // Only one byte is skipped, so the text after a bad byte is not lost. E2 82
                    // followed by A gives two replacements and then A.
                    ++i;
                } else {
                    out.append(s, i, n);
                    i += n;
                }
                // Goes on with the for loop, past the ++i below, since i has moved already.
                continue;
            }
        }
        ++i;
    }
}

// Good for one run: overlay_ is set first, then run() is called. One of os and str must be given,
// and the document must outlive the writer.
class Writer {
public:
    // The text goes to `os`, or when that is null to the end of `str`.
    Writer(const Document& doc, std::ostream* os, std::string* str) : doc_(doc), os_(os), str_(str) {
        // The spare room lets an item overshoot the flush mark by up to 4096 bytes without the
        // buffer growing.
        buf_.reserve(kFlushAt + 4096);
    }

    void run() {
        text("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
        text("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"");
        num(doc_.width());
        text("\" height=\"");
        num(doc_.height());
        text("\" viewBox=\"0 0 ");
        num(doc_.width());
        text(" ");
        num(doc_.height());
        text("\">\n");
        // Back to front: the last layer first. Each entry is art to write
        // (then, for a member, the one in front of it), or the end tag of a
        // group already opened.
        for (NodeId layer : doc_.layers()) todo_.push_back({layer, 1, Item::Art});
        while (!todo_.empty()) {
            const Item item = todo_.back();
            todo_.pop_back();
            if (item.kind == Item::Close) {
                pad(item.depth);
                text("</g>\n");
            } else {
                const Node& n = *doc_.find(item.id);
                // The next member is queued before this one is written, so whatever art() queues
                // lies above it on the stack. A group's members and end tag thus come out before
                // the group's neighbour.
                if (item.kind == Item::Member && n.prev) todo_.push_back({n.prev, item.depth, Item::Member});
                art(n, item.depth);
            }
            if (buf_.size() >= kFlushAt) flush();
        }
        // The overlay goes in unescaped, so it must be well-formed SVG already.
        text(overlay_);
        text("</svg>\n");
        flush();
    }

private:
    // A Close item needs only its depth; its id is 0 and is not looked up.
    struct Item {
        NodeId id;
        int depth;
        enum Kind : std::uint8_t { Art, Member, Close } kind;
    };

    void flush() {
        if (os_) os_->write(buf_.data(), static_cast<std::streamsize>(buf_.size()));
        else str_->append(buf_);
        buf_.clear();
    }

    void text(std::string_view s) { buf_.append(s); }

    // Two spaces a level: depth 3 gives 6, and depth 40 gives 64, the same as depth 32.
    void pad(int depth) { buf_.append(static_cast<std::size_t>(std::min(depth, kMaxIndent)) * 2, ' '); }

    void num(double v) { appendNumber(buf_, v); }

    void point(const HostPoint& p) {
        num(p.x);
        buf_ += ' ';
        num(p.y);
    }

    void escaped(const std::string& s) { appendEscaped(buf_, s); }

    void rgb(const kit::ArtColor& c) {
        static const char digits[] = "0123456789abcdef";
        const auto ch = c.channels(kit::ArtColor::ModelRGB);
        buf_ += '#';
        for (int k = 0; k < 3; ++k) {
            const double v = ch[static_cast<std::size_t>(k)];
            // NaN is tested first because clamp would let it through to lround. A channel of 0.5
            // becomes 127.5, rounds to 128 and is written as 80.
            const int byte = std::isnan(v) ? 0 : static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
            buf_ += digits[byte >> 4];
            buf_ += digits[byte & 15];
        }
    }

    // A segment whose handles sit on its anchors is a straight line.
    void pathData(const Node& n) {
        buf_ += 'M';
        point(n.pts[0].p);
        // A closed path has one more segment, from the last point back to the first: four points
        // make four segments closed and three open. There must be at least one point, or size() -
        // 1 would wrap; art() skips empty paths.
        const std::size_t count = n.closed ? n.pts.size() : n.pts.size() - 1;
        for (std::size_t i = 0; i < count; ++i) {
            const HostSegPoint& a = n.pts[i];
            const HostSegPoint& b = n.pts[(i + 1) % n.pts.size()];
            if (a.out == a.p && b.in == b.p) {
                text(" L");
            } else {
                text(" C");
                point(a.out);
                buf_ += ' ';
                point(b.in);
                buf_ += ' ';
            }
            point(b.p);
        }
        if (n.closed) text(" Z");
    }

    // fill: the fill's paint when it is not a plain colour.
    void paint(const kit::PathStyle& s, const std::string& fill = {}) {
        text(" fill=\"");
        if (!s.fillOn) text("none");
        else if (!fill.empty()) text(fill);
        else rgb(s.fill.color);
        if (!s.strokeOn) {
            text("\" stroke=\"none\"");
            // Without a stroke, the width, caps, joins and dashes are left out too.
            return;
        }
        text("\" stroke=\"");
        rgb(s.stroke.color);
        text("\" stroke-width=\"");
        num(s.stroke.width);
        text("\"");
        const int cap = s.stroke.cap, join = s.stroke.join;
        // What matches no test here is left to SVG's defaults, a butt cap and a miter join; for a
        // miter only the limit is written.
        if (cap == kit::CapRound) text(" stroke-linecap=\"round\"");
        if (cap == kit::CapProjecting) text(" stroke-linecap=\"square\"");
        if (join == kit::JoinRound) text(" stroke-linejoin=\"round\"");
        if (join == kit::JoinBevel) text(" stroke-linejoin=\"bevel\"");
        if (join == kit::JoinMiter) {
            text(" stroke-miterlimit=\"");
            num(s.stroke.miterLimit);
            text("\"");
        }
        if (!s.stroke.dash.isSolid()) {
            text(" stroke-dasharray=\"");
            bool first = true;
            for (double v : s.stroke.dash.dashes) {
                if (!first) buf_ += ' ';
                first = false;
                num(v);
            }
            text("\"");
            if (s.stroke.dash.offset != 0.0) {
                text(" stroke-dashoffset=\"");
                num(s.stroke.dash.offset);
                text("\"");
            }
        }
    }

    void attrs(const Node& n) {
        if (!n.name.empty()) {
            text(" data-name=\"");
            escaped(n.name);
            text("\"");
        }
        // Hidden art stays in the file with its data and is just not drawn.
        if (n.hidden) text(" display=\"none\"");
    }

    // Opens a group and queues its members, back to front, then its end.
    void group(NodeId members, int depth) {
        text(">\n");
        // The stack gives back the latest entry first, so the end tag is queued before the members
        // to come out after them.
        todo_.push_back({0, depth, Item::Close});
        const Node* holder = doc_.find(members);
        // Starts at the last member, and run() follows prev from there. A holder that is missing
        // or empty leaves a group with nothing in it.
        if (holder && holder->last) todo_.push_back({holder->last, depth + 1, Item::Member});
    }

    // A gradient fill is written as a linear gradient just before its path,
    // its stops in CMYK converted to RGB; one of length 0 spans the path's
    // box along its angle. Empty when the fill is no gradient the document
    // has.
    std::string gradientFill(const kit::PathStyle& s, int depth) {
        const auto& c = s.fill.color;
        if (!s.fillOn || !c.isGradient()) return {};
        const HostGradient* g = doc_.swatches.gradient(c.gradientStyle().hostHandle());
        if (!g || g->stops.empty()) return {};
        // Numbered per use, not per gradient: two paths with the same gradient may differ in
        // angle, origin or length, so each gets its own element and id.
        const std::string id = "gradient" + std::to_string(++gradients_);
        const double a = c.gradientAngle() * 3.14159265358979323846 / 180.0;
        const double len = c.gradientLength();
        const auto attr = [&](const char* name, double v) {
            text(name);
            text("=\"");
            num(v);
            text("\"");
        };
        pad(depth);
        text("<linearGradient id=\"");
        text(id);
        text("\"");
        if (len > 0.0) {
            const double x = c.gradientOriginX(), y = c.gradientOriginY();
            text(" gradientUnits=\"userSpaceOnUse\"");
            attr(" x1", x);
            attr(" y1", y);
            attr(" x2", x + len * std::cos(a));
            // SVG's y grows downward, so the sine is subtracted. From (10, 50) with length 20 at
            // 90 degrees the line ends at (10, 30).
            attr(" y2", y - len * std::sin(a));
        } else {
            // Without gradientUnits the coordinates are fractions of the path's box, centred on
            // 0.5. An angle of 0 runs from (0, 0.5) to (1, 0.5), and 90 from the bottom (0.5, 1)
            // to the top (0.5, 0).
            const double dx = std::cos(a) / 2, dy = -std::sin(a) / 2;
            attr(" x1", 0.5 - dx);
            attr(" y1", 0.5 - dy);
            attr(" x2", 0.5 + dx);
            attr(" y2", 0.5 + dy);
        }
        text(">\n");
        // Sorted in a copy, as the document is const. SVG wants offsets that do not decrease, and
        // a stable sort keeps stops at the same point in their order, which decides the colours on
        // each side of a hard edge.
        std::vector<HostGradientStop> stops = g->stops;
        std::stable_sort(stops.begin(), stops.end(),
                         [](const auto& l, const auto& r) { return l.rampPoint < r.rampPoint; });
        for (const auto& stop : stops) {
            pad(depth + 1);
            // The name carries the start of the tag along. A ramp point of 25 is written as 0.25.
            attr("<stop offset", stop.rampPoint / 100.0);
            text(" stop-color=\"");
            rgb(toArtColor(stop.color));
            text("\"");
            attr(" stop-opacity", stop.opacity);
            text("/>\n");
        }
        pad(depth);
        text("</linearGradient>\n");
        return "url(#" + id + ")";
    }

    // Writes a path or compound whole, but for a group only its start tag, leaving the rest to the
    // stack. Other types write nothing.
    void art(const Node& n, int depth) {
        if (n.type == kPath) {
            if (n.pts.empty()) return;
            // The gradient must be written before the path's tag is opened, since pad and text go
            // straight to the same buffer.
            const std::string fill = gradientFill(n.style(), depth);
            pad(depth);
            text("<path");
            attrs(n);
            text(" d=\"");
            pathData(n);
            text("\"");
            paint(n.style(), fill);
            text("/>\n");
        } else if (n.type == kCompound) {
            const Node* style = nullptr;
            // The whole compound becomes one path element and can have one paint only, that of its
            // first member path with points.
            for (NodeId c = n.first; c && !style; c = doc_.find(c)->next) {
                const Node& m = *doc_.find(c);
                if (m.type == kPath && !m.pts.empty()) style = &m;
            }
            if (!style) return;
            const std::string fill = gradientFill(style->style(), depth);
            pad(depth);
            text("<path");
            attrs(n);
            // With evenodd a path inside another leaves a hole, whichever way the two run.
            text(" fill-rule=\"evenodd\" d=\"");
            bool first = true;
            for (NodeId c = n.first; c; c = doc_.find(c)->next) {
                const Node& m = *doc_.find(c);
                if (m.type != kPath || m.pts.empty()) continue;
                if (!first) buf_ += ' ';
                first = false;
                pathData(m);
            }
            text("\"");
            paint(style->style(), fill);
            text("/>\n");
        } else if (n.type == kPluginGroup) {
            pad(depth);
            text("<g");
            attrs(n);
            text(" data-plugin-group=\"");
            escaped(n.owner);
            text("\"");
            // The members come from the node n.result, not from the plug-in group's own id as for
            // a plain group.
            group(n.result, depth);
        } else if (n.type == kGroup) {
            pad(depth);
            text("<g");
            attrs(n);
            group(n.id, depth);
        }
    }

    const Document& doc_;
    std::ostream* os_;
    std::string* str_;
    std::string buf_;
    std::vector<Item> todo_;
    int gradients_ = 0;

public:
    // Written last, just inside the closing tag.
    std::string overlay_;
};

}  // namespace

void writeSvg(std::ostream& os, const Document& doc, const std::string& overlay) {
    Writer w(doc, &os, nullptr);
    w.overlay_ = overlay;
    w.run();
}

// The whole text ends up in memory here; the stream form above holds little more than a buffer's
// worth at a time.
std::string writeSvg(const Document& doc, const std::string& overlay) {
    std::string out;
    Writer w(doc, nullptr, &out);
    w.overlay_ = overlay;
    w.run();
    return out;
}

// The same rounding as in the file itself, so 0.125 gives 0.125 and 3.0 gives 3.
std::string svgNumber(double v) {
    std::string out;
    appendNumber(out, v);
    return out;
}

std::string svgEscape(const std::string& s) {
    std::string out;
    appendEscaped(out, s);
    return out;
}

std::string Documents::svg(const std::string& overlay) const {
    const Document* d = current();
    // No current document gives an empty string, while a document without art still gives the svg
    // element.
    return d ? writeSvg(*d, overlay) : std::string();
}

}  // namespace sim
