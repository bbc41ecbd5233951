#pragma once

#include "kit/artboard_point.h"
#include "kit/internal/basic_rect.h"

namespace kit {

// A rectangle on the artboard, in points (y down). Default: at (0, 0), size 0 by 0.
class ArtboardRect : public internal::BasicRect<ArtboardRect, ArtboardPoint> {
public:
    using BasicRect::BasicRect;
};

}  // namespace kit
