#pragma once
// The art stamp: the tilt, turn and spin of the view a piece of art was made
// with, kept in the art's own dictionary under "qzOrvArtDict" as the reals
// "qzTilt", "qzTurn" and "qzSpin" (single precision, as the host stores
// reals). The functions are orv::Plugin::writeArtAngles and
// orv::Plugin::readArtAngles (core/plugin/plugin.h); this header names the keys.

namespace orv::stamp {

inline constexpr const char* kEntry = "qzOrvArtDict";
inline constexpr const char* kTilt = "qzTilt";
inline constexpr const char* kTurn = "qzTurn";
inline constexpr const char* kSpin = "qzSpin";

}  // namespace orv::stamp
