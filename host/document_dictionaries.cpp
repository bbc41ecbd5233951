// The dictionaries and arrays a document holds, journaled like its art.
#include <algorithm>
#include <utility>

#include "host/document.h"
#include "kit/internal/utf8_text.h"

namespace sim {

NodeId Document::newStore(bool isArray) {
    NodeId id = 0;
    if (!freeStores_.empty()) {
        id = freeStores_.back() + (NodeId(1) << kSlotBits);
        freeStores_.pop_back();
    } else {
        if (stores_.empty()) stores_.grow();  // slot 0 names no store
        id = stores_.size();
        stores_.grow();
    }
    StoreSlot& s = stores_[slotOf(id)];
    ++changes_;
    if (keeping()) openStores_.keep(slotOf(id), s);
    s.id = id;
    s.store.isArray = isArray;
    ++liveStores_;
    if (journalOn_) journalStores_.keepMade(slotOf(id), id);
    return id;
}

void Document::keepStore(NodeId id) {
    ++changes_;
    if (keeping()) keepStoreOpen(slotOf(id), false);
    if (journalOn_) journalStores_.keep(slotOf(id), id, storeAt(id));
}

void Document::keepStoreOpen(std::size_t s, bool take) {
    if (!openElements_.kept(s)) {
        if (take)
            openStores_.keepTaken(s, stores_[s]);
        else
            openStores_.keep(s, stores_[s]);
        return;
    }
    const std::size_t count = openElements_.drop(s);
    StoreSlot& now = stores_[s];
    auto before = take ? std::make_unique<StoreSlot>(std::move(now)) : std::make_unique<StoreSlot>(now);
    auto& elements = before->store.elements;
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(count), elements.end());
    openStores_.keepMade(s, std::move(before));
}

void Document::keepForAppend(NodeId id) {
    const std::size_t s = slotOf(id);
    ++changes_;
    if (keeping() && !openStores_.kept(s) && !openElements_.kept(s))
        openElements_.keep(s, id, storeAt(id).elements.size());
    if (journalOn_) journalStores_.keep(s, id, storeAt(id));
}

NodeId Document::newLooseStore(bool isArray) {
    const NodeId id = newStore(isArray);
    storeAt(id).loose = true;
    return id;
}

void Document::releaseStore(NodeId id) {
    if (reusable(id) && !storeHeld(slotOf(id))) (journalOn_ ? parkedStores_ : freeStores_).push_back(id);
}

void Document::emptyStore(StoreSlot& s) {
    constexpr std::size_t kKept = 64;
    s.id = 0;
    s.store.isArray = false;
    s.store.loose = false;
    if (s.store.entries.capacity() > kKept) s.store.entries = {};
    if (s.store.elements.capacity() > kKept) s.store.elements = {};
    s.store.entries.clear();
    s.store.elements.clear();
    --liveStores_;
}

const Store* Document::store(NodeId id) const {
    const NodeId s = slotOf(id);
    return id && s < stores_.size() && stores_[s].id == id ? &stores_[s].store : nullptr;
}

Store* Document::editStore(NodeId id) {
    if (!store(id)) return nullptr;
    keepStore(id);
    return &storeAt(id);
}

NodeId Document::artDictionary(NodeId art) {
    const Node* n = find(art);
    if (!n) return 0;
    if (n->dict && store(n->dict)) return n->dict;
    const NodeId d = newStore(false);
    edit(art)->dict = d;
    return d;
}

namespace {

// The store a value refers to, or 0.
NodeId heldStore(const Value& v) {
    if (const auto* a = std::get_if<ArrayId>(&v)) return a->id;
    if (const auto* d = std::get_if<DictId>(&v)) return d->id;
    return 0;
}

// Texts are kept as UTF-8, whatever bytes they came in as.
void repairText(Value& v) {
    if (auto* text = std::get_if<std::string>(&v); text && !kit::internal::isUtf8(*text))
        *text = kit::internal::repairedUtf8(*text);
}

}  // namespace

