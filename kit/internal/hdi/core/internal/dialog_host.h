#pragma once
// The dialogs' half of the seam: the host keeps a record of each dialog and
// its widgets (for what the user sees and answers) and runs the modal loop.
// The kit keeps the widgets' values and callbacks; it tells the host every
// change, and the host sends the user's acts back as "AI Widget" messages
// (host_message.h).

#include <cstdint>
#include <string>

namespace hdi::core::internal {

// Which of the kit's own buttons a widget is.
enum class KitButton : std::int32_t { none, defaultButton, cancelButton };

struct WidgetSpec {
    std::int32_t kind = 0;  // hdi::core::WidgetKind
    std::string text;
    double x = 0.0, y = 0.0, width = 0.0;
    std::int32_t alignment = 0;
    std::int32_t keyEquivalent = 0;
    std::int32_t state = 0;          // checkbox state; radio 1 when chosen
    bool enabled = true;
    std::int64_t linkedField = 0;    // a label's field, by host id
    KitButton kitButton = KitButton::none;
};

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Ids are > 0; 0 when the host refuses.
    virtual std::int64_t addDialog(const std::string& title, double width, double height) = 0;
    virtual void removeDialog(std::int64_t dialog) = 0;
    virtual std::int64_t addWidget(std::int64_t dialog, const WidgetSpec& desc) = 0;
    // The widget's values as the kit holds them now.
    virtual void updateWidget(std::int64_t widget, const WidgetSpec& desc) = 0;
    // Returns once the dialog is dismissed (or the host gives up on it).
    virtual void runModal(std::int64_t dialog) = 0;
    virtual void dismiss(std::int64_t dialog) = 0;
};

}  // namespace hdi::core::internal
