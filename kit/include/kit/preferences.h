#pragma once
// The kit's preference store: one JSON object of top-level keys, read from
// and written to a file, with typed items bound to its keys.
//
// Choices of this kit:
// - keys stay in the order they were created; the file is written indented
//   by four blanks, integers as whole numbers, reals as reals;
// - the store is "empty" until a file has been opened into it;
// - open() fails (and leaves the store and the file as they were) when the
//   file cannot be read or replaced (read-only), is larger than 1 MiB, nests
//   deeper than 64, is not JSON, or holds no object at its top; a missing
//   file is created holding {}; a path that names a folder or lies in a
//   missing folder is not created; a repeated key keeps its first place and
//   its last value; a UTF-8 byte-order mark is skipped;
// - load() does not read a file again that has not changed since the store
//   last read or wrote it;
// - persist() writes a uniquely named temporary file beside the target
//   (through a symbolic link) and renames it over the old one, so a write
//   cut short leaves the old file whole; an empty store writes nothing;
// - an item is bound when its key holds a value of its type (a number for
//   a NumberPref, integer or real); otherwise it is unbound: it reads false,
//   0 or "" and ignores its setters. Non-finite reals are refused, since
//   JSON cannot hold them; in keys and texts, bytes that are not UTF-8 are
//   replaced by U+FFFD on the way in, since JSON holds UTF-8 only: in a
//   file read, too, whose other values then read as written;
// - a file refused for what it holds can be moved aside (setAside), so that
//   a new one takes its place and nothing of it is lost.

#include <cstdint>
#include <memory>
#include <string>

namespace kit {

namespace internal {
struct PreferenceTree;
}  // namespace internal

class BoolPref;
class NumberPref;
class StringPref;

class Preferences {
public:
    Preferences();
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The file's tree becomes the store's; creates the file when missing.
    bool open(const std::string& path);
    // Re-reads the file into a store that is already open.
    bool load(const std::string& path);
    // Writes the whole tree.
    bool persist(const std::string& path) const;
    bool isEmpty() const;
    // After open() or load() refused the file at `path` for what it holds
    // (not JSON, no object at its top, nested deeper than 64, larger than
    // 1 MiB), renames it in its folder to the first free name of "NAME
    // (unreadable)", "NAME (unreadable 2)" ..., which `keptAs` gets. False,
    // with nothing moved, for a file refused for anything else (a folder,
    // one it cannot read or replace) or changed since.
    bool setAside(const std::string& path, std::string& keptAs);

    // Bind `item` to `key`, creating the key with `defaultValue` when it is
    // missing; false (item unbound) when the store is empty or the key holds
    // another type.
    bool getOrCreateBoolPref(const std::string& key, bool defaultValue, BoolPref& item);
    bool getOrCreateNumberPref(const std::string& key, std::int32_t defaultValue, NumberPref& item);
    bool getOrCreateNumberPref(const std::string& key, double defaultValue, NumberPref& item);
    bool getOrCreateStringPref(const std::string& key, const std::string& defaultValue, StringPref& item);
    // Bind `item` to `key` holding `value`, whatever the key held: a value of
    // another type is replaced where it stands, a missing key is created.
    // False (item unbound) when the store is empty or the value is a
    // non-finite real.
    bool replaceBoolPref(const std::string& key, bool value, BoolPref& item);
    bool replaceNumberPref(const std::string& key, std::int64_t value, NumberPref& item);
    bool replaceNumberPref(const std::string& key, double value, NumberPref& item);
    bool replaceStringPref(const std::string& key, const std::string& value, StringPref& item);

private:
    void noteFailure(const std::string& path, bool damaged);
    std::shared_ptr<internal::PreferenceTree> tree_;
};

// What the three item kinds share: the store's tree and the key.
class PrefItem {
public:
    bool isBound() const;
    const std::string& key() const { return key_; }

protected:
    PrefItem() = default;
    ~PrefItem() = default;
    PrefItem(const PrefItem&) = default;
    PrefItem& operator=(const PrefItem&) = default;

    std::shared_ptr<internal::PreferenceTree> tree_;
    std::string key_;

    friend class Preferences;
};

class BoolPref : public PrefItem {
public:
    bool boolValue() const;
    bool setBoolValue(bool value);
};

class NumberPref : public PrefItem {
public:
    // A real is truncated towards zero and clamped to the integer range.
    std::int64_t intValue() const;
    double floatValue() const;
    bool setIntValue(std::int64_t value);
    bool setFloatValue(double value);
};

class StringPref : public PrefItem {
public:
    std::string stringValue() const;
    bool setStringValue(const std::string& value);
};

}  // namespace kit
