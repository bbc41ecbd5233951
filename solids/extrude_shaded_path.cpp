// A primitive's outline extruded by the shared walk, its panels and cap in
// fill mode 4 shaded from the ramp of the outline's colour by where the light
// falls on each.
#include <cmath>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "solids/extrusion_walk.h"

namespace orv {

namespace {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtColor;
using kit::PathStyle;
using qz::gGlobals;

const ArtboardPoint kPin(0.0, 0.0);

bool insidePluginGroup(const Art& art) {
    for (Art a = art.parent(); !a.isEmpty() && a.valid() && !a.isLayerGroup(); a = a.parent())
        if (a.artType() == kit::ArtTypePluginGroup) return true;
    return false;
}

}  // namespace

qz::ArtHandle Plugin::extrudeShadedPath(Art source, bool invert, double distance) {
    const auto& env = gGlobals.workView;
    if (env.A == 90.0 || distance == 0.0 || source.isEmpty() || !source.valid() ||
        source.artType() != kit::ArtTypePath)
        return source.hostArtHandle();
    const double depth = std::fabs(distance);
    const bool reversed = env.A < 0.0;
    const Angle direction = reversed ? env.rightAxisDirection + Angle::Pi : env.rightAxisDirection;

    // Nothing sets the plug-in's own colour yet; while it is of the none
    // kind an outline in a plug-in group is shaded from its own fill.
    const ArtColor objectColour = insidePluginGroup(source) && !objectFillColor.isNone()
                                      ? objectFillColor
                                      : source.path().pathStyle().fill.color;
    if (gGlobals.extrudeFillMode == 4) gGlobals.shadingGradient = shadingGradient(objectColour);

    WalkShading shading;
    shading.keepPieces = true;
    shading.panel = [&objectColour](const Art& piece, const PathStyle& surface, bool insideLeft) {
        PathStyle style = surface;
        ArtColor colour = objectColour;
        // Below a cos A of 0.01 the stretch would be past any use: none.
        const double cosA = gGlobals.workView.zScaler;
        const double T = middleTangent(piece, cosA >= 0.01 ? 1.0 / cosA : 1.0).degrees() + (insideLeft ? 180.0 : 0.0);
        if (shadePanelColor(colour, -90.0, 0.0, T)) style.fill.color = colour;
        return style;
    };
    shading.cap = [](const PathStyle& surface) {
        PathStyle style = surface;
        // Left as it was when the ramp gives no colour.
        shadePanelColor(style.fill.color, 0.0, 0.0, 0.0);
        return style;
    };
    Art outer = walkExtrusion(source, direction, invert, true, depth, shading);
    if (outer.isEmpty()) return source.hostArtHandle();
    // One depth back along the direction exactly when one of the two,
    // reversed or a negative distance, holds.
    if (reversed != (distance < 0.0)) outer.move(ArtboardPoint(-depth, 0.0), kPin, true);
    outer.rotate(direction, kPin, true);
    return outer.hostArtHandle();
}

}  // namespace orv
