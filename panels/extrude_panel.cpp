// "Orvane Extrude": its widgets, the direction labels, the two fields'
// callbacks and the refresh that puts the last extrusion back into them.
// The "Extrude" button's command is in panels/extrude_command.cpp.

#include <cmath>
#include <string>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "kit/alerts.h"
#include "kit/canvas.h"
#include "panels/extrude_direction.h"
#include "panels/pending_text.h"

namespace orv {

using kit::__Callback;
using kit::Angle;
using kit::Checkbox;
using kit::ImageIDs;
using kit::Label;
using kit::Point;
using kit::Rect;
using kit::Size;
using kit::TextField;

namespace {

// Only the height the panel is created with; buildExtrudePanel replaces it once the lowest widget
// has a frame to measure.
constexpr double kStartHeight = 220.0;
constexpr double kBottomMargin = 10.0;

// A direction label's twenty ids: ten images, then the same under the pointer.
ImageIDs labelImages(int label, bool active) {
    // Labels count from 1, so label 3 starts at 28000 + 20 * 2 = 28040 and runs to 28059.
    const std::int64_t first = 28000 + 20 * (label - 1);
    ImageIDs ids = ImageIDs::consecutive(first, 20);
    // Lighting a label swaps only its first ten ids, for label 3 to 29020 through 29029. The ten
    // used under the pointer stay the same whether or not it is lit.
    if (active)
        for (int i = 0; i < 10; ++i) ids.ids[static_cast<std::size_t>(i)] = 29000 + 10 * (label - 1) + i;
    return ids;
}

// The tolerance equals the one in classifyExtrudeAngle, so a label lights under the same closeness
// that makes "Extrude" treat an angle as an axis.
bool sameAngle(const Angle& a, const Angle& b) { return a.equalWithinTol(b, Angle::fromDegrees(0.01)); }

// A preset's angle is shown whole when it lies within a thousandth of a
// degree of a whole number, so a view's axis a hair off 30 still reads 30.
double presetDegrees(double degrees) {
    // 29.9996 is 0.0004 from 30 and becomes 30; 29.998 is 0.002 away and is kept as it is.
    const double whole = std::round(degrees);
    return std::fabs(degrees - whole) < 0.001 ? whole : degrees;
}

}  // namespace

// Creates the widgets from top to bottom, then sizes the panel to the last of them and fills in
// the values. The refresh has to come after the widgets, because it writes to the fields,
// checkboxes and labels made here.
void Plugin::buildExtrudePanel() {
    const ImageIDs icons{19020, 19022, 19021, 19024, 19026, 19025};
    extrudePanel =
        kit::Panel("Orvane Extrude", Size(kit::defaultPanelWidth, kStartHeight), 0, 0, icons);
    // Each widget also joins drawSettingsWidgets, the collection that buildDrawSettingsPanel fills
    // with its own, so whatever acts on that collection reaches both panels.
    auto add = [this](const kit::Widget& w) {
        extrudePanel.addWidget(w);
        drawSettingsWidgets.addWidget(w);
    };
    auto bind = [this](void (Plugin::*handler)()) { return __Callback<Plugin>(this, handler); };

    // A field and the label that names it; a checkbox with its tool tip.
    auto addField = [&](TextField& field, Point at, const char* text, double width, void (Plugin::*changed)(),
                        Point labelAt, const char* name, double labelWidth) {
        // The member is assigned first and the callback set on it afterwards; assigning a new
        // TextField later would leave the callback behind on the old one.
        field = TextField(at, text, width);
        field.setValueChangedCallback(bind(changed));
        add(field);
        Label named(labelAt, name, labelWidth);
        named.setLinkedField(field);
        add(named);
    };
    auto addCheckbox = [&](Checkbox& box, Point at, const char* title, double width, void (Plugin::*click)(),
                           const char* tip) {
        box = Checkbox(at, title, width);
        box.setClickCallback(bind(click));
        box.setTooltip(tip);
        add(box);
    };

    // The label and the checkbox end 6 before the panel's edge, which the
    // widths of 228 and 240 would pass.
    addField(extrudeDistanceField, Point(6, 3), "", 90, &Plugin::extrudeDistanceChanged, Point(102, 6),
             "Distance to extrude", kit::defaultPanelWidth - 6 - 102);
    addCheckbox(foreshortenCheckbox, Point(6, 30), "Foreshorten distance along axis", kit::defaultPanelWidth - 12,
                &Plugin::onForeshortenChanged,
                "Choose whether the distance should be foreshortened to match the axis angle.");

    // Row k describes label k + 1. Its handlers pass that same number to setRotationPreset, and
    // labelImages and refreshRotationWidgets count the same way, so reordering the rows means
    // changing all of them together.
    struct LabelSpec {
        double x, y;
        void (Plugin::*click)();
        void (Plugin::*doubleClick)();
    };
    const LabelSpec labels[6] = {
        {6, 54, &Plugin::onPresetClick1, &Plugin::onPresetDoubleClick1},
        {32, 54, &Plugin::onPresetClick2, &Plugin::onPresetDoubleClick2},
        {58, 54, &Plugin::onPresetClick3, &Plugin::onPresetDoubleClick3},
        {6, 78, &Plugin::onPresetClick4, &Plugin::onPresetDoubleClick4},
        {32, 78, &Plugin::onPresetClick5, &Plugin::onPresetDoubleClick5},
        {58, 78, &Plugin::onPresetClick6, &Plugin::onPresetDoubleClick6},
    };
    for (int k = 0; k < 6; ++k) {
        Label& label = directionLabels[k];
        label = Label(Rect(labels[k].x, labels[k].y, 26, 24), labelImages(k + 1, false));
        label.setImageFlag(true);
        label.setClickCallback(bind(labels[k].click));
        label.setDoubleClickCallback(bind(labels[k].doubleClick));
        add(label);
    }

    addField(extrudeAngleField, Point(94, 68), "-90\xC2\xB0", 64, &Plugin::extrudeAngleChanged, Point(164, 70),
             "Angle", 48);
    // The angle field has a second callback, for changes in progress, beside the one addField set
    // for a finished entry.
    extrudeAngleField.setValueChangingCallback(bind(&Plugin::onAngleFieldChanging));
    addCheckbox(projectOrthoCheckbox, Point(6, 110), "Project ortho art to axonometric", 228,
                &Plugin::onProjectOrthoChanged,
                "Choose whether to project orthographic to axonometric before extruding it");

    extrudeButton = kit::Button(Point(6, 134), "Extrude", 80);
    extrudeButton.setClickCallback(bind(&Plugin::onExtrudeButton));
    add(extrudeButton);

    // The height comes from the button's real frame, so a widget added below the button would need
    // to take its place in this sum.
    extrudePanel.setSize(Size(kit::defaultPanelWidth, extrudeButton.frame().bottom() + kBottomMargin));
    refreshExtrudePanel();
    extrudePanel.window().setTabOrder({extrudeDistanceField, extrudeAngleField});
}

// A tick is read when "Extrude" is pressed; until then a refresh keeps it.
void Plugin::onForeshortenChanged() {
    foreshortenCheckbox.unfocus();
    // Only the pending tick changes here. opForeshorten still describes the last extrusion until
    // onExtrudeButton copies the checkbox into it.
    tickedForeshorten = foreshortenCheckbox.checked();
}
void Plugin::onProjectOrthoChanged() {
    projectOrthoCheckbox.unfocus();
    tickedProjectFirst = projectOrthoCheckbox.checked();
}

void Plugin::onPresetClick1() { setRotationPreset(1); }
void Plugin::onPresetClick2() { setRotationPreset(2); }
void Plugin::onPresetClick3() { setRotationPreset(3); }
void Plugin::onPresetClick4() { setRotationPreset(4); }
void Plugin::onPresetClick5() { setRotationPreset(5); }
void Plugin::onPresetClick6() { setRotationPreset(6); }
// A double click does the same as a single one. The preset sets an absolute angle, not a step, so
// running it twice for one view ends in the same state.
void Plugin::onPresetDoubleClick1() { setRotationPreset(1); }
void Plugin::onPresetDoubleClick2() { setRotationPreset(2); }
void Plugin::onPresetDoubleClick3() { setRotationPreset(3); }
void Plugin::onPresetDoubleClick4() { setRotationPreset(4); }
void Plugin::onPresetDoubleClick5() { setRotationPreset(5); }
void Plugin::onPresetDoubleClick6() { setRotationPreset(6); }

// Labels 1 and 6, 2 and 5, and 3 and 4 are opposite ways along one axis. The left axis goes with
// ProjectToRight and the right axis with ProjectToLeft, as in classifyExtrudeAngle. The type set
// here serves the labels; onExtrudeButton works out its own from the text of the angle field.
void Plugin::setRotationPreset(int label) {
    const qzProjectionView& v = gGlobals.currentView;
    const Angle half = Angle::Pi;
    Angle angle;
    std::int32_t type = ProjectToLeft;
    switch (label) {
        case 1: angle = v.leftAxisDirection + half; type = ProjectToRight; break;
        case 2: angle = Angle::fromDegrees(90.0); type = ProjectToTopRight; break;
        case 3: angle = v.rightAxisDirection; type = ProjectToLeft; break;
        case 4: angle = v.rightAxisDirection + half; type = ProjectToLeft; break;
        case 5: angle = Angle::fromDegrees(-90.0); type = ProjectToTopRight; break;
        case 6: angle = v.leftAxisDirection; type = ProjectToRight; break;
        default: return;
    }
    // Must be set before the refresh below, which lights labels 2 and 5 only while opType is one
    // of the two top projections.
    opType = type;
    // Chosen, not yet extruded: a refresh keeps it, as it keeps a typed one.
    typedExtrudeAngle = presetDegrees(angle.degrees());
    // The field and the pending angle take the tidied number, while opAngle keeps the exact axis,
    // which is what the labels are compared with.
    extrudeAngleField.setText(qz::formatDegrees(4, *typedExtrudeAngle));
    opAngle = angle;
    refreshRotationWidgets();
}

// Lights the labels from opAngle and opType alone, never from the text in the field. The four
// slanted labels need an angle within tolerance of their axis; the two vertical ones need a top
// projection and then go by the angle's sign, so -90 lights label 5 and 90 lights label 2.
void Plugin::refreshRotationWidgets() {
    const qzProjectionView& v = gGlobals.currentView;
    const Angle half = Angle::Pi;
    const bool vertical = opType == ProjectToTopLeft || opType == ProjectToTopRight;
    const double degrees = opAngle.degrees();
    const bool active[6] = {
        sameAngle(opAngle, v.leftAxisDirection + half), vertical && degrees > 0.0,
        sameAngle(opAngle, v.rightAxisDirection),       sameAngle(opAngle, v.rightAxisDirection + half),
        vertical && degrees < 0.0,                      sameAngle(opAngle, v.leftAxisDirection),
    };
    for (int k = 0; k < 6; ++k) {
        if (directionLabels[k].isEmpty()) continue;
        const ImageIDs wanted = labelImages(k + 1, active[k]);
        // The images are set only when they differ, so a refresh that changes nothing leaves the
        // label alone.
        if (!(directionLabels[k].imageIDs() == wanted)) directionLabels[k].setImageIDs(wanted);
    }
}

namespace {

constexpr const char* kInvalidAngle = "Please enter a valid angle to extrude.";
constexpr const char* kInvalidDistance = "Please enter a valid distance to extrude.";

std::string angleText(double degrees) { return qz::formatDegrees(5, degrees); }
std::string distanceText(double points) { return qz::formatLength(-1, "", points); }

}  // namespace

// The last extrusion keeps its sign in the distance, while the field shows a
// distance and an angle that carry the direction together.
double Plugin::heldExtrudeDistance() const {
    // A pending distance wins over the last extrusion's. Neither is negative:
    // extrudeDistanceChanged stores a positive size, and an opDepth of -36 is shown as 36.
    return typedExtrudeDistance ? *typedExtrudeDistance : std::fabs(opDepth);
}

// Finds the angle that, together with the positive distance shown, makes onExtrudeButton arrive at
// opDepth again. With the right axis at 30, an opAngle of 30 and an opDepth of -36, classifying 30
// gives no negation, so the signs disagree; 210 does negate, and 36 at 210 comes back to -36. A
// pending angle is returned untouched.
double Plugin::heldExtrudeAngle() const {
    if (typedExtrudeAngle) return *typedExtrudeAngle;
    const double degrees = opAngle.degrees();
    const bool negative = opDepth < 0.0;
    // A zero depth has no sign to restore, so the angle is given back as it is.
    if (opDepth == 0.0 || classifyExtrudeAngle(opAngle).negate == negative) return degrees;
    const double opposite = degrees < 180.0 ? degrees + 180.0 : degrees - 180.0;
    // The opposite angle is used only if it really gives the wanted sign; otherwise the original
    // stands.
    return classifyExtrudeAngle(Angle::fromDegrees(opposite)).negate == negative ? opposite : degrees;
}

// A finished entry becomes the pending angle and is written back in uniform form. opAngle is not
// changed here. A refused entry leaves the pending angle alone, and the field returns to that or,
// without one, to the last extrusion's angle.
void Plugin::extrudeAngleChanged() {
    double degrees = 0.0;
    if (!qz::stringToReal(extrudeAngleField.text(), degrees) || !std::isfinite(degrees)) {
        kit::alerts::message(kInvalidAngle);
        extrudeAngleField.setText(angleText(heldExtrudeAngle()));
        return;
    }
    typedExtrudeAngle = degrees;
    extrudeAngleField.setText(qz::formatDegrees(4, degrees));
    refreshRotationWidgets();
}

// A distance beyond the canvas is refused like one that is no length.
void Plugin::extrudeDistanceChanged() {
    // A negative length is accepted and turned into a positive one pointing the other way: -36 at
    // 30 degrees becomes 36 at 210. The stored distance therefore stays free of a sign, which
    // heldExtrudeDistance relies on.
    double distance = 0.0;
    if (!qz::stringToFloat(extrudeDistanceField.text(), distance) || !kit::withinCanvas(distance)) {
        kit::alerts::message(kInvalidDistance);
        extrudeDistanceField.setText(distanceText(heldExtrudeDistance()));
        return;
    }
    if (distance < 0.0) {
        distance = -distance;
        double degrees = 0.0;
        // The angle is taken from the field as it reads now; if that text is no finite number, the
        // held angle is turned instead.
        if (!qz::stringToReal(extrudeAngleField.text(), degrees) || !std::isfinite(degrees))
            degrees = heldExtrudeAngle();
        // Stored as pending too, since a refresh that keeps pending entries would otherwise bring
        // back the old direction beside the new positive distance.
        typedExtrudeAngle = degrees + 180.0;
        extrudeAngleField.setText(qz::formatDegrees(5, *typedExtrudeAngle));
    }
    typedExtrudeDistance = distance;
    extrudeDistanceField.setText(distanceText(distance));
}

// From here the held values and ticks fall back to the op members. onExtrudeButton therefore calls
// this only after it has stored the new angle, depth and options there.
void Plugin::clearPendingExtrusion() {
    typedExtrudeDistance.reset();
    typedExtrudeAngle.reset();
    tickedForeshorten.reset();
    tickedProjectFirst.reset();
}

// With keepPending false, unextruded entries and ticks are dropped first, so everything below
// shows the last extrusion. widthFieldChanged passes true, so a new stroke width does not wipe out
// a distance or angle waiting to be used.
void Plugin::refreshExtrudePanel(bool keepPending) {
    if (!keepPending) clearPendingExtrusion();
    followViewUntilSet();
    // The fill, face, width and joining settings live on the Draw Settings
    // panel; they are shown again with the extrusion's.
    refreshDrawSettingsPanel(keepPending);
    showUnlessTyping(extrudeDistanceField, distanceText(heldExtrudeDistance()), keepPending);
    showUnlessTyping(extrudeAngleField, angleText(heldExtrudeAngle()), keepPending);
    // A pending tick counts even when it is false: value_or falls back to the last extrusion's
    // option only if the box was not clicked since the last clearing.
    foreshortenCheckbox.setChecked(tickedForeshorten.value_or(opForeshorten));
    projectOrthoCheckbox.setChecked(tickedProjectFirst.value_or(opProjectFirst));
    refreshRotationWidgets();
}

}  // namespace orv
