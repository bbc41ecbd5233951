// The document's plug-in groups: finding them from their index, and the
// order in which the host updates the dirty ones.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "host/document.h"

namespace sim {

std::vector<NodeId> Document::pluginGroups(bool selectedOnly) const {
    refreshWalk();
    std::vector<NodeId> out;
    const SlotSet& index = selectedOnly ? selectedPluginGroups_ : pluginGroups_;
    out.reserve(index.slots().size());
    for (const std::uint32_t s : index.slots()) {
        const Node& node = slot(s);
        if (selectedOnly) {
            // Only art the document's selection holds: climbing through
            // plain art must reach a layer, not another group's parts.
            const Node* up = &node;
            while (up && up->role == Role::Plain) up = find(up->parent);
            if (!up || up->role != Role::LayerRoot) continue;
        }
        out.push_back(node.id);
    }
    // The index's order comes from its history; by slot, the answer is the
    // same for the same art however it came about.
    std::sort(out.begin(), out.end(), [](NodeId a, NodeId b) { return slotOf(a) < slotOf(b); });
    return out;
}

NodeId Document::holderGroup(NodeId n) const {
    const Node* node = find(n);
    for (NodeId up = node ? node->parent : 0; up;) {
        const Node* u = find(up);
        if (!u) return 0;
        if (u->type == kPluginGroup) return up;
        up = u->parent;
    }
    return 0;
}

// A group's result copies the results of the groups its edit art holds, so
// those are brought up to date first: deeper groups go first, and groups
// as deep keep the order they were marked in.
void Document::orderInnerFirst(std::vector<NodeId>& groups) const {
    if (groups.size() < 2) return;
    std::unordered_map<NodeId, std::uint32_t> depth;
    std::vector<NodeId> chain;
    auto depthOf = [&](NodeId n) {
        chain.clear();
        std::uint32_t d = 0;
        for (NodeId cur = n; cur;) {
            if (const auto it = depth.find(cur); it != depth.end()) {
                d = it->second + 1;
                break;
            }
            chain.push_back(cur);
            cur = holderGroup(cur);
        }
        // The last of the chain is held by a group of known depth, or by none.
        if (d == 0 && !chain.empty()) {
            depth[chain.back()] = 0;
            chain.pop_back();
            d = 1;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) depth[*it] = d++;
        return depth[n];
    };
    std::vector<std::pair<std::uint32_t, NodeId>> keyed;
    keyed.reserve(groups.size());
    bool nested = false;
    for (const NodeId g : groups) {
        keyed.emplace_back(depthOf(g), g);
        nested = nested || keyed.back().first > 0;
    }
    if (!nested) return;
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i] = keyed[i].second;
}

}  // namespace sim
