/*
 * Finds which paths a compound path draws and in what paint they show. One test of a direct child
 * decides both, so the member list and the seen paint cannot disagree.
 */
#include "core/state/compound_paint.h"

#include "kit/art_path.h"

namespace qz {

namespace {

bool drawnInCompound(const kit::Art& member) {
    return member.artType() == kit::ArtTypePath && member.path().segPointCount() > 0;
}

}  // namespace

std::vector<kit::Art> drawnMembers(const kit::Art& compound) {
    std::vector<kit::Art> members;
    for (kit::Art c = compound.firstChild(); !c.isEmpty(); c = c.nextSibling())
        if (drawnInCompound(c)) members.push_back(c);
    return members;
}

kit::PathStyle seenStyle(const kit::Art& art) {
    const kit::Art compound = art.artType() == kit::ArtTypeCompoundPath ? art : art.parent();
    if (!compound.isEmpty() && compound.artType() == kit::ArtTypeCompoundPath) {
        // Stops at the first drawn child: given an empty path, then a red one, then a blue one,
        // the answer is red.
        for (kit::Art c = compound.firstChild(); !c.isEmpty(); c = c.nextSibling())
            if (drawnInCompound(c)) return c.path().pathStyle();
        return kit::PathStyle();
    }
    return art.artType() == kit::ArtTypePath ? art.path().pathStyle() : kit::PathStyle();
}

}  // namespace qz
