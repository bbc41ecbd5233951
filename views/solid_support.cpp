/*
 * Passes angle classing and colour scaling on to the qz functions, and builds the stroke style
 * that projectPathArt gives its connecting lines.
 */
#include "core/plugin/plugin.h"
#include "kit/path_style.h"
#include "views/plane_geometry.h"
#include "views/shading_color.h"

namespace orv {

int Plugin::verticalSense(const kit::Angle& a) {
    return qz::classifyAxisAngle(a, qz::AxisAngleMode::VerticalSense);
}

kit::ArtColor Plugin::adjustColor(const kit::ArtColor& colour, double factor) {
    return qz::adjustColor(colour, factor);
}

kit::PathStyle Plugin::previewLineStyle(const kit::PathStyle& seen) {
    // Thin enough not to hide the art it follows, as wide as the line tool's.
    constexpr double kPreviewLineWidth = 0.5;
    const auto plain = [](const kit::ArtColor& c) { return !c.isNone() && !c.isGradient() && !c.isPattern(); };
    kit::PathStyle line;
    line.strokeOn = true;
    line.stroke.width = kPreviewLineWidth;
    line.stroke.cap = kit::CapRound;
    line.stroke.join = kit::JoinRound;
    // The stroke is tried before the fill, and one that is off or not plain falls through: a
    // gradient stroke over a plain fill yields the fill's colour, and black is used when neither
    // qualifies.
    line.stroke.color = seen.strokeOn && plain(seen.stroke.color) ? seen.stroke.color
                        : seen.fillOn && plain(seen.fill.color)   ? seen.fill.color
                                                                  : kit::ArtColor::black();
    return line;
}

}  // namespace orv
