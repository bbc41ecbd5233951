// "Orvane Draw Settings": how extrusions are filled, whether hidden faces
// are made, the outline and detail stroke widths and whether they are
// applied, and whether the line tool joins lines. The controls change the
// shared state and the document's own copy, which a document change reads
// back; the preference file takes them when something else stores the
// settings.

#include <cctype>
#include <cmath>
#include <string>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/state/setting_bounds.h"
#include "kit/alerts.h"
#include "kit/box.h"
#include "kit/current_document.h"
#include "kit/path_style.h"
#include "panels/pending_text.h"

namespace orv {

using kit::__Callback;
using kit::Point;
using kit::Size;

namespace {

constexpr double kWidth = kit::defaultPanelWidth;
// From a widget at x 6 to 6 before the panel's right edge; 240, the panel's
// whole width, would run past it.
constexpr double kInner = kWidth - 12;

struct RadioSpec {
    double y;
    const char* title;
    void (Plugin::*chosen)();
};

constexpr RadioSpec kFillRadios[] = {
    {26, "Wireframe", &Plugin::fillWireframeChosen},
    {44, "Fill with white", &Plugin::fillWhiteChosen},
    {62, "Fill with object color", &Plugin::fillObjectColorChosen},
    {80, "Fill with shaded object color", &Plugin::fillShadedColorChosen},
};

// The radio a fill mode shows: 0, the preference's default, is filled with
// the object's colour by the extrusions, and so is any mode they do not know.
std::size_t fillRadioOf(std::int64_t mode) {
    switch (mode) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 3;
        default: return 2;
    }
}

std::string widthText(double points) {
    return qz::formatLength(-1, gGlobals.useMetricStrokes ? "mm" : "pt", points);
}

}  // namespace

void Plugin::buildDrawSettingsPanel() {
    drawSettingsPanel = kit::Panel("Orvane Draw Settings", Size(kWidth, 220), 0, 0,
                                         {19030, 19032, 19031, 19034, 19036, 19035});
    drawSettingsPanel.setSize(Size(kWidth, 234));
    auto bind = [this](void (Plugin::*handler)()) { return __Callback<Plugin>(this, handler); };
    auto add = [this](const kit::Widget& w) {
        drawSettingsPanel.addWidget(w);
        drawSettingsWidgets.addWidget(w);
    };

    add(kit::Box(kit::Rect(6, 6, kWidth - 12, 96), "Extrude tool fill method"));
    for (std::size_t i = 0; i < std::size(kFillRadios); ++i) {
        kit::RadioButton& radio = fillModeRadios[i];
        radio = kit::RadioButton(Point(14, kFillRadios[i].y), kFillRadios[i].title, 200);
        radio.setValueChangedCallback(bind(kFillRadios[i].chosen));
        add(radio);
    }

    struct CheckSpec {
        kit::Checkbox Plugin::*member;
        double y, width;
        const char* title;
        void (Plugin::*click)();
        const char* tip;
    };
    const CheckSpec hidden{&Plugin::hiddenFacesCheckbox, 114, 228, "Extrude hidden faces",
                           &Plugin::extrudeHiddenFacesChecked,
                           "Choose whether to extrude faces that are hidden from view"};
    const CheckSpec apply{&Plugin::applyWidthsCheckbox, 138, kInner, "Apply stroke widths to new art",
                          &Plugin::applyStrokeWidthsChecked,
                          "Choose whether to automatically apply line weights to new art."};
    const CheckSpec concat{&Plugin::concatLinesCheckbox, 210, kInner, "Automatically concatenate lines",
                           &Plugin::onConcatLinesChanged,
                           "To override this setting, press Command before releasing the mouse when drawing."};
    auto checkbox = [&](const CheckSpec& c) {
        kit::Checkbox& box = this->*c.member;
        box = kit::Checkbox(Point(6, c.y), c.title, c.width);
        box.setClickCallback(bind(c.click));
        box.setTooltip(c.tip);
        add(box);
    };
    checkbox(hidden);
    checkbox(apply);

    auto widthField = [&](kit::TextField& field, double y, void (Plugin::*changed)(), const char* label) {
        field = kit::TextField(Point(kWidth - 96, y), "", 90);
        field.setValueChangedCallback(bind(changed));
        add(field);
        kit::Label l(Point(22, y), label, 120);
        l.setLinkedField(field);
        add(l);
    };
    widthField(detailWidthField, 162, &Plugin::detailWidthChanged, "Detail stroke width");
    widthField(outlineWidthField, 186, &Plugin::outlineWidthChanged, "Outline stroke width");
    checkbox(concat);

    for (const kit::RadioButton& radio : fillModeRadios) fillModeGroup.addRadioButton(radio);
    fillModeGroup.setChosenButton(fillModeRadios[0]);
    fillModeRadios[0].setChosen(true);
    fillModeRadios[1].setChosen(false);
    fillModeRadios[2].setChosen(false);
    hiddenFacesCheckbox.setChecked(false);
    applyWidthsCheckbox.setChecked(gGlobals.extrudeApplyWt);
    drawSettingsPanel.window().setTabOrder({detailWidthField, outlineWidthField});
}

