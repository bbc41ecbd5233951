#pragma once
// Preparing flat paths for depth: cutting curves where their silhouette
// along +x turns, merging segments too short to matter, fixing the direction
// and first anchor of closed paths; with the band, the wire-frame preview
// and the ordering of parts by position. The operations themselves are
// members of orv::Plugin (core/plugin/plugin.h, views section).

namespace orv {

// Choices of ours: the final merging pass leaves the Bézier that closes a
// closed path alone, as the scan's own merging does (its anchors lie at the
// two ends of the list); a curve is sampled at most 100000 times however
// fine the step; a result past the host's 32000 points is not written; the
// direction of a closed path is read off its first Bézier that has length.

// Told when a path's projection would pass the host's point limit; the path
// is then left as it was.
inline constexpr const char* kProjectionTooLargeMessage =
    "This path cannot be projected: it would need more than 32,000 points, the most one path can hold. It has been "
    "left as it was.";

// The step the preference file starts with, in points.
inline constexpr double kDefaultSubdivisionStep = 0.1;

// The subdivision step to use for a stored one: a step that is zero,
// negative or not a number (a damaged preference file or document) is the
// default instead.
double subdivisionStep(double stored);

}  // namespace orv
