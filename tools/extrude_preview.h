#pragma once
// The extrude tool's live wire-frame. Its art is made once, hidden, as the
// press starts, and each drag step writes its points and shows it: the
// host's take-back before the next step hides it again and puts the points
// back, so a step costs the points it writes, not a document's worth of new
// art and its journal. The mouse-up disposes of it before the lasting
// extrusion is made.

#include <vector>

#include "kit/art.h"

namespace orv {

class ExtrudePreview {
public:
    // Art for each selected path; what was there before is disposed of.
    void build();
    // One step: each path projected onto the work view's plane as the
    // wire-frame preview projects it, with its far face `depth` along the
    // work view's right axis and a line joining each pair of anchors.
    void show(double depth);
    void dispose();

private:
    struct Piece {
        kit::Art source, group, far;
        std::vector<kit::Art> lines;
    };
    std::vector<Piece> pieces_;
};

}  // namespace orv
