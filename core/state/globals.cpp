/*
 * Sets up and resets the state the plug-in shares through one global object, and keeps its help
 * colour in the host's preferences. Construction sets just the default view; initialize() also
 * clears the drag state and rebuilds the saved views and light settings. The help colour is read
 * separately, at the end of the host version check, so neither initialize() nor resetState()
 * changes it.
 */
#include "core/state/globals.h"

#include <cmath>

#include "core/state/number_helpers.h"
#include "core/state/preference_file.h"
#include "kit/alerts.h"
#include "kit/app_prefs.h"
#include "kit/current_document.h"
#include "kit/host_app.h"

namespace qz {

// Defined ahead of the strings below, so its constructor runs before they are sure to exist and
// must not read them.
qzGlobals gGlobals;

namespace {

const std::string kHelpColorPrefix = "Qz";
const std::string kHelpColorKeys[4] = {"HelpColorR", "HelpColorG", "HelpColorB", "HelpColorO"};
const std::string kLaunchedKey = "launchedThisVersion";

const std::string kHostVersionNotice =
    "The $PluginName plugin was built for host application version $targetVer; you are running version "
    "$appVer. You may remove it from the plugins folder if it fails to function properly. It is recommended "
    "that you download the correct version of this plugin at:";

}  // namespace

// --- qzBaseGlobals ---

void qzBaseGlobals::clearFlags() {
    didDrag = false;
    commandKey = false;
    optionKey = false;
    shiftKey = false;
}

void qzBaseGlobals::resetPoints() {
    startPoint = currentPoint = downPoint = clickedPoint = anchorPoint = kit::ArtboardPoint(0.0, 0.0);
}

void qzBaseGlobals::resetDragState() {
    pendingPath = kit::Art();
    extrudeStepVal = 0.0;
}

void qzBaseGlobals::resetState() {
    clearFlags();
    resetPoints();
    resetDragState();
}

double qzBaseGlobals::divideByViewZoom(double length) {
    if (!kit::CurrentDocument::exists()) return 1.0;
    return length / kit::CurrentDocument::currentView().zoom();
}

double qzBaseGlobals::multiplyByViewZoom(double length) {
    if (!kit::CurrentDocument::exists()) return 1.0;
    return length * kit::CurrentDocument::currentView().zoom();
}

void qzBaseGlobals::loadHelpColor() {
    // Each component falls back on its own: if 0.5 for green is the one usable entry, the colour
    // is (1, 0.5, 0, 1). Values are tested for being finite, not for lying in 0 to 1.
    double parts[4] = {1.0, 0.0, 0.0, 1.0};
    for (int i = 0; i < 4; ++i) {
        // A damaged entry that is no number counts as missing.
        double stored = 0.0;
        if (kit::appPrefs::getReal(kHelpColorPrefix, kHelpColorKeys[i], stored) && std::isfinite(stored))
            parts[i] = stored;
    }
    helpColor = kit::Color(parts[0], parts[1], parts[2], parts[3]);
}

void qzBaseGlobals::saveHelpColor(const kit::Color& color) {
    helpColor = color;
    // The order must match kHelpColorKeys and the parts in loadHelpColor(), since the index alone
    // ties a value to its key.
    const double parts[4] = {color.red, color.green, color.blue, color.alpha};
    for (int i = 0; i < 4; ++i) kit::appPrefs::putReal(kHelpColorPrefix, kHelpColorKeys[i], parts[i]);
}

void qzBaseGlobals::checkHostVersion(const std::string& productName) {
    startedFlag = true;
    const std::int32_t hostVersion = kit::HostApp::majorVersion();
    if (hostVersion != kTargetHostVersion) {
        const std::string targetText = realToString(-1, kTargetHostVersion);
        // The launch mark is kept per product and target version, so a build for another target
        // shows its notice once more.
        const std::string prefix = "Qz" + productName + "-" + targetText;
        std::int32_t launched = 0;
        kit::appPrefs::getInteger(prefix, kLaunchedKey, launched);
        // A mark of 0 shows the notice and stores 1, which silences it on later launches. The
        // local value stays 0, so this launch still goes on to load the help colour.
        if (launched == 0) {
            std::string notice = replaceAll(kHostVersionNotice, "$PluginName", productName);
            notice = replaceAll(notice, "$targetVer", targetText);
            notice = replaceAll(notice, "$appVer", realToString(-1, hostVersion));
            kit::alerts::message(notice + "\n" + hiddenSetting(kDownloadPageKey, kDefaultDownloadPage));
            kit::appPrefs::putInteger(prefix, kLaunchedKey, 1);
        }
        // A stored 2 takes back the started flag set above and leaves before the help colour is
        // loaded.
        if (launched == 2) {
            startedFlag = false;
            return;
        }
    }
    loadHelpColor();
}

// --- qzGlobals ---

qzGlobals::qzGlobals() { setDefaultView(); }

void qzGlobals::setDefaultView() {
    qzProjectionView& v = currentView;
    v.A = v.B = v.C = 35.26439;
    v.H0 = v.J0 = 30.0;
    v.Q0 = v.R0 = v.S0 = 45.0;
    v.lastRotation = 0.0;
    v.spin = 0.0;
    v.H = v.J = 30.0;
    v.Q = v.R = v.S = 45.0;
    // The scalers agree with the tilt below: the cosine of 35.26439 degrees is 0.8165 to four
    // places. Changing one without the other would break that match.
    v.xScaler = v.yScaler = v.zScaler = 0.8165;
    v.leftAxisDirection = kit::Angle::fromDegrees(-30.0);
    v.verticalDirection = kit::Angle::fromDegrees(-90.0);
    v.rightAxisDirection = kit::Angle::fromDegrees(30.0);
    v.tilt = 35.26439;
    v.turn = 45.0;
    v.viewSpin = 0.0;
}

void qzGlobals::initialize() {
    resetState();
    savedViews.clear();
    // The list was cleared first, so a repeated call again ends with five views, for slots 0 to 4.
    for (std::int32_t slot = 0; slot < 5; ++slot) savedViews.emplace_back(slot);
    setDefaultView();
    // Has to follow setDefaultView(), or the light view would copy whatever view was current
    // before the reset.
    lightView = currentView;
    commonRightPt = commonLeftPt = commonOrvPt = pivotPoint = commonTopRightPt = commonTopLeftPt = unsetPoint();
    lightTilt = 50.0;
    lightTurn = -25.0;
    shadingValues = {0.9, 0.5, 0.5, 0.0};
}

}  // namespace qz