NodeId Document::storeToHold(NodeId src, bool isArray, NodeId into) {
    const Store* s = src ? store(src) : nullptr;
    if (!s || !s->loose || src == into) return copyStore(src, isArray);
    const auto holds = [](const Value& v) { return heldStore(v) != 0; };
    // One that holds stores is copied as before: it might hold `into`, and
    // the handles to what it holds must keep their own.
    if (std::any_of(s->entries.begin(), s->entries.end(), [&](const auto& e) { return holds(e.second); }) ||
        std::any_of(s->elements.begin(), s->elements.end(), holds))
        return copyStore(src, isArray);
    editStore(src)->loose = false;
    return src;
}

NodeId Document::copyStore(NodeId src, bool isArray) {
    const Store* s = src ? store(src) : nullptr;
    const NodeId root = newStore(s ? s->isArray : isArray);
    if (!s) return root;
    // Copies made whose held stores still point at the source's.
    std::vector<NodeId> todo{root};
    storeAt(root) = *s;
    storeAt(root).loose = false;
    while (!todo.empty()) {
        const NodeId id = todo.back();
        todo.pop_back();
        auto deep = [&](Value& v) {
            NodeId* held = nullptr;
            if (auto* a = std::get_if<ArrayId>(&v)) held = &a->id;
            if (auto* d = std::get_if<DictId>(&v)) held = &d->id;
            if (!held) return;
            const Store* from = store(*held);
            const NodeId copy = newStore(std::holds_alternative<ArrayId>(v));
            if (from) {
                storeAt(copy) = *from;
                todo.push_back(copy);
            }
            *held = copy;
        };
        // Stores stay in place as the table grows; the values are reached
        // by index because deep() adds stores while the loop runs.
        for (std::size_t i = 0; i < storeAt(id).entries.size(); ++i) deep(storeAt(id).entries[i].second);
        for (std::size_t i = 0; i < storeAt(id).elements.size(); ++i) deep(storeAt(id).elements[i]);
    }
    return root;
}

void Document::dropStore(NodeId first) {
    std::vector<NodeId> todo{first};
    while (!todo.empty()) {
        const NodeId id = todo.back();
        todo.pop_back();
        if (!store(id)) continue;
        Store& s = storeAt(id);
        for (const auto& [k, v] : s.entries)
            if (const NodeId h = heldStore(v)) todo.push_back(h);
        for (const auto& v : s.elements)
            if (const NodeId h = heldStore(v)) todo.push_back(h);
        ++changes_;
        if (journalOn_) journalStores_.keep(slotOf(id), id, s);
        if (keeping()) keepStoreOpen(slotOf(id), true);
        emptyStore(stores_[slotOf(id)]);
        releaseStore(id);
    }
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
    repairText(v);
    Store* m = editStore(dict);
    for (auto& [k, old] : m->entries)
        if (k == key) {
            // A dictionary or array replaced is freed with what it holds.
            const NodeId replaced = heldStore(old);
            old = std::move(v);
            if (replaced && replaced != heldStore(old)) dropStore(replaced);
            return true;
        }
    m->entries.emplace_back(key, std::move(v));
    return true;
}

bool Document::removeEntry(NodeId dict, const std::string& key) {
    const Value* old = entry(dict, key);
    if (!old) return false;
    const NodeId dropped = heldStore(*old);
    Store* m = editStore(dict);
    std::erase_if(m->entries, [&](const auto& e) { return e.first == key; });
    if (dropped) dropStore(dropped);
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
    repairText(v);
    keepForAppend(array);
    storeAt(array).elements.push_back(std::move(v));
    return true;
}

bool Document::clearElements(NodeId array) {
    const Store* s = store(array);
    if (!s || !s->isArray) return false;
    std::vector<Value> old = std::exchange(editStore(array)->elements, {});
    for (const Value& v : old)
        if (const NodeId h = heldStore(v)) dropStore(h);
    return true;
}

}  // namespace sim
