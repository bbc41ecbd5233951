// The tools' reach into path joining.
#include "core/plugin/plugin.h"
#include "views/path_join.h"

namespace orv {

bool Plugin::joinPaths(hdi::core::Art& a, hdi::core::Art& b, double distanceTolerance, double turnTolerance,
                       double smoothTolerance, double straightTolerance) {
    qz::ArtHandle ha = a.aiArtHandle(), hb = b.aiArtHandle();
    const bool joined = qz::joinPaths(ha, hb, distanceTolerance, turnTolerance, smoothTolerance, straightTolerance);
    a = hdi::core::Art(ha);
    b = hdi::core::Art(hb);
    return joined;
}

}  // namespace orv
