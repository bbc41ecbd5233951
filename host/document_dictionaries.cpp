// The dictionaries and arrays a document holds, journaled like its art.
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "host/document.h"
#include "kit/internal/utf8_text.h"

namespace sim {

// Takes a slot and hands out the id that names it. A slot used before gets its retired id plus one
// step above the slot bits, so slotOf gives the same slot while an old handle to it no longer
// matches. With no free slot the table grows, and the new id is the slot number itself.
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
    // Kept before the id and kind are written, so undo gets the slot as it was while unused.
    if (keeping()) openStores_.keep(slotOf(id), s);
    forgetUnshared(id);
    s.id = id;
    s.store.isArray = isArray;
    ++liveStores_;
    if (journalOn_) journalStores_.keepMade(slotOf(id), id);
    return id;
}

// Must run before a store is changed, since both the open undo step and the journal record its
// state as it stands now.
void Document::keepStore(NodeId id) {
    ++changes_;
    if (keeping()) keepStoreOpen(slotOf(id), false);
    if (journalOn_) journalStores_.keep(slotOf(id), id, storeAt(id));
}

// Keeps a full copy of slot s for the open undo step. With take set the contents are moved out
// instead, so the caller has to empty the slot afterwards, as freeStore does.
void Document::keepStoreOpen(std::size_t s, bool take) {
    if (!openElements_.kept(s)) {
        if (take)
            openStores_.keepTaken(s, stores_[s]);
        else
            openStores_.keep(s, stores_[s]);
        return;
    }
    // So far only appends were made here, so the earlier state is the current one cut back to the
    // kept count. With 3 elements kept and 2 appended, the copy of 5 loses its last 2.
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
    // Only the first append of a step notes the count. A later one would note a length that
    // already includes new elements, and a full copy already covers everything.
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
    // Takes the retired id, not the slot's own, which emptyStore has set to 0; newStore builds the
    // next id from it. While the journal is on the slot is parked, out of newStore's reach.
    if (reusable(id) && !storeHeld(slotOf(id))) (journalOn_ ? parkedStores_ : freeStores_).push_back(id);
}

void Document::emptyStore(StoreSlot& s) {
    constexpr std::size_t kKept = 64;
    s.id = 0;
    s.store.isArray = false;
    s.store.loose = false;
    s.store.parent = 0;
    s.store.sharers.clear();
    if (s.store.entries.capacity() > kKept) s.store.entries = {};
    if (s.store.elements.capacity() > kKept) s.store.elements = {};
    s.store.entries.clear();
    s.store.elements.clear();
    --liveStores_;
}

const Store* Document::store(NodeId id) const {
    const NodeId s = slotOf(id);
    // Id 0, a slot past the table and an id whose slot was freed or reused all give null.
    return id && s < stores_.size() && stores_[s].id == id ? &stores_[s].store : nullptr;
}

// Keeps the store before handing it out, but leaves its sharers alone. Bookkeeping on parent and
// sharers goes through here; changes to contents that begin at one handle go through
// writableStore.
Store* Document::editStore(NodeId id) {
    if (!store(id)) return nullptr;
    keepStore(id);
    return &storeAt(id);
}

// The id stays valid for the caller: when the store is shared, it is the sharers that move to
// copies.
Store* Document::writableStore(NodeId id) {
    if (!store(id)) return nullptr;
    unshareAbove(id);
    return editStore(id);
}

// Gives every sharer of this store, and of the stores above it, a copy of its own, so a change
// made here shows only through its own chain of parents. The walk up ends at a store already known
// to be unshared.
void Document::unshareAbove(NodeId id) {
    above_.clear();
    bool shared = false;
    for (NodeId at = id; at && store(at) && !knownUnshared(at); at = store(at)->parent) {
        above_.push_back(at);
        shared = shared || !store(at)->sharers.empty();
    }
    // From the top down: a copy taken above makes the one below shared.
    if (shared)
        for (std::size_t i = above_.size(); i-- > 0;)
            while (!store(above_[i])->sharers.empty()) splitOff(above_[i], store(above_[i])->sharers.back());
    // Marked only after the splits, because copyStore adds sharers to the stores further down
    // while they run.
    for (const NodeId at : above_) markUnshared(at);
}

// Makes the dictionary on first request, and again if the art's id no longer names a live store.
// Returns 0 when there is no such art.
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

