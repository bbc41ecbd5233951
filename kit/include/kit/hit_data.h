#pragma once
// The result of a hit test. Host choices: anchors (10) come before in
// handles (20) and out handles (30), which come before segments (40, at the
// nearest point of the curve); then the inside of a filled closed path (50).
// Frontmost art first; hidden and locked art is skipped; plug-in groups are
// hit through their result art and report the leaf path. When nothing is
// hit, the record says so and its point is the tested location. There is no
// record at all only when there is no document.

#include <memory>

#include "kit/art.h"
#include "kit/artboard_point.h"

namespace kit {

enum HitType : int {
    HitNone = 0,
    HitAnchor = 10,
    HitInHandle = 20,
    HitOutHandle = 30,
    HitSegment = 40,
    HitFill = 50,
};

// Requests: every request tests all of the above.
enum HitRequest : int { HitRequestDefault = -1, HitRequestAll = 9 };

class HitData {
public:
    HitData() = default;

    bool hit() const { return hit_; }
    ArtboardPoint point() const { return point_; }
    Art art() const { return art_; }
    int hitType() const { return type_; }
    int segPointIndex() const { return segIndex_; }  // the anchor, or the bezier for a segment hit
    double t() const { return t_; }

private:
    friend std::unique_ptr<HitData> hitTest(const ArtboardPoint&, int, double);
    friend class Art;
    bool hit_ = false;
    ArtboardPoint point_;
    Art art_;
    int type_ = HitNone;
    int segIndex_ = -1;
    double t_ = 0.0;
};

// Hit test of the current document at an artboard point; tolerance in screen
// pixels (divided by the view's zoom). Null only without a document.
std::unique_ptr<HitData> hitTest(const ArtboardPoint& p, int request, double tolerancePixels);

}  // namespace kit
