#pragma once
// Projection groups: projected closed paths dressed as flat faces of a
// solid, each a group of the path (filled by the extrusion fill mode) and
// outline pieces whose stroke widths tell edges facing up the face from
// those facing down. The operations are orv::Plugin::projectCompound and
// orv::Plugin::projectArtItem (core/plugin/plugin.h, views section).
//
// Choices of ours: the shading factor compares directions within 1e-9
// degree rather than bit for bit; without stroke widths an outline
// remainder too short to be cut is removed with the rest; cutting stops
// once the outline copy is gone.

namespace orv::groups {

inline constexpr const char* kProjection = "Orv Projection";
inline constexpr const char* kInversion = "Orv Inversion";
inline constexpr const char* kCompoundProjection = "Orv Compound Projection";
inline constexpr const char* kCompound = "Orv Compound";
inline constexpr const char* kBase = "Orv base";
inline constexpr const char* kOutline = "Orv path";

}  // namespace orv::groups
