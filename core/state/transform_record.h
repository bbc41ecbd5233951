#pragma once
// What every subsystem knows of transformation objects: the record of one
// object, its steps and its orientation codes.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/artboard_point.h"
#include "core/state/art_handles.h"

namespace orv {

// The dictionary entry that makes a plug-in group a transformation object.
inline constexpr const char* kObjectRecordEntry = "qzOrvObjDict";

// The orientation an object is built on: 1 to 4 on the orthographic view,
// 5 to 8 on the current axonometric view; 0 and values above 8 act as 1.
enum ObjectOrientation : std::int64_t {
    OrientationFront = 1,
    OrientationLeft = 2,
    OrientationRight = 3,
    OrientationTop = 4,
    OrientationOrvLeft = 5,
    OrientationOrvRight = 6,
    OrientationOrvTopLeft = 7,
    OrientationOrvTopRight = 8,
};

// Codes outside 1 to 8 act as 1.
inline constexpr ObjectOrientation objectOrientation(std::int64_t code) {
    return code >= OrientationFront && code <= OrientationOrvTopRight ? static_cast<ObjectOrientation>(code)
                                                                      : OrientationFront;
}

// One step of an object: op 1 rotate, 2 move; axis 1 X, 2 Y, 3 Z; the
// amount in degrees or points, and as the user typed it.
struct TransformStep {
    std::int32_t op = 0;
    std::int32_t axis = 0;
    double amount = 0.0;
    std::string text;

    bool operator==(const TransformStep&) const = default;
};

// The record of one transformation object. A default record has no steps,
// both offsets (0, 0), the rest zero and no art; it copies member by member.
struct TransformRecord {
    std::vector<TransformStep> steps;
    // From the centre of the bounds of the object's edit art.
    kit::ArtboardPoint anchorOffset;
    kit::ArtboardPoint moveOffset;
    double extrusion = 0.0;
    std::int64_t orientation = 0;
    // The object's plug-in group art; null when no object is current.
    qz::ArtHandle art = qz::kNoArt;

    bool operator==(const TransformRecord&) const = default;
};

}  // namespace orv
