// What a drag shows at its last event is what its release leaves. The Orv,
// rotate and scale tools show the very art they leave, so the drawing at
// the last drag and after the release are the same, but for the guide line
// the drag draws (an unnamed two-point line at the top of a layer, made
// during the press); a release near an anchor point may snap to it, so
// those are left out. The extrude tool shows a wireframe and leaves shaded
// solids (without their hidden faces, as the settings may have it), so what
// must agree is that the release draws nothing beyond what the drag showed,
// and the art of before the press that still lies as it was at the top of
// a layer (an untouched shape, or a flat copy left behind).
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "host/application.h"
#include "host/documents.h"
#include "host/host.h"
#include "host/svg_writer.h"
#include "tests/checker/host_view.h"
#include "tests/checker/invariants.h"

namespace checker {

namespace {

using State = std::shared_ptr<const DocumentState>;

bool isGuide(const ArtInfo& a, const DocumentState& pressed, const DocumentState& now) {
    if (a.type != sim::kPath || !a.name.empty() || a.points.size() != 2 || a.closed || a.place != Place::plain) return false;
    // At the top of a layer, or of the isolated art while isolation lasts.
    if (now.find(a.parent) && a.parent != now.isolation) return false;
    return pressed.find(a.ref) == nullptr;
}

std::string outline(const ArtInfo& a) {
    std::string s = a.closed ? "closed" : "open";
    for (const auto& p : a.points)
        s += " " + sim::svgNumber(p.p.x) + "," + sim::svgNumber(p.p.y) + "/" + sim::svgNumber(p.in.x) + "," +
             sim::svgNumber(p.in.y) + "/" + sim::svgNumber(p.out.x) + "," + sim::svgNumber(p.out.y);
    return s;
}

// The SVG with the press's guide lines taken out.
std::string withoutGuides(const DocumentState& s, const DocumentState& pressed) {
    std::set<std::string> guides;
    for (const ArtInfo& a : s.arts)
        if (isGuide(a, pressed, s))
            guides.insert("d=\"M" + sim::svgNumber(a.points[0].p.x) + " " + sim::svgNumber(a.points[0].p.y) + " L" +
                          sim::svgNumber(a.points[1].p.x) + " " + sim::svgNumber(a.points[1].p.y) + "\"");
    std::istringstream in(s.svg);
    std::string out, line;
    while (std::getline(in, line)) {
        bool guide = false;
        if (line.find("data-name=") == std::string::npos)
            for (const std::string& g : guides) guide = guide || line.find(g) != std::string::npos;
        if (!guide) out += line + "\n";
    }
    return out;
}

struct Extent {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    void add(const sim::HostPoint& p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::string text() const {
        if (left > right) return "nothing";
        return "(" + sim::svgNumber(left) + ", " + sim::svgNumber(top) + ") to (" + sim::svgNumber(right) + ", " +
               sim::svgNumber(bottom) + ")";
    }
};

// Whether the SVG draws the path: nothing around it is hidden, and inside
// a compound path only its own paths are drawn (a group within one draws
// nothing).
bool shown(const ArtInfo& a, const DocumentState& s) {
    for (const ArtInfo* up = &a; up; up = up->parent.empty() ? nullptr : s.find(up->parent)) {
        if (up->hidden) return false;
        const ArtInfo* parent = up->parent.empty() ? nullptr : s.find(up->parent);
        if (parent && parent->type == sim::kCompound && up != &a) return false;
    }
    return true;
}

// A cubic segment's extent: its ends and the points where it turns in x or
// in y (a curve's handles lie off it).
void addSegment(Extent& e, const sim::HostPoint& p0, const sim::HostPoint& c1, const sim::HostPoint& c2,
                const sim::HostPoint& p1) {
    e.add(p0);
    e.add(p1);
    auto at = [&](double t) {
        const double u = 1.0 - t;
        return sim::HostPoint{u * u * u * p0.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p1.x,
                              u * u * u * p0.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p1.y};
    };
    for (int axis = 0; axis < 2; ++axis) {
        const auto v = [&](const sim::HostPoint& q) { return axis == 0 ? q.x : q.y; };
        // The derivative's roots: a t^2 + b t + c = 0.
        const double a = -v(p0) + 3 * v(c1) - 3 * v(c2) + v(p1);
        const double b = 2 * (v(p0) - 2 * v(c1) + v(c2));
        const double c = v(c1) - v(p0);
        std::vector<double> roots;
        if (std::fabs(a) < 1e-12) {
            if (std::fabs(b) > 1e-12) roots.push_back(-c / b);
        } else if (const double d = b * b - 4 * a * c; d >= 0) {
            roots.push_back((-b + std::sqrt(d)) / (2 * a));
            roots.push_back((-b - std::sqrt(d)) / (2 * a));
        }
        for (double t : roots)
            if (t > 0.0 && t < 1.0) e.add(at(t));
    }
}

// The extent of what is drawn: every shown path but the guides and the
// source art the SVG leaves out.
Extent drawn(const DocumentState& s, const DocumentState& pressed) {
    Extent e;
    for (const ArtInfo& a : s.arts) {
        if (a.type != sim::kPath || a.place == Place::sourceArt || !shown(a, s) || isGuide(a, pressed, s)) continue;
        const auto& pts = a.points;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (i + 1 < pts.size()) addSegment(e, pts[i].p, pts[i].out, pts[i + 1].in, pts[i + 1].p);
            else if (a.closed && pts.size() > 1) addSegment(e, pts[i].p, pts[i].out, pts[0].in, pts[0].p);
            else e.add(pts[i].p);
        }
    }
    return e;
}

double slack(double a) { return 0.05 + 1e-6 * std::fabs(a); }

// Paths at the top of a layer that lie exactly as a path of before the
// press did, by outline.
std::multiset<std::string> keptAsTheyWere(const DocumentState& s, const DocumentState& pressed) {
    std::set<std::string> before;
    for (const ArtInfo& a : pressed.arts)
        if (a.type == sim::kPath && a.place == Place::plain) before.insert(outline(a));
    std::multiset<std::string> out;
    for (const ArtInfo& a : s.arts) {
        if (a.type != sim::kPath || a.place != Place::plain || s.find(a.parent)) continue;
        if (const std::string o = outline(a); before.count(o)) out.insert((a.name.empty() ? "(unnamed)" : a.name));
    }
    return out;
}

std::string names(const std::multiset<std::string>& n) {
    std::string s;
    for (const auto& x : n) s += (s.empty() ? "" : ", ") + x;
    return s.empty() ? "none" : s;
}

class DragReleaseInvariant final : public Invariant {
public:
    const char* name() const override { return "drag-release"; }
    Found afterLine(sim::Host& host, const LineEvent& line) override {
        const std::string& verb = line.words.empty() ? "" : line.words[0];
        if (verb == "press") {
            pressed_ = line.before;
            tool_.clear();
            if (const sim::ToolboxTool* t = host.application().toolbox().byNumber(host.currentToolNumber()))
                tool_ = t->uniqueName.substr(t->uniqueName.rfind(' ') + 1);
            pressAt_ = point(line.words, 1);
            dragged_.reset();
            return "";
        }
        if (verb == "drag" && pressed_) {
            dragged_ = line.after;
            dragLine_ = line.index;
            dragAt_ = point(line.words, line.words.size() - 2);
            return "";
        }
        if (verb != "release") return "";
        const State pressed = std::exchange(pressed_, nullptr);
        const State dragged = std::exchange(dragged_, nullptr);
        if (!pressed || !dragged || !line.after || dragLine_ + 1 != line.index) return "";
        if (point(line.words, 1) != dragAt_ || dragged->doc != line.after->doc || pressed->doc != line.after->doc) return "";
        // A release within the snap distance of the press is a click; one
        // near an anchor point snaps to it, and the tools snap at the
        // release as far as twice that distance.
        const double zoom = host.documents().zoom();
        const double snap = snapPixels(host);
        if (std::hypot(dragAt_.x - pressAt_.x, dragAt_.y - pressAt_.y) * zoom < 2.0 * snap + 4.0) return "";
        bool nearAnchor = false;
        for (const DocumentState* s : {pressed.get(), line.after.get()})
            for (const ArtInfo& a : s->arts)
                for (const auto& p : a.points)
                    nearAnchor = nearAnchor || std::hypot(p.p.x - dragAt_.x, p.p.y - dragAt_.y) * zoom < 2.0 * snap + 2.0;
        const auto has = [&](const char* name) { return tool_ == name; };
        const DocumentState& released = *line.after;
        if (has("OrvExtrudeTool")) {
            // The wireframe shows every edge, hidden ones too, so the solid
            // left may draw less; it may draw nothing the drag did not show.
            const Extent a = drawn(*dragged, *pressed), b = drawn(released, *pressed);
            const bool within = b.left > b.right ||
                                (b.left >= a.left - slack(a.left) && b.top >= a.top - slack(a.top) &&
                                 b.right <= a.right + slack(a.right) && b.bottom <= a.bottom + slack(a.bottom));
            if (!within)
                return Found("the extrude drag showed art from " + a.text() + " at its last event, the release left art from " +
                       b.text(), "extrude");
            const auto keptA = keptAsTheyWere(*dragged, *pressed), keptB = keptAsTheyWere(released, *pressed);
            if (keptA != keptB)
                return Found("the extrude drag showed these paths of before the press as they were: " + names(keptA) +
                                 "; the release left: " + names(keptB),
                             "extrude");
            return "";
        }
        if (!nearAnchor && (has("OrvTool") || has("OrvRotateTool") || has("OrvScaleTool"))) {
            const std::string a = withoutGuides(*dragged, *pressed), b = withoutGuides(released, *pressed);
            if (a != b)
                return Found("the drag's last event showed another drawing than its release left: " + firstDifference(a, b),
                             tool_);
        }
        return "";
    }

private:
    static sim::HostPoint point(const std::vector<std::string>& w, std::size_t at) {
        if (at + 1 >= w.size()) return {};
        return {std::atof(w[at].c_str()), std::atof(w[at + 1].c_str())};
    }
    State pressed_, dragged_;
    std::string tool_;
    std::size_t dragLine_ = 0;
    sim::HostPoint pressAt_, dragAt_;
};

}  // namespace

std::unique_ptr<Invariant> makeDragReleaseInvariant() { return std::make_unique<DragReleaseInvariant>(); }

}  // namespace checker
