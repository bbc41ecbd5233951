// Writing and reading the view stamp of an art object.

#include "views/art_stamp.h"

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/dictionary.h"

namespace orv {

using kit::Dictionary;

void Plugin::writeArtAngles(kit::Art art, double tilt, double turn, double spin) {
    // Art that supplies no dictionary (empty or gone) carries no stamp.
    if (!art.valid()) return;
    Dictionary artDict = art.dictionary();
    Dictionary entry = artDict.getDictEntry(stamp::kEntry);
    if (!entry.valid()) {
        entry = Dictionary();
        if (!artDict.setDictEntry(stamp::kEntry, entry)) return;
    }
    entry.setRealEntry(stamp::kTilt, tilt);
    entry.setRealEntry(stamp::kTurn, turn);
    entry.setRealEntry(stamp::kSpin, spin);
}

bool Plugin::readArtAngles(kit::Art art, double& tilt, double& turn, double& spin) {
    tilt = gGlobals.currentView.tilt;
    turn = gGlobals.currentView.turn;
    spin = gGlobals.currentView.viewSpin;
    if (!art.valid()) return false;
    const Dictionary entry = art.dictionary().getDictEntry(stamp::kEntry);
    if (!entry.valid()) return false;
    // Each key is read only when the one before it was found; an output
    // whose key is missing keeps its preset.
    const auto read = [&entry](const char* key, double& out) {
        double v = 0.0;
        if (!entry.getRealEntry(key, v)) return false;
        out = v;
        return true;
    };
    return read(stamp::kTilt, tilt) && read(stamp::kTurn, turn) && read(stamp::kSpin, spin);
}

}  // namespace orv
