#include "kit/preferences.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string_view>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kit/internal/file_io.h"
#include "kit/internal/utf8_text.h"

namespace kit {

namespace internal {

// The text a string value was last written as: a value that since grew
// only at its end is written from it, its new end escaped alone.
struct WrittenString {
    std::string value;
    std::string text;
    bool wholeUtf8 = false;  // the value is valid UTF-8, so it ends on a character
};

struct PreferenceTree {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    bool open = false;
    std::unordered_map<std::string, WrittenString> written;
    std::string text;  // the file's text as last written
    // The version of the file the tree last came from or went to, so an
    // unchanged file is not read again; and the version that last failed.
    std::string path;
    FileStamp stamp;
    std::string failedPath;
    FileStamp failedStamp;
    bool failedDamaged = false;  // refused for what it holds, not for access
};

}  // namespace internal

namespace {

using Json = nlohmann::ordered_json;

// A preference file holds a handful of keys; anything past these limits is
// damage or mischief and is read as malformed.
constexpr std::size_t maxFileBytes = std::size_t{1} << 20;
constexpr std::size_t maxDepth = 64;

// Builds the tree without recursion and in time linear in the text: every
// object keeps an index of its keys (a repeated key keeps its first place
// and takes the last value, as the usual readers do), and nesting past
// maxDepth stops the parse.
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    Json result;

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool v) override { return add(Json(v)); }
    bool number_integer(number_integer_t v) override { return add(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return add(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return add(Json(v)); }
    bool string(string_t& v) override { return add(Json(std::move(v))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Frame {
        Json value;
        std::string key;
        std::unordered_map<std::string, std::size_t> index;
    };

    bool open(Json value) {
        if (frames_.size() >= maxDepth) return false;
        frames_.push_back(Frame{std::move(value), {}, {}});
        return true;
    }

    bool close() {
        Json value = std::move(frames_.back().value);
        frames_.pop_back();
        return add(std::move(value));
    }

    bool add(Json value) {
        if (frames_.empty()) {
            result = std::move(value);
            return true;
        }
        Frame& f = frames_.back();
        if (f.value.is_array()) {
            f.value.get_ref<Json::array_t&>().push_back(std::move(value));
            return true;
        }
        auto& object = f.value.get_ref<Json::object_t&>();
        const auto [at, fresh] = f.index.try_emplace(f.key, object.size());
        if (fresh) {
            object.Container::emplace_back(std::move(f.key), std::move(value));
        } else {
            static_cast<Json::object_t::Container&>(object)[at->second].second = std::move(value);
        }
        return true;
    }

    std::vector<Frame> frames_;
};

// `unreadable`: the file could not be read (a folder, no access, a link to
// nothing); `damaged`: it was read, or is a file too large to read, and
// what it holds is no preference file.
enum class ReadResult { ok, missing, unreadable, damaged };

bool tooLarge(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > maxFileBytes;
}

ReadResult readTree(const std::string& path, Json& tree, internal::FileStamp& stamp) {
    std::string text;
    std::string why;
    switch (internal::readWholeFile(path, maxFileBytes, text, why, &stamp)) {
        case internal::ReadStatus::missing: return ReadResult::missing;
        case internal::ReadStatus::failed: return tooLarge(path) ? ReadResult::damaged : ReadResult::unreadable;
        case internal::ReadStatus::ok: break;
    }
    // A stray byte costs the text it stands in, not the whole file: it is
    // repaired as every other text coming in is.
    if (!internal::isUtf8(text)) text = internal::repairedUtf8(text);
    TreeBuilder builder;
    if (!Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, true) || !builder.result.is_object())
        return ReadResult::damaged;
    tree = std::move(builder.result);
    return ReadResult::ok;
}

// A string as JSON text, and whether it was valid UTF-8 (what is not is
// written with replacement characters).
std::string stringText(const std::string& value, bool& wholeUtf8) {
    try {
        wholeUtf8 = true;
        return Json(value).dump(-1, ' ', false, Json::error_handler_t::strict);
    } catch (const Json::type_error&) {
        wholeUtf8 = false;
        return Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

// Escaping is the costly part of writing a long string: a list that grows by
// an entry at a time, saved after each, would otherwise be escaped whole
// each time.
const std::string& writtenText(const std::string& key, const std::string& value,
                               std::unordered_map<std::string, internal::WrittenString>& written) {
    internal::WrittenString& w = written[key];
    const bool grew = w.wholeUtf8 && !w.text.empty() && value.size() >= w.value.size() &&
                      value.compare(0, w.value.size(), w.value) == 0;
    if (grew && value.size() == w.value.size()) return w.text;
    if (grew) {
        bool tailUtf8 = false;
        const std::string tail = stringText(value.substr(w.value.size()), tailUtf8);
        w.text.pop_back();
        w.text.append(tail, 1, std::string::npos);
        w.wholeUtf8 = tailUtf8;
    } else {
        w.text = stringText(value, w.wholeUtf8);
    }
    w.value = value;
    return w.text;
}

// The tree as dump(4) writes it, each string value of the top level from
// its last writing where it can be, into `text`.
void treeText(const Json& tree, std::unordered_map<std::string, internal::WrittenString>& written,
              std::string& text) {
    constexpr auto replace = Json::error_handler_t::replace;
    if (!tree.is_object() || tree.empty()) {
        text = tree.dump(4, ' ', false, replace);
        return;
    }
    text = "{\n";
    bool first = true;
    for (const auto& [key, value] : tree.items()) {
        if (!first) text += ",\n";
        first = false;
        text += "    " + Json(key).dump(-1, ' ', false, replace) + ": ";
        if (value.is_string()) {
            text += writtenText(key, value.get_ref<const std::string&>(), written);
            continue;
        }
        // A nested value's lines sit one level in.
        const std::string nested = value.dump(4, ' ', false, replace);
        for (char c : nested) {
            text += c;
            if (c == '\n') text += "    ";
        }
    }
    text += "\n}";
}

bool writeTree(const std::string& path, const Json& root, internal::PreferenceTree& tree,
               internal::FileStamp& stamp) {
    // The text is built in memory the tree keeps, which a file written again
    // and again reuses.
    std::string& text = tree.text;
    treeText(root, tree.written, text);
    text += '\n';
    std::string why;
    return internal::replaceFile(path, text, why, &stamp);
}

template <typename Check>
const Json* boundValue(const std::shared_ptr<internal::PreferenceTree>& tree, const std::string& key, Check isType) {
    if (!tree || !tree->open) return nullptr;
    const auto it = tree->root.find(key);
    if (it == tree->root.end() || !isType(*it)) return nullptr;
    return &*it;
}

// A setter writes when the key holds its type, or has gone missing since.
template <typename Check>
Json* writableValue(const std::shared_ptr<internal::PreferenceTree>& tree, const std::string& key, Check isType) {
    if (!tree || !tree->open) return nullptr;
    auto it = tree->root.find(key);
    if (it == tree->root.end()) return &tree->root[key];
    return isType(*it) ? &*it : nullptr;
}

bool isBool(const Json& j) { return j.is_boolean(); }
bool isNumber(const Json& j) { return j.is_number(); }
bool isString(const Json& j) { return j.is_string(); }

template <typename Check>
bool bindItem(const std::shared_ptr<internal::PreferenceTree>& tree, const std::string& key, Json defaultValue,
          Check isType, std::shared_ptr<internal::PreferenceTree>& itemTree, std::string& itemKey) {
    itemTree.reset();
    // The file is JSON, which holds UTF-8 text only.
    itemKey = internal::repairedUtf8(key);
    if (!tree->open) return false;
    auto it = tree->root.find(itemKey);
    if (it == tree->root.end()) {
        tree->root[itemKey] = std::move(defaultValue);
    } else if (!isType(*it)) {
        return false;
    }
    itemTree = tree;
    return true;
}

bool replaceItem(const std::shared_ptr<internal::PreferenceTree>& tree, const std::string& key, Json value,
                 std::shared_ptr<internal::PreferenceTree>& itemTree, std::string& itemKey) {
    itemTree.reset();
    itemKey = internal::repairedUtf8(key);
    if (!tree->open) return false;
    tree->root[itemKey] = std::move(value);
    itemTree = tree;
    return true;
}

}  // namespace

Preferences::Preferences() : tree_(std::make_shared<internal::PreferenceTree>()) {}
Preferences::~Preferences() = default;

bool Preferences::open(const std::string& path) {
    if (path.empty()) return false;
    // A file that failed and has not changed since fails again unread.
    internal::FileStamp now;
    if (path == tree_->failedPath && internal::fileStamp(path, now) && now == tree_->failedStamp) return false;
    Json tree;
    internal::FileStamp stamp;
    switch (const ReadResult read = readTree(path, tree, stamp)) {
        case ReadResult::unreadable:
        case ReadResult::damaged:
            noteFailure(path, read == ReadResult::damaged);
            return false;
        case ReadResult::missing:
            tree = Json::object();
            if (!writeTree(path, tree, *tree_, stamp)) return false;
            break;
        case ReadResult::ok:
            // A file this store could read but not replace would silently
            // keep none of the changes: refuse it as the store refuses any
            // file it cannot keep.
            if (std::string why; !internal::PendingFile().prepare(path, why)) return false;
            break;
    }
    tree_->root = std::move(tree);
    tree_->open = true;
    tree_->path = path;
    tree_->stamp = stamp;
    return true;
}

bool Preferences::load(const std::string& path) {
    if (!tree_->open || path.empty()) return false;
    internal::FileStamp now;
    if (path == tree_->path && internal::fileStamp(path, now) && now == tree_->stamp) return true;
    Json tree;
    internal::FileStamp stamp;
    if (const ReadResult read = readTree(path, tree, stamp); read != ReadResult::ok) {
        noteFailure(path, read == ReadResult::damaged);
        return false;
    }
    tree_->root = std::move(tree);
    tree_->path = path;
    tree_->stamp = stamp;
    return true;
}

bool Preferences::persist(const std::string& path) const {
    if (!tree_->open) return false;
    internal::FileStamp stamp;
    if (!writeTree(path, tree_->root, *tree_, stamp)) return false;
    tree_->path = path;
    tree_->stamp = stamp;
    return true;
}

bool Preferences::isEmpty() const { return !tree_->open; }

void Preferences::noteFailure(const std::string& path, bool damaged) {
    tree_->failedPath = path;
    tree_->failedDamaged = damaged;
    if (!internal::fileStamp(path, tree_->failedStamp)) tree_->failedPath.clear();
}

bool Preferences::setAside(const std::string& path, std::string& keptAs) {
    internal::FileStamp now;
    if (path.empty() || path != tree_->failedPath || !tree_->failedDamaged || !internal::fileStamp(path, now) ||
        !(now == tree_->failedStamp))
        return false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
    const std::string name = path.substr(folder.size());
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = name + (n == 1 ? " (unreadable)" : " (unreadable " + std::to_string(n) + ")");
        // Never over a file of that name: the user's, or one kept before.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, (folder + aside).c_str(), RENAME_NOREPLACE) == 0) {
            tree_->failedPath.clear();
            keptAs = aside;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool Preferences::getOrCreateBoolPref(const std::string& key, bool defaultValue, BoolPref& item) {
    return bindItem(tree_, key, Json(defaultValue), isBool, item.tree_, item.key_);
}

bool Preferences::getOrCreateNumberPref(const std::string& key, std::int32_t defaultValue, NumberPref& item) {
    return bindItem(tree_, key, Json(defaultValue), isNumber, item.tree_, item.key_);
}

bool Preferences::getOrCreateNumberPref(const std::string& key, double defaultValue, NumberPref& item) {
    if (!std::isfinite(defaultValue)) defaultValue = 0.0;
    return bindItem(tree_, key, Json(defaultValue), isNumber, item.tree_, item.key_);
}

bool Preferences::getOrCreateStringPref(const std::string& key, const std::string& defaultValue, StringPref& item) {
    return bindItem(tree_, key, Json(internal::repairedUtf8(defaultValue)), isString, item.tree_, item.key_);
}

bool Preferences::replaceBoolPref(const std::string& key, bool value, BoolPref& item) {
    return replaceItem(tree_, key, Json(value), item.tree_, item.key_);
}

bool Preferences::replaceNumberPref(const std::string& key, std::int64_t value, NumberPref& item) {
    return replaceItem(tree_, key, Json(value), item.tree_, item.key_);
}

bool Preferences::replaceNumberPref(const std::string& key, double value, NumberPref& item) {
    if (!std::isfinite(value)) {
        item.tree_.reset();
        return false;
    }
    return replaceItem(tree_, key, Json(value), item.tree_, item.key_);
}

bool Preferences::replaceStringPref(const std::string& key, const std::string& value, StringPref& item) {
    return replaceItem(tree_, key, Json(internal::repairedUtf8(value)), item.tree_, item.key_);
}

bool PrefItem::isBound() const { return tree_ && tree_->open; }

bool BoolPref::boolValue() const {
    const Json* value = boundValue(tree_, key_, isBool);
    return value && value->get<bool>();
}

bool BoolPref::setBoolValue(bool value) {
    Json* slot = writableValue(tree_, key_, isBool);
    if (!slot) return false;
    *slot = value;
    return true;
}

std::int64_t NumberPref::intValue() const {
    const Json* value = boundValue(tree_, key_, isNumber);
    if (!value) return 0;
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<std::int64_t>();
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        constexpr auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return u > top ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
    }
    const double real = std::trunc(value->get<double>());
    // 2^63 is the first double beyond the integer range.
    constexpr double limit = 9223372036854775808.0;
    if (real >= limit) return std::numeric_limits<std::int64_t>::max();
    if (real < -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(real);
}

double NumberPref::floatValue() const {
    const Json* value = boundValue(tree_, key_, isNumber);
    return value ? value->get<double>() : 0.0;
}

bool NumberPref::setIntValue(std::int64_t value) {
    Json* slot = writableValue(tree_, key_, isNumber);
    if (!slot) return false;
    *slot = value;
    return true;
}

bool NumberPref::setFloatValue(double value) {
    if (!std::isfinite(value)) return false;
    Json* slot = writableValue(tree_, key_, isNumber);
    if (!slot) return false;
    *slot = value;
    return true;
}

std::string StringPref::stringValue() const {
    const Json* value = boundValue(tree_, key_, isString);
    return value ? value->get<std::string>() : std::string();
}

bool StringPref::setStringValue(const std::string& value) {
    Json* slot = writableValue(tree_, key_, isString);
    if (!slot) return false;
    // Into the string it holds, so a long text set again and again keeps its
    // memory rather than taking fresh memory each time. What it holds is
    // UTF-8 already: a text that grows it (a list with one entry more) needs
    // only its new end checked.
    std::string* held = slot->is_string() ? &slot->get_ref<std::string&>() : nullptr;
    const bool grows = held && value.size() >= held->size() && value.compare(0, held->size(), *held) == 0;
    if (!internal::isUtf8(grows ? std::string_view(value).substr(held->size()) : std::string_view(value)))
        *slot = internal::repairedUtf8(value);
    else if (held)
        *held = value;
    else
        *slot = value;
    return true;
}

}  // namespace kit
