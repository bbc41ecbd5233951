#pragma once
// The paint of a path: fill and stroke, each with its switch.
// Host choices: the default style has fill and stroke off, colours of the
// none kind, width 0, butt caps, miter joins and a miter limit of 4. The host
// keeps the stroke width and miter limit in single precision, so they read
// back rounded to the nearest float. The widest stroke the host accepts is
// kMaxStrokeWidth, 1000 pt (a little under 14 inches); a wider one is set
// to it.

#include "kit/art_color.h"
#include "kit/dash_style.h"

namespace kit {

inline constexpr double kMaxStrokeWidth = 1000.0;

enum StrokeCap : int { CapButt = 100, CapRound = 110, CapProjecting = 120 };
enum StrokeJoin : int { JoinMiter = 100, JoinRound = 110, JoinBevel = 120 };

struct FillStyle {
    ArtColor color;
    bool overprint = false;
    friend bool operator==(const FillStyle&, const FillStyle&) = default;
};

struct StrokeStyle {
    ArtColor color;
    bool overprint = false;
    double width = 0.0;
    DashStyle dash;
    int cap = CapButt;
    int join = JoinMiter;
    double miterLimit = 4.0;
    friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

struct PathStyle {
    bool fillOn = false;
    FillStyle fill;
    bool strokeOn = false;
    StrokeStyle stroke;
    friend bool operator==(const PathStyle&, const PathStyle&) = default;
};

}  // namespace kit
