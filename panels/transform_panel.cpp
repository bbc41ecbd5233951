// "Orvane Transformations": the object buttons, the steps editor's widgets,
// Up, Dn and Del, the orientation radios, the dial and the flyout that
// copies transform settings between objects.

#include <string>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "kit/box.h"
#include "kit/color.h"
#include "kit/list_entry.h"

namespace orv {

using kit::__Callback;
using kit::Button;
using kit::ImageIDs;
using kit::Label;
using kit::Point;
using kit::Rect;
using kit::Size;

namespace {

// The panel's columns come from one width. kInner leaves a margin of 6 on each side, and kThird is
// the width of one of three buttons in a row with two gaps of 4 between them, hence the 8 taken
// off before dividing.
constexpr double kWidth = kit::defaultPanelWidth;
constexpr double kInner = kWidth - 12.0;
constexpr double kThird = (kInner - 8.0) / 3.0;

}  // namespace

// Builds the panel from top to bottom, since lower rows take their place from the frames of
// widgets already made: the list gives y1, the Del button gives y0, and the orientation box gives
// the final panel height. Handlers are bound to this plugin object, so it has to outlive the
// panel's callbacks.
void Plugin::buildTransformPanel() {
    auto bind = [this](void (Plugin::*handler)()) { return __Callback<Plugin>(this, handler); };
    transformPanel = kit::Panel("Orvane Transformations", Size(kWidth, 372), 0, 0,
                                      ImageIDs{19010, 0, 19011, 19015, 0, 19016});
    transformPanel.setShowCallback(bind(&Plugin::updatePanelState));
    // Puts a widget both in the panel and in objectWidgets, the group that is switched off in one
    // call at the end. A widget added to the panel alone is not covered by that call.
    auto add = [this](const kit::Widget& w) {
        transformPanel.addWidget(w);
        objectWidgets.addWidget(w);
    };

    createObjectButton = Button(Point(6, 6), "Create Transformation Object", kInner);
    createObjectButton.setClickCallback(bind(&Plugin::onCreateTransformObject));
    createObjectButton.setTooltip(std::string("Click to convert to object, ") + "Opt" + "-click to copy to object");
    // Added to the panel directly and not through the helper, so the group's state does not govern
    // this button. That is why it is disabled by its own call.
    transformPanel.addWidget(createObjectButton);
    createObjectButton.disable();

    struct TextButton {
        Button* button;
        Point at;
        const char* title;
        double width;
        void (Plugin::*click)();
        const char* tip;
    };
    // These three need no members: their clicks go to Plugin methods, and only del is read again,
    // for the position of the orientation box.
    Button up, down, del;
    // The three x positions step by kThird + 4 from 6: the third is 6 + 2 * (kThird + 4), written
    // as 2 * kThird + 14.
    const TextButton rowButtons[] = {
        {&editOriginalButton, Point(6, 32), "Edit Original", kThird, &Plugin::onEditOriginal,
         "Click to edit original contents, Esc to exit"},
        {&expandButton, Point(6 + kThird + 4, 32), "Expand", kThird, &Plugin::expandTransformObject, nullptr},
        {&releaseButton, Point(2 * kThird + 14, 32), "Release", kThird, &Plugin::releaseTransformObject, nullptr},
    };
    for (const TextButton& b : rowButtons) {
        *b.button = Button(b.at, b.title, b.width);
        b.button->setClickCallback(bind(b.click));
        if (b.tip) b.button->setTooltip(b.tip);
        add(*b.button);
    }

    stepsList = kit::ListView(Rect(110, 64, 123, 108));
    stepsList.setValueChangedCallback(bind(&Plugin::transformStepSelected));
    add(stepsList);
    // The list runs from y 64 to 172, so this row starts at 177, level with the Add/Update button.
    // The widths 38, 38 and 39 with two gaps of 4 add up to 123, the width of the list above.
    const double y1 = stepsList.frame().bottom() + 5;
    const TextButton stepButtons[] = {
        {&up, Point(110, y1), "Up", 38, &Plugin::onStepUpButton, nullptr},
        {&down, Point(152, y1), "Dn", 38, &Plugin::onStepDownButton, nullptr},
        {&del, Point(194, y1), "Del", 39, &Plugin::onStepDeleteButton, nullptr},
    };
    for (const TextButton& b : stepButtons) {
        *b.button = Button(b.at, b.title, b.width);
        b.button->setClickCallback(bind(b.click));
        add(*b.button);
    }
    const double y0 = del.frame().bottom() + 8;

    struct ImageLabel {
        Label* label;
        Rect frame;
        ImageIDs images;
        void (Plugin::*click)();
    };
    Label caption;
    const ImageLabel labels[] = {
        {&rotateModeLabel, Rect(6, 64, 48, 20), {13060, 13062, 13061, 13065, 13067, 13066}, &Plugin::onRotateModeLabel},
        {&moveModeLabel, Rect(52, 64, 48, 20), {13080, 13082, 13081, 13085, 13087, 13086}, &Plugin::onMoveModeLabel},
        {&caption, Rect(6, 94, 92, 14), {13200, 13202, 13201, 13205, 13207, 13206}, nullptr},
        {&axisXLabel, Rect(6, 112, 32, 20), {13040, 13042, 13041, 13045, 13047, 13046}, &Plugin::onTransformAxisXLabel},
        {&axisYLabel, Rect(36, 112, 32, 20), {13020, 13022, 13021, 13025, 13027, 13026}, &Plugin::onTransformAxisYLabel},
        {&axisZLabel, Rect(66, 112, 32, 20), {13000, 13002, 13001, 13005, 13007, 13006}, &Plugin::onTransformAxisZLabel},
    };
    for (const ImageLabel& l : labels) {
        *l.label = Label(l.frame, l.images);
        // The caption has no handler, so it is given neither a callback nor the image flag. The
        // width test below picks out the three axis labels, the only ones 32 wide.
        if (l.click) {
            l.label->setClickCallback(bind(l.click));
            l.label->setImageFlag(true);
            if (l.frame.width() == 32) l.label->setHeight(20);
        }
        add(*l.label);
    }

    amountField = kit::TextField(Point(6, 138), "", 92);
    amountField.setValueChangingCallback(bind(&Plugin::transformValueKey));
    amountField.setValueChangedCallback(bind(&Plugin::onAmountFieldChanged));
    add(amountField);

    // The dial is painted by drawRotationDial, which repeats this 92 by 10 size for its disabled
    // frame; change the two together.
    rotationDial = kit::CustomWidget(Rect(6, 162, 92, 10));
    rotationDial.setDrawCallback(bind(&Plugin::drawRotationDial));
    rotationDial.setMouseDownCallback(bind(&Plugin::transformDialChanged));
    rotationDial.setMouseDragCallback(bind(&Plugin::onAmountScrub));
    rotationDial.setMouseUpCallback(bind(&Plugin::onRotationDialMouseUp));
    rotationDial.setMouseEnterCallback(bind(&Plugin::onRotationDialMouseEnter));
    rotationDial.setMouseExitCallback(bind(&Plugin::onRotationDialMouseExit));
    rotationDial.setTooltip(std::string("Drag this dial to adjust the rotation setting\n") + "Opt" +
                            "-drag for fine control, Shift-drag constrains by 15");
    add(rotationDial);
    rotationDialPressed = false;

    addUpdateButton = Button(Point(6, 177), "Add/Update", 92);
    addUpdateButton.setClickCallback(bind(&Plugin::onAddUpdateStep));
    add(addUpdateButton);

    const kit::Box box(Rect(6, y0, kInner, 68), "Orientation: ");
    add(box);
    struct RadioSpec {
        Point at;
        const char* title;
        double width;
        // Runs from 1 to 8. It is the value chooseOrientation stores in the record, and code - 1
        // is the radio's slot in orientationRadios.
        int code;
        void (Plugin::*changed)();
    };
    // Listed by place on the panel, not by code: the second row holds 7 and 8, the third 5 and 6.
    // "Orv Top-Left" with code 7 therefore goes into slot 6.
    const RadioSpec radios[] = {
        {Point(12, y0 + 14), "Front", 54, 1, &Plugin::onOrientFront},
        {Point(66, y0 + 14), "Left", 54, 2, &Plugin::onOrientLeft},
        {Point(120, y0 + 14), "Right", 54, 3, &Plugin::onOrientRight},
        {Point(174, y0 + 14), "Top", 54, 4, &Plugin::onOrientTop},
        {Point(12, y0 + 32), "Orv Top-Left", 100, 7, &Plugin::onOrientOrvTopLeft},
        {Point(120, y0 + 32), "Orv Top-Right", 100, 8, &Plugin::onOrientOrvTopRight},
        {Point(12, y0 + 50), "Orv Left", 100, 5, &Plugin::onOrientOrvLeft},
        {Point(120, y0 + 50), "Orv Right", 100, 6, &Plugin::onOrientOrvRight},
    };
    for (const RadioSpec& r : radios) {
        kit::RadioButton& radio = orientationRadios[r.code - 1];
        radio = kit::RadioButton(r.at, r.title, r.width, 0);
        radio.setValueChangedCallback(bind(r.changed));
        if (r.code == 1) radio.setChosen(true);
        add(radio);
    }
    // The group takes the buttons in its own order, ending 5, 7, 8, 6. Each code is still turned
    // into its slot by subtracting 1, so this order does not alter what a radio stores.
    for (int code : {1, 2, 3, 4, 5, 7, 8, 6}) orientationGroup.addRadioButton(orientationRadios[code - 1]);
    orientationGroup.setChosenButton(orientationRadios[0]);

    // The height of 372 given at the start was provisional; the real one follows from where the
    // box ended up, with 8 left below it.
    transformPanel.resize(Size(kWidth, box.frame().bottom() + 8));
    // Comes after the last widget is added, so the group is complete when it is disabled. The
    // projection widgets are not filled here but start out disabled as well.
    objectWidgets.disable();
    projectionWidgets.disable();
    transformPanel.window().addToTabOrder(amountField);

    // onTransformFlyout compares these IDs as text, so an ID changed here must be changed there
    // too.
    transformFlyout.pushEntry(kit::ListEntry("copyXfm", "Copy transform settings"));
    transformFlyout.pushEntry(kit::ListEntry("pasteXfm", "Paste transform settings"));
    transformFlyout.setAllEntriesEnabled(true);
    transformFlyout.setValueChangedCallback(bind(&Plugin::onTransformFlyout));
    transformPanel.setFlyout(transformFlyout);
}

// Up, Dn and Del act only on steps the record holds.
void Plugin::moveSelectedStep(std::int32_t from, std::int32_t to) {
    // A reference, so the swap changes the current record itself. Both positions are checked
    // against it first, and a refused move leaves record and panel untouched.
    std::vector<TransformStep>& steps = currentRecord.steps;
    const auto count = static_cast<std::int32_t>(steps.size());
    if (from < 0 || from >= count || to < 0 || to >= count || !currentRecordEditable()) return;
    std::swap(steps[static_cast<std::size_t>(from)], steps[static_cast<std::size_t>(to)]);
    // The new order is written before the panel is refreshed. The highlight then follows the step:
    // moving C up in A, B, C gives A, C, B with row 1 chosen, so another Up moves C again.
    writeObjDict(currentRecord, currentRecord.art);
    refreshTransformPanel();
    stepsList.setCurrentIndex(to);
    transformStepSelected();
}

void Plugin::onStepUpButton() {
    const std::int32_t i = stepsList.currentIndex();
    // Above 0 rules out the first row and a negative index alike.
    if (i > 0) moveSelectedStep(i, i - 1);
}

void Plugin::onStepDownButton() {
    const std::int32_t i = stepsList.currentIndex();
    // This counts the rows of the list, while moveSelectedStep counts the record's steps, so a row
    // without a step behind it passes here but is refused there.
    if (i >= 0 && i < static_cast<std::int32_t>(stepsList.entries().size()) - 1) moveSelectedStep(i, i + 1);
}

void Plugin::onStepDeleteButton() {
    const std::int32_t i = stepsList.currentIndex();
    std::vector<TransformStep>& steps = currentRecord.steps;
    if (i < 0 || i >= static_cast<std::int32_t>(steps.size()) || !currentRecordEditable()) return;
    steps.erase(steps.begin() + i);
    writeObjDict(currentRecord, currentRecord.art);
    refreshTransformPanel();
    amountField.setText("");
    // The highlight goes to the step before the deleted one: deleting row 2 chooses row 1.
    // Deleting row 0 passes -1, which is no row.
    stepsList.setCurrentIndex(i - 1);
    // The editor shows the step now highlighted, so that what is typed next
    // edits that step as it is, not as the deleted one was.
    transformStepSelected();
}

// The code must be from 1 to 8, because it indexes the radios before anything is checked. If the
// record may not be edited, its orientation stays and the panel is refreshed.
void Plugin::chooseOrientation(std::int64_t code) {
    orientationRadios[code - 1].unfocus();
    if (!currentRecordEditable()) {
        refreshTransformPanel();
        return;
    }
    currentRecord.orientation = code;
    // Without a valid object the choice stays in currentRecord alone and nothing is written.
    if (currentObjectValid()) writeObjDict(currentRecord, currentRecord.art);
}

// A callback takes a method without arguments, so each radio has its own small handler that
// supplies the code. The numbers must agree with the radio table in buildTransformPanel.
void Plugin::onOrientFront() { chooseOrientation(1); }
void Plugin::onOrientLeft() { chooseOrientation(2); }
void Plugin::onOrientRight() { chooseOrientation(3); }
void Plugin::onOrientTop() { chooseOrientation(4); }
void Plugin::onOrientOrvLeft() { chooseOrientation(5); }
void Plugin::onOrientOrvRight() { chooseOrientation(6); }
void Plugin::onOrientOrvTopLeft() { chooseOrientation(7); }
void Plugin::onOrientOrvTopRight() { chooseOrientation(8); }

// Copying needs a valid object and an editable record just as pasting does.
void Plugin::onTransformFlyout() {
    if (!currentObjectValid() || !currentRecordEditable()) return;
    const std::string id = transformFlyout.currentID();
    if (id == "copyXfm") {
        spareRecord = currentRecord;
    } else if (id == "pasteXfm") {
        // The target keeps its own offsets and art: they are put into the spare record before it
        // replaces the current one, so the rest, steps and orientation included, comes from the
        // copied object. A second paste elsewhere works too, as these three fields are overwritten
        // each time.
        spareRecord.anchorOffset = currentRecord.anchorOffset;
        spareRecord.moveOffset = currentRecord.moveOffset;
        spareRecord.art = currentRecord.art;
        currentRecord = spareRecord;
        writeObjDict(currentRecord, currentRecord.art);
        refreshTransformPanel();
        transformStepSelected();
    }
}

void Plugin::drawRotationDial() {
    // The dial has no state of its own for this; it counts as disabled whenever the amount field
    // is, and then shows just a gray frame. Coordinates are relative to the dial, not the panel.
    if (!amountField.enabled()) {
        rotationDial.setDrawColor(kit::Color(0.5, 0.5, 0.5, 1.0));
        rotationDial.frameRect(Rect(0, 0, 92, 10));
        return;
    }
    const bool lit = rotationDialPressed || rotationDial.mouseOver();
    const double scale = panelScaleFactor();
    // The second test is true only for NaN, so a scale that is not a number gets the same images
    // as 2.0 and above. A scale of 1.5 takes the other branch.
    if (scale >= 2.0 || scale != scale)
        rotationDial.drawImage(lit ? 25043 : 25041, Point(0, 0), 2.0);
    else
        rotationDial.drawImage(lit ? 25042 : 25040, Point(0, 0), 1.0);
}

void Plugin::onRotationDialMouseUp() {
    if (!amountField.enabled()) return;
    rotationDialPressed = false;
    rotationDial.redraw();
}

// Entering and leaving change only what mouseOver reports, which drawRotationDial reads to choose
// the lit image, so a redraw is enough.
void Plugin::onRotationDialMouseEnter() { rotationDial.redraw(); }
void Plugin::onRotationDialMouseExit() { rotationDial.redraw(); }

}  // namespace orv
