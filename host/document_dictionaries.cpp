// The dictionaries and arrays a document holds, journaled like its art.
#include <algorithm>

#include "host/document.h"

namespace sim {

NodeId Document::newStore(bool isArray) {
    const NodeId id = ++nextStore_;
    Store s;
    s.isArray = isArray;
    stores_.emplace(id, std::move(s));
    if (journalOn_) journalStores_.try_emplace(id, std::nullopt);
    return id;
}

const Store* Document::store(NodeId id) const {
    auto it = stores_.find(id);
    return it == stores_.end() ? nullptr : &it->second;
}

Store* Document::editStore(NodeId id) {
    auto it = stores_.find(id);
    if (it == stores_.end()) return nullptr;
    if (journalOn_) journalStores_.try_emplace(id, it->second);
    return &it->second;
}

NodeId Document::artDictionary(NodeId art) {
    const Node* n = find(art);
    if (!n) return 0;
    if (n->dict && store(n->dict)) return n->dict;
    const NodeId d = newStore(false);
    edit(art)->dict = d;
    return d;
}

NodeId Document::copyStore(NodeId src, bool isArray) {
    const Store* s = src ? store(src) : nullptr;
    const NodeId id = newStore(s ? s->isArray : isArray);
    if (!s) return id;
    Store copy = *s;
    auto deep = [&](Value& v) {
        if (auto* a = std::get_if<ArrayId>(&v)) a->id = copyStore(a->id, true);
        if (auto* d = std::get_if<DictId>(&v)) d->id = copyStore(d->id, false);
    };
    for (auto& [key, v] : copy.entries) deep(v);
    for (auto& v : copy.elements) deep(v);
    stores_.at(id) = std::move(copy);
    return id;
}

const Value* Document::entry(NodeId dict, const std::string& key) const {
    const Store* s = store(dict);
    if (!s || s->isArray) return nullptr;
    for (const auto& [k, v] : s->entries)
        if (k == key) return &v;
    return nullptr;
}

bool Document::setEntry(NodeId dict, const std::string& key, Value v) {
    const Store* s = store(dict);
    if (!s || s->isArray) return false;
    Store* m = editStore(dict);
    for (auto& [k, old] : m->entries)
        if (k == key) {
            old = std::move(v);
            return true;
        }
    m->entries.emplace_back(key, std::move(v));
    return true;
}

bool Document::removeEntry(NodeId dict, const std::string& key) {
    if (!entry(dict, key)) return false;
    Store* m = editStore(dict);
    std::erase_if(m->entries, [&](const auto& e) { return e.first == key; });
    return true;
}

const Value* Document::element(NodeId array, int i) const {
    const Store* s = store(array);
    if (!s || !s->isArray || i < 0 || i >= static_cast<int>(s->elements.size())) return nullptr;
    return &s->elements[static_cast<std::size_t>(i)];
}

bool Document::append(NodeId array, Value v) {
    const Store* s = store(array);
    if (!s || !s->isArray) return false;
    editStore(array)->elements.push_back(std::move(v));
    return true;
}

}  // namespace sim
