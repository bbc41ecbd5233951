// The face of the axonometric view a point belongs to: the nearest set
// common reference point, ties going to the lower code.
#include <array>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"

namespace orv {

void Plugin::classifyPoint(kit::ArtboardPoint& point) {
    if (qz::isUnsetPoint(point) && kitPlugin && kitPlugin->currentTool())
        point = kitPlugin->currentTool()->cursorLocation();
    if (!gGlobals.useRefPts) {
        faceCode = 0;
        return;
    }
    // Codes 1 to 5 in this order.
    const std::array<kit::ArtboardPoint, 5> refs{gGlobals.commonTopLeftPt, gGlobals.commonTopRightPt,
                                                       gGlobals.commonLeftPt, gGlobals.commonRightPt,
                                                       gGlobals.commonOrvPt};
    std::array<double, 5> distance{};
    bool anySet = false;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        anySet |= !qz::isUnsetPoint(refs[i]);
        distance[i] = point.dist(refs[i]);
    }
    faceCode = 0;
    if (!anySet) return;
    double nearest = distance[0];
    for (double d : distance) nearest = d < nearest ? d : nearest;
    for (std::size_t i = 0; i < refs.size(); ++i) {
        if (distance[i] == nearest && !qz::isUnsetPoint(refs[i])) {
            faceCode = static_cast<std::int32_t>(i) + 1;
            return;
        }
    }
}

}  // namespace orv
