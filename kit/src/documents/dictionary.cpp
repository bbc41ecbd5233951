/*
 * Wraps a host dictionary or array in a small value that holds a handle, ref_, and forwards its
 * reads and writes to the documents host. A default-constructed wrapper is marked fresh and has no
 * host object yet; ensure() makes one at the first write. Reads never make one, and without a host
 * they return false, zero or an empty result. Storing one container in another goes through the
 * host, which returns the handle of what it stored, and the wrapper passed in is then pointed at
 * that handle.
 */
#include "kit/dictionary.h"

#include "host_access.h"

namespace kit {

using internal::documents;
using internal::EntryType;

Dictionary::Dictionary() : fresh_(true) {}
Dictionary::Dictionary(internal::DictRef ref) : ref_(ref) {}

// Tests the handle, not the number of entries, and needs no host; valid() is the one that asks the
// host about the handle.
bool Dictionary::isEmpty() const { return ref_.empty(); }
bool Dictionary::valid() const { return documents() && documents()->dictValid(ref_); }
internal::DictRef Dictionary::hostHandle() const { return ref_; }

// Run before each write. An existing handle is kept; an empty one is filled only if the wrapper is
// fresh and a host is installed. If the host gives back an empty handle, fresh_ stays set, so the
// next write tries again.
bool Dictionary::ensure() {
    if (!ref_.empty()) return true;
    if (!fresh_ || !documents()) return false;
    ref_ = documents()->newDictionary();
    return !ref_.empty();
}

// An entry of whatever type counts, since only Missing is ruled out; a getter for another type may
// still be the wrong one for the key.
bool Dictionary::hasKey(const std::string& key) const {
    return documents() && documents()->entryType(ref_, key) != EntryType::Missing;
}

std::vector<std::string> Dictionary::keys() const { return documents() ? documents()->keys(ref_) : std::vector<std::string>{}; }

// Does not go through ensure(): removing a key is no reason to create a dictionary.
bool Dictionary::removeEntry(const std::string& key) { return documents() && documents()->removeEntry(ref_, key); }

bool Dictionary::getRealEntry(const std::string& key, double& out) const {
    return documents() && documents()->getReal(ref_, key, out);
}
// ensure() has to come first, because it may replace the empty ref_ that the second call passes
// on.
bool Dictionary::setRealEntry(const std::string& key, double v) { return ensure() && documents()->setReal(ref_, key, v); }

bool Dictionary::getIntegerEntry(const std::string& key, std::int32_t& out) const {
    return documents() && documents()->getInteger(ref_, key, out);
}
bool Dictionary::setIntegerEntry(const std::string& key, std::int32_t v) {
    return ensure() && documents()->setInteger(ref_, key, v);
}

bool Dictionary::getBoolEntry(const std::string& key, bool& out) const {
    return documents() && documents()->getBool(ref_, key, out);
}
bool Dictionary::setBoolEntry(const std::string& key, bool v) { return ensure() && documents()->setBool(ref_, key, v); }

bool Dictionary::getStringEntry(const std::string& key, std::string& out) const {
    return documents() && documents()->getString(ref_, key, out);
}
bool Dictionary::setStringEntry(const std::string& key, const std::string& v) {
    return ensure() && documents()->setString(ref_, key, v);
}

Dictionary Dictionary::getDictEntry(const std::string& key) const {
    return documents() ? Dictionary(documents()->getDict(ref_, key)) : Dictionary();
}

// The handle in dict goes to the host as it is, even when empty, as ensure() is run on this
// dictionary and not on dict. An empty handle coming back means failure and leaves dict unchanged.
bool Dictionary::setDictEntry(const std::string& key, Dictionary& dict) {
    if (!ensure()) return false;
    const internal::DictRef stored = documents()->setDict(ref_, key, dict.ref_);
    if (stored.empty()) return false;
    // Later writes through dict must reach the stored entry, so it takes the returned handle. A
    // dictionary stored in itself keeps its own handle, or it would stop standing for the outer
    // one.
    if (&dict != this) {
        dict.ref_ = stored;
        dict.fresh_ = false;
    }
    return true;
}

Array Dictionary::getArrayEntry(const std::string& key) const {
    return documents() ? Array(documents()->getArray(ref_, key)) : Array();
}

// Works as setDictEntry does, but needs no check for self-storage, as an array is never this
// dictionary.
bool Dictionary::setArrayEntry(const std::string& key, Array& array) {
    if (!ensure()) return false;
    const internal::ArrayRef stored = documents()->setArray(ref_, key, array.ref_);
    if (stored.empty()) return false;
    array.ref_ = stored;
    array.fresh_ = false;
    return true;
}

Array::Array() : fresh_(true) {}
Array::Array(internal::ArrayRef ref) : ref_(ref) {}

bool Array::isEmpty() const { return ref_.empty(); }
bool Array::valid() const { return documents() && documents()->arraySize(ref_) >= 0; }
internal::ArrayRef Array::hostHandle() const { return ref_; }

bool Array::ensure() {
    if (!ref_.empty()) return true;
    if (!fresh_ || !documents()) return false;
    ref_ = documents()->newArray();
    return !ref_.empty();
}

// The host's negative answer, or no host at all, becomes 0, so a size of 0 does not tell an empty
// array from an invalid one; valid() does.
std::int32_t Array::size() const {
    const int n = documents() ? documents()->arraySize(ref_) : -1;
    return n < 0 ? 0 : n;
}

bool Array::clear() { return documents() && documents()->clearArray(ref_); }

// The static type of the argument picks the overload and with it the stored type: 1.0 goes in as a
// real, 1 as an integer, true as a bool.
bool Array::appendEntry(double v) { return ensure() && documents()->appendReal(ref_, v); }
bool Array::appendEntry(std::int32_t v) { return ensure() && documents()->appendInteger(ref_, v); }
bool Array::appendEntry(bool v) { return ensure() && documents()->appendBool(ref_, v); }
bool Array::appendEntry(const std::string& v) { return ensure() && documents()->appendString(ref_, v); }

bool Array::appendEntry(Dictionary& dict) {
    if (!ensure()) return false;
    const internal::DictRef stored = documents()->appendDict(ref_, dict.ref_);
    if (stored.empty()) return false;
    dict.ref_ = stored;
    dict.fresh_ = false;
    return true;
}

// As with dictionaries, the appended array moves to the handle the host returns, unless it was
// appended to itself.
bool Array::appendEntry(Array& array) {
    if (!ensure()) return false;
    const internal::ArrayRef stored = documents()->appendArray(ref_, array.ref_);
    if (stored.empty()) return false;
    if (&array != this) {
        array.ref_ = stored;
        array.fresh_ = false;
    }
    return true;
}

// The index is passed on unchecked by this layer; the host's result says whether out was read.
bool Array::getRealEntry(std::int32_t i, double& out) const { return documents() && documents()->elementReal(ref_, i, out); }
bool Array::getIntegerEntry(std::int32_t i, std::int32_t& out) const {
    return documents() && documents()->elementInteger(ref_, i, out);
}
bool Array::getBoolEntry(std::int32_t i, bool& out) const { return documents() && documents()->elementBool(ref_, i, out); }
bool Array::getStringEntry(std::int32_t i, std::string& out) const {
    return documents() && documents()->elementString(ref_, i, out);
}
Dictionary Array::getDictEntry(std::int32_t i) const {
    return documents() ? Dictionary(documents()->elementDict(ref_, i)) : Dictionary();
}
Array Array::getArrayEntry(std::int32_t i) const {
    return documents() ? Array(documents()->elementArray(ref_, i)) : Array();
}

}  // namespace kit
