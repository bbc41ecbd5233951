#pragma once
// Radio buttons and the group that makes the user's choice exclusive.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/widget.h"

namespace kit {

struct RadioGroupData;  // kit-private

class RadioButton : public Widget {
public:
    RadioButton() = default;
    RadioButton(const Point& location, const std::string& title, double width);
    // `state` 1 makes it chosen from the start.
    RadioButton(const Point& location, const std::string& title, double width, std::int32_t state);
    bool chosen() const;
    // Only this radio: the others of its group are the caller's to unchoose.
    void setChosen(bool chosen);
    // Runs when the user chooses it.
    void setValueChangedCallback(const Callback& cb);
};

// Radios chosen one at a time by the user. The grouping stays with the
// radios when the group's handle goes.
class RadioButtonGroup {
public:
    RadioButtonGroup();
    void addRadioButton(const RadioButton& radio);
    // Chooses it and unchooses the others (no callbacks).
    void setChosenButton(const RadioButton& radio);
    // Empty when none is chosen.
    RadioButton chosenButton() const;
    std::vector<RadioButton> radioButtons() const;

private:
    std::shared_ptr<RadioGroupData> data_;
};

}  // namespace kit
