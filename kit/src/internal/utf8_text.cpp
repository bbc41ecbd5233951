/*
 * Checks text for valid UTF-8 and repairs it, returning valid text unchanged.
 */
#include "kit/internal/utf8_text.h"

#include <iterator>
#include <utf8.h>

namespace kit::internal {

bool isUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

std::string repairedUtf8(std::string_view text) {
    if (isUtf8(text)) return std::string(text);
    std::string out;
    // A replacement character takes three bytes and may stand for one bad byte, hence some spare
    // room.
    out.reserve(text.size() + 8);
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

}  // namespace kit::internal
