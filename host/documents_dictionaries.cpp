// The dictionaries and arrays of sim::Documents: typed entries, reals in
// single precision, stored dictionaries and arrays copied in (within a
// document sharing their members until one side is written).
#include <cmath>

#include "host/documents.h"
#include "host/stored_values.h"

namespace sim {

// --- dictionaries ---

DictRef Documents::newDictionary() {
    // The new store belongs to the current document, and the reference carries that document's id,
    // so it stays tied to it after a switch to another one. With no document open the reference is
    // empty.
    Document* d = current();
    return d ? DictRef{d->id(), d->newLooseStore(false)} : DictRef{};
}

ArrayRef Documents::newArray() {
    Document* d = current();
    return d ? ArrayRef{d->id(), d->newLooseStore(true)} : ArrayRef{};
}

// Tells only that the store is live, not its kind: storeDoc takes array references as well, which
// is why the setters below look at isArray themselves.
bool Documents::dictValid(DictRef r) const { return storeDoc(r) != nullptr; }

EntryType Documents::entryType(DictRef r, const std::string& key) const {
    const Document* d = storeDoc(r);
    // A dead reference answers Missing instead of failing; dictValid tells that case apart.
    return d ? typeOf(d->entry(r.id, key)) : EntryType::Missing;
}

std::vector<std::string> Documents::keys(DictRef r) const {
    // The keys are copied out, so a caller may remove or add entries while going through the list.
    // A dead reference gives an empty list, just as an empty dictionary does.
    std::vector<std::string> out;
    if (const Document* d = storeDoc(r))
        for (const auto& [k, v] : d->store(r.id)->entries) out.push_back(k);
    return out;
}

bool Documents::removeEntry(DictRef r, const std::string& key) {
    Document* d = storeDoc(r);
    return d && d->removeEntry(r.id, key);
}

bool Documents::getReal(DictRef r, const std::string& key, double& out) const {
    const Document* d = storeDoc(r);
    // Reals are held as float, so the value is read into one and widened only on success; on
    // failure out keeps what it had. A stored 0.1 comes back as about 0.1000000015, so compare
    // with a tolerance.
    float f = 0;
    if (!d || !readValue(d->entry(r.id, key), f)) return false;
    out = f;
    return true;
}

bool Documents::setReal(DictRef r, const std::string& key, double v) {
    Document* d = storeDoc(r);
    return d && d->setEntry(r.id, key, toStoredReal(v));
}

bool Documents::getInteger(DictRef r, const std::string& key, std::int32_t& out) const {
    const Document* d = storeDoc(r);
    return d && readValue(d->entry(r.id, key), out);
}

bool Documents::setInteger(DictRef r, const std::string& key, std::int32_t v) {
    Document* d = storeDoc(r);
    return d && d->setEntry(r.id, key, v);
}

bool Documents::getBool(DictRef r, const std::string& key, bool& out) const {
    const Document* d = storeDoc(r);
    return d && readValue(d->entry(r.id, key), out);
}

bool Documents::setBool(DictRef r, const std::string& key, bool v) {
    Document* d = storeDoc(r);
    return d && d->setEntry(r.id, key, v);
}

bool Documents::getString(DictRef r, const std::string& key, std::string& out) const {
    const Document* d = storeDoc(r);
    return d && readValue(d->entry(r.id, key), out);
}

bool Documents::setString(DictRef r, const std::string& key, const std::string& v) {
    Document* d = storeDoc(r);
    return d && d->setEntry(r.id, key, v);
}

DictRef Documents::getDict(DictRef r, const std::string& key) {
    Document* d = storeDoc(r);
    DictId id;
    // The reference is built from what memberStore returns for this holder, not from the id in the
    // entry: copies within a document share members until one side is written, so the raw id
    // should not be handed out.
    return d && readValue(d->entry(r.id, key), id) ? DictRef{r.doc, d->memberStore(r.id, id.id)} : DictRef{};
}

NodeId Documents::importStore(Document& doc, DictRef src, bool isArray, NodeId into) {
    const Document* from = storeDoc(src);
    // A dead or empty src is no error: the holder still gets a store of the asked kind, made from
    // id 0.
    if (!from) return doc.copyStore(0, isArray);
    if (from == &doc) return doc.storeToHold(src.id, isArray, into);
    // Another document's store: copy through a value walk, from a list of
    // (source, copy) pairs so that any depth is safe.
    const NodeId root = doc.newStore(isArray);
    // Each pair is a source store and its still empty copy. For {a: [1], b: {}} the root's pass
    // makes empty copies for a and b, links them in and queues both; b is then filled first, being
    // last on the list. Key order is kept, as one pass writes all the entries of a store.
    std::vector<std::pair<NodeId, NodeId>> todo{{src.id, root}};
    while (!todo.empty()) {
        // Taken by value, since pop_back and the emplace_back calls in convert would leave a
        // reference into the list dangling.
        const auto [fromId, id] = todo.back();
        todo.pop_back();
        const Store* s = from->store(fromId);
        if (!s) continue;
        // Nested ids mean something only in their own document, so they are replaced by ids of new
        // stores here; plain values go over unchanged. A store reached by two entries is copied
        // once for each.
        auto convert = [&](const Value& v) -> Value {
            if (const auto* a = std::get_if<ArrayId>(&v)) {
                const NodeId copy = doc.newStore(true);
                todo.emplace_back(a->id, copy);
                return ArrayId{copy};
            }
            if (const auto* dd = std::get_if<DictId>(&v)) {
                const NodeId copy = doc.newStore(false);
                todo.emplace_back(dd->id, copy);
                return DictId{copy};
            }
            return v;
        };
        // s points into the other document, so the stores made in doc during these loops do not
        // disturb it.
        for (const auto& [k, v] : s->entries) doc.setEntry(id, k, convert(v));
        for (const auto& v : s->elements) doc.append(id, convert(v));
    }
    return root;
}

DictRef Documents::setDict(DictRef r, const std::string& key, DictRef src) {
    Document* d = storeDoc(r);
    if (!d || d->store(r.id)->isArray) return {};
    const Document* from = storeDoc(src);
    // Only a live src of the wrong kind is refused. This comes before importStore, so a refused
    // call makes no store and leaves the entry alone.
    if (from && from->store(src.id)->isArray) return {};
    // Imported before the entry is written, so src is still in place when it is the very value
    // this key holds now.
    const NodeId copy = importStore(*d, src, false, r.id);
    d->setEntry(r.id, key, DictId{copy});
    return {r.doc, copy};
}

ArrayRef Documents::getArray(DictRef r, const std::string& key) {
    Document* d = storeDoc(r);
    ArrayId id;
    return d && readValue(d->entry(r.id, key), id) ? ArrayRef{r.doc, d->memberStore(r.id, id.id)} : ArrayRef{};
}

ArrayRef Documents::setArray(DictRef r, const std::string& key, ArrayRef src) {
    Document* d = storeDoc(r);
    if (!d || d->store(r.id)->isArray) return {};
    const Document* from = storeDoc(src);
    if (from && !from->store(src.id)->isArray) return {};
    const NodeId copy = importStore(*d, src, true, r.id);
    d->setEntry(r.id, key, ArrayId{copy});
    // Names the store now held under key, which need not be src; later changes to the held array
    // go through this reference.
    return {r.doc, copy};
}

// --- arrays ---

int Documents::arraySize(ArrayRef r) const {
    const Document* d = storeDoc(r);
    // -1 marks a dead reference or a dictionary, so it stays distinct from 0 for an empty array.
    if (!d || !d->store(r.id)->isArray) return -1;
    return static_cast<int>(d->store(r.id)->elements.size());
}

EntryType Documents::elementType(ArrayRef r, int i) const {
    const Document* d = storeDoc(r);
    return d ? typeOf(d->element(r.id, i)) : EntryType::Missing;
}

bool Documents::appendReal(ArrayRef r, double v) {
    Document* d = storeDoc(r);
    return d && d->append(r.id, toStoredReal(v));
}

bool Documents::appendInteger(ArrayRef r, std::int32_t v) {
    Document* d = storeDoc(r);
    return d && d->append(r.id, v);
}

bool Documents::appendBool(ArrayRef r, bool v) {
    Document* d = storeDoc(r);
    return d && d->append(r.id, v);
}

bool Documents::appendString(ArrayRef r, const std::string& v) {
    Document* d = storeDoc(r);
    return d && d->append(r.id, v);
}

DictRef Documents::appendDict(ArrayRef r, DictRef src) {
    Document* d = storeDoc(r);
    // Checked here, not left to append, because the import would already have made a store by the
    // time append could refuse.
    if (!d || !d->store(r.id)->isArray) return {};
    const Document* from = storeDoc(src);
    if (from && from->store(src.id)->isArray) return {};
    const NodeId copy = importStore(*d, src, false, r.id);
    d->append(r.id, DictId{copy});
    return {r.doc, copy};
}

ArrayRef Documents::appendArray(ArrayRef r, ArrayRef src) {
    Document* d = storeDoc(r);
    if (!d || !d->store(r.id)->isArray) return {};
    const Document* from = storeDoc(src);
    if (from && !from->store(src.id)->isArray) return {};
    const NodeId copy = importStore(*d, src, true, r.id);
    d->append(r.id, ArrayId{copy});
    return {r.doc, copy};
}

bool Documents::elementReal(ArrayRef r, int i, double& out) const {
    const Document* d = storeDoc(r);
    float f = 0;
    // As in getReal, out is written only once the float has been read.
    if (!d || !readValue(d->element(r.id, i), f)) return false;
    out = f;
    return true;
}

bool Documents::elementInteger(ArrayRef r, int i, std::int32_t& out) const {
    const Document* d = storeDoc(r);
    return d && readValue(d->element(r.id, i), out);
}

bool Documents::elementBool(ArrayRef r, int i, bool& out) const {
    const Document* d = storeDoc(r);
    return d && readValue(d->element(r.id, i), out);
}

bool Documents::elementString(ArrayRef r, int i, std::string& out) const {
    const Document* d = storeDoc(r);
    return d && readValue(d->element(r.id, i), out);
}

DictRef Documents::elementDict(ArrayRef r, int i) {
    Document* d = storeDoc(r);
    DictId id;
    return d && readValue(d->element(r.id, i), id) ? DictRef{r.doc, d->memberStore(r.id, id.id)} : DictRef{};
}

ArrayRef Documents::elementArray(ArrayRef r, int i) {
    Document* d = storeDoc(r);
    ArrayId id;
    return d && readValue(d->element(r.id, i), id) ? ArrayRef{r.doc, d->memberStore(r.id, id.id)} : ArrayRef{};
}

bool Documents::clearArray(ArrayRef r) {
    Document* d = storeDoc(r);
    // The kind is not checked here: a reference to a dictionary also reaches clearElements, whose
    // answer is passed on.
    return d && d->clearElements(r.id);
}

}  // namespace sim
