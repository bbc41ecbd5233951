#pragma once
// A checkbox. The user's click flips it (mixed becomes checked), then runs
// the click callback.

#include <cstdint>
#include <string>

#include "kit/widget.h"

namespace kit {

class Checkbox : public Widget {
public:
    Checkbox() = default;
    Checkbox(const Point& location, const std::string& title, double width);
    // 1 checked, 0 not, -1 mixed.
    std::int32_t state() const;
    void setState(std::int32_t state);
    bool checked() const { return state() == 1; }
    void setChecked(bool checked) { setState(checked ? 1 : 0); }
    void setClickCallback(const Callback& cb);
};

}  // namespace kit
