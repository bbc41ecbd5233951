#pragma once

#include "hdi/core/internal/basic_rect.h"
#include "hdi/core/point.h"

namespace hdi::core {

// A rectangle in view coordinates (y down); same operations as ArtboardRect.
class Rect : public internal::BasicRect<Rect, Point> {
public:
    using BasicRect::BasicRect;
};

}  // namespace hdi::core
