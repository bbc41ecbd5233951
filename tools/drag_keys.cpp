// The letter keys live while the mouse button is down, and the switches they
// flip. Each flip is stored in the preference file at once.
#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/dispatcher.h"

namespace orv {

using kit::__Callback;

namespace {

// Kit key codes: A is 2110, each later letter 10 more.
constexpr std::int32_t letter(char c) { return 2110 + 10 * (c - 'A'); }

struct DragKey {
    std::int32_t code;
    void (Plugin::*handler)();
};

// In the order of dragKeyIds: R, C, E, W, H.
const DragKey kDragKeys[5] = {
    {letter('R'), &Plugin::toggleRefPointsKey},      {letter('C'), &Plugin::toggleCopyArtKey},
    {letter('E'), &Plugin::toggleRotateEllipsesKey}, {letter('W'), &Plugin::toggleApplyWeightsKey},
    {letter('H'), &Plugin::toggleHelpText},
};

// A switch flipped by its key is stored in the preference file at once.
void flipAndStore(Plugin& plugin, bool& option) {
    option = !option;
    plugin.storePreferences();
}

}  // namespace

void Plugin::registerDragKeyHandlers() {
    kit::Dispatcher& dispatcher = kitPlugin->dispatcher();
    for (std::size_t i = 0; i < 5; ++i) {
        // A key bound already keeps its live id: the kit would refuse it and
        // a 0 stored over the id would leave the key bound for good.
        if (dragKeyIds[i] != 0) continue;
        dragKeyIds[i] = dispatcher.addKeyCallback(kDragKeys[i].code, __Callback<Plugin>(this, kDragKeys[i].handler));
    }
}

void Plugin::removeDragKeyHandlers() {
    kit::Dispatcher& dispatcher = kitPlugin->dispatcher();
    for (std::uint32_t& id : dragKeyIds) {
        dispatcher.removeKeyCallback(id);
        id = 0;
    }
    removeArrowKeyHandlers();
}

void Plugin::toggleHelpText() { flipAndStore(*this, gGlobals.useHelpText); }

// The keys flip the switches as their panel toggles do, images and all.
void Plugin::toggleRefPointsKey() { toggleRefPoints(); }
void Plugin::toggleCopyArtKey() { toggleCopyArt(); }
void Plugin::toggleRotateEllipsesKey() { toggleRotateEllipses(); }
void Plugin::toggleApplyWeightsKey() { toggleApplyWeights(); }

}  // namespace orv
