#pragma once
// Where a transformation object's record puts its result: the view its
// copies are projected with, the point they are projected about and how far
// the move steps carry them; and whether the result then lies on the canvas.

#include <vector>

#include "core/state/projection_view.h"
#include "core/state/transform_record.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/transform_matrix.h"

namespace orv {

struct ObjectPlacement {
    qz::qzProjectionView view;
    kit::ArtboardPoint centre;
    kit::ArtboardPoint move;
};

// The placement of the record's steps on its orientation's view, for edit
// art of these bounds; `path`, when given, gets the centre and the point
// each move step reaches.
ObjectPlacement placeObject(const TransformRecord& record, const kit::ArtboardRect& editBounds,
                            std::vector<kit::ArtboardPoint>* path = nullptr);

// Whether art within the bounds, projected and moved as placed, stays on
// the canvas.
bool placedOnCanvas(const ObjectPlacement& placement, const kit::ArtboardRect& editBounds);

// What the placement does to the edit art, as one map: projected about the
// centre, then moved.
kit::TransformMatrix placementMatrix(const ObjectPlacement& placement);

// The placement nearest the record's that keeps the result on the canvas:
// the record's own, else without its moves, else also about the middle of
// the edit art. False when the record's own would not do.
bool placeOnCanvas(const TransformRecord& record, const kit::ArtboardRect& editBounds, ObjectPlacement& placement,
                   std::vector<kit::ArtboardPoint>* path = nullptr);

}  // namespace orv
