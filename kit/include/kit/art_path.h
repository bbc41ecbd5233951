#pragma once
// The path facet of art of type 110. A closed path of n segment points has n
// Béziers, an open one n - 1; Bézier i runs from anchor i over its out handle
// and the in handle of anchor i + 1 to anchor i + 1.
// Host choices: at most maxSegPoints segment points per path (longer writes
// fail and change nothing); segPoints returns fewer when the path is
// shorter; a Bézier index beyond the last reads the last; point-in-path is
// even-odd; isCircle needs a closed path of exactly four curved segments
// whose centres, computed at t = 0.5, agree within 1 pt.

#include <cstdint>
#include <span>
#include <vector>

#include "kit/art.h"
#include "kit/artboard_point.h"
#include "kit/artboard_seg_point.h"
#include "kit/bezier.h"
#include "kit/path_style.h"

namespace kit {

constexpr std::int32_t maxSegPoints = 32000;

// Selection of one segment point.
enum SegPointSelection : int {
    SegPointUnselected = 0,
    SegPointAnchorSelected = 1,  // the anchor with both handles
    SegPointInSelected = 2,      // only the in handle
    SegPointOutSelected = 4,     // only the out handle
};

class ArtPath {
public:
    ArtPath() = default;
    explicit ArtPath(const Art& art) : art_(art) {}

    bool valid() const;  // valid path art
    Art art() const { return art_; }

    bool closed() const;
    bool setClosed(bool on);
    std::int32_t segPointCount() const;  // 0 when not valid
    // Truncates or extends (new points repeat the last anchor).
    bool setSegPointCount(std::int32_t n);
    std::vector<ArtboardSegPoint> segPoints(std::int32_t index, std::int32_t count) const;
    // The same into a caller's list, which keeps its room: a caller that
    // means to add points reserves for them first.
    void segPoints(std::int32_t index, std::int32_t count, std::vector<ArtboardSegPoint>& into) const;
    // Replaces from index; may extend the path.
    bool setSegPoints(std::int32_t index, const std::vector<ArtboardSegPoint>& pts);
    // The same from a run of a caller's points, with no vector made for them.
    bool setSegPoints(std::int32_t index, std::span<const ArtboardSegPoint> pts);
    std::int32_t bezierCount() const;
    // The four control points of Bézier i (clamped to the last); false when
    // the path has none.
    bool bezierPoints(std::int32_t i, ArtboardPoint& p0, ArtboardPoint& p1, ArtboardPoint& p2,
                      ArtboardPoint& p3) const;
    // Bézier i (clamped to the last); a default Bézier when there is none.
    Bezier bezier(std::int32_t i) const;

    int segPointSelection(std::int32_t index) const;
    bool setSegPointSelection(std::int32_t index, int sel);
    bool allSegPointsSelected() const;

    double length() const;
    bool reverse();
    // Point k becomes point 0; only for closed paths, and a no-op for k = 0.
    bool rotateStart(std::int32_t k);
    // Inserts an anchor at i + 1 on Bézier i at parameter t, shape unchanged.
    bool splitBezier(std::int32_t i, double t);
    bool containsPoint(const ArtboardPoint& p) const;
    bool isCircle() const;

    PathStyle pathStyle() const;
    bool setPathStyle(const PathStyle& s);

private:
    Art art_;
};

}  // namespace kit
