// The tools' reach into path joining.
#include "core/plugin/plugin.h"
#include "views/path_join.h"

namespace orv {

// Runs the join on host handles, passing the four tolerances through unchanged and returning its
// result.
bool Plugin::joinPaths(kit::Art& a, kit::Art& b, double distanceTolerance, double turnTolerance,
                       double smoothTolerance, double straightTolerance) {
    qz::ArtHandle ha = a.hostArtHandle(), hb = b.hostArtHandle();
    const bool joined = qz::joinPaths(ha, hb, distanceTolerance, turnTolerance, smoothTolerance, straightTolerance);
    // Both references are rewrapped even when the join returns false, so callers' earlier wrappers
    // are always overwritten.
    a = kit::Art(ha);
    b = kit::Art(hb);
    return joined;
}

}  // namespace orv
