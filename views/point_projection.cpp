// One point projected with the document's current view.

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/projection_types.h"

namespace orv {

kit::ArtboardPoint Plugin::projectPointByType(const kit::ArtboardPoint& point,
                                                    const kit::ArtboardPoint& origin, ProjectionType type) {
    return PointProjection(qzProjectionView::current(gGlobals.currentView), type)(point, origin);
}

}  // namespace orv
