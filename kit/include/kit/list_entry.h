#pragma once
// One entry of a popup menu, list view or flyout: an id (unique within its
// menu, never shown), the shown text (its value) and user data. An entry
// whose value is the separator text is a separator line.

#include <string>

namespace kit {

inline constexpr const char* separatorText = "-";

class ListEntry {
public:
    ListEntry() = default;
    ListEntry(const std::string& id, const std::string& value, void* userData = nullptr, bool enabled = true)
        : id_(id), value_(value), userData_(userData), enabled_(enabled) {}

    const std::string& id() const { return id_; }
    const std::string& value() const { return value_; }
    void setValue(const std::string& value) { value_ = value; }
    void* userData() const { return userData_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSeparator() const { return value_ == separatorText; }
    bool operator==(const ListEntry&) const = default;

private:
    std::string id_;
    std::string value_;
    void* userData_ = nullptr;
    bool enabled_ = true;
};

}  // namespace kit
