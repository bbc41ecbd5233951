/*
 * Two walks over the art tree stop at the first locked or hidden piece: one goes down through a
 * container's descendants, the other climbs from the art through its parents.
 */
#include "core/state/locked_art.h"

#include <vector>

namespace qz {

bool holdsLockedOrHidden(const kit::Art& container) {
    std::vector<kit::Art> todo;
    for (kit::Art c = container.firstChild(); !c.isEmpty(); c = c.nextSibling()) todo.push_back(c);
    while (!todo.empty()) {
        const kit::Art art = todo.back();
        todo.pop_back();
        if (art.locked() || art.hidden()) return true;
        for (kit::Art c = art.firstChild(); !c.isEmpty(); c = c.nextSibling()) todo.push_back(c);
    }
    return false;
}

bool mayChangeArt(const kit::Art& art) {
    if (!art.valid()) return false;
    for (kit::Art at = art; !at.isEmpty(); at = at.parent()) {
        if (at.locked() || at.hidden()) return false;
        const kit::Art up = at.parent();
        // Tested at each level of the climb, so art nested inside a plug-in group's result is
        // refused too.
        if (up.artType() == kit::ArtTypePluginGroup && up.pluginGroup().resultArt() == at) return false;
    }
    return true;
}

}  // namespace qz
