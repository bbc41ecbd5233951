// "Scale Art on Axis" and "Rotate Art on Axis": the numeric forms of the
// scale and rotate tools' Option-click. They hold no logic of their own;
// the tools' OK callbacks read the fields, the face radios and the copy
// checkbox. Nothing refills them before a showing, so they keep what the
// user left in them.

#include "core/plugin/plugin.h"

namespace orv {

using kit::__Callback;
using kit::Checkbox;
using kit::Label;
using kit::Point;
using kit::RadioButton;
using kit::TextField;

void Plugin::onScaleOnAxisButton() {}
void Plugin::onRotateOnAxisButton() {}
void Plugin::onFaceLeftChosen() {}
void Plugin::onFaceTopChosen() {}
void Plugin::onFaceRightChosen() {}
void Plugin::onScaleCopyChanged() {}

namespace {

void addLabel(kit::ModalDialog& dialog, double x, double y, double width, const char* text) {
    dialog.addWidget(Label(Point(x, y), text, width));
}

// A label naming the field that follows it, and the centred field.
TextField addField(kit::ModalDialog& dialog, double y, double fieldX, const char* label, const char* text) {
    Label name(Point(6, y), label, 120);
    TextField field(Point(fieldX, y), text, 40);
    name.setLinkedField(field);
    dialog.addWidget(name);
    field.setAlignment(kit::CenterAlignment);
    dialog.addWidget(field);
    return field;
}

// "Which axonometric face:" and the Left, Top and Right radios, Left
// chosen. The group's handle goes when this returns; the grouping stays.
void addFaceRadios(Plugin& plugin, kit::ModalDialog& dialog, double y, RadioButton (&radios)[3]) {
    addLabel(dialog, 6, y, 150, "Which axonometric face:");
    static constexpr const char* titles[3] = {"Left", "Top", "Right"};
    void (Plugin::*const chosen[3])() = {&Plugin::onFaceLeftChosen, &Plugin::onFaceTopChosen,
                                         &Plugin::onFaceRightChosen};
    kit::RadioButtonGroup group;
    for (int i = 0; i < 3; ++i) {
        radios[i] = RadioButton(Point(6 + 64 * i, y + 24), titles[i], 60);
        if (i == 0) radios[i].setChosen(true);
        radios[i].setValueChangedCallback(__Callback<Plugin>(&plugin, chosen[i]));
        dialog.addWidget(radios[i]);
        group.addRadioButton(radios[i]);
    }
}

// The kit's default and cancel buttons, with the kit's own titles.
kit::ModalDialog axisDialog(Plugin& plugin, const char* title, double height, void (Plugin::*ok)(),
                                  void (Plugin::*cancel)()) {
    return kit::ModalDialog(title, kit::Size(300, height),
                                  kit::ButtonOptions(true, __Callback<Plugin>(&plugin, ok), true, ""),
                                  kit::ButtonOptions(true, __Callback<Plugin>(&plugin, cancel), true, ""));
}

// The copy checkbox would end 8 below the height the dialog is made with.
void fitToLowestWidget(kit::ModalDialog& dialog, const kit::Widget& lowest) {
    dialog.setSize(kit::Size(dialog.size().width, lowest.frame().bottom() + 6.0));
}

}  // namespace

void Plugin::buildScaleDialog() {
    scaleDialog = axisDialog(*this, "Scale Art on Axis", 120, &Plugin::onScaleDialogOK, &Plugin::onScaleOnAxisButton);
    scaleHorizontalField = addField(scaleDialog, 6, 112, "Horizontal scale:", "100");
    addLabel(scaleDialog, 158, 6, 12, "%");
    scaleVerticalField = addField(scaleDialog, 30, 112, "Vertical scale:", "100");
    addLabel(scaleDialog, 158, 30, 12, "%");
    addFaceRadios(*this, scaleDialog, 62, scaleFaceRadios);
    scaleCopyCheckbox = Checkbox(Point(6, 110), "Scale a copy", 120);
    scaleCopyCheckbox.setChecked(false);
    scaleCopyCheckbox.setClickCallback(__Callback<Plugin>(this, &Plugin::onScaleCopyChanged));
    scaleDialog.addWidget(scaleCopyCheckbox);
    fitToLowestWidget(scaleDialog, scaleCopyCheckbox);
}

void Plugin::buildRotateDialog() {
    rotateDialog =
        axisDialog(*this, "Rotate Art on Axis", 96, &Plugin::onRotateDialogOK, &Plugin::onRotateOnAxisButton);
    rotateAngleField = addField(rotateDialog, 6, 116, "Rotation angle:", "0");
    addLabel(rotateDialog, 158, 6, 12, "\u00B0");
    addFaceRadios(*this, rotateDialog, 38, rotateFaceRadios);
    // Read only by OK: no callback.
    rotateCopyCheckbox = Checkbox(Point(6, 86), "Rotate a copy", 120);
    rotateCopyCheckbox.setChecked(false);
    rotateDialog.addWidget(rotateCopyCheckbox);
    fitToLowestWidget(rotateDialog, rotateCopyCheckbox);
}

// The OK callbacks settle each field: a refused entry gives way to the text
// the field held, one taken is held from now on.
void Plugin::settleAxisDialogField(kit::TextField& field, std::string& held, bool accepted) {
    if (accepted)
        held = field.text();
    else
        field.setText(held);
}

void Plugin::destroyModalDialogs() {
    for (kit::ModalDialog* d : {&commonPointDialog, &scaleDialog, &rotateDialog, &primitiveDialog}) d->destroy();
}

}  // namespace orv
