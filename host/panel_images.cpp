#include "host/panel_images.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "host/panel_dump.h"

namespace sim {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kInk = "#404048";
constexpr const char* kLit = "#3a7bd5";
constexpr const char* kLitPale = "#cfe0f7";
// An isometric circle's minor axis against its major one (tan 30).
constexpr double kFlat = 0.57735;

std::string n(double v) { return dumpNumber(v); }

struct Point {
    double x, y;
};

// A point `r` from `c` at `degrees`, counted anticlockwise from the right as
// on a page (the picture's y grows downward).
Point toward(Point c, double degrees, double r) {
    const double a = degrees * kPi / 180.0;
    return {c.x + r * std::cos(a), c.y - r * std::sin(a)};
}

// The box an image is drawn in.
struct Box {
    double x, y, w, h;
    Point centre() const { return {x + w / 2, y + h / 2}; }
    // The side of the largest square inside, less a margin.
    double side() const { return std::max(0.0, std::min(w, h) - 4.0); }
};

class Picture {
public:
    std::string str() const { return o_.str(); }

    void line(Point a, Point b, const char* colour = kInk, double width = 1.5) {
        o_ << "<line x1=\"" << n(a.x) << "\" y1=\"" << n(a.y) << "\" x2=\"" << n(b.x) << "\" y2=\"" << n(b.y)
           << "\" stroke=\"" << colour << "\" stroke-width=\"" << n(width) << "\" stroke-linecap=\"round\"/>\n";
    }
    void polygon(std::initializer_list<Point> points, const char* fill, const char* stroke = kInk) {
        o_ << "<polygon points=\"";
        bool first = true;
        for (const Point& p : points) {
            o_ << (first ? "" : " ") << n(p.x) << "," << n(p.y);
            first = false;
        }
        o_ << "\" fill=\"" << fill << "\" stroke=\"" << stroke << "\" stroke-linejoin=\"round\"/>\n";
    }
    void rect(const Box& b, const char* fill, const char* stroke, double radius = 0.0, double width = 1.0) {
        o_ << "<rect x=\"" << n(b.x) << "\" y=\"" << n(b.y) << "\" width=\"" << n(b.w) << "\" height=\"" << n(b.h)
           << "\" rx=\"" << n(radius) << "\" fill=\"" << fill << "\" stroke=\"" << stroke << "\" stroke-width=\""
           << n(width) << "\"/>\n";
    }
    // An ellipse about `c`, its first axis turned `degrees` anticlockwise.
    void ellipse(Point c, double rx, double ry, double degrees, const char* fill, const char* stroke = kInk) {
        o_ << "<ellipse cx=\"" << n(c.x) << "\" cy=\"" << n(c.y) << "\" rx=\"" << n(rx) << "\" ry=\"" << n(ry)
           << "\" transform=\"rotate(" << n(-std::fmod(degrees, 180.0)) << " " << n(c.x) << " " << n(c.y) << ")\" fill=\"" << fill
           << "\" stroke=\"" << stroke << "\"/>\n";
    }
    void text(Point at, const std::string& t, double size, const char* anchor = "middle", const char* colour = kInk) {
        o_ << "<text x=\"" << n(at.x) << "\" y=\"" << n(at.y) << "\" font-family=\"sans-serif\" font-size=\"" << n(size)
           << "\" text-anchor=\"" << anchor << "\" fill=\"" << colour << "\">" << t << "</text>\n";
    }
    // Three quarters of a circle about `c`, anticlockwise from `degrees` to `end`.
    void arc(Point c, double r, double degrees, Point end) {
        const Point start = toward(c, degrees, r);
        o_ << "<path d=\"M" << n(start.x) << " " << n(start.y) << " A" << n(r) << " " << n(r) << " 0 1 0 " << n(end.x)
           << " " << n(end.y) << "\" fill=\"none\" stroke=\"" << kInk << "\" stroke-width=\"1.4\"/>\n";
    }
    // An arrow through `c` along `degrees`, `length` long, its head at the front.
    void arrow(Point c, double degrees, double length, const char* colour = kInk, double width = 1.6) {
        const Point tail = toward(c, degrees + 180.0, length / 2), tip = toward(c, degrees, length / 2);
        line(tail, tip, colour, width);
        const double head = std::max(2.5, length * 0.32);
        line(tip, toward(tip, degrees + 150.0, head), colour, width);
        line(tip, toward(tip, degrees - 150.0, head), colour, width);
    }
    // The lit state of a label or toggle: a pale blue ground.
    void ground(const Box& b, bool lit) {
        if (lit) rect(Box{b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1}, kLitPale, kLit, 3);
    }
    // An isometric cube about `c`, `r` from its centre to each corner, the
    // face named ("top", "left", "right") filled blue.
    void cube(Point c, double r, const std::string& lit = "") {
        const double dx = r * std::cos(kPi / 6), dy = r / 2;
        const Point top{c.x, c.y - r}, ur{c.x + dx, c.y - dy}, lr{c.x + dx, c.y + dy}, bottom{c.x, c.y + r},
            ll{c.x - dx, c.y + dy}, ul{c.x - dx, c.y - dy};
        polygon({top, ur, c, ul}, lit == "top" ? kLit : "#f4f4f4");
        polygon({ul, c, bottom, ll}, lit == "left" ? kLit : "#d6d6d6");
        polygon({c, ur, lr, bottom}, lit == "right" ? kLit : "#b4b4b4");
    }
    // A cylinder about `c` standing on the face whose outward normal runs
    // along `degrees`: its far end, its side, then its near end lit.
    void cylinder(Point c, double r, double degrees) {
        const double length = r * 1.25, ry = r * kFlat;
        const Point far = toward(c, degrees + 180.0, length / 2), near = toward(c, degrees, length / 2);
        ellipse(far, r, ry, degrees + 90.0, "#b4b4b4");
        polygon({toward(far, degrees + 90.0, r), toward(near, degrees + 90.0, r), toward(near, degrees - 90.0, r),
                 toward(far, degrees - 90.0, r)},
                "#d6d6d6", "none");
        line(toward(far, degrees + 90.0, r), toward(near, degrees + 90.0, r), kInk, 1.0);
        line(toward(far, degrees - 90.0, r), toward(near, degrees - 90.0, r), kInk, 1.0);
        ellipse(near, r, ry, degrees + 90.0, "#f4f4f4");
    }
    // A ribbed strip, ridged across its short side.
    void dial(const Box& b, bool lit) {
        const Box strip{b.x + 0.5, b.y + 0.5, std::max(0.0, b.w - 1), std::max(0.0, b.h - 1)};
        rect(strip, lit ? kLitPale : "#d8d8d8", lit ? kLit : "#8a8a8a", std::min(strip.w, strip.h) / 2);
        const bool across = b.w >= b.h;
        const double length = across ? b.w : b.h;
        for (double at = 4; at < length - 3; at += 4) {
            if (across) line({b.x + at, b.y + 2}, {b.x + at, b.y + b.h - 2}, lit ? kLit : "#6a6a6a", 0.8);
            else line({b.x + 2, b.y + at}, {b.x + b.w - 2, b.y + at}, lit ? kLit : "#6a6a6a", 0.8);
        }
    }

private:
    std::ostringstream o_;
};

// The Extrude panel's six direction labels, 1 to 6, as the isometric view
// draws them: along the left axis reversed, up, the right axis, the right
// axis reversed, down, the left axis.
constexpr double kDirections[6] = {150.0, 90.0, 30.0, 210.0, 270.0, 330.0};

void unknown(Picture& p, const Box& b, std::int64_t id) {
    const std::string digits = std::to_string(id);
    const double size = std::min({10.0, b.w * 0.9 / (0.6 * static_cast<double>(digits.size())), b.h * 0.8});
    p.rect(b, "none", "#7a7aa0", 0, 1);
    p.text({b.centre().x, b.centre().y + size * 0.35}, digits, size);
}

// The four option toggles: always copy, reference points, rotate
// ellipses, stroke widths.
void toggle(Picture& p, const Box& b, int which, bool on) {
    p.ground(b, on);
    const Point c = b.centre();
    const double s = b.side();
    switch (which) {
        case 0: {  // two sheets, one over the other
            const double q = s * 0.5;
            p.rect(Box{c.x - q * 0.75, c.y - q * 0.75, q, q}, "#f4f4f4", kInk, 1);
            p.rect(Box{c.x - q * 0.25, c.y - q * 0.25, q, q}, "white", kInk, 1);
            break;
        }
        case 1:  // a reference point in its cross hairs
            p.ellipse(c, s * 0.28, s * 0.28, 0, "none");
            p.line(toward(c, 0, s * 0.42), toward(c, 180, s * 0.42), kInk, 1.0);
            p.line(toward(c, 90, s * 0.42), toward(c, 270, s * 0.42), kInk, 1.0);
            p.ellipse(c, 1.6, 1.6, 0, kInk);
            break;
        case 2:  // an ellipse turned onto a face, with its turn
            p.ellipse(c, s * 0.4, s * 0.4 * kFlat, 30, "none");
            p.arrow(toward(c, 120, s * 0.22), 30, s * 0.36, kInk, 1.2);
            break;
        default:  // strokes of three widths
            for (int i = 0; i < 3; ++i) {
                const double y = c.y - s * 0.3 + s * 0.3 * i;
                p.line({c.x - s * 0.38, y}, {c.x + s * 0.38, y}, kInk, 0.8 + 1.0 * i);
            }
    }
}

// The Transformations panel's mode and axis labels and its caption.
void transformLabel(Picture& p, const Box& b, std::int64_t id) {
    const Point c = b.centre();
    const double s = b.side();
    if (id >= 13200) {
        p.text({b.x + 2, c.y + 3.5}, "Axis", std::min(10.0, b.h * 0.75), "start", "#5a5a5a");
        return;
    }
    const int which = static_cast<int>((id - 13000) / 20);  // Z, Y, X, rotate, move
    p.ground(b, (id - 13000) % 20 >= 10);
    if (which <= 2) {
        static const char* const letters[] = {"Z", "Y", "X"};
        static const double along[] = {30.0, 90.0, 150.0};
        const double size = std::min(10.0, b.h * 0.7);
        p.text({b.x + b.w * 0.3, c.y + size * 0.36}, letters[which], size);
        p.arrow({b.x + b.w * 0.68, c.y}, along[which], std::min(b.w * 0.45, s), kInk, 1.3);
    } else if (which == 3) {  // a turn: three quarters of a circle and its head
        const double r = s * 0.4;
        const Point end = toward(c, 0, r);
        p.arc(c, r, 90, end);
        p.line(end, toward(end, 240, r * 0.6), kInk, 1.4);
        p.line(end, toward(end, -60, r * 0.6), kInk, 1.4);
    } else {  // a move: a double arrow
        const double length = std::min(b.w * 0.7, s * 2.2);
        p.arrow(c, 0, length, kInk, 1.4);
        p.line(toward(c, 180, length / 2), toward(toward(c, 180, length / 2), 30, std::max(2.5, length * 0.32)),
               kInk, 1.4);
        p.line(toward(c, 180, length / 2), toward(toward(c, 180, length / 2), -30, std::max(2.5, length * 0.32)),
               kInk, 1.4);
    }
}

}  // namespace

