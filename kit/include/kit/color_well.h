#pragma once
// A colour well. The user's pick runs the value-changed callback.

#include "kit/art_color.h"
#include "kit/widget.h"

namespace kit {

class ColorWell : public Widget {
public:
    ColorWell() = default;
    ColorWell(const Rect& frame, const ArtColor& color);
    ArtColor color() const;
    void setColor(const ArtColor& color);
    void setValueChangedCallback(const Callback& cb);
};

}  // namespace kit
