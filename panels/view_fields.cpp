// The Projection panel's Tilt, Turn, X and Z fields. The view arithmetic
// and the checks with their alerts belong to the view setters; a field
// only hands over its text and gives up the focus once the entry is done
// with. A refused entry gives way to the view that still holds, so nothing
// (a preset's proposed name, say) reads an angle the view does not have.

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "panels/view_field_texts.h"

namespace orv {

namespace {

// A field given back the value it shows changes nothing: the host reads a
// typed number in single precision, so a view set from it would move a
// little from the one shown, a change no one asked for.
bool retyped(const kit::TextField& field, const std::string& shown) {
    double typed = 0.0, held = 0.0;
    return qz::stringToReal(field.text(), typed) && qz::stringToReal(shown, held) && typed == held;
}

bool leftAsShown(Plugin& p, kit::TextField& field, const std::string& shown) {
    if (!retyped(field, shown)) return false;
    field.unfocus();
    p.refreshProjectionPanel();
    return true;
}

}  // namespace

void Plugin::tiltFieldChanged() {
    if (leftAsShown(*this, tiltField, tiltFieldText(gGlobals.currentView))) return;
    if (applyTiltText(tiltField.text()))
        tiltField.unfocus();
    else
        refreshProjectionPanel();
}

void Plugin::turnFieldChanged() {
    if (leftAsShown(*this, turnField, turnFieldText(gGlobals.currentView, gGlobals.turnReversed))) return;
    if (applyTurnText(turnField.text()))
        turnField.unfocus();
    else
        refreshProjectionPanel();
}

bool Plugin::applyXAxisEntry() { return applyXAxisText(xAxisField.text()); }
bool Plugin::applyZAxisEntry() { return applyZAxisText(zAxisField.text()); }

void Plugin::xAxisFieldChanged() {
    if (leftAsShown(*this, xAxisField, axisFieldText(gGlobals.currentView.J0))) return;
    if (applyXAxisEntry())
        xAxisField.unfocus();
    else
        refreshProjectionPanel();
}

void Plugin::zAxisFieldChanged() {
    if (leftAsShown(*this, zAxisField, axisFieldText(gGlobals.currentView.H0))) return;
    if (applyZAxisEntry())
        zAxisField.unfocus();
    else
        refreshProjectionPanel();
}

void Plugin::onAngleFieldChanging() {}
void Plugin::onDialogButton() {}

}  // namespace orv
