// The Preferences dialog: six switches, the help-text colour with its "Dim"
// switch and the cursor snap distance. It edits nothing while open; OK
// copies the widgets into the shared state and stores every setting.
#include <string>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/state/setting_bounds.h"
#include "core/state/version.h"
#include "kit/alerts.h"
#include "kit/callback.h"
#include "prefs/prefs.h"

namespace qz {

namespace {

// The help colour's opacity with "Dim" on; off is fully opaque.
constexpr double kDimOpacity = 0.5;

using Handler = void (qzPrefs::*)();

struct BoxRow {
    kit::Checkbox qzPrefs::*box;
    double x, y, width;
    const char* title;
    Handler click;
    const char* tooltip;  // null: none
};

kit::__Callback<qzPrefs> bound(qzPrefs* prefs, Handler handler) {
    return kit::__Callback<qzPrefs>(prefs, handler);
}

void addBox(qzPrefs& prefs, const BoxRow& row) {
    kit::Checkbox& box = prefs.*row.box;
    box = kit::Checkbox(kit::Point(row.x, row.y), row.title, row.width);
    box.setClickCallback(bound(&prefs, row.click));
    if (row.tooltip) box.setTooltip(row.tooltip);
    prefs.prefsDialog.addWidget(box);
}

}  // namespace

std::string qzPrefs::prefsDialogTitle() { return std::string(kProductName) + " Preferences"; }

void qzPrefs::buildPrefsDialog() {
    using kit::Point;
    prefsDialog = kit::ModalDialog(prefsDialogTitle(), kit::Size(kPrefsDialogWidth, kPrefsDialogHeight),
                                         kit::ButtonOptions(true, bound(this, &qzPrefs::onPrefsOK), true),
                                         kit::ButtonOptions(true, bound(this, &qzPrefs::onPrefsCancel), true));
    addBox(*this, {&qzPrefs::refPtsBox, 16, 16, 308, "Use common reference points", &qzPrefs::onRefPointsChanged,
                   "Check this to project items in place."});
    addBox(*this, {&qzPrefs::rotateEllipsesBox, 16, 40, 308, "Rotate ellipses in projections",
                   &qzPrefs::onRotateEllipsesChanged,
                   "Rotates ellipses to align with major and minor axis after projecting art."});
    addBox(*this, {&qzPrefs::copyArtBox, 16, 64, 308, "Always copy art when projecting", &qzPrefs::onCopyArtChanged,
                   "Project a copy of the art and leave the original as it is."});
    addBox(*this, {&qzPrefs::helpTextBox, 16, 88, 308, "Show help text", &qzPrefs::onShowHelpChanged,
                   "Display help text next to the cursor."});
    const kit::Color& help = gGlobals.helpColor;
    // The well's changes are taken at OK.
    helpColorWell = kit::ColorWell(kit::Rect(140, 86, 30, 18),
                                         kit::ArtColor::rgb(help.red, help.green, help.blue));
    helpColorWell.setTooltip("Change the color of the help text displayed near the cursor");
    prefsDialog.addWidget(helpColorWell);
    prefsDialog.addWidget(kit::Label(Point(174, 87), "Color", 60));
    addBox(*this, {&qzPrefs::dimBox, 230, 88, 60, "Dim", &qzPrefs::onDimChanged, nullptr});
    dimBox.setChecked(gGlobals.helpColor.alpha < 1.0);
    snapField = kit::TextField(Point(16, 112), "", 60);
    snapField.setTooltip("Set the cursor snap distance from anchor points");
    prefsDialog.addWidget(snapField);
    kit::Label snapLabel(Point(80, 112), "Cursor snap (in pixels)", 244);
    snapLabel.setLinkedField(snapField);
    prefsDialog.addWidget(snapLabel);
    addBox(*this, {&qzPrefs::crosshairsBox, 16, 136, 308, "Use cursor crosshairs", &qzPrefs::onCrosshairsChanged,
                   "Display crosshairs for axes at the cursor location."});
    fillPrefsDialog();
}

void qzPrefs::fillPrefsDialog() {
    if (prefsDialog.isEmpty()) return;
    refPtsBox.setChecked(gGlobals.useRefPts);
    rotateEllipsesBox.setChecked(gGlobals.rotateEllipses);
    copyArtBox.setChecked(gGlobals.copyArt);
    crosshairsBox.setChecked(gGlobals.useXhairCursor);
    helpTextBox.setChecked(gGlobals.useHelpText);
    dimBox.setChecked(gGlobals.helpColor.alpha < 1.0);
    snapField.setText(realToString(4, gGlobals.snapDist));
    const kit::Color& help = gGlobals.helpColor;
    helpColorWell.setColor(kit::ArtColor::rgb(help.red, help.green, help.blue));
}

void qzPrefs::readPrefsDialog() {
    if (prefsDialog.isEmpty()) return;
    // A mixed state counts as off.
    gGlobals.useRefPts = refPtsBox.state() == 1;
    gGlobals.rotateEllipses = rotateEllipsesBox.state() == 1;
    gGlobals.copyArt = copyArtBox.state() == 1;
    gGlobals.useXhairCursor = crosshairsBox.state() == 1;
    gGlobals.useHelpText = helpTextBox.state() == 1;
    // A text that is no distance keeps the one there was, and the user is
    // told: a snap of 0 or less never hits, one wider than a view has
    // nothing to snap to, and one that is no number cannot be stored.
    double snap = 0.0;
    if (stringToReal(snapField.text(), snap) && usableSnapDistance(snap)) {
        gGlobals.snapDist = snap;
    } else {
        kit::alerts::message("Please enter a cursor snap distance above 0 and up to " +
                             realToString(0, kMostSnapPixels) + " pixels. It stays at " +
                             realToString(4, gGlobals.snapDist) + " pixels.");
    }
    // Whatever kind of colour was picked, its red, green and blue.
    const auto rgb = helpColorWell.color().channels(kit::ArtColor::ModelRGB);
    gGlobals.saveHelpColor(kit::Color(rgb[0], rgb[1], rgb[2], dimBox.state() == 1 ? kDimOpacity : 1.0));
}

void qzPrefs::showPrefsDialog() {
    fillPrefsDialog();
    prefsDialog.show();
}

void qzPrefs::onPrefsOK() {
    readPrefsDialog();
    storePrefs();
}

void qzPrefs::onPrefsCancel() { fillPrefsDialog(); }

// A click leaves the setting as it is until OK; the box gives up the
// keyboard focus so Return still means OK.
void qzPrefs::onRefPointsChanged() { refPtsBox.unfocus(); }
void qzPrefs::onRotateEllipsesChanged() { rotateEllipsesBox.unfocus(); }
void qzPrefs::onCopyArtChanged() { copyArtBox.unfocus(); }
void qzPrefs::onShowHelpChanged() { helpTextBox.unfocus(); }
void qzPrefs::onCrosshairsChanged() { crosshairsBox.unfocus(); }
void qzPrefs::onDimChanged() { dimBox.unfocus(); }

void qzPrefs::destroyPrefsDialog() { prefsDialog.destroy(); }

}  // namespace qz