// Points at the id inside the value, so that splitOff and rehome can rewrite it in place.
NodeId* heldId(Value& v) {
    if (auto* a = std::get_if<ArrayId>(&v)) return &a->id;
    if (auto* d = std::get_if<DictId>(&v)) return &d->id;
    return nullptr;
}

// Each store s holds, by the place of its id in s.
template <class Each>
void forEachHeld(Store& s, Each&& each) {
    for (auto& e : s.entries)
        if (NodeId* h = heldId(e.second)) each(*h);
    for (auto& v : s.elements)
        if (NodeId* h = heldId(v)) each(*h);
}

bool among(const std::vector<NodeId>& ids, NodeId id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Texts are kept as UTF-8, whatever bytes they came in as.
void repairText(Value& v) {
    if (auto* text = std::get_if<std::string>(&v); text && !kit::internal::isUtf8(*text))
        *text = kit::internal::repairedUtf8(*text);
}

}  // namespace

// Picks the id a holder should store for src. A loose store with no stores inside is handed over
// as it is; it stops being loose, so holding it a second time makes a copy. A store put into
// itself is copied too, which avoids a cycle.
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

// Copies one level only: the stores inside are shared, with the copy listed among their sharers,
// until a write splits them. A src that is 0 or gone gives an empty store of the kind asked for.
NodeId Document::copyStore(NodeId src, bool isArray) {
    const Store* s = src ? store(src) : nullptr;
    const NodeId copy = newStore(s ? s->isArray : isArray);
    if (!s) return copy;
    // Stores stay in place as the table grows.
    Store& c = storeAt(copy);
    c.entries = s->entries;
    c.elements = s->elements;
    forEachHeld(c, [&](NodeId member) {
        if (Store* m = editStore(member)) {
            m->sharers.push_back(copy);
            ++shareEvents_;
        }
    });
    return copy;
}

// Gives holder its own copy of id, points holder's values at it and takes holder off the sharers.
// The store under id keeps its parent and its other sharers.
NodeId Document::splitOff(NodeId id, NodeId holder) {
    const NodeId own = copyStore(id, false);
    storeAt(own).parent = holder;
    if (Store* h = editStore(holder)) forEachHeld(*h, [&](NodeId& member) {
            if (member == id) member = own;
        });
    std::erase(editStore(id)->sharers, holder);
    return own;
}

// Gives the id to use when changing a member through holder. If holder merely shares it, a copy is
// split off first; otherwise the member comes back unchanged.
NodeId Document::memberStore(NodeId holder, NodeId member) {
    const Store* m = store(member);
    return m && among(m->sharers, holder) ? splitOff(member, holder) : member;
}

void Document::adopt(NodeId member, NodeId holder) {
    if (Store* m = editStore(member)) {
        m->parent = holder;
        // A new parent means a new chain above, so what was known about sharing no longer holds.
        forgetUnshared(member);
    }
}

void Document::freeStore(NodeId id) {
    ++changes_;
    // The journal comes first, as the next step may move the contents out of the slot.
    if (journalOn_) journalStores_.keep(slotOf(id), id, storeAt(id));
    if (keeping()) keepStoreOpen(slotOf(id), true);
    emptyStore(stores_[slotOf(id)]);
    releaseStore(id);
}

