// Cube and cylinder primitives: a flat square or circle at the centre of
// the document window, projected onto a face of the current view and
// extruded shaded along the matching axis.

#include "core/plugin/plugin.h"
#include "core/state/canvas_reach.h"
#include "core/state/globals.h"
#include "kit/alerts.h"
#include "kit/current_document.h"
#include "kit/host_app.h"
#include "solids/style_changes.h"

namespace orv {

namespace {

using kit::Art;
using kit::ArtboardPoint;

struct ShapeSetting {
    ProjectionType type;
    double depthScale;
    qzProjectionView workView;
};

// How each shape is projected and along which axis it is extruded.
ShapeSetting shapeSetting(std::int32_t shape) {
    const qzProjectionView& view = gGlobals.currentView;
    switch (shape) {
        case 1:
        case 4: return {ProjectToLeft, view.zScaler, view};
        case 2: return {ProjectToRight, view.xScaler, qzProjectionView::rotated(view, 2, qz::unsetPoint(), -90.0)};
        default:
            return {ProjectToTopRight, view.yScaler, qzProjectionView::rotated(view, 1, qz::unsetPoint(), -90.0)};
    }
}

// New art that comes without paint would make an invisible solid: it gets
// the drawing default, a white fill and a black stroke 1 point wide, which
// the shading turns into greys.
void giveDefaultPaint(const Art& outline) {
    kit::ArtPath path = outline.path();
    kit::PathStyle style = path.pathStyle();
    if (style.fillOn || style.strokeOn) return;
    style.fillOn = true;
    style.fill.color = kit::ArtColor::white();
    style.strokeOn = true;
    style.stroke.color = kit::ArtColor::black();
    style.stroke.width = 1.0;
    applyStyle(outline, style);
}

void makePrimitive(Plugin& plugin, bool cube) {
    // The kit gives no outline without a document; nothing is touched then.
    if (!kit::CurrentDocument::exists()) return;
    forgetRefusedStyles();
    const bool useRefPts = gGlobals.useRefPts;
    const bool rotateEllipses = gGlobals.rotateEllipses;
    gGlobals.useRefPts = false;
    gGlobals.rotateEllipses = false;
    kit::CurrentDocument::deselectAll();

    double size = plugin.primitiveSize;
    if (size == 0.0) size = qzBaseGlobals::divideByViewZoom(0.1 * kit::mainScreenSize().height);
    const ArtboardPoint centre = kit::CurrentDocument::currentView().center();
    // Projected and extruded, the solid stays within twice its size of the
    // centre.
    const bool fits = qz::onCanvas(kit::ArtboardRect(centre.x - 2 * size, centre.y - 2 * size, 4 * size, 4 * size));
    if (!fits) kit::alerts::error(qz::offCanvasMessage("made"));
    Art outline;
    if (fits)
        outline = cube ? Art::newRect(kit::ArtboardRect(centre.x - size / 2, centre.y - size / 2, size, size))
                       : Art::newEllipse(centre, size, size);
    if (!outline.isEmpty()) {
        giveDefaultPaint(outline);
        outline.select();
        const ShapeSetting setting = shapeSetting(cube ? 1 : plugin.primitiveShape);
        plugin.projectArtCurrentView(outline, setting.type, centre, false);
        gGlobals.workView = setting.workView;
        const qz::ArtHandle result = plugin.extrudeShadedPath(outline, false, size * setting.depthScale);
        kit::CurrentDocument::redraw();
        if (!result.empty()) Art(result).select();
    }

    gGlobals.useRefPts = useRefPts;
    gGlobals.rotateEllipses = rotateEllipses;
    plugin.primitiveShape = 0;
    reportRefusedStyles();
}

}  // namespace

void Plugin::createCubePrimitive() { makePrimitive(*this, true); }

void Plugin::createCylinderPrimitive() { makePrimitive(*this, false); }

}  // namespace orv
