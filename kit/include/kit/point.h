#pragma once

#include "kit/internal/basic_point.h"

namespace kit {

// A point in view (document window) coordinates; y grows downward. Same
// operations as ArtboardPoint, but a distinct type.
class Point : public internal::BasicPoint<Point> {
public:
    using BasicPoint::BasicPoint;
};

}  // namespace kit
