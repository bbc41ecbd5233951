#include "host/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/document.h"
#include "host/documents.h"

namespace sim {

namespace {


std::string num(double v) {
    if (!std::isfinite(v)) return "0";
    // Room for every finite double in fixed notation (up to 309 digits).
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // XML has no place for control characters, not even escaped.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    out += "\xEF\xBF\xBD";
                else
                    out += c;
        }
    }
    return out;
}

std::string rgb(const hdi::core::ArtColor& c) {
    const auto ch = c.channels(hdi::core::ArtColor::ModelRGB);
    char buf[8];
    auto byte = [](double v) {
        return std::isnan(v) ? 0 : static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
    };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(ch[0]), byte(ch[1]), byte(ch[2]));
    return buf;
}

std::string pathData(const Node& n) {
    if (n.pts.empty()) return {};
    std::string d = "M" + num(n.pts[0].p.x) + " " + num(n.pts[0].p.y);
    const std::size_t count = n.closed ? n.pts.size() : n.pts.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const HostSegPoint& a = n.pts[i];
        const HostSegPoint& b = n.pts[(i + 1) % n.pts.size()];
        d += " C" + num(a.out.x) + " " + num(a.out.y) + " " + num(b.in.x) + " " + num(b.in.y) + " " + num(b.p.x) +
             " " + num(b.p.y);
    }
    if (n.closed) d += " Z";
    return d;
}

// fill: the fill's paint when it is not a plain colour.
std::string paint(const hdi::core::PathStyle& s, const std::string& fill = {}) {
    const std::string fillPaint = !s.fillOn ? std::string("none") : !fill.empty() ? fill : rgb(s.fill.color);
    std::string out = " fill=\"" + fillPaint + "\"";
    if (!s.strokeOn) return out + " stroke=\"none\"";
    out += " stroke=\"" + rgb(s.stroke.color) + "\" stroke-width=\"" + num(s.stroke.width) + "\"";
    const int cap = s.stroke.cap, join = s.stroke.join;
    if (cap == hdi::core::CapRound) out += " stroke-linecap=\"round\"";
    if (cap == hdi::core::CapProjecting) out += " stroke-linecap=\"square\"";
    if (join == hdi::core::JoinRound) out += " stroke-linejoin=\"round\"";
    if (join == hdi::core::JoinBevel) out += " stroke-linejoin=\"bevel\"";
    if (join == hdi::core::JoinMiter) out += " stroke-miterlimit=\"" + num(s.stroke.miterLimit) + "\"";
    if (!s.stroke.dash.isSolid()) {
        std::string list;
        for (double v : s.stroke.dash.dashes) {
            if (!list.empty()) list += ' ';
            list += num(v);
        }
        out += " stroke-dasharray=\"" + list + "\"";
        if (s.stroke.dash.offset != 0.0) out += " stroke-dashoffset=\"" + num(s.stroke.dash.offset) + "\"";
    }
    return out;
}

class Writer {
public:
    explicit Writer(const Document& doc) : doc_(doc) {}

    void art(NodeId id, int depth) {
        const Node& n = *doc_.find(id);
        const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
        const std::string attrs = (n.name.empty() ? "" : " data-name=\"" + escape(n.name) + "\"") +
                                  (n.hidden ? " display=\"none\"" : "");
        if (n.type == kPath) {
            if (n.pts.empty()) return;
            const std::string fill = gradientFill(n.style(), pad);
            out_ += pad + "<path" + attrs + " d=\"" + pathData(n) + "\"" + paint(n.style(), fill) + "/>\n";
        } else if (n.type == kCompound) {
            std::string d;
            const Node* style = nullptr;
            for (NodeId c = n.first; c; c = doc_.find(c)->next) {
                const Node& m = *doc_.find(c);
                if (m.type != kPath || m.pts.empty()) continue;
                if (!style) style = &m;
                if (!d.empty()) d += ' ';
                d += pathData(m);
            }
            if (!style) return;
            const std::string fill = gradientFill(style->style(), pad);
            out_ += pad + "<path" + attrs + " fill-rule=\"evenodd\" d=\"" + d + "\"" +
                    paint(style->style(), fill) + "/>\n";
        } else if (n.type == kPluginGroup) {
            out_ += pad + "<g" + attrs + " data-plugin-group=\"" + escape(n.owner) + "\">\n";
            children(n.result, depth + 1);
            out_ += pad + "</g>\n";
        } else if (doc_.isContainer(id)) {
            out_ += pad + "<g" + attrs + ">\n";
            children(id, depth + 1);
            out_ += pad + "</g>\n";
        }
    }

