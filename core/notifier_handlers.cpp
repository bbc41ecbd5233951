// The document notifiers' registration, the document-changed sequence, the
// modifier keys and the arrow-key handlers.

#include <algorithm>
#include <cmath>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "hdi/core/dispatcher.h"
#include "hdi/core/modifier_keys.h"
#include "prefs/prefs.h"
#include "views/document_data.h"

namespace orv {

using hdi::core::__Callback;
using hdi::core::Notifier;

namespace {

// Kit key codes of the arrows.
constexpr std::int32_t kUpArrow = 300;
// These codes are matched with their handlers by position in registerArrowKeyHandlers, where right
// comes before left.
constexpr std::int32_t kDownArrow = 310;
constexpr std::int32_t kLeftArrow = 320;
constexpr std::int32_t kRightArrow = 330;

// Rounded to the nearest whole number, halves away from zero.
double roundHalfAway(double v) { return std::round(v); }

}  // namespace

// Each notifier binds a member function to this plug-in object. The selection and the two
// isolation notifiers are also kept in members, while the other four are handed to the dispatcher
// as temporaries.
void Plugin::registerDocumentNotifiers() {
    hdi::core::Dispatcher& dispatcher = kitPlugin->dispatcher();
    dispatcher.addNotifier(
        Notifier(hdi::core::DocumentClosedNotifier, __Callback<Plugin>(this, &Plugin::updatePanelState)));
    dispatcher.addNotifier(
        Notifier(hdi::core::DocumentChangedNotifier, __Callback<Plugin>(this, &Plugin::reloadDocumentState)));
    dispatcher.addNotifier(
        Notifier(hdi::core::DocumentAboutToCloseNotifier, __Callback<Plugin>(this, &Plugin::documentClosing)));
    dispatcher.addNotifier(
        Notifier(hdi::core::DocumentRulerUnitChangedNotifier, __Callback<Plugin>(this, &Plugin::rulerUnitsChanged)));
    selectionNotifier =
        Notifier(hdi::core::ArtSelectionChangedNotifier, __Callback<Plugin>(this, &Plugin::onArtSelectionChanged));
    dispatcher.addNotifier(selectionNotifier);
    beforeIsolationNotifier = Notifier(hdi::core::BeforeIsolationModeChangedNotifier,
                                       __Callback<Plugin>(this, &Plugin::onBeforeIsolationModeChanged));
    dispatcher.addNotifier(beforeIsolationNotifier);
    isolationNotifier =
        Notifier(hdi::core::IsolationModeChangedNotifier, __Callback<Plugin>(this, &Plugin::isolationModeChanged));
    dispatcher.addNotifier(isolationNotifier);
}

// Stored state is read before anything is shown: preferences and document data first, then the
// dialog and panels that display them. Both preference steps are skipped while gPrefs is null.
void Plugin::reloadDocumentState() {
    gGlobals.clearFlags();
    if (gPrefs) gPrefs->loadPrefs();
    qz::readDocumentData();
    if (gPrefs) gPrefs->fillPrefsDialog();
    refreshView();
    refreshProjectionPanel();
    refreshExtrudePanel();
    updatePanelState();
    // The record must be replaced before the panel refresh below. With no transformation object
    // selected, the panel is reset instead, and the art is collected in either case.
    if (const qz::ArtHandle object = findSelectedOrvObject(); !object.empty()) {
        // The panel lists the found object's own steps, not the last ones.
        currentRecord = readObjDict(object);
        refreshTransformPanel();
    }
    else
        resetTransformPanel();
    collectObjArt(true);
}

void Plugin::registerArrowKeyHandlers() {
    hdi::core::Dispatcher& dispatcher = kitPlugin->dispatcher();
    const std::int32_t codes[4] = {kUpArrow, kDownArrow, kRightArrow, kLeftArrow};
    // Parallel to codes: the right arrow gets turnUpKey and the left arrow turnDownKey.
    void (Plugin::*handlers[4])() = {&Plugin::arrowUpKey, &Plugin::arrowDownKey, &Plugin::turnUpKey,
                                     &Plugin::turnDownKey};
    // An id of 0 means the key is unbound, so calling this twice adds no second callback.
    for (int i = 0; i < 4; ++i) {
        // A key bound already keeps its first id, so it can be unbound.
        if (arrowKeyIds[i] != 0) continue;
        arrowKeyIds[i] = dispatcher.addKeyCallback(codes[i], __Callback<Plugin>(this, handlers[i]));
    }
}

void Plugin::removeArrowKeyHandlers() {
    hdi::core::Dispatcher& dispatcher = kitPlugin->dispatcher();
    for (std::uint32_t& id : arrowKeyIds) {
        dispatcher.removeKeyCallback(id);
        // Zeroing the id lets registerArrowKeyHandlers bind this key again.
        id = 0;
    }
}

// Steps the focused view angle by 1, or by 5 with Shift, and rounds the result: 35.26 goes up to
// 36, or to 40 with Shift. Tilt and turn stay within 1 to 89, and the angle not being stepped is
// passed on unchanged. With no view field focused, nothing happens.
void Plugin::stepViewField(bool up) {
    const bool shift = (hdi::core::currentModifierKeys() & 1) != 0;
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
        // The two axis cases swap value and other, since each axis is limited by what its partner
        // leaves.
        case ViewField::XAxis: stepAxisField(ViewField::XAxis, v.J0, v.H0, up, s); break;
        case ViewField::ZAxis: stepAxisField(ViewField::ZAxis, v.H0, v.J0, up, s); break;
        case ViewField::None: break;
    }
}

void Plugin::stepAxisField(ViewField field, double value, double other, bool up, double step) {
    // Up keeps the pair below 89; both keep the axis at 1 or more, since
    // below 1 the entry would be refused with the field left showing it.
    double next = up ? roundHalfAway(value + step) : roundHalfAway(value - step);
    // With value 44, other 43 and step 5, the sum would be 92, so next becomes 46 rather than 49.
    if (up && next + other > 89.0) next = roundHalfAway(89.0 - other);
    next = std::max(1.0, next);
    // The same text is shown in the field and then applied, so what the user sees is what the view
    // is given.
    const std::string text = qz::realToString(-1, next);
    showViewFieldText(field, text);
    if (field == ViewField::XAxis)
        applyXAxisText(text);
    else
        applyZAxisText(text);
}

// The amount field has first claim on the key; the view fields are tried only when stepAmountField
// returns false.
void Plugin::arrowUpKey() {
    if (!stepAmountField(true)) stepViewField(true);
}
void Plugin::arrowDownKey() {
    if (!stepAmountField(false)) stepViewField(false);
}

// Left and right act only while the turn field has focus, and go through stepTurn rather than
// stepViewField.
void Plugin::turnUpKey() {
    if (focusedViewField() != ViewField::Turn) return;
    stepTurn(true, (hdi::core::currentModifierKeys() & 1) != 0);
}

void Plugin::turnDownKey() {
    if (focusedViewField() != ViewField::Turn) return;
    stepTurn(false, (hdi::core::currentModifierKeys() & 1) != 0);
}

// Copies the current key bits into the shared flags, overwriting all three so that a released key
// is cleared. The arrow handlers above query the keys directly and don't depend on these flags.
void Plugin::readModifierKeys() {
    const std::int32_t keys = hdi::core::currentModifierKeys();
    gGlobals.shiftKey = (keys & 1) != 0;
    gGlobals.optionKey = (keys & 2) != 0;
    gGlobals.commandKey = (keys & 8) != 0;
}

}  // namespace orv
