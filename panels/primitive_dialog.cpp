// "Create Primitive Object" and its menu item "Axonometric Primitive...":
// the shape chosen by picture or radio, the size typed in the document's
// units.

#include <cmath>

#include "core/plugin/plugin.h"
#include "core/state/number_helpers.h"
#include "kit/alerts.h"
#include "kit/canvas.h"
#include "kit/host_app.h"
#include "kit/image_ids.h"

namespace orv {

using kit::__Callback;
using kit::Button;
using kit::ImageIDs;
using kit::Label;
using kit::Point;
using kit::RadioButton;
using kit::Rect;

namespace {

// One row ties together the picture, its place and the two handlers of a shape. The row's index
// plus one is the shape number the handlers pass on.
struct ShapeWidgets {
    std::int64_t firstImage;
    double pictureX;
    void (Plugin::*onPicture)();
    void (Plugin::*onRadio)();
};

// Rows run left to right, 60 apart, so the 48 wide pictures leave gaps of 12. Moving a row means
// renumbering its handlers as well, since row i shares its index with primitiveRadios[i] and
// stands for shape i + 1.
constexpr ShapeWidgets kShapes[4] = {
    {28150, 20, &Plugin::onPrimitiveShapeLabel1, &Plugin::onPrimitiveShapeRadio1},
    {28120, 80, &Plugin::onPrimitiveShapeLabel2, &Plugin::onPrimitiveShapeRadio2},
    {28130, 140, &Plugin::onPrimitiveShapeLabel3, &Plugin::onPrimitiveShapeRadio3},
    {28140, 200, &Plugin::onPrimitiveShapeLabel4, &Plugin::onPrimitiveShapeRadio4},
};

constexpr double kDialogWidth = 280.0;

}  // namespace

void Plugin::buildPrimitiveDialog() {
    primitiveDialog = kit::ModalDialog("Create Primitive Object", kit::Size(kDialogWidth, 114));
    for (const ShapeWidgets& shape : kShapes) {
        // Each picture takes a block of ten image IDs, so the first IDs must stay at least ten
        // apart.
        Label picture(Rect(shape.pictureX, 20, 48, 48), ImageIDs::consecutive(shape.firstImage, 10));
        picture.setImageFlag(true);
        picture.setClickCallback(__Callback<Plugin>(this, shape.onPicture));
        primitiveDialog.addWidget(picture);
    }
    for (int i = 0; i < 4; ++i) {
        // The radios are members, unlike the pictures, because filling the dialog and reading the
        // choice on OK both go back to them. At 72 they sit 4 below the pictures, which end at 68.
        primitiveRadios[i] = RadioButton(Point(kShapes[i].pictureX + 18, 72), "", 24, 0);
        primitiveRadios[i].setValueChangedCallback(__Callback<Plugin>(this, kShapes[i].onRadio));
        primitiveDialog.addWidget(primitiveRadios[i]);
    }
    primitiveSizeField = kit::TextField(Point(20, 96), "", 90);
    primitiveDialog.addWidget(primitiveSizeField);
    Label sizeLabel(Point(114, 96), "Primitive size", 130);
    sizeLabel.setLinkedField(primitiveSizeField);
    primitiveDialog.addWidget(sizeLabel);
    Button cancel(Point(90, 126), "Cancel", 80);
    cancel.setKeyEquivalent(kit::CancelKeyEquivalent);
    cancel.setClickCallback(__Callback<Plugin>(this, &Plugin::onPrimitiveDialogClose));
    primitiveDialog.addWidget(cancel);
    Button ok(Point(180, 126), "OK", 80);
    ok.setKeyEquivalent(kit::DefaultKeyEquivalent);
    ok.setClickCallback(__Callback<Plugin>(this, &Plugin::onPrimitiveOK));
    primitiveDialog.addWidget(ok);
    // The group is filled only now that all four radios have been constructed, and the first is
    // chosen so that the dialog never starts without a shape.
    for (const RadioButton& radio : primitiveRadios) primitiveRadioGroup.addRadioButton(radio);
    primitiveRadioGroup.setChosenButton(primitiveRadios[0]);
    // The height given at construction, 114, ends above the buttons, which start at 126, so the
    // dialog is resized from the OK button's real bottom edge.
    primitiveDialog.setSize(kit::Size(kDialogWidth, ok.frame().bottom() + 6));
}

void Plugin::registerPrimitiveMenu() {
    primitiveMenuItem = kit::MenuItem(kit::ObjectUtilitiesMenuGroup, "Axonometric Primitive...",
                                            __Callback<Plugin>(this, &Plugin::onPrimitiveMenu));
}

void Plugin::destroyPrimitiveMenu() { primitiveMenuItem.destroy(); }

void Plugin::updatePrimitiveMenu() { primitiveMenuItem.setEnabled(kit::HostApp::documentCount() > 0); }

void Plugin::onPrimitiveMenu() { showPrimitiveDialog(); }

void Plugin::showPrimitiveDialog() {
    fillPrimitiveDialog();
    primitiveDialog.show();
}

// Every opening starts afresh: the size is formatted from 72.0 and the first radio chosen,
// whatever the last use left. primitiveShape is not set here, which is why OK asks the radios.
void Plugin::fillPrimitiveDialog() {
    primitiveSizeField.setText(qz::formatLength(-1, "", 72.0));
    primitiveRadioGroup.setChosenButton(primitiveRadios[0]);
    primitiveSizeField.focus();
}

// Takes 1 to 4 only, as the number less one indexes the radios: shape 3 chooses
// primitiveRadios[2], and 0 would read before the array.
void Plugin::choosePrimitiveShape(std::int32_t shape) {
    primitiveShape = shape;
    primitiveRadioGroup.setChosenButton(primitiveRadios[shape - 1]);
    primitiveSizeField.focus();
}

void Plugin::onPrimitiveShapeLabel1() { choosePrimitiveShape(1); }
void Plugin::onPrimitiveShapeLabel2() { choosePrimitiveShape(2); }
void Plugin::onPrimitiveShapeLabel3() { choosePrimitiveShape(3); }
void Plugin::onPrimitiveShapeLabel4() { choosePrimitiveShape(4); }

// The radio is chosen already; it only hands the focus back to the size.
void Plugin::onPrimitiveShapeRadio1() {
    // The radio gives up the focus before choosePrimitiveShape passes it to the size field.
    primitiveRadios[0].unfocus();
    choosePrimitiveShape(1);
}

void Plugin::onPrimitiveShapeRadio2() {
    primitiveRadios[1].unfocus();
    choosePrimitiveShape(2);
}

void Plugin::onPrimitiveShapeRadio3() {
    primitiveRadios[2].unfocus();
    choosePrimitiveShape(3);
}

void Plugin::onPrimitiveShapeRadio4() {
    primitiveRadios[3].unfocus();
    choosePrimitiveShape(4);
}

void Plugin::onPrimitiveDialogClose() {
    primitiveDialog.dismiss();
    primitiveShape = 0;
}

// The dialog goes first, so the alert for a refused size appears without it. The field and the
// radios are read after the dismissal.
void Plugin::onPrimitiveOK() {
    primitiveDialog.dismiss();
    double size = 0.0;
    // A size that is no positive number would make no solid, or one no page
    // could hold: it is refused and the last good size kept.
    if (!qz::stringToFloat(primitiveSizeField.text(), size) || size <= 0.0 || !kit::withinCanvas(size)) {
        kit::alerts::message("Please enter a valid primitive size.");
        primitiveShape = 0;
        return;
    }
    primitiveSize = size;
    // The radios decide, not primitiveShape, which is still 0 if the user accepted the first shape
    // without clicking anything.
    if (primitiveRadios[0].chosen()) {
        primitiveShape = 1;
    } else {
        for (std::int32_t n = 2; n <= 4; ++n) {
            if (primitiveRadios[n - 1].chosen()) {
                primitiveShape = n;
                break;
            }
        }
    }
    if (primitiveShape == 1)
        createCubePrimitive();
    else if (primitiveShape >= 2 && primitiveShape <= 4)
        createCylinderPrimitive();
    // Cleared only after the call, so the shape number stands while the solid is made. The flyout
    // runs the same two methods without setting a shape and would otherwise meet a leftover one.
    primitiveShape = 0;
}

}  // namespace orv
