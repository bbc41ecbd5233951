#pragma once
// Text as the host and the kit store it: UTF-8 throughout. Text from a
// script, a typed field or a foreign file may hold bytes that are not UTF-8;
// they are repaired where the text comes in, so no store keeps them and no
// writer (JSON, XML) meets them.

#include <string>
#include <string_view>

namespace kit::internal {

bool isUtf8(std::string_view text);

// The text with each sequence that is not UTF-8 (a stray byte, a cut or
// overlong sequence, a surrogate) replaced by U+FFFD.
std::string repairedUtf8(std::string_view text);

}  // namespace kit::internal
