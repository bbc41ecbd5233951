/*
 * Holds one document's gradients and swatch groups in two vectors searched by handle, converts
 * colours to and from their records, and samples gradients. Changes call keep() before touching a
 * list, so the first one since takeEarlier() saves both; swapLists does not, as it exchanges whole
 * lists for the undo itself. Finders return pointers into the vectors, to be used only until
 * something is inserted, removed or swapped.
 */
#include "host/swatches.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <cmath>

namespace sim {

namespace {

// Shared by every document, so a handle names one thing for the process.
std::uint64_t nextHandle() {
    // Counting starts at 1, so 0, the id of a record not yet given one, names nothing.
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

template <class T>
auto findById(T& list, std::uint64_t id) -> decltype(&list.front()) {
    auto it = std::find_if(list.begin(), list.end(), [id](const auto& x) { return x.id == id; });
    return it == list.end() ? nullptr : &*it;
}

std::array<double, 4> cmykOf(const HostColor& c) { return toArtColor(c).channels(kit::ArtColor::ModelCMYK); }

}  // namespace

kit::ArtColor toArtColor(const HostColor& c) {
    using kit::ArtColor;
    const auto& v = c.values;
    switch (c.kind) {
        case ArtColor::KindGray: return ArtColor::gray(v[0]);
        case ArtColor::KindCMYK: return ArtColor::cmyk(v[0], v[1], v[2], v[3]);
        case ArtColor::KindRGB: return ArtColor::rgb(v[0], v[1], v[2]);
        case ArtColor::KindGradient:
            return ArtColor::gradient(kit::Gradient::fromHostHandle(c.gradient.gradient), c.gradient.originX,
                                      c.gradient.originY, c.gradient.angle, c.gradient.length);
        default: return ArtColor::none();
    }
}

HostColor toColorRecord(const kit::ArtColor& c) {
    using kit::ArtColor;
    HostColor out;
    const auto raw = c.raw();
    switch (c.kind()) {
        case ArtColor::KindGray:
        case ArtColor::KindCMYK:
        case ArtColor::KindRGB:
            out.kind = c.kind();
            for (std::size_t i = 0; i < 4; ++i) out.values[i] = static_cast<float>(raw[i]);
            break;
        // The record gets no Lab form here, so the colour is converted; read back through
        // toArtColor it is CMYK, not Lab.
        case ArtColor::KindLab: {
            out.kind = ArtColor::KindCMYK;
            const auto cmyk = c.channels(ArtColor::ModelCMYK);
            for (std::size_t i = 0; i < 4; ++i) out.values[i] = static_cast<float>(cmyk[i]);
            break;
        }
        case ArtColor::KindGradient:
            out.kind = ArtColor::KindGradient;
            out.gradient.gradient = c.gradientStyle().hostHandle();
            out.gradient.originX = c.gradientOriginX();
            out.gradient.originY = c.gradientOriginY();
            out.gradient.angle = c.gradientAngle();
            out.gradient.length = c.gradientLength();
            break;
        default:
            break;
    }
    return out;
}

HostGradientHandle Swatches::newGradient() {
    keep();
    HostGradient g;
    g.id = nextHandle();
    HostGradientStop black, white;
    // Only what differs from a default stop is set: midpoint and opacity are left alone, and so
    // are black's ramp point and white's inks.
    black.color.kind = white.color.kind = kit::ArtColor::KindCMYK;
    black.color.values = {0.0f, 0.0f, 0.0f, 1.0f};
    white.rampPoint = 100.0f;
    g.stops = {black, white};
    gradients_.push_back(std::move(g));
    return gradients_.back().id;
}

HostGradient* Swatches::gradient(HostGradientHandle id) {
    // Looks before keeping, so an unknown handle is not noted as a change.
    if (!findById(gradients_, id)) return nullptr;
    keep();
    return findById(gradients_, id);
}

const HostGradient* Swatches::gradient(HostGradientHandle id) const { return findById(gradients_, id); }

// With "Sky" and "Sky 1" taken, "Sky" gives "Sky 2". An empty name is treated alike: once a
// gradient has it, the first candidate is " 1".
std::string Swatches::uniqueGradientName(const std::string& name) const {
    auto taken = [this](const std::string& n) {
        return std::any_of(gradients_.begin(), gradients_.end(), [&n](const HostGradient& g) { return g.name == n; });
    };
    if (!taken(name)) return name;
    // At most one candidate per gradient is taken, so this ends.
    for (std::size_t i = 1;; ++i) {
        std::string candidate = name + " " + std::to_string(i);
        if (!taken(candidate)) return candidate;
    }
}

bool Swatches::colorAt(HostGradientHandle id, double pos, kit::ArtColor& out) const {
    const HostGradient* g = gradient(id);
    // NaN would fail both end tests below and reach stops[1], which a gradient of one stop does
    // not have.
    if (!g || g->stops.empty() || std::isnan(pos)) return false;
    // Stops may be stored in any order, so pointers are sorted and the list itself stays as it is.
    // The sort is stable: stops sharing a ramp point keep their list order, which decides the
    // colour on each side of a hard edge.
    std::vector<const HostGradientStop*> stops;
    stops.reserve(g->stops.size());
    for (const auto& s : g->stops) stops.push_back(&s);
    std::stable_sort(stops.begin(), stops.end(),
                     [](const HostGradientStop* a, const HostGradientStop* b) { return a->rampPoint < b->rampPoint; });
    const double x = std::clamp(pos, 0.0, 1.0) * 100.0;
    std::array<double, 4> c{};
    if (x <= stops.front()->rampPoint) {
        c = cmykOf(stops.front()->color);
    } else if (x >= stops.back()->rampPoint) {
        c = cmykOf(stops.back()->color);
    } else {
        // Both ends are dealt with, so there are at least two stops and the search halts by the
        // last one, leaving a below x and b at or above it.
        std::size_t i = 0;
        while (stops[i + 1]->rampPoint < x) ++i;
        const HostGradientStop& a = *stops[i];
        const HostGradientStop& b = *stops[i + 1];
        const double span = b.rampPoint - a.rampPoint;
        const double t = span > 0.0 ? (x - a.rampPoint) / span : 1.0;
        // Kept off 0 and 100, since the mix divides by mid and by 1 - mid.
        const double mid = std::clamp(static_cast<double>(a.midPoint), 1.0, 99.0) / 100.0;
        // Two straight pieces that meet at a half. With stops at 0 and 100 and a midpoint of 25,
        // position 0.5 gives t = 0.5, past mid = 0.25, so mix = 0.5 + 0.5 * 0.25 / 0.75, about
        // 0.67.
        const double mix = t < mid ? 0.5 * t / mid : 0.5 + 0.5 * (t - mid) / (1.0 - mid);
        const auto ca = cmykOf(a.color), cb = cmykOf(b.color);
        for (std::size_t k = 0; k < 4; ++k) c[k] = ca[k] + (cb[k] - ca[k]) * mix;
    }
    out = kit::ArtColor::cmyk(c[0], c[1], c[2], c[3]);
    return true;
}

HostSwatchGroupRef Swatches::newGroup(std::int32_t kind, std::int32_t index) {
    keep();
    HostSwatchGroup g;
    g.id = nextHandle();
    g.kind = kind;
    const auto at = index < 0 || static_cast<std::size_t>(index) > groups_.size() ? groups_.end()
                                                                                    : groups_.begin() + index;
    return groups_.insert(at, std::move(g))->id;
}

const HostSwatchGroup* Swatches::group(HostSwatchGroupRef id) const { return findById(groups_, id); }

HostSwatchGroup* Swatches::group(HostSwatchGroupRef id) {
    if (!findById(groups_, id)) return nullptr;
    keep();
    return findById(groups_, id);
}

const HostSwatchGroup* Swatches::groupNamed(const std::string& name) const {
    auto it = std::find_if(groups_.begin(), groups_.end(), [&name](const auto& g) { return g.name == name; });
    return it == groups_.end() ? nullptr : &*it;
}

HostSwatchGroup* Swatches::groupNamed(const std::string& name) {
    const HostSwatchGroup* found = std::as_const(*this).groupNamed(name);
    return found ? group(found->id) : nullptr;
}

bool Swatches::removeGroup(const std::string& name) {
    const HostSwatchGroup* found = std::as_const(*this).groupNamed(name);
    if (!found) return false;
    // Copied because `found` points into the list being erased from. Going by id removes one group
    // even if others share its name.
    const HostSwatchGroupRef id = found->id;
    keep();
    std::erase_if(groups_, [id](const auto& g) { return g.id == id; });
    return true;
}

HostSwatchRef Swatches::insertSwatch(HostSwatchGroup& g, const HostColor& color, std::int32_t index) {
    keep();
    HostSwatch s;
    s.id = nextHandle();
    s.color = color;
    // The name is copied now, so renaming the gradient later leaves the swatch's name alone; an
    // unknown gradient handle leaves the swatch unnamed.
    if (color.kind == kit::ArtColor::KindGradient)
        if (const HostGradient* grad = gradient(color.gradient.gradient)) s.name = grad->name;
    const auto at = index < 0 || static_cast<std::size_t>(index) > g.swatches.size() ? g.swatches.end()
                                                                                      : g.swatches.begin() + index;
    return g.swatches.insert(at, std::move(s))->id;
}

// Swapping twice with the same `lists` restores the start, so one Lists can serve undo and redo in
// turn.
void Swatches::swapLists(Lists& lists) {
    std::swap(gradients_, lists.gradients);
    std::swap(groups_, lists.groups);
}

const HostSwatch* Swatches::swatch(HostSwatchRef id) const {
    for (const auto& g : groups_)
        if (const auto* s = findById(g.swatches, id)) return s;
    return nullptr;
}

}  // namespace sim
