#pragma once
// A text field. While it holds the focus the user types into it: every
// keystroke changes the text and runs the value-changing callback; Return,
// Enter, Tab or the focus leaving ends the editing and runs the
// value-changed callback (Return and Enter always, Tab and the focus
// leaving only when something was typed). Focusing the field, ending its
// editing or setting its text selects the whole text, so typing replaces it.

#include <cstdint>
#include <string>

#include "kit/widget.h"

namespace kit {

class TextField : public Widget {
public:
    TextField() = default;
    TextField(const Point& location, const std::string& text, double width);
    // Every keystroke, the text already changed.
    void setValueChangingCallback(const Callback& cb);
    // Editing ended (Return, Enter, Tab, focus lost).
    void setValueChangedCallback(const Callback& cb);
    // The characters of the last key pressed in the field while it had the
    // focus; Return and Enter are "\n", Tab "\t"; "" before any.
    std::string lastKey() const;
    // Selects the characters [begin, end) (clamped to the text).
    void setSelection(std::int32_t begin, std::int32_t end);
};

}  // namespace kit
