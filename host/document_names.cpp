// Art found by name: a script names its art and picks it by that name line
// after line, so a lookup must cost what carries the name, not the document.
#include "host/document.h"

namespace sim {

void Document::refreshName(NodeId s) const {
    const Node& node = slot(s);
    const bool named = node.role == Role::Plain && !node.name.empty();
    NamePlace& place = namePlaces_[s];
    if (place.list && named && place.list->first == node.name) return;
    if (place.list) {
        std::vector<std::uint32_t>& slots = place.list->second;
        const std::uint32_t moved = slots.back();
        slots[place.at] = moved;
        namePlaces_[moved].at = place.at;
        slots.pop_back();
        if (slots.empty()) names_.erase(place.list->first);
        place = {};
    }
    if (!named) return;
    auto [it, fresh] = names_.try_emplace(node.name);
    it->second.push_back(static_cast<std::uint32_t>(s));
    place = {&*it, static_cast<std::uint32_t>(it->second.size() - 1)};
}

// Whether a walk of the layers meets a before b: layers top first, then
// each container before its members, members in order, then a plug-in
// group's edit art, then its result art.
bool Document::walkedBefore(NodeId a, NodeId b) const {
    auto chain = [&](NodeId n) {
        std::vector<NodeId> up;
        for (const Node* cur = find(n); cur; cur = find(cur->parent)) up.push_back(cur->id);
        return std::vector<NodeId>(up.rbegin(), up.rend());
    };
    const std::vector<NodeId> ca = chain(a), cb = chain(b);
    if (ca.front() != cb.front()) {
        const auto at = [&](NodeId root) { return std::find(layers_.begin(), layers_.end(), root); };
        return at(ca.front()) < at(cb.front());
    }
    std::size_t i = 1;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size()) return true;  // a holds b
    if (i == cb.size()) return false;
    const NodeId x = ca[i], y = cb[i];
    const auto rank = [&](NodeId n) { return static_cast<int>(find(n)->role); };
    if (rank(x) != rank(y)) {
        // Members (Plain) come before the edit art, the edit art before the result art.
        static_assert(Role::Plain < Role::EditArt && Role::EditArt < Role::ResultArt);
        return rank(x) < rank(y);
    }
    // Siblings: step on from both, so the cost is the nearer of the gap
    // between them and the run after the later one.
    for (NodeId p = x, q = y;;) {
        p = find(p)->next;
        if (p == y) return true;
        if (!p) return false;
        q = find(q)->next;
        if (q == x) return false;
        if (!q) return true;
    }
}

void Document::refreshNames() const {
    refreshWalk();
    if (namePlaces_.size() < nodes_.size()) namePlaces_.resize(nodes_.size());
    if (namesAllStale_)
        for (NodeId s = 0; s < nodes_.size(); ++s) refreshName(s);
    else
        for (const NodeId s : nameStale_) refreshName(s);
    namesAllStale_ = false;
    nameStale_.clear();
}

NodeId Document::named(const std::string& name) const {
    refreshNames();
    const auto it = names_.find(name);
    if (it == names_.end()) return 0;
    NodeId best = 0;
    for (const std::uint32_t s : it->second) {
        const NodeId n = slot(s).id;
        // Only art in a layer counts.
        const Node* top = find(n);
        while (top->parent) top = find(top->parent);
        if (top->role != Role::LayerRoot) continue;
        if (!best || walkedBefore(n, best)) best = n;
    }
    return best;
}

}  // namespace sim
