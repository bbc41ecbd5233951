// Setting the document's view from a tilt and a turn or from the two axis
// angles, the validation of the four view entries, the dial drags and the
// turn arrow keys. Every change ends the same way: the Projection panel
// shows it, the document data is written and the document's transformation
// objects are flagged for regeneration.

#include <algorithm>
#include <string>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "kit/alerts.h"
#include "core/state/view_angles.h"
#include "views/document_data.h"

namespace orv {

using kit::Angle;

namespace {

void alert(const char* text) { kit::alerts::error(text); }

// The clamp shared by the Tilt and Turn entries: false (after the alert)
// when the text is no number.
bool readAngleEntry(const std::string& text, double& value, const char* invalid, const char* tooSmall,
                    const char* tooLarge) {
    if (!qz::stringToReal(text, value)) {
        alert(invalid);
        return false;
    }
    if (value <= 0.0) {
        value = 0.0001;
        alert(tooSmall);
    } else if (value >= 90.0) {
        value = 89.9999;
        alert(tooLarge);
    }
    return true;
}

}  // namespace

void Plugin::afterViewChange() {
    refreshProjectionPanel();
    // The Extrude panel's directions lie along the view's axes.
    refreshExtrudePanel(true);
    qz::writeDocumentData();
    collectObjArt(true);
}

namespace {

// The document's view rebuilt from a tilt and a turn; it keeps its origin.
qzProjectionView& setCurrentView(double tilt, double turn) {
    qzProjectionView& v = gGlobals.currentView;
    const kit::ArtboardPoint origin = v.origin;
    v = qzProjectionView(tilt, turn, 0.0);
    v.origin = origin;
    return v;
}

}  // namespace

void Plugin::setViewFromTiltTurn(double tilt, double turn) {
    const qzProjectionView before = gGlobals.currentView;
    setCurrentView(tilt, turn);
    afterViewSet(before);
}

void Plugin::setViewFromAxes(double x, double z) {
    const qzProjectionView before = gGlobals.currentView;
    double T = 0.0, U = 0.0;
    qz::tiltTurnOfAxes(x, z, T, U);
    qzProjectionView& v = setCurrentView(T, U);
    // The typed angles themselves, not recomputed.
    v.H = v.H0 = z;
    v.J = v.J0 = x;
    v.leftAxisDirection = Angle::fromDegrees(-x);
    v.rightAxisDirection = Angle::fromDegrees(z);
    afterViewSet(before);
}

void Plugin::afterViewSet(const qzProjectionView& before) {
    // The view set again as it was (a dial let go where it was pressed, an
    // arrow at the end of its range) is no change: the panel shows it, and
    // nothing is written or rebuilt.
    if (gGlobals.currentView == before)
        refreshProjectionPanel();
    else
        afterViewChange();
}

void Plugin::refreshView() { setViewFromTiltTurn(gGlobals.currentView.C, gGlobals.currentView.S0); }

bool Plugin::applyTiltText(const std::string& text) {
    double value = 0.0;
    if (!readAngleEntry(text, value, "Oh oh, invalid entry in item C (tilt)", "Tilt value must be greater than 0",
                        "Tilt value must be less than 90"))
        return false;
    setViewFromTiltTurn(value, gGlobals.currentView.S0);
    return true;
}

bool Plugin::applyTurnText(const std::string& text) {
    double value = 0.0;
    if (!readAngleEntry(text, value, "Oh oh, invalid entry in item S (turn)", "Turn value must be greater than 0",
                        "Turn value must be less than 90"))
        return false;
    setViewFromTiltTurn(gGlobals.currentView.C, value);
    return true;
}

namespace {

// One axis entry against the other axis; false (after its alert) when the
// entry is dropped. The pair must make a view the document keeps: other is
// moved into range when the two would leave no tilt below 90, or when it is
// below the least axis angle (a view set by its tilt and turn may hold an
// axis all but 0).
bool checkAxisEntry(const std::string& text, double& value, double& other, const char* name, const char* otherName) {
    const std::string n(name);
    if (!qz::stringToReal(text, value)) {
        alert(("Invalid entry for " + n + " axis").c_str());
        return false;
    }
    if (value <= 0.0) {
        alert((n + " value must be greater than 0").c_str());
        return false;
    }
    if (value >= 90.0) {
        alert((n + " value must be less than 90").c_str());
        return false;
    }
    if (qz::belowLeastAxisAngle(value)) {
        alert((n + " value must be at least " + qz::realToString(4, qz::kLeastAxisAngle)).c_str());
        return false;
    }
    if (qz::aboveMostAxisAngle(value)) {
        alert((n + " value must be at most " + qz::realToString(4, qz::kMostAxisAngle)).c_str());
        return false;
    }
    const double before = other;
    // Measured in degrees, not through the tangents, whose rounding lets a
    // pair adding up to 90 through.
    if (qz::belowLeastAxisAngle(other)) other = qz::kLeastAxisAngle;
    if (other >= 90.0 - value || !qz::axisPairMakesView(value, other))
        other = std::max(90.0 - value - qz::kLeastAxisAngle, qz::kLeastAxisAngle);
    if (!qz::axisPairMakesView(value, other)) {
        other = before;
        alert(("Invalid entry for " + n + " axis").c_str());
        return false;
    }
    if (other != before)
        alert(("The " + std::string(otherName) + " axis has been adjusted to be in range for the new " + n + " axis")
                  .c_str());
    return true;
}

}  // namespace

bool Plugin::applyZAxisText(const std::string& text) {
    double z = 0.0;
    double x = gGlobals.currentView.J0;
    if (!checkAxisEntry(text, z, x, "Z", "X")) return false;
    setViewFromAxes(x, z);
    return true;
}

bool Plugin::applyXAxisText(const std::string& text) {
    double x = 0.0;
    double z = gGlobals.currentView.H0;
    if (!checkAxisEntry(text, x, z, "X", "Z")) return false;
    setViewFromAxes(x, z);
    return true;
}

void Plugin::dragTurnDial(double startTurn, double downX, double currentX) {
    setViewFromTiltTurn(gGlobals.currentView.C, std::clamp(startTurn + currentX - downX, 1.0, 89.0));
}

void Plugin::dragTiltDial(double startTilt, double downY, double currentY) {
    setViewFromTiltTurn(std::clamp(startTilt + currentY - downY, 1.0, 89.0), gGlobals.currentView.S0);
}

void Plugin::stepTurn(bool up, bool shift) {
    const double step = shift ? 5.0 : 1.0;
    const double s0 = gGlobals.currentView.S0;
    setViewFromTiltTurn(gGlobals.currentView.C, up ? std::min(s0 + step, 89.0) : std::max(s0 - step, 1.0));
}

}  // namespace orv
