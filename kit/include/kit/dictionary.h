#pragma once
// Host dictionaries and arrays, held by documents and by art. Both are
// handles: copies refer to the same host data, so writes into a
// sub-dictionary are seen by the next read of it.
// Host choices: reals are kept in single precision (NaN becomes 0, values
// beyond the float range clamp to +-3.4028234663852886e38, others round to
// the nearest float); integers are signed 32-bit. A key or element holding
// another type reads as missing. Storing a dictionary or array stores a copy
// of it and makes the handle refer to the stored copy. A default-constructed
// handle gets a fresh host dictionary (array) of the current document on its
// first write; a handle that came back empty (a missing entry, art that is
// not valid) stays empty and its writes fail. Without a document every call
// fails.

#include <cstdint>
#include <string>
#include <vector>

#include "kit/handles.h"

namespace kit {

class Array;

class Dictionary {
public:
    Dictionary();
    explicit Dictionary(DictHandle ref);

    bool isEmpty() const;  // refers to no host dictionary (yet)
    bool valid() const;    // refers to a live host dictionary
    DictHandle hostHandle() const;

    bool hasKey(const std::string& key) const;
    std::vector<std::string> keys() const;
    bool removeEntry(const std::string& key);

    bool getRealEntry(const std::string& key, double& out) const;
    bool setRealEntry(const std::string& key, double v);
    bool getIntegerEntry(const std::string& key, std::int32_t& out) const;
    bool setIntegerEntry(const std::string& key, std::int32_t v);
    bool getBoolEntry(const std::string& key, bool& out) const;
    bool setBoolEntry(const std::string& key, bool v);
    bool getStringEntry(const std::string& key, std::string& out) const;
    bool setStringEntry(const std::string& key, const std::string& v);
    // An empty dictionary when the key is missing or holds another type.
    Dictionary getDictEntry(const std::string& key) const;
    // dict is made to refer to the stored dictionary.
    bool setDictEntry(const std::string& key, Dictionary& dict);
    Array getArrayEntry(const std::string& key) const;
    bool setArrayEntry(const std::string& key, Array& array);

private:
    friend class Array;
    bool ensure();
    DictHandle ref_;
    bool fresh_ = false;
};

class Array {
public:
    Array();
    explicit Array(ArrayHandle ref);

    bool isEmpty() const;
    bool valid() const;
    ArrayHandle hostHandle() const;

    std::int32_t size() const;  // 0 when not valid
    bool clear();

    bool appendEntry(double v);
    bool appendEntry(std::int32_t v);
    bool appendEntry(bool v);
    bool appendEntry(const std::string& v);
    bool appendEntry(const char* v) { return appendEntry(std::string(v)); }
    bool appendEntry(Dictionary& dict);  // dict is made to refer to the stored copy
    bool appendEntry(Array& array);  // likewise, unless it is this array

    bool getRealEntry(std::int32_t index, double& out) const;
    bool getIntegerEntry(std::int32_t index, std::int32_t& out) const;
    bool getBoolEntry(std::int32_t index, bool& out) const;
    bool getStringEntry(std::int32_t index, std::string& out) const;
    Dictionary getDictEntry(std::int32_t index) const;
    Array getArrayEntry(std::int32_t index) const;

private:
    friend class Dictionary;
    bool ensure();
    ArrayHandle ref_;
    bool fresh_ = false;
};

}  // namespace kit