    // A gradient fill is written as a linear gradient just before its path,
    // its stops in CMYK converted to RGB; one of length 0 spans the path's
    // box along its angle. Empty when the fill is no gradient the document
    // has.
    std::string gradientFill(const hdi::core::PathStyle& s, const std::string& pad) {
        const auto& c = s.fill.color;
        if (!s.fillOn || !c.isGradient()) return {};
        const HostGradient* g = doc_.swatches.gradient(c.gradientStyle().hostHandle());
        if (!g || g->stops.empty()) return {};
        const std::string id = "gradient" + std::to_string(++gradients_);
        const double a = c.gradientAngle() * 3.14159265358979323846 / 180.0;
        const double len = c.gradientLength();
        std::string def = pad + "<linearGradient id=\"" + id + "\"";
        if (len > 0.0) {
            const double x = c.gradientOriginX(), y = c.gradientOriginY();
            def += " gradientUnits=\"userSpaceOnUse\" x1=\"" + num(x) + "\" y1=\"" + num(y) + "\" x2=\"" +
                   num(x + len * std::cos(a)) + "\" y2=\"" + num(y - len * std::sin(a)) + "\"";
        } else {
            const double dx = std::cos(a) / 2, dy = -std::sin(a) / 2;
            def += " x1=\"" + num(0.5 - dx) + "\" y1=\"" + num(0.5 - dy) + "\" x2=\"" + num(0.5 + dx) +
                   "\" y2=\"" + num(0.5 + dy) + "\"";
        }
        def += ">\n";
        std::vector<AIGradientStop> stops = g->stops;
        std::stable_sort(stops.begin(), stops.end(),
                         [](const auto& l, const auto& r) { return l.rampPoint < r.rampPoint; });
        for (const auto& stop : stops)
            def += pad + "  <stop offset=\"" + num(stop.rampPoint / 100.0) + "\" stop-color=\"" +
                   rgb(toArtColor(stop.color)) + "\" stop-opacity=\"" + num(stop.opacity) + "\"/>\n";
        out_ += def + pad + "</linearGradient>\n";
        return "url(#" + id + ")";
    }

    void children(NodeId id, int depth) {
        const Node* n = doc_.find(id);
        if (!n) return;
        for (NodeId c = n->last; c; c = doc_.find(c)->prev) art(c, depth);
    }

    std::string run() {
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + num(doc_.width()) +
                "\" height=\"" + num(doc_.height()) + "\" viewBox=\"0 0 " + num(doc_.width()) + " " +
                num(doc_.height()) + "\">\n";
        const auto& layers = doc_.layers();
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) art(*it, 1);
        out_ += overlay_;
        out_ += "</svg>\n";
        return out_;
    }

private:
    const Document& doc_;
    std::string out_;
    int gradients_ = 0;

public:
    std::string overlay_;
};

}  // namespace

std::string writeSvg(const Document& doc, const std::string& overlay) {
    Writer w(doc);
    w.overlay_ = overlay;
    return w.run();
}

std::string svgNumber(double v) { return num(v); }
std::string svgEscape(const std::string& s) { return escape(s); }

std::string Documents::svg(const std::string& overlay) const {
    const Document* d = current();
    return d ? writeSvg(*d, overlay) : std::string();
}

}  // namespace sim
