// The document notifiers' registration, the document-changed sequence, the
// modifier keys and the arrow-key handlers.

#include <algorithm>
#include <cmath>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "kit/dispatcher.h"
#include "kit/modifier_keys.h"
#include "prefs/prefs.h"
#include "views/document_data.h"

namespace orv {

using kit::__Callback;
using kit::Notifier;

namespace {

// Kit key codes of the arrows.
constexpr std::int32_t kUpArrow = 300;
constexpr std::int32_t kDownArrow = 310;
constexpr std::int32_t kLeftArrow = 320;
constexpr std::int32_t kRightArrow = 330;

// Rounded to the nearest whole number, halves away from zero.
double roundHalfAway(double v) { return std::round(v); }

}  // namespace

void Plugin::registerDocumentNotifiers() {
    kit::Dispatcher& dispatcher = kitPlugin->dispatcher();
    dispatcher.addNotifier(
        Notifier(kit::DocumentClosedNotifier, __Callback<Plugin>(this, &Plugin::updatePanelState)));
    dispatcher.addNotifier(
        Notifier(kit::DocumentChangedNotifier, __Callback<Plugin>(this, &Plugin::reloadDocumentState)));
    dispatcher.addNotifier(
        Notifier(kit::DocumentAboutToCloseNotifier, __Callback<Plugin>(this, &Plugin::documentClosing)));
    dispatcher.addNotifier(
        Notifier(kit::DocumentRulerUnitChangedNotifier, __Callback<Plugin>(this, &Plugin::rulerUnitsChanged)));
    selectionNotifier =
        Notifier(kit::ArtSelectionChangedNotifier, __Callback<Plugin>(this, &Plugin::onArtSelectionChanged));
    dispatcher.addNotifier(selectionNotifier);
    beforeIsolationNotifier = Notifier(kit::BeforeIsolationModeChangedNotifier,
                                       __Callback<Plugin>(this, &Plugin::onBeforeIsolationModeChanged));
    dispatcher.addNotifier(beforeIsolationNotifier);
    isolationNotifier =
        Notifier(kit::IsolationModeChangedNotifier, __Callback<Plugin>(this, &Plugin::isolationModeChanged));
    dispatcher.addNotifier(isolationNotifier);
}

void Plugin::reloadDocumentState() {
    const qz::HeldDocumentData held = qz::HeldDocumentData::ofGlobals();
    const kit::ArtboardPoint pivot = gGlobals.pivotPoint;
    gGlobals.clearFlags();
    if (gPrefs) gPrefs->loadPrefs();
    const qz::DocumentReading reading = qz::readDocumentData(held);
    if (gPrefs) gPrefs->fillPrefsDialog();
    // A view the plug-in held for the document stays exactly as it was set;
    // one read afresh is derived again from its tilt and turn.
    if (!reading.viewKept) refreshView();
    refreshProjectionPanel();
    refreshExtrudePanel();
    // The panels follow this document's object, not the last one's.
    const qz::ArtHandle object = findSelectedOrvObject();
    updatePanelState();
    if (!object.empty()) {
        // The panel lists the found object's own steps, not the last ones.
        readCurrentRecord(object);
        refreshTransformPanel();
    }
    else
        resetTransformPanel();
    // An undo or a redo leaves the pivot the rotate and scale tools turn and
    // scale about, so Transform Again makes what it would have without them.
    if (reading.sameDocument) gGlobals.pivotPoint = pivot;
    // The objects of the document read last were built on the view kept,
    // and an undo or redo gives them back as they were: rebuilt, they would
    // only be made again.
    if (!(reading.sameDocument && reading.viewKept)) collectObjArt(true);
    // Undo and redo may have taken an object's art into isolation or out.
    followIsolationEdit();
    // The editor shows the step highlighted as the record now has it.
    if (stepsList.currentIndex() >= 0) transformStepSelected();
}

void Plugin::registerArrowKeyHandlers() {
    kit::Dispatcher& dispatcher = kitPlugin->dispatcher();
    const std::int32_t codes[4] = {kUpArrow, kDownArrow, kRightArrow, kLeftArrow};
    void (Plugin::*handlers[4])() = {&Plugin::arrowUpKey, &Plugin::arrowDownKey, &Plugin::turnUpKey,
                                     &Plugin::turnDownKey};
    for (int i = 0; i < 4; ++i) {
        // A key bound already keeps its first id, so it can be unbound.
        if (arrowKeyIds[i] != 0) continue;
        arrowKeyIds[i] = dispatcher.addKeyCallback(codes[i], __Callback<Plugin>(this, handlers[i]));
    }
}

void Plugin::removeArrowKeyHandlers() {
    kit::Dispatcher& dispatcher = kitPlugin->dispatcher();
    for (std::uint32_t& id : arrowKeyIds) {
        dispatcher.removeKeyCallback(id);
        id = 0;
    }
}

void Plugin::stepViewField(bool up) {
    const bool shift = (kit::currentModifierKeys() & 1) != 0;
    const double s = shift ? 5.0 : 1.0;
    const qzProjectionView& v = gGlobals.currentView;
    switch (focusedViewField()) {
        case ViewField::Tilt:
            setViewFromTiltTurn(up ? std::min(89.0, roundHalfAway(v.C + s)) : std::max(1.0, roundHalfAway(v.C - s)),
                                v.S0);
            break;
        case ViewField::Turn:
            setViewFromTiltTurn(v.C,
                                up ? std::min(89.0, roundHalfAway(v.S0 + s)) : std::max(1.0, roundHalfAway(v.S0 - s)));
            break;
        case ViewField::XAxis: stepAxisField(ViewField::XAxis, v.J0, v.H0, up, s); break;
        case ViewField::ZAxis: stepAxisField(ViewField::ZAxis, v.H0, v.J0, up, s); break;
        case ViewField::None: break;
    }
}

void Plugin::stepAxisField(ViewField field, double value, double other, bool up, double step) {
    // Up keeps the pair below 89; both keep the axis at 1 or more, since
    // below 1 the entry would be refused with the field left showing it.
    double next = up ? roundHalfAway(value + step) : roundHalfAway(value - step);
    if (up && next + other > 89.0) next = roundHalfAway(89.0 - other);
    next = std::max(1.0, next);
    const std::string text = qz::realToString(-1, next);
    showViewFieldText(field, text);
    if (field == ViewField::XAxis)
        applyXAxisText(text);
    else
        applyZAxisText(text);
}

void Plugin::arrowUpKey() {
    if (!stepAmountField(true)) stepViewField(true);
}
void Plugin::arrowDownKey() {
    if (!stepAmountField(false)) stepViewField(false);
}

void Plugin::turnUpKey() {
    if (focusedViewField() != ViewField::Turn) return;
    stepTurn(true, (kit::currentModifierKeys() & 1) != 0);
}

void Plugin::turnDownKey() {
    if (focusedViewField() != ViewField::Turn) return;
    stepTurn(false, (kit::currentModifierKeys() & 1) != 0);
}

void Plugin::readModifierKeys() {
    const std::int32_t keys = kit::currentModifierKeys();
    gGlobals.shiftKey = (keys & 1) != 0;
    gGlobals.optionKey = (keys & 2) != 0;
    gGlobals.commandKey = (keys & 8) != 0;
}

}  // namespace orv
