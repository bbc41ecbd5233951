#include "hdi/core/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

namespace hdi::core {

namespace internal {

struct PreferenceTree {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    bool open = false;
};

}  // namespace internal

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

enum class ReadResult { ok, missing, bad };

ReadResult readTree(const std::string& path, Json& tree) {
    std::error_code ec;
    const auto linkStatus = fs::symlink_status(path, ec);
    if (ec || !fs::exists(linkStatus)) return ReadResult::missing;
    if (!fs::is_regular_file(fs::status(path, ec))) return ReadResult::bad;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::bad;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return ReadResult::bad;
    Json parsed = Json::parse(content.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return ReadResult::bad;
    tree = std::move(parsed);
    return ReadResult::ok;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes beside the target, then renames over it: the old file stays whole
// until the new one is complete.
bool writeTree(const std::string& path, const Json& tree) {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path target(path);
    if (!target.has_filename()) return false;
    const auto status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) return false;
    if (!fs::exists(status) && fs::exists(fs::symlink_status(target, ec))) return false;  // a dangling link
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return false;

    const std::string text = tree.dump(4, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string pattern = (folder / (target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || ::rename(name.data(), path.c_str()) != 0) {
        ::unlink(name.data());
        return false;
    }
    return true;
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
    itemKey = key;
    if (!tree->open) return false;
    auto it = tree->root.find(key);
    if (it == tree->root.end()) {
        tree->root[key] = std::move(defaultValue);
    } else if (!isType(*it)) {
        return false;
    }
    itemTree = tree;
    return true;
}

}  // namespace

Preferences::Preferences() : tree_(std::make_shared<internal::PreferenceTree>()) {}
Preferences::~Preferences() = default;

bool Preferences::open(const std::string& path) {
    if (path.empty()) return false;
    Json tree;
    switch (readTree(path, tree)) {
        case ReadResult::bad:
            return false;
        case ReadResult::missing:
            tree = Json::object();
            if (!writeTree(path, tree)) return false;
            break;
        case ReadResult::ok:
            break;
    }
    tree_->root = std::move(tree);
    tree_->open = true;
    return true;
}

bool Preferences::load(const std::string& path) {
    if (!tree_->open || path.empty()) return false;
    Json tree;
    if (readTree(path, tree) != ReadResult::ok) return false;
    tree_->root = std::move(tree);
    return true;
}

bool Preferences::persist(const std::string& path) const {
    return tree_->open && writeTree(path, tree_->root);
}

bool Preferences::isEmpty() const { return !tree_->open; }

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
    return bindItem(tree_, key, Json(defaultValue), isString, item.tree_, item.key_);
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
    *slot = value;
    return true;
}

}  // namespace hdi::core
