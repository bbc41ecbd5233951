/*
 * Keeps the single Plugin object and fills the two globals that go with it, gAbout and gPrefs.
 * create() runs the constructor, which resets gGlobals and goes on to the dialogs and cursors only
 * if startedFlag is set after the host version check. instance() hands the object out until
 * destroyInstance() ends it.
 */
#include "core/plugin/plugin.h"

#include <exception>

#include "core/state/globals.h"
#include "prefs/about.h"
#include "prefs/prefs.h"

qz::About* gAbout = nullptr;
qz::qzPrefs* gPrefs = nullptr;

namespace orv {

namespace {
Plugin* gInstance = nullptr;
}  // namespace

Plugin* Plugin::create(kit::Plugin* kitPlugin) {
    qz::About* const aboutBefore = gAbout;
    qz::qzPrefs* const prefsBefore = gPrefs;
    try {
        // gInstance is assigned only once the constructor has returned, so instance() called
        // during construction still gives the earlier value.
        gInstance = new Plugin(kitPlugin);
    } catch (...) {
        // The object's memory is released by new; what the constructor made
        // before it failed must not outlive it either.
        if (gPrefs != prefsBefore) {
            delete gPrefs;
            gPrefs = prefsBefore;
        }
        if (gAbout != aboutBefore) {
            delete gAbout;
            gAbout = aboutBefore;
        }
        throw;
    }
    return gInstance;
}

Plugin* Plugin::instance() { return gInstance; }

void Plugin::destroyInstance() {
    Plugin* p = gInstance;
    // Cleared before the delete, so instance() already gives null while the destructor runs.
    gInstance = nullptr;
    delete p;
}

Plugin::Plugin(kit::Plugin* kit) : kitPlugin(kit) {
    if (kitPlugin) kitPlugin->setName(qz::kProductName);
    gGlobals = qzGlobals();
    gGlobals.checkHostVersion(qz::kProductName);
    if (!gGlobals.startedFlag) return;
    gAbout = new qz::About();
    gPrefs = new qz::qzPrefs();
    gAbout->prefs = gPrefs;
    const kit::Point hotSpot(10, 9);
    toolCursor = kit::Cursor(16004, 16006, 16005, hotSpot);
    extrudeTrackCursor = kit::Cursor(16008, 16010, 16009, hotSpot);
    overArtCursor = kit::Cursor(16012, 16014, 16013, hotSpot);
}

Plugin::~Plugin() = default;

}  // namespace orv