namespace {

// A setting the document keeps has changed: the document takes it, so that
// coming back to the document gives it back, and the objects are rebuilt
// with it.
void settingChanged(Plugin& plugin) {
    plugin.writeDocumentData();
    plugin.collectObjArt(true);
}

// A fill radio's choice: the mode, and the objects rebuilt with it.
void chooseFill(Plugin& plugin, std::size_t radio, std::int64_t mode) {
    plugin.fillModeRadios[radio].unfocus();
    gGlobals.extrudeFillMode = mode;
    settingChanged(plugin);
}

}  // namespace

void Plugin::fillWireframeChosen() { chooseFill(*this, 0, 1); }
void Plugin::fillWhiteChosen() { chooseFill(*this, 1, 2); }
void Plugin::fillObjectColorChosen() { chooseFill(*this, 2, 3); }
void Plugin::fillShadedColorChosen() { chooseFill(*this, 3, 4); }

void Plugin::extrudeHiddenFacesChecked() {
    hiddenFacesCheckbox.unfocus();
    gGlobals.extrudeBackFaces = hiddenFacesCheckbox.state() == 1;
    settingChanged(*this);
}

void Plugin::applyStrokeWidthsChecked() {
    applyWidthsCheckbox.unfocus();
    gGlobals.extrudeApplyWt = applyWidthsCheckbox.state() == 1;
    setApplyWeightsIcon(gGlobals.extrudeApplyWt);
    settingChanged(*this);
}

void Plugin::onConcatLinesChanged() {
    concatLinesCheckbox.unfocus();
    gGlobals.autoConcatLines = concatLinesCheckbox.state() == 1;
}

void Plugin::detailWidthChanged() { widthFieldChanged(detailWidthField, gGlobals.extrudeDetailWt); }
void Plugin::outlineWidthChanged() { widthFieldChanged(outlineWidthField, gGlobals.extrudeOutlineWt); }

namespace {

// A number with a unit word (or a sign) behind it, which the host's length
// reading converts, rather than a bare number in the switch's unit.
bool carriesUnit(const std::string& text) {
    const std::size_t last = text.find_last_not_of(" \t");
    if (last == std::string::npos) return false;
    const char c = text[last];
    return !std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != ',';
}

}  // namespace

// A unit word switches the fields' unit only after a number, so "mm 2"
// leaves it. A bare number is taken in the unit the switch names, and so is
// one followed by "mm" or "pt"; one with another unit (1 in, 0.5 cm) as the
// host reads that unit. A text that is no width above 0 and up to the
// widest stroke the host takes is refused with a word: the switch stays
// and the refresh shows the width held.
void Plugin::widthFieldChanged(kit::TextField& field, double& width) {
    const std::string text = field.text();
    bool metric = gGlobals.useMetricStrokes;
    const bool millimetres = qz::findNoCase(text, "mm") > 0;
    const bool points = qz::findNoCase(text, "pt") > 0;
    if (millimetres) metric = true;
    if (points) metric = false;
    double value = 0.0;
    bool read = qz::stringToReal(text, value);
    if (read && carriesUnit(text) && !millimetres && !points)
        read = qz::stringToFloat(text, value);
    else if (read && metric)
        value *= qz::pointsPerMillimetre;
    const bool usable = read && qz::usableStrokeWidth(value);
    // The width it held already rebuilds no object.
    const bool changed = usable && value != width;
    if (usable) {
        gGlobals.useMetricStrokes = metric;
        if (lineToolWidth == width) lineToolWidth = value;
        width = value;
    }
    field.unfocus();
    refreshExtrudePanel(true);
    if (changed) settingChanged(*this);
    if (!usable)
        kit::alerts::message("Please enter a valid stroke width, above 0 and up to " + widthText(kit::kMaxStrokeWidth) +
                             ".");
}

void Plugin::rulerUnitsChanged() {
    const int units = kit::CurrentDocument::rulerUnits();
    gGlobals.useMetricStrokes = units == kit::RulerUnitsCentimeters || units == kit::RulerUnitsMillimeters;
    extrudeDistanceField.setText(qz::formatLength(-1, "", heldExtrudeDistance()));
    applyWidthsCheckbox.setChecked(gGlobals.extrudeApplyWt);
    outlineWidthField.setText(widthText(gGlobals.extrudeOutlineWt));
    detailWidthField.setText(widthText(gGlobals.extrudeDetailWt));
    setObjectWidgetsEnabled(findSelectedOrvObject() != qz::kNoArt);
}

void Plugin::refreshDrawSettingsPanel(bool keepTyping) {
    fillModeGroup.setChosenButton(fillModeRadios[fillRadioOf(gGlobals.extrudeFillMode)]);
    hiddenFacesCheckbox.setChecked(gGlobals.extrudeBackFaces);
    applyWidthsCheckbox.setChecked(gGlobals.extrudeApplyWt);
    concatLinesCheckbox.setChecked(gGlobals.autoConcatLines);
    showUnlessTyping(detailWidthField, widthText(gGlobals.extrudeDetailWt), keepTyping);
    showUnlessTyping(outlineWidthField, widthText(gGlobals.extrudeOutlineWt), keepTyping);
}

}  // namespace orv
