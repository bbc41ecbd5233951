#pragma once
// Modal alerts. Each returns once the user has dismissed it.
// With no host behind the kit nothing is shown and a question is answered
// "no".

#include <cstdint>
#include <string>

namespace kit::alerts {

// Choices a question can return.
enum Choice : std::int32_t { CancelChoice = 1, NoChoice = 2, YesChoice = 3 };

void message(const std::string& text);
void error(const std::string& text);
Choice question(const std::string& text);
void beep();

}  // namespace kit::alerts
