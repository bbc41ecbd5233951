/*
 * Writes one pass of annotation draw calls as an SVG group in artboard coordinates. overlaySvg
 * makes a writer for the pass, and the writer turns each call into at most one element, in the
 * order given, so later calls paint over earlier ones. Positions go through the documents'
 * view-to-artboard conversion, while lengths are divided by the zoom, which is read once at the
 * start.
 */
#include "host/overlay_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/documents.h"
#include "host/svg_writer.h"

namespace sim {

using kit::internal::DrawCall;
using kit::internal::DrawOp;

namespace {

std::string hex(const DrawCall& c) {
    // NaN is caught first because clamp would let it through and lround has no defined result for
    // it. The clamp keeps each channel to two hex digits: 0.5 gives 127.5, rounded to 128, written
    // 80. The seven characters and the closing null fill buf exactly.
    auto byte = [](double v) { return std::isnan(v) ? 0 : static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.red), byte(c.green), byte(c.blue));
    return buf;
}

class OverlayWriter {
public:
    // Keeps a reference, so the documents must outlive the writer.
    explicit OverlayWriter(const Documents& docs) : docs_(docs), zoom_(docs.zoom()) {}

    std::string run(const std::vector<DrawCall>& pass) {
        std::string out = "  <g data-name=\"annotation overlay\">\n";
        for (const DrawCall& c : pass) out += call(c);
        out += "  </g>\n";
        return out;
    }

private:
    // A view point (x, y) in artboard coordinates, "x y".
    kit::internal::HostPoint at(double x, double y) const { return docs_.viewToArtboard({x, y}); }
    // The separator is a comma for polygon points and a space for path data.
    std::string xy(double x, double y, const char* sep = ",") const {
        const auto p = at(x, y);
        return svgNumber(p.x) + sep + svgNumber(p.y);
    }
    std::string len(double v) const { return svgNumber(v / zoom_); }
    std::string stroke(const DrawCall& c) const {
        return " fill=\"none\" stroke=\"" + hex(c) + "\" stroke-opacity=\"" + svgNumber(c.alpha) +
               "\" stroke-width=\"" + len(c.lineWidth) + "\"";
    }
    std::string paint(const DrawCall& c) const {
        // The flag means filled here, for polygons, rectangles and ellipses; polylines and text
        // give it other meanings in call().
        return c.flag ? " fill=\"" + hex(c) + "\" fill-opacity=\"" + svgNumber(c.alpha) + "\" stroke=\"none\""
                      : stroke(c);
    }
    // Expects four coordinates, a corner and then a width and height in view units; call() checks
    // the count first.
    std::string box(const DrawCall& c, const char* tag) const {
        const auto& v = c.coords;
        const auto p = at(v[0], v[1]);
        // Both may be negative, and SVG allows no negative sizes. With the corner at x 100, a
        // width of -40 and zoom 2, w is -20: the rectangle starts at 80 and is 20 wide, the
        // ellipse has its centre at 90 and a radius of 10.
        const double w = v[2] / zoom_, h = v[3] / zoom_;
        if (std::string(tag) == "ellipse")
            return "<ellipse cx=\"" + svgNumber(p.x + w / 2) + "\" cy=\"" + svgNumber(p.y + h / 2) + "\" rx=\"" +
                   svgNumber(std::abs(w) / 2) + "\" ry=\"" + svgNumber(std::abs(h) / 2) + "\"" + paint(c) + "/>";
        return "<rect x=\"" + svgNumber(std::min(p.x, p.x + w)) + "\" y=\"" + svgNumber(std::min(p.y, p.y + h)) +
               "\" width=\"" + svgNumber(std::abs(w)) + "\" height=\"" + svgNumber(std::abs(h)) + "\"" + paint(c) +
               "/>";
    }

