#pragma once
// A push button: a title, or a picture made of an image-id set.

#include <cstdint>
#include <string>

#include "kit/image_ids.h"
#include "kit/widget.h"

namespace kit {

class Button : public Widget {
public:
    Button() = default;
    Button(const Point& location, const std::string& title, double width);
    Button(const Rect& frame, const ImageIDs& images);
    void setTitle(const std::string& title) { setText(title); }
    std::string title() const { return text(); }
    void setClickCallback(const Callback& cb);
    // A double click is a click, then a double click.
    void setDoubleClickCallback(const Callback& cb);
    // The key also presses the button; it does nothing more, so a button
    // that should close its dialog dismisses it in its own callback.
    void setKeyEquivalent(std::int32_t key);
    std::int32_t keyEquivalent() const;
    void setImageIDs(const ImageIDs& images);
    ImageIDs imageIDs() const;
    void setImageOption(std::int32_t option);
};

}  // namespace kit
