#pragma once
// The host suites the plug-in calls directly, one pointer each, null until
// acquired at start-up and again once released at shut-down. The user suite
// lives with the number helpers (qz::userSuite) and the Unicode string
// suite with the host's string class (sHostUnicodeString).

#include <cstdint>

#include "kit/suites/action_manager_suite.h"
#include "kit/suites/gradient_suite.h"
#include "kit/suites/path_style_suite.h"
#include "kit/suites/swatch_suites.h"
#include "kit/suites/transform_again_suite.h"
#include "kit/suites/undo_suite.h"

namespace orv::suites {

// Suites the plug-in acquires and holds but whose functions it does not
// call yet: each names its table once, so that acquire<Suite>() and the
// release take the same name and version.
template <const char* Name, std::int32_t Version>
struct UncalledSuite {
    static constexpr const char* name = Name;
    static constexpr std::int32_t version = Version;
};
inline constexpr char kArtStyleSuite[] = "Art Style Suite";
inline constexpr char kArtStyleParserSuite[] = "Art Style Parser Suite";
using GradientSuite = HostGradientSuite;
using SwatchListSuite = HostSwatchListSuite;
using SwatchGroupSuite = HostSwatchGroupSuite;
using PathStyleSuite = HostPathStyleSuite;
using ArtStyleSuite = UncalledSuite<kArtStyleSuite, 1006>;
using ArtStyleParserSuite = UncalledSuite<kArtStyleParserSuite, 1007>;

extern const HostTransformAgainSuite* transformAgain;
extern const HostUndoSuite* undo;
// Tables the host offers to the shading code.
extern const GradientSuite* gradient;
extern const SwatchListSuite* swatchList;
extern const SwatchGroupSuite* swatchGroup;
extern const PathStyleSuite* pathStyle;
// Acquired and released only.
extern const ArtStyleSuite* artStyle;
extern const ArtStyleParserSuite* artStyleParser;
extern const HostActionManagerSuite* actionManager;

}  // namespace orv::suites
