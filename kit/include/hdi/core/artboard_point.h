#pragma once

#include "hdi/core/internal/basic_point.h"

namespace hdi::core {

// A point on the artboard, in points; y grows downward. Default (0, 0);
// == is exact. See internal/basic_point.h for the operations.
class ArtboardPoint : public internal::BasicPoint<ArtboardPoint> {
public:
    using BasicPoint::BasicPoint;
};

}  // namespace hdi::core