// Called when the owner lets go of a store others still share. If P owned top and X and Y share
// it, X becomes the parent of the renamed store, Y stays a sharer, and both have their values
// pointed at the new id.
void Document::rehome(NodeId top) {
    // What top holds as its own, all the way down, goes under new ids too:
    // a handle reached through the holder that let go reaches nothing.
    std::unordered_map<NodeId, NodeId> moved;
    std::vector<std::pair<NodeId, NodeId>> order;
    std::vector<NodeId> todo{top};
    while (!todo.empty()) {
        const NodeId id = todo.back();
        todo.pop_back();
        const NodeId to = newStore(storeAt(id).isArray);
        Store& s = storeAt(to);
        const Store& from = storeAt(id);
        s.entries = from.entries;
        s.elements = from.elements;
        s.parent = from.parent;
        s.sharers = from.sharers;
        moved.emplace(id, to);
        order.emplace_back(id, to);
        forEachHeld(storeAt(id), [&](NodeId member) {
            // Only members owned by this store move with it. One that is merely shared keeps its
            // id and just gets the new holder's id in its sharers.
            if (const Store* m = store(member); m && m->parent == id) todo.push_back(member);
        });
    }
    const auto now = [&](NodeId id) {
        const auto it = moved.find(id);
        return it == moved.end() ? id : it->second;
    };
    for (const auto& pair : order) {
        const NodeId id = pair.first, to = pair.second;
        forEachHeld(storeAt(to), [&](NodeId& member) {
            if (moved.count(member)) {
                member = now(member);
            } else if (Store* m = editStore(member)) {
                std::replace(m->sharers.begin(), m->sharers.end(), id, to);
            }
        });
        Store& s = storeAt(to);
        // The first of top's sharers holds it as its own from now on.
        if (id == top) {
            s.parent = s.sharers.front();
            s.sharers.erase(s.sharers.begin());
        }
        s.parent = now(s.parent);
        for (NodeId& holder : s.sharers) holder = now(holder);
        std::vector<NodeId> holders = storeAt(to).sharers;
        // The new parent was taken off the sharers above, but its values still name the old id, so
        // it is added back for the rewrite.
        if (id == top) holders.push_back(storeAt(to).parent);
        for (const NodeId holder : holders)
            if (!moved.count(holder))
                if (Store* h = editStore(holder)) forEachHeld(*h, [&](NodeId& member) {
                        if (member == id) member = to;
                    });
    }
    // Freed directly rather than dropped, since what the old stores held now belongs to the new
    // ones.
    for (const auto& [id, to] : order) freeStore(id);
    ++shareEvents_;
}

// Lets go of first on behalf of holder. A sharer is just struck off, an owner leaving sharers
// behind causes a rehome, and otherwise the store is freed and its members are queued in turn,
// with it as their holder.
void Document::dropStore(NodeId first, NodeId holder) {
    std::vector<std::pair<NodeId, NodeId>> todo{{first, holder}};
    while (!todo.empty()) {
        const NodeId id = todo.back().first, from = todo.back().second;
        todo.pop_back();
        const Store* s = store(id);
        if (!s) continue;
        if (from && among(s->sharers, from)) {
            std::erase(editStore(id)->sharers, from);
            continue;
        }
        if (!s->sharers.empty()) {
            rehome(id);
            continue;
        }
        // Queued before the free, which empties the store.
        forEachHeld(storeAt(id), [&](NodeId member) { todo.emplace_back(member, id); });
        freeStore(id);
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
    Store* m = writableStore(dict);
    // Done while v still has its value, as it is moved from below. A value that holds no store
    // gives id 0, and adopt then does nothing.
    adopt(heldStore(v), dict);
    for (auto& [k, old] : m->entries)
        if (k == key) {
            // A dictionary or array replaced is freed with what it holds.
            const NodeId replaced = heldStore(old);
            old = std::move(v);
            // Setting the same store again must not free it, so the old id is compared with the
            // one just written.
            if (replaced && replaced != heldStore(old)) dropStore(replaced, dict);
            return true;
        }
    m->entries.emplace_back(key, std::move(v));
    return true;
}

bool Document::removeEntry(NodeId dict, const std::string& key) {
    const Value* old = entry(dict, key);
    if (!old) return false;
    // Read before the erase, which destroys the value old points to. If dict was shared, the
    // unsharing makes the copy a sharer of this member, so the drop below rehomes it instead of
    // freeing it.
    const NodeId dropped = heldStore(*old);
    Store* m = writableStore(dict);
    std::erase_if(m->entries, [&](const auto& e) { return e.first == key; });
    if (dropped) dropStore(dropped, dict);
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
    // An append keeps only how many elements there were, for undo.
    unshareAbove(array);
    // Has to come before the push, so the count kept is the old length.
    keepForAppend(array);
    adopt(heldStore(v), array);
    storeAt(array).elements.push_back(std::move(v));
    return true;
}

bool Document::clearElements(NodeId array) {
    const Store* s = store(array);
    if (!s || !s->isArray) return false;
    // The elements are moved out first, so the array no longer refers to any store while they are
    // dropped one by one.
    std::vector<Value> old = std::exchange(writableStore(array)->elements, {});
    for (const Value& v : old)
        if (const NodeId h = heldStore(v)) dropStore(h, array);
    return true;
}

}  // namespace sim
