#pragma once
// Joining open paths end to end into one path object, within the host's
// limit of 32000 segment points, and the list-wide joins over the open
// paths of the document's visible, unlocked layers.
//
// Choices of ours: the point limit is checked on the joined count (after
// the two meeting points have become one, or the straight-through joint has
// gone); a path without a segment (a single point) is not joined and not
// closed; a path of fewer than three points is not closed onto itself.

#include <cstdint>

#include "core/state/art_handles.h"

namespace qz {

// End pairings, in the order they are tried: 1 first of A with first of B,
// 2 last with first, 3 first with last, 4 last with last; 0 none.
enum JoinCode : int { NoJoin = 0, FirstToFirst = 1, LastToFirst = 2, FirstToLast = 3, LastToLast = 4 };

inline constexpr const char* kTooManyPointsMessage = "Joining paths would create too many points for one path object.";

// The open paths the list-wide joins work on; emptied at the end of each.
extern ArtHandles gSelectedOpenPaths;
extern ArtHandles gOtherOpenPaths;

// True when B was joined onto A (B is then gone and its handle null).
bool joinPaths(ArtHandle& a, ArtHandle& b, double distanceTolerance, double turnTolerance, double smoothTolerance,
               double straightTolerance);
int matchPathEnds(ArtHandle a, ArtHandle b, double distanceTolerance, double turnTolerance);
// The change of direction at the joint, 0 to 180 whole degrees.
double joinTurnAngle(ArtHandle a, ArtHandle b, int code);
bool joinPathEnds(ArtHandle& a, ArtHandle& b, double smoothTolerance, double distanceTolerance,
                  double straightTolerance);
// Deletes the path, clears it in both lists and nulls the handle.
void deleteJoinedPath(ArtHandle& path);

bool closePathIfEndsMeet(ArtHandle path, double distanceTolerance, double turnTolerance, double smoothTolerance);
// 0 first-first, 1 first-last, 2 last-first, 3 last-last; of equal
// distances the lower.
int nearestPathEnds(ArtHandle a, ArtHandle b);

void joinCollectedPaths(double distanceTolerance, double turnTolerance, double smoothTolerance,
                        double straightTolerance);
void joinCollectedPathsAmong(double distanceTolerance, double turnTolerance, double smoothTolerance,
                             double straightTolerance);
void smoothCollectedPath();

}  // namespace qz
