#pragma once
// A field refreshed while the user may be typing into it.

#include <string>

#include "kit/text_field.h"

namespace orv {

// A refresh that keeps what the user has not entered yet leaves the text of
// the field holding the focus: it is being typed and not yet entered.
inline void showUnlessTyping(kit::TextField& field, const std::string& text, bool keepTyping) {
    if (!(keepTyping && field.hasFocus())) field.setText(text);
}

}  // namespace orv
