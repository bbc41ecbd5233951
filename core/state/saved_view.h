#pragma once
// One saved document view: a rectangle of the document's view noted for one
// face type. The document holds exactly five, slot i for face type i.

#include <cstdint>
#include <string>

#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"

namespace qz {

class qzSavedView {
public:
    bool isEmpty = true;
    std::int32_t faceType = 0;
    std::string name;
    double zoom = 1.0;
    kit::ArtboardRect bounds;
    // Centre of bounds; kept in memory only, never stored in the document.
    kit::ArtboardPoint centrePt;
    kit::ArtboardPoint refPt;
    kit::ArtboardPoint auxRefPt;

    qzSavedView() = default;
    explicit qzSavedView(std::int32_t slot) : faceType(slot) {}

    bool operator==(const qzSavedView&) const = default;
};

}  // namespace qz

using qz::qzSavedView;
