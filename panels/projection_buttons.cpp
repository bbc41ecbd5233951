// The Projection panel's four projection buttons. A click projects the
// selection onto the button's face, Shift-click unprojects it from that
// face, Option copies first. After a projection the face becomes the
// environment view, so a following extrusion works on it, and the
// projected art is dressed as faces along the button's depth direction.

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/projection_view.h"

namespace orv {

void Plugin::projectFromButton(ProjectionType type, const kit::Angle& compoundAngle,
                               kit::Button& button) {
    beginCommand();
    readModifierKeys();
    kit::ArtboardPoint origin = qz::unsetPoint();
    qzProjectionView view = gGlobals.currentView;
    if (gGlobals.shiftKey) {
        if (gGlobals.useRefPts) origin = gGlobals.commonOrvPt;
        projectSelection(inverseProjectionType(type), gGlobals.optionKey, origin, view);
    } else {
        if (gGlobals.useRefPts) origin = *commonReferencePoint(type);
        projectSelection(type, gGlobals.optionKey, origin, view);
        gGlobals.workView = planeView(type, kit::Angle(), false);
        extrusionViewSet = true;
        projectCompound(compoundAngle);
    }
    button.unfocus();
}

// The button whose tip names the top/right plane projects with type 5, the
// top/left one with 6: the menu's titles name the other side.
void Plugin::onProjectTopRightButton() {
    projectFromButton(ProjectToTopLeft, gGlobals.currentView.verticalDirection, topRightButton);
}

void Plugin::onProjectTopLeftButton() {
    projectFromButton(ProjectToTopRight, gGlobals.currentView.verticalDirection, topLeftButton);
}

void Plugin::onProjectLeftButton() {
    projectFromButton(ProjectToLeft, gGlobals.currentView.rightAxisDirection.constrainPiOver2To3PiOver2(), leftButton);
}

void Plugin::onProjectRightButton() {
    projectFromButton(ProjectToRight, gGlobals.currentView.leftAxisDirection, rightButton);
}

}  // namespace orv
