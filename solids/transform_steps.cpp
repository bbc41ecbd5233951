// The steps editor of the Transformations panel: mode and axis, the amount
// field with its shortcut letters, the dial, and the commit that writes the
// current object's record.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/plugin/plugin.h"
#include "solids/document_open.h"
#include "solids/object_placement.h"
#include "core/state/canvas_reach.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "kit/alerts.h"
#include "kit/canvas.h"
#include "kit/current_document.h"
#include "kit/draw.h"
#include "kit/host_app.h"
#include "kit/modifier_keys.h"

namespace orv {

using kit::Art;
using kit::ImageIDs;

namespace {

struct LabelImages {
    ImageIDs normal;
    ImageIDs selected;
};

const LabelImages kRotateImages{{13060, 13062, 13061, 13065, 13067, 13066}, {13070, 13072, 13071, 13075, 13077, 13076}};
const LabelImages kMoveImages{{13080, 13082, 13081, 13085, 13087, 13086}, {13090, 13092, 13091, 13095, 13097, 13096}};
const LabelImages kAxisImages[3] = {
    {{13040, 13042, 13041, 13045, 13047, 13046}, {13050, 13052, 13051, 13055, 13057, 13056}},
    {{13020, 13022, 13021, 13025, 13027, 13026}, {13030, 13032, 13031, 13035, 13037, 13036}},
    {{13000, 13002, 13001, 13005, 13007, 13006}, {13010, 13012, 13011, 13015, 13017, 13016}}};

constexpr int kMaxStepText = 32;

bool isShift() { return (kit::currentModifierKeys() & 1) != 0; }
bool isOption() { return (kit::currentModifierKeys() & 2) != 0; }

double roundAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

// Nearest multiple of `step`, halves away from zero, on both sides of zero.
double snapTo(double value, double step) { return step * roundAway(value / step); }

// A rotation brought back within -360 to 360 however far it went, where
// adding 720 below and taking 360 above one turn at a time would end, but
// at once: a typed or stored amount may be any size. None for an amount
// that no turn brings back.
std::optional<double> wrapDegrees(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    if (v < -360.0) {
        const double r = std::fmod(v, 720.0);
        v = r < -360.0 ? r + 720.0 : r;
    }
    if (v > 360.0) {
        const double r = std::fmod(v, 360.0);
        v = r == 0.0 ? 360.0 : r;
    }
    return v + 0.0;  // no -0
}

// Points in one of the document's ruler units.
double pointsPerRulerUnit() {
    switch (kit::CurrentDocument::rulerUnits()) {
        case kit::RulerUnitsInches: return 72.0;
        case kit::RulerUnitsCentimeters: return 10.0 * qz::pointsPerMillimetre;
        case kit::RulerUnitsMillimeters: return qz::pointsPerMillimetre;
        case kit::RulerUnitsPicas: return 12.0;
        default: return 1.0;
    }
}

// Counts characters, not bytes: the degree sign is two bytes.
std::string firstCharacters(const std::string& text, int count) {
    std::size_t i = 0;
    for (int n = 0; n < count && i < text.size(); ++n) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

std::string moveAmountText(double points) { return qz::formatLength(-1, "", points); }

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the record puts its object's result on the canvas; an object
// without source art has no result.
bool resultOnCanvas(const TransformRecord& record) {
    const Art object(record.art);
    if (!documentOpen() || object.isEmpty() || !object.valid()) return true;
    const Art edit = object.pluginGroup().editArt();
    if (!edit.firstChild().valid()) return true;
    const kit::ArtboardRect bounds = edit.bounds();
    return placedOnCanvas(placeObject(record, bounds), bounds);
}

}  // namespace

std::string Plugin::stepEntryText(const TransformStep& step) {
    const char* op = step.op == 1 ? "R " : step.op == 2 ? "M " : "- ";
    const char* axis = step.axis == 1 ? "X " : step.axis == 2 ? "Y " : step.axis == 3 ? "Z " : "- ";
    return std::string(op) + axis + step.text;
}

bool Plugin::ownToolSelected() const {
    const std::int16_t n = currentToolNumber;
    return n != 0 && (n == orvToolNumber || n == scaleToolNumber || n == rotateToolNumber || n == lineToolNumber ||
                      n == extrudeToolNumber);
}

void Plugin::setObjectWidgetsEnabled(bool enabled) {
    // Whatever asks, the object stays out of reach while its art is out.
    enabled = enabled && !sourceArtOut();
    objectWidgetsEnabled = enabled;
    objectWidgets.setEnabled(enabled);
}

void Plugin::updateTransformIcons() {
    const bool haveObject = documentOpen() && currentRecord.art != qz::kNoArt;
    const std::int32_t mode = gGlobals.transformMode;
    const std::int32_t axis = gGlobals.transformAxis;
    rotateModeLabel.setImageIDs(haveObject && mode != 2 ? kRotateImages.selected : kRotateImages.normal);
    moveModeLabel.setImageIDs(haveObject && mode == 2 ? kMoveImages.selected : kMoveImages.normal);
    kit::Label* axes[3] = {&axisXLabel, &axisYLabel, &axisZLabel};
    for (int i = 0; i < 3; ++i)
        axes[i]->setImageIDs(haveObject && axis == i + 1 ? kAxisImages[i].selected : kAxisImages[i].normal);
    updateTransformPreview();
    if (haveObject)
        annotator.enable();
    else if (!ownToolSelected())
        annotator.disable();
    kit::draw::invalidateAllViews();
}

void Plugin::transformValueKey() {
    const std::string key = amountField.lastKey();
    if (key.empty()) return;
    const std::string before = amountField.text();
    std::string text = before;
    const char k = key.size() == 1 ? key[0] : '\0';
    if (gGlobals.transformMode == 1) {
        if (k == 'x' || k == 'X') gGlobals.transformAxis = 1;
        if (k == 'y' || k == 'Y') gGlobals.transformAxis = 2;
        if (k == 'z' || k == 'Z') gGlobals.transformAxis = 3;
        if (k == 'm' || k == 'M') gGlobals.transformMode = 2;
        std::erase_if(text, [](char c) { return std::string_view("XxYyZzMm=+").find(c) != std::string_view::npos; });
    } else if (k != '\0' && std::string_view("XxYyZzRr=+").find(k) != std::string_view::npos) {
        // Only the key just typed is a shortcut, and not when it continues a
        // unit that reads as one ("10 px"): the letters of units stay.
        const std::size_t at = text.rfind(k);
        double points = 0.0;
        const bool unitLetter = isLetter(k) && at != std::string::npos && at > 0 && isLetter(text[at - 1]) &&
                                qz::stringToFloat(text, points);
        if (!unitLetter) {
            if (k == 'r' || k == 'R') gGlobals.transformMode = 1;
            if (k == 'x' || k == 'X') gGlobals.transformAxis = 1;
            if (k == 'y' || k == 'Y') gGlobals.transformAxis = 2;
            if (k == 'z' || k == 'Z') gGlobals.transformAxis = 3;
            if (at != std::string::npos) text.erase(at, 1);
        }
    }
    if (text != before) {
        if (k == '=' || k == '+') {
            double value = 0.0;
            if (gGlobals.transformMode == 2) {
                if (qz::stringToFloat(text, value)) text = moveAmountText(-value);
            } else if (qz::parseLength(text, value)) {
                text = qz::formatDegrees(5, -value);
            }
        }
        amountField.setText(text);
        // Typing goes on after the amount rather than replacing it.
        const auto end = static_cast<std::int32_t>(text.size());
        amountField.setSelection(end, end);
        updateTransformIcons();
    }
    registerArrowKeyHandlers();
}

void Plugin::transformStepSelected() {
    if (stepsList.currentIndex() < 0) {
        amountField.setText("");
        amountField.unfocus();
        removeArrowKeyHandlers();
        addUpdateButton.setTitle("Add");
        return;
    }
    // Read back by characters: the degree sign is two bytes.
    const std::string entry = stepsList.currentValue();
    std::string op, axis, amount;
    if (firstCharacters(entry, 5) != firstCharacters(entry, 4)) {
        op = firstCharacters(entry, 1);
        axis = firstCharacters(entry, 3).substr(firstCharacters(entry, 2).size());
        amount = firstCharacters(entry.substr(firstCharacters(entry, 4).size()), kMaxStepText);
    }
    gGlobals.transformMode = op == "R" ? 1 : 2;
    gGlobals.transformAxis = axis == "X" ? 1 : axis == "Y" ? 2 : 3;
    updateTransformIcons();
    amountField.setText(amount);
    amountField.focus();
    amountField.setSelection(0, kMaxStepText);
    registerArrowKeyHandlers();
    addUpdateButton.setTitle("Update");
}

bool Plugin::commitTransformStep(bool quiet) {
    if (!currentRecordEditable()) return false;
    const std::int32_t selected = stepsList.currentIndex();
    const std::string fieldText = amountField.text();
    TransformStep step;
    step.op = gGlobals.transformMode;
    step.axis = gGlobals.transformAxis;
    if (step.op == 1) {
        if (!qz::parseLength(fieldText, step.amount) || !std::isfinite(step.amount)) return false;
        step.text = qz::formatDegrees(5, step.amount);
    } else if (step.op == 2) {
        // A text that is no length is refused as in rotate mode.
        if (fieldText.empty() || !qz::stringToFloat(fieldText, step.amount) || !kit::withinCanvas(step.amount))
            return false;
        step.text = fieldText;
    } else {
        return false;
    }
    std::vector<TransformStep>& steps = currentRecord.steps;
    const bool append = selected < 0 || static_cast<std::size_t>(selected) >= steps.size();
    const std::int32_t op = step.op;
    TransformStep replaced;
    if (append)
        steps.push_back(std::move(step));
    else
        replaced = std::exchange(steps[static_cast<std::size_t>(selected)], std::move(step));
    if (currentObjectValid() && !resultOnCanvas(currentRecord)) {
        if (append)
            steps.pop_back();
        else
            steps[static_cast<std::size_t>(selected)] = std::move(replaced);
        if (!quiet) kit::alerts::error(qz::offCanvasMessage(op == 2 ? "moved" : "rotated"));
        return false;
    }
    // The write flags the object, so the host regenerates it.
    if (currentObjectValid()) writeObjDict(currentRecord, currentRecord.art);
    refreshTransformPanel();
    setUndoText("Undo Orv Transformation", "Redo Orv Transformation");
    return true;
}

bool Plugin::normaliseAmountText(bool* pastCanvas) {
    double value = 0.0;
    bool read = false;
    std::string text;
    if (gGlobals.transformMode == 2) {
        read = qz::stringToFloat(amountField.text(), value);
        if (pastCanvas) *pastCanvas = read && !kit::withinCanvas(value);
        read = read && kit::withinCanvas(value);
        text = moveAmountText(read ? value : 0.0);
    } else {
        read = qz::parseLength(amountField.text(), value) && std::isfinite(value);
        text = read ? qz::formatDegrees(5, value) : "0";
    }
    // A refused amount gives way to the selected step's, which still holds.
    const std::int32_t selected = stepsList.currentIndex();
    if (!read && selected >= 0 && static_cast<std::size_t>(selected) < currentRecord.steps.size())
        text = currentRecord.steps[static_cast<std::size_t>(selected)].text;
    amountField.setText(text);
    return read;
}

void Plugin::onAmountFieldChanged() {
    // A text that does not read commits nothing: the field shows the 0 the
    // refused text became. A move past the canvas says so.
    bool pastCanvas = false;
    if (!normaliseAmountText(&pastCanvas)) {
        if (pastCanvas) kit::alerts::error(qz::offCanvasMessage("moved"));
        return;
    }
    const std::string key = amountField.lastKey();
    if (key != "\n" && key != "\r") return;
    // A refused step leaves the amount as typed, to be put right.
    if (!commitTransformStep()) return;
    stepsList.setCurrentIndex(-1);
    amountField.setText("");
    amountField.unfocus();
}

void Plugin::chooseTransformAxis(std::int32_t axis) {
    gGlobals.transformAxis = axis;
    if (stepsList.currentIndex() < 0)
        updateTransformIcons();
    else
        commitTransformStep();
}

void Plugin::chooseTransformMode(std::int32_t mode) {
    if (gGlobals.transformMode == mode) return;
    gGlobals.transformMode = mode;
    amountField.setText(mode == 1 ? "0°" : moveAmountText(0.0));
    if (stepsList.currentIndex() < 0)
        updateTransformIcons();
    else
        commitTransformStep();
}

void Plugin::onTransformAxisXLabel() { chooseTransformAxis(1); }
void Plugin::onTransformAxisYLabel() { chooseTransformAxis(2); }
void Plugin::onTransformAxisZLabel() { chooseTransformAxis(3); }
void Plugin::onRotateModeLabel() { chooseTransformMode(1); }
void Plugin::onMoveModeLabel() { chooseTransformMode(2); }

void Plugin::onAddUpdateStep() {
    addUpdateButton.unfocus();
    removeArrowKeyHandlers();
    if (amountField.text().empty())
        stepsList.setCurrentIndex(-1);
    else
        commitTransformStep();
}

void Plugin::transformDialChanged() {
    if (!amountField.enabled() || !currentRecordEditable()) return;
    amountField.focus();
    double start = 0.0;
    if (gGlobals.transformMode == 1)
        qz::stringToReal(amountField.text(), start);
    else
        qz::stringToFloat(amountField.text(), start);
    rotationDialStart = start;
    rotationDialPressed = true;
    rotationDial.redraw();
}

void Plugin::onAmountScrub() {
    // Told once, at the press.
    if (!amountField.enabled() || currentRecordCut) return;
    kit::Point down, current;
    if (!rotationDial.mouseDragPoints(down, current)) return;
    double d = roundAway(current.x - down.x);
    if (isOption()) d *= 0.1;
    double value = rotationDialStart + d;
    std::string text;
    if (gGlobals.transformMode == 1) {
        const std::optional<double> wrapped = wrapDegrees(value);
        if (!wrapped) {
            // Refused as a text that does not read: the field shows 0, or
            // the step still highlighted.
            amountField.setText("0");
            showHighlightedStep();
            return;
        }
        value = *wrapped;
        text = isShift() ? qz::realToString(-1, snapTo(value, 10.0)) : qz::formatDegrees(5, value);
    } else {
        if (isShift()) {
            switch (kit::CurrentDocument::rulerUnits()) {
                case kit::RulerUnitsInches: value = snapTo(value, 18.0); break;
                case kit::RulerUnitsCentimeters:
                case kit::RulerUnitsMillimeters: value = snapTo(value, 28.34645652770996); break;
                default: value = snapTo(value, 10.0); break;
            }
        }
        text = moveAmountText(value);
    }
    amountField.setText(text);
    // Only the text is normalised: a Return typed before the drag must not
    // commit and clear the step this gesture is editing. A drag step past
    // the canvas is refused quietly.
    if (normaliseAmountText()) {
        const bool adding = stepsList.currentIndex() < 0;
        // The step this gesture added is the one its next events update.
        if (commitTransformStep(true) && adding && !stepsList.entries().empty()) {
            stepsList.setCurrentIndex(static_cast<std::int32_t>(stepsList.entries().size()) - 1);
            addUpdateButton.setTitle("Update");
        }
    }
    showHighlightedStep();
}

void Plugin::showHighlightedStep() {
    const std::int32_t selected = stepsList.currentIndex();
    if (selected >= 0 && static_cast<std::size_t>(selected) < currentRecord.steps.size())
        amountField.setText(currentRecord.steps[static_cast<std::size_t>(selected)].text);
}

bool Plugin::stepAmountField(bool up) {
    if (amountField.isEmpty() || !amountField.hasFocus()) return false;
    if (amountField.text().empty()) amountField.setText("0");
    // As with the dial, only the text is normalised: a Return typed before
    // must not commit and clear the step the keys go on stepping.
    if (stepAmountText(up) && normaliseAmountText()) commitTransformStep(true);
    // Refused or not, the field shows the step highlighted.
    showHighlightedStep();
    return true;
}

bool Plugin::stepAmountText(bool up) {
    const bool shift = isShift();
    const double sign = up ? 1.0 : -1.0;
    double value = 0.0;
    if (gGlobals.transformMode == 2) {
        // The step is one of the document's units; the text stays a length.
        if (!qz::stringToFloat(amountField.text(), value)) return false;
        const bool inches = kit::CurrentDocument::rulerUnits() == kit::RulerUnitsInches;
        const double step = inches ? (shift ? 1.0 : 0.125) : (shift ? 10.0 : 1.0);
        const double next = value + sign * step * pointsPerRulerUnit();
        // A step past the canvas is refused quietly, as a drag step is.
        if (!kit::withinCanvas(next)) return false;
        amountField.setText(moveAmountText(next));
        return true;
    }
    if (!qz::parseLength(amountField.text(), value)) return false;
    const std::optional<double> wrapped = wrapDegrees(value + sign * (shift ? 10.0 : 1.0));
    amountField.setText(wrapped ? qz::formatDegrees(5, *wrapped) : "0");
    return wrapped.has_value();
}

void Plugin::resetTransformPanel() {
    amountField.setText("");
    stepsList.clearEntries();
    gGlobals.transformAxis = 1;
    gGlobals.transformMode = 1;
    currentRecord.orientation = 1;
    orientationRadios[0].setChosen(true);
    if (!orientationRadios[0].isEmpty()) orientationGroup.setChosenButton(orientationRadios[0]);
    updateTransformIcons();
    updateTransformPreview();
    gGlobals.pivotPoint = qz::unsetPoint();
}

void Plugin::refreshTransformPanel() {
    if (!documentOpen()) return;
    if (!currentObjectValid()) {
        resetTransformPanel();
        return;
    }
    // Ids are the indexes, so the chosen entry keeps its place when it is
    // still listed.
    std::vector<kit::ListEntry> entries;
    entries.reserve(currentRecord.steps.size());
    std::int32_t id = 0;
    for (const TransformStep& step : currentRecord.steps)
        entries.emplace_back(qz::realToString(-1, id++), stepEntryText(step));
    stepsList.setEntries(entries);
    if (stepsList.currentIndex() < 0) {
        amountField.setText("");
        addUpdateButton.setTitle("Add");
    } else {
        amountField.focus();
        addUpdateButton.setTitle("Update");
    }
    const std::int64_t code = currentRecord.orientation;
    const int index = code >= 1 && code <= 8 ? static_cast<int>(code - 1) : 0;
    orientationRadios[index].setChosen(true);
    if (!orientationRadios[index].isEmpty()) orientationGroup.setChosenButton(orientationRadios[index]);
    updateTransformIcons();
    kit::draw::invalidateAllViews();
}

}  // namespace orv
