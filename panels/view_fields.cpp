// The Projection panel's Tilt, Turn, X and Z fields. The view arithmetic
// and the checks with their alerts belong to the view setters; a field
// only hands over its text and gives up the focus once the entry is done
// with. A refused entry gives way to the view that still holds, so nothing
// (a preset's proposed name, say) reads an angle the view does not have.

#include "core/plugin/plugin.h"

namespace orv {

void Plugin::tiltFieldChanged() {
    if (applyTiltText(tiltField.text()))
        tiltField.unfocus();
    else
        refreshProjectionPanel();
}

void Plugin::turnFieldChanged() {
    if (applyTurnText(turnField.text()))
        turnField.unfocus();
    else
        refreshProjectionPanel();
}

bool Plugin::applyXAxisEntry() { return applyXAxisText(xAxisField.text()); }
bool Plugin::applyZAxisEntry() { return applyZAxisText(zAxisField.text()); }

void Plugin::xAxisFieldChanged() {
    if (applyXAxisEntry())
        xAxisField.unfocus();
    else
        refreshProjectionPanel();
}

void Plugin::zAxisFieldChanged() {
    if (applyZAxisEntry())
        zAxisField.unfocus();
    else
        refreshProjectionPanel();
}

void Plugin::onAngleFieldChanging() {}
void Plugin::onDialogButton() {}

}  // namespace orv
