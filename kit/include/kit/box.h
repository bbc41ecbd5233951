#pragma once
// A group box: a frame with a title, drawn behind the widgets inside it.

#include <string>

#include "kit/widget.h"

namespace kit {

class Box : public Widget {
public:
    Box() = default;
    Box(const Rect& frame, const std::string& title);
};

}  // namespace kit
