// A plug-in that rebuilds its group's art throws the old parts away and
// makes new ones; when they come out as they were, nothing has changed for
// the user, and the history must not say otherwise. Art is compared as the
// user sees and stores it: kinds, names, styles, points and dictionaries,
// never the ids the parts happen to have.

#include <cstring>
#include <utility>
#include <vector>

#include "host/document.h"

namespace sim {

bool Document::sameAsAtMark(const std::vector<NodeId>& roots) const {
    if (!journalOn_) return false;
    const auto nodeThen = [&](NodeId id) -> const Node* {
        if (!journalNodes_.kept(slotOf(id))) return find(id);
        const Node* was = journalNodes_.before(slotOf(id));
        return was && was->id == id ? was : nullptr;
    };
    const auto storeThen = [&](NodeId id) -> const Store* {
        return journalStores_.kept(slotOf(id)) ? journalStores_.before(slotOf(id)) : store(id);
    };
    // The slots the walk met, then and now, counted where the journal kept
    // them: a change since the mark the walk did not meet is a change the
    // comparison did not see.
    metNodes_.clear();
    metStores_.clear();
    std::size_t nodesMet = 0, storesMet = 0;
    // The next pair to compare, both its slots met.
    const auto takeNext = [](auto& pairs, SlotStamps& met, const auto& journal, std::size_t& count) {
        const auto next = pairs.back();
        pairs.pop_back();
        for (const NodeId id : {next.first, next.second}) {
            if (!id || met.marked(slotOf(id))) continue;
            met.mark(slotOf(id));
            if (journal.kept(slotOf(id))) ++count;
        }
        return next;
    };

    using Pairs = std::vector<std::pair<NodeId, NodeId>>;  // (then, now)
    Pairs stores, arts;
    for (const NodeId n : roots) {
        if (!find(n)) return false;
        arts.emplace_back(n, n);
    }
    const auto empty = [](const Store* s) { return !s || (s->entries.empty() && s->elements.empty()); };
    const auto sameValue = [&](const Value& a, const Value& b) {
        if (a.index() != b.index()) return false;
        if (const auto* x = std::get_if<ArrayId>(&a)) {
            stores.emplace_back(x->id, std::get<ArrayId>(b).id);
            return true;
        }
        if (const auto* x = std::get_if<DictId>(&a)) {
            stores.emplace_back(x->id, std::get<DictId>(b).id);
            return true;
        }
        return a == b;
    };
    const auto sameStores = [&]() {
        while (!stores.empty()) {
            const auto [was, is] = takeNext(stores, metStores_, journalStores_, storesMet);
            const Store* a = was ? storeThen(was) : nullptr;
            const Store* b = is ? store(is) : nullptr;
            if (empty(a) && empty(b)) continue;  // every art has a dictionary, empty or not
            if (!a || !b || a->isArray != b->isArray || a->entries.size() != b->entries.size() ||
                a->elements.size() != b->elements.size())
                return false;
            for (std::size_t i = 0; i < a->entries.size(); ++i)
                if (a->entries[i].first != b->entries[i].first || !sameValue(a->entries[i].second, b->entries[i].second))
                    return false;
            for (std::size_t i = 0; i < a->elements.size(); ++i)
                if (!sameValue(a->elements[i], b->elements[i])) return false;
        }
        return true;
    };

    while (!arts.empty()) {
        const auto [was, is] = takeNext(arts, metNodes_, journalNodes_, nodesMet);
        const Node* a = was ? nodeThen(was) : nullptr;
        const Node* b = is ? find(is) : nullptr;
        if (!a || !b) {
            if (a || b) return false;
            continue;
        }
        if (a->type != b->type || a->role != b->role || a->locked != b->locked || a->hidden != b->hidden ||
            a->closed != b->closed || a->showCenter != b->showCenter || a->name != b->name || a->owner != b->owner ||
            a->pts.size() != b->pts.size() ||
            (!a->pts.empty() && std::memcmp(a->pts.data(), b->pts.data(), a->pts.size() * sizeof(HostSegPoint)) != 0) ||
            !sameStyle(a->style(), b->style()))
            return false;
        stores.emplace_back(a->dict, b->dict);
        if (!sameStores()) return false;
        arts.emplace_back(a->edit, b->edit);
        arts.emplace_back(a->result, b->result);
        // The children side by side, then as now.
        NodeId x = a->first, y = b->first;
        while (x || y) {
            if (!x || !y) return false;
            const Node* xn = nodeThen(x);
            const Node* yn = find(y);
            if (!xn || !yn) return false;
            arts.emplace_back(x, y);
            x = xn->next;
            y = yn->next;
        }
    }
    // Art or a dictionary made since the mark and gone again (a copy the
    // rebuild made and dropped, a dictionary it asked for on the way) was
    // never there for the user: it counts as met.
    const auto madeAndGone = [](const auto& journal, const SlotStamps& met, const auto& exists) {
        std::size_t count = 0;
        for (const NodeId id : journal.made())
            if (!met.marked(slotOf(id)) && !exists(id)) ++count;
        return count;
    };
    nodesMet += madeAndGone(journalNodes_, metNodes_, [&](NodeId id) { return find(id) != nullptr; });
    storesMet += madeAndGone(journalStores_, metStores_, [&](NodeId id) { return store(id) != nullptr; });
    return nodesMet == journalNodes_.size() && storesMet == journalStores_.size();
}

}  // namespace sim
