#include "core/state/canvas_reach.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <tuple>

#include "core/state/art_handles.h"
#include "kit/canvas.h"

namespace qz {

bool onCanvas(const kit::ArtboardPoint& p) { return kit::withinCanvas(p.x) && kit::withinCanvas(p.y); }

bool onCanvas(const kit::ArtboardRect& r) {
    return kit::withinCanvas(r.left()) && kit::withinCanvas(r.right()) && kit::withinCanvas(r.top()) &&
           kit::withinCanvas(r.bottom());
}

bool mapsOnCanvas(const kit::ArtboardRect& box, const kit::TransformMatrix& map) {
    for (const kit::ArtboardPoint& corner : {kit::ArtboardPoint(box.left(), box.top()),
                                             kit::ArtboardPoint(box.right(), box.top()),
                                             kit::ArtboardPoint(box.left(), box.bottom()),
                                             kit::ArtboardPoint(box.right(), box.bottom())})
        if (!onCanvas(map.apply(corner))) return false;
    return true;
}

std::optional<kit::ArtboardRect> boundsOf(const std::vector<kit::Art>& arts) {
    // A member listed after its container lies in the container's bounds
    // already; measuring it again would cost a walk per level of nesting.
    // The list's handles, sorted, say where each was listed: one block of
    // memory, where a set of them allocated per entry.
    struct Listed {
        ArtHandle handle;
        std::size_t at;
    };
    const auto before = [](const Listed& a, const Listed& b) {
        return std::tie(a.handle.doc, a.handle.node, a.at) < std::tie(b.handle.doc, b.handle.node, b.at);
    };
    std::vector<Listed> listed;
    listed.reserve(arts.size());
    // A layer's group counts by its members, listed after it: its bounds
    // would take in art the command has just drawn in the layer.
    for (std::size_t i = 0; i < arts.size(); ++i)
        if (!arts[i].isEmpty() && arts[i].valid() && !arts[i].isLayerGroup())
            listed.push_back({arts[i].hostArtHandle(), i});
    std::vector<std::size_t> usable(listed.size());
    for (std::size_t k = 0; k < listed.size(); ++k) usable[k] = listed[k].at;
    std::sort(listed.begin(), listed.end(), before);
    // Where a handle was first listed.
    const auto firstListed = [&](const ArtHandle& h) -> std::optional<std::size_t> {
        const auto it = std::lower_bound(listed.begin(), listed.end(), Listed{h, 0}, before);
        if (it == listed.end() || !(it->handle == h)) return std::nullopt;
        return it->at;
    };
    std::optional<kit::ArtboardRect> all;
    for (const std::size_t i : usable) {
        const kit::Art& art = arts[i];
        if (const auto parentAt = firstListed(art.parent().hostArtHandle()); parentAt && *parentAt < i) continue;
        const kit::ArtboardRect r = art.bounds();
        all = all ? all->unite(r) : r;
    }
    return all;
}

std::string offCanvasMessage(const std::string& undone) {
    return "That would put art beyond the 10000000 points a page can hold. Nothing was " + undone + ".";
}

std::int32_t wholePoints(double distance) {
    constexpr double top = std::numeric_limits<std::int32_t>::max();
    constexpr double bottom = std::numeric_limits<std::int32_t>::min();
    if (std::isnan(distance)) return 0;
    return static_cast<std::int32_t>(std::trunc(std::fmax(bottom, std::fmin(top, distance))));
}

}  // namespace qz
