#pragma once
// The host suites the plug-in calls directly, one pointer each, null until
// acquired at start-up and again once released at shut-down. The user suite
// lives with the number helpers (qz::userSuite) and the Unicode string
// suite with the host's string class (sAIUnicodeString).

#include "hdi/core/suites/action_manager_suite.h"
#include "hdi/core/suites/transform_again_suite.h"
#include "hdi/core/suites/undo_suite.h"

namespace orv::suites {

extern const AITransformAgainSuite* transformAgain;
extern const AIUndoSuite* undo;
// Tables the host offers to the shading code.
extern const void* gradient;
extern const void* swatchList;
extern const void* swatchGroup;
extern const void* pathStyle;
// Acquired and released only.
extern const void* artStyle;
extern const void* artStyleParser;
extern const AIActionManagerSuite* actionManager;

}  // namespace orv::suites
