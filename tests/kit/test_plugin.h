#pragma once
// A tiny plug-in of the kit's own tests, linked into them in place of
// Orvane: it names itself, registers one action and holds the action
// manager suite from its start-up callback to its shut-down callback, so
// the tests can see what the kit does around a plug-in's life.

#include "kit/plugin.h"

namespace kit_test {

// The plug-in's name; the host's plug-in groups default to its owner.
inline constexpr const char* pluginName = "Orvane";
// The action it registers.
inline constexpr const char* actionName = "Kit_Test_Action";

// The kit's plug-in object while the plug-in runs, else null.
kit::Plugin* kitPlugin();

}  // namespace kit_test
