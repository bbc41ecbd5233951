#include "core/state/suites.h"

namespace orv::suites {

const AITransformAgainSuite* transformAgain = nullptr;
const AIUndoSuite* undo = nullptr;
const GradientSuite* gradient = nullptr;
const SwatchListSuite* swatchList = nullptr;
const SwatchGroupSuite* swatchGroup = nullptr;
const PathStyleSuite* pathStyle = nullptr;
const ArtStyleSuite* artStyle = nullptr;
const ArtStyleParserSuite* artStyleParser = nullptr;
const AIActionManagerSuite* actionManager = nullptr;

}  // namespace orv::suites
