// "Define a Common Point": after a click with the Orv tool, the clicked
// point becomes one of the five common reference points, or all five are
// cleared. Every button closes the dialog first; the points then go into
// the document data so they live with the document.

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/projection_view.h"

namespace orv {

using kit::__Callback;
using kit::Button;
using kit::Point;

namespace {

struct CommonPointButton {
    const char* title;
    double x, y, width;
    void (Plugin::*click)();
};

constexpr CommonPointButton kButtons[] = {
    {"Top (L)", 6, 6, 80, &Plugin::onCommonPointTopLeft},
    {"Top (R)", 92, 6, 80, &Plugin::onCommonPointTopRight},
    {"Left", 6, 32, 80, &Plugin::onCommonPointLeft},
    {"Right", 92, 32, 80, &Plugin::onCommonPointRight},
    {"Axonometric", 6, 58, 166, &Plugin::onCommonPointAxonometric},
    {"Clear", 6, 84, 80, &Plugin::onCommonPointClear},
    {"Cancel", 92, 84, 80, &Plugin::onCommonPointCancel},
};

}  // namespace

void Plugin::buildCommonPointDialog() {
    // No kit buttons: Return does nothing here, and "Cancel" takes the
    // cancel key itself.
    commonPointDialog = kit::ModalDialog("Define a Common Point", kit::Size(178, 116));
    for (const CommonPointButton& b : kButtons) {
        Button button(Point(b.x, b.y), b.title, b.width);
        button.setClickCallback(__Callback<Plugin>(this, b.click));
        if (b.click == &Plugin::onCommonPointCancel) button.setKeyEquivalent(kit::CancelKeyEquivalent);
        commonPointDialog.addWidget(button);
    }
}

void Plugin::showCommonPointDialog() { commonPointDialog.show(); }

void Plugin::showCommonPointDialog(const kit::ArtboardPoint& clicked) {
    gGlobals.clickedPoint = clicked;
    showCommonPointDialog();
}

namespace {

void setCommonPoint(Plugin& plugin, kit::ArtboardPoint& point) {
    plugin.commonPointDialog.dismiss();
    point = gGlobals.clickedPoint;
    plugin.writeDocumentData();
}

}  // namespace

void Plugin::onCommonPointTopLeft() { setCommonPoint(*this, gGlobals.commonTopLeftPt); }
void Plugin::onCommonPointTopRight() { setCommonPoint(*this, gGlobals.commonTopRightPt); }
void Plugin::onCommonPointLeft() { setCommonPoint(*this, gGlobals.commonLeftPt); }
void Plugin::onCommonPointRight() { setCommonPoint(*this, gGlobals.commonRightPt); }
void Plugin::onCommonPointAxonometric() { setCommonPoint(*this, gGlobals.commonOrvPt); }

void Plugin::onCommonPointClear() {
    commonPointDialog.dismiss();
    for (kit::ArtboardPoint* p : {&gGlobals.commonOrvPt, &gGlobals.commonLeftPt, &gGlobals.commonRightPt,
                                        &gGlobals.commonTopLeftPt, &gGlobals.commonTopRightPt})
        *p = qz::unsetPoint();
    writeDocumentData();
}

void Plugin::onCommonPointCancel() { commonPointDialog.dismiss(); }

}  // namespace orv
