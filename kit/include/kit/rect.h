#pragma once

#include "kit/internal/basic_rect.h"
#include "kit/point.h"

namespace kit {

// A rectangle in view coordinates (y down); same operations as ArtboardRect.
class Rect : public internal::BasicRect<Rect, Point> {
public:
    using BasicRect::BasicRect;
};

}  // namespace kit
