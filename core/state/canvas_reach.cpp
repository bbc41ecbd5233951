#include "core/state/canvas_reach.h"

#include <cmath>
#include <limits>
#include <unordered_set>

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
    std::unordered_set<ArtHandle, ArtHandleHash> measured;
    std::optional<kit::ArtboardRect> all;
    for (const kit::Art& art : arts) {
        if (art.isEmpty() || !art.valid()) continue;
        measured.insert(art.hostArtHandle());
        if (measured.count(art.parent().hostArtHandle())) continue;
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
