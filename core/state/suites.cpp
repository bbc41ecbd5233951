/*
 * Defines the shared suite pointers, null by constant initialisation, so a null test on them works
 * even in static constructors that run before start-up.
 */
#include "core/state/suites.h"

namespace orv::suites {

const HostTransformAgainSuite* transformAgain = nullptr;
const HostUndoSuite* undo = nullptr;
const GradientSuite* gradient = nullptr;
const SwatchListSuite* swatchList = nullptr;
const SwatchGroupSuite* swatchGroup = nullptr;
const PathStyleSuite* pathStyle = nullptr;
const ArtStyleSuite* artStyle = nullptr;
const ArtStyleParserSuite* artStyleParser = nullptr;
const HostActionManagerSuite* actionManager = nullptr;

}  // namespace orv::suites
