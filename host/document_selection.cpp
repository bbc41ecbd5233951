// The selected-art list of a document where one piece of art alone is
// selected, the commonest case (a click, a new object): its chain of
// containers gives the list, so it costs the art's depth, not a walk of
// every layer.
#include "host/document.h"

namespace sim {

bool Document::listOneSelected(std::uint32_t s, std::vector<NodeId>& out) const {
    const Node& node = slot(s);
    // A container with members goes by them, a path by its points: with
    // none of them selected, nothing is.
    if ((node.type == kGroup || node.type == kCompound) && node.first) return true;
    const bool points = node.type == kPath && !node.pts.empty();
    if (!(points ? node.pointsSelected() : node.selfSelected)) return true;
    std::vector<NodeId> chain;  // the art, then its containers up to the layer's group
    for (const Node* cur = &node; cur; cur = find(cur->parent)) {
        // Art in a plug-in group's edit or result art is not listed.
        if (cur->role == Role::EditArt || cur->role == Role::ResultArt) return true;
        chain.push_back(cur->id);
    }
    const Node& top = slot(chain.back());
    if (top.role != Role::LayerRoot || std::find(layers_.begin(), layers_.end(), top.id) == layers_.end())
        return true;
    // A layer's group is listed when all of it is selected: here, when each
    // container on the way holds this art alone.
    bool all = points ? node.pointsFullySelected() : true;
    for (std::size_t i = 1; i < chain.size() && all; ++i) all = slot(chain[i]).first == slot(chain[i]).last;
    if (!all) chain.pop_back();
    out.assign(chain.rbegin(), chain.rend());
    return true;
}

}  // namespace sim