std::string imagePicture(std::int64_t id, double x, double y, double width, double height) {
    Picture p;
    const Box b{x, y, width, height};
    const Point c = b.centre();
    const double s = b.side();
    if (id >= 28000 && id < 28120) {  // direction labels, plain
        p.arrow(c, kDirections[(id - 28000) / 20], s * 0.78);
    } else if (id >= 29000 && id < 29060) {  // direction labels, lit
        p.rect(Box{b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1}, kLit, kLit, 3);
        p.arrow(c, kDirections[(id - 29000) / 10], s * 0.78, "white");
    } else if (id >= 28120 && id < 28160) {  // primitives: cylinders on the right, top and left face, a cube
        const int shape = static_cast<int>((id - 28120) / 10);
        if (shape == 3) p.cube(c, s * 0.45);
        else p.cylinder(c, s * 0.3, shape == 0 ? 330.0 : shape == 1 ? 90.0 : 210.0);
    } else if (id >= 24000 && id < 24032) {  // projection buttons: left, right, top (right), top (left)
        const int face = static_cast<int>((id - 24000) / 8);
        const double r = std::min(b.w / (2 * std::cos(kPi / 6)), b.h / 2) - 3;
        p.cube(c, r, face == 0 ? "left" : face == 1 ? "right" : "top");
        if (face >= 2) {  // the top's corner it is seen from
            const Point corner = toward(c, face == 2 ? 30 : 150, r * 0.7);
            p.ellipse({corner.x, corner.y - r * 0.35}, 1.6, 1.6, 0, "white", "white");
        }
    } else if (id >= 23000 && id < 23140) {  // option toggles, off and on
        const int group = static_cast<int>((id - 23000) / 20);
        if (group < 6) toggle(p, b, group / 2, group % 2 == 1);
        else toggle(p, b, 3, id >= 23130);
    } else if (id >= 17064 && id < 17080) {  // delete and save a preset
        const double r = std::min(b.w, b.h) * 0.32;
        p.line(toward(c, 0, r), toward(c, 180, r), kInk, 1.6);
        if (id >= 17072) p.line(toward(c, 90, r), toward(c, 270, r), kInk, 1.6);
    } else if ((id >= 13000 && id < 13100) || (id >= 13200 && id < 13208)) {
        transformLabel(p, b, id);
    } else if (id >= 25000 && id < 25044) {  // dials: turn, tilt, pressed; the transformation dial, lit
        p.dial(b, (id >= 25020 && id < 25040) || id >= 25042);
    } else if (id == 16500) {  // the about box's title picture
        const double r = std::min(b.h * 0.38, b.w * 0.15);
        p.cube({b.x + r + 12, c.y}, r, "top");
        const double size = std::min(28.0, b.h * 0.3);
        p.text({b.x + 2 * r + 28, c.y + size * 0.1}, "Orvane", size, "start");
        p.text({b.x + 2 * r + 28, c.y + size * 0.1 + 16}, "axonometric drawing", std::min(11.0, size * 0.4), "start",
               "#6a6a6a");
    } else {
        unknown(p, b, id);
    }
    return p.str();
}

}  // namespace sim
