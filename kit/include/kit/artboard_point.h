#pragma once

#include "kit/internal/basic_point.h"

namespace kit {

// A point on the artboard, in points; y grows downward. Default (0, 0);
// == is exact. See internal/basic_point.h for the operations.
class ArtboardPoint : public internal::BasicPoint<ArtboardPoint> {
public:
    using BasicPoint::BasicPoint;
};

}  // namespace kit
