// The Projection panel's Tilt, Turn, X and Z fields. The view arithmetic
// and the checks with their alerts belong to the view setters; a field
// only hands over its text and gives up the focus once the entry is done
// with, so a refused entry stays in the field to be corrected.

#include "core/plugin/plugin.h"

namespace orv {

void Plugin::tiltFieldChanged() {
    if (applyTiltText(tiltField.text())) tiltField.unfocus();
}

void Plugin::turnFieldChanged() {
    if (applyTurnText(turnField.text())) turnField.unfocus();
}

bool Plugin::applyXAxisEntry() { return applyXAxisText(xAxisField.text()); }
bool Plugin::applyZAxisEntry() { return applyZAxisText(zAxisField.text()); }

void Plugin::xAxisFieldChanged() {
    if (applyXAxisEntry()) xAxisField.unfocus();
}

void Plugin::zAxisFieldChanged() {
    if (applyZAxisEntry()) zAxisField.unfocus();
}

void Plugin::onAngleFieldChanging() {}
void Plugin::onDialogButton() {}

}  // namespace orv
