#pragma once
// A label: a text, or a picture made of an image-id set. A label may name a
// text field (its linked field); a clickable label has click and
// double-click callbacks.

#include <cstdint>
#include <string>

#include "kit/image_ids.h"
#include "kit/widget.h"

namespace kit {

class TextField;

class Label : public Widget {
public:
    Label() = default;
    Label(const Point& location, const std::string& text, double width);
    Label(const Rect& frame, const ImageIDs& images);
    // The field the label names; its text is the field's name for the user.
    void setLinkedField(const TextField& field);
    void setImageIDs(const ImageIDs& images);
    ImageIDs imageIDs() const;
    // The label's image flag (set on clickable image labels; it applies the
    // images again) and its text flag.
    void setImageFlag(bool on);
    void setTextFlag(bool on);
    void setClickCallback(const Callback& cb);
    void setDoubleClickCallback(const Callback& cb);
};

}  // namespace kit
