#pragma once
// A colour well. The user's pick runs the value-changed callback.

#include "hdi/core/art_color.h"
#include "hdi/core/widget.h"

namespace hdi::core {

class ColorWell : public Widget {
public:
    ColorWell() = default;
    ColorWell(const Rect& frame, const ArtColor& color);
    ArtColor color() const;
    void setColor(const ArtColor& color);
    void setValueChangedCallback(const Callback& cb);
};

}  // namespace hdi::core