    std::string call(const DrawCall& c) const {
        const auto& v = c.coords;
        std::string e;
        switch (c.op) {
            case DrawOp::line:
            case DrawOp::dashedLine: {
                // Returning here skips the indent and newline added at the end, so a call with too
                // few numbers leaves no blank line.
                if (v.size() < 4) return {};
                const auto a = at(v[0], v[1]), b = at(v[2], v[3]);
                e = "<line x1=\"" + svgNumber(a.x) + "\" y1=\"" + svgNumber(a.y) + "\" x2=\"" + svgNumber(b.x) +
                    "\" y2=\"" + svgNumber(b.y) + "\"" + stroke(c);
                // A dashed line that comes without its two dash lengths is drawn solid.
                if (c.op == DrawOp::dashedLine && v.size() >= 6)
                    e += " stroke-dasharray=\"" + len(v[4]) + " " + len(v[5]) + "\"";
                e += "/>";
                break;
            }
            case DrawOp::polygon: {
                std::string pts;
                // Takes whole pairs only; an odd number at the end is left out.
                for (std::size_t i = 0; i + 1 < v.size(); i += 2) pts += (pts.empty() ? "" : " ") + xy(v[i], v[i + 1]);
                e = "<polygon points=\"" + pts + "\"" + paint(c) + "/>";
                break;
            }
            case DrawOp::polyline: {
                if (v.size() < 6) return {};
                std::string d = "M" + xy(v[0], v[1], " ");
                // Each point takes six numbers: the anchor, the handle coming in and the handle
                // going out.
                const std::size_t n = v.size() / 6;
                // Each turn draws the curve from point i - 1 to point i, so n open points give n -
                // 1 curves. The flag means closed and adds one more, where i % n wraps to the
                // first point: with three points, i = 3 runs from offset 12 back to offset 0.
                for (std::size_t i = 1; i < n + (c.flag ? 1 : 0); ++i) {
                    const std::size_t a = (i - 1) * 6, b = (i % n) * 6;
                    d += " C" + xy(v[a + 4], v[a + 5], " ") + " " + xy(v[b + 2], v[b + 3], " ") + " " +
                         xy(v[b], v[b + 1], " ");
                }
                if (c.flag) d += " Z";
                // Uses stroke() rather than paint(), since the flag is already spent on closing;
                // the path is never filled.
                e = "<path d=\"" + d + "\"" + stroke(c) + "/>";
                break;
            }
            case DrawOp::rect:
                if (v.size() < 4) return {};
                e = box(c, "rect");
                break;
            case DrawOp::ellipse:
                if (v.size() < 4) return {};
                e = box(c, "ellipse");
                break;
            case DrawOp::text: {
                if (v.size() < 2) return {};
                const auto p = at(v[0], v[1]);
                // The text is 12 view units high, so 6 at zoom 2. The flag turns it a quarter
                // anticlockwise about its own starting point, so it reads upwards.
                e = "<text x=\"" + svgNumber(p.x) + "\" y=\"" + svgNumber(p.y) + "\" font-size=\"" + len(12) +
                    "\" fill=\"" + hex(c) + "\" fill-opacity=\"" + svgNumber(c.alpha) + "\"" +
                    (c.flag ? " transform=\"rotate(-90 " + svgNumber(p.x) + " " + svgNumber(p.y) + ")\"" : "") + ">" +
                    svgEscape(c.text) + "</text>";
                break;
            }
            case DrawOp::pngImage: {
                if (v.size() < 2) return {};
                const auto p = at(v[0], v[1]);
                const std::string id = std::to_string(c.imageId);
                // The picture itself is not written; an outlined square, 16 view units a side,
                // carries its id in data-name.
                e = "<rect data-name=\"image " + id + "\" x=\"" + svgNumber(p.x) + "\" y=\"" + svgNumber(p.y) +
                    "\" width=\"" + len(16) + "\" height=\"" + len(16) + "\" fill=\"none\" stroke=\"" + hex(c) +
                    "\" stroke-opacity=\"" + svgNumber(c.alpha) + "\" stroke-width=\"" + len(1) + "\"/>";
                break;
            }
            // Draws nothing, so it adds no element.
            case DrawOp::textSize: return {};
        }
        return "    " + e + "\n";
    }

    const Documents& docs_;
    double zoom_;
};

}  // namespace

std::string overlaySvg(const std::vector<DrawCall>& pass, const Documents& docs) {
    return OverlayWriter(docs).run(pass);
}

}  // namespace sim
