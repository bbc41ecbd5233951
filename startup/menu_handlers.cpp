// The "Axonometric" and "Go to Axonometric View" menus: their registration,
// their items, and the menu update.

#include <array>
#include <iterator>

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/current_document.h"
#include "kit/host_app.h"
#include "kit/menu_group.h"
#include "kit/menu_item.h"
#include "core/state/projection_types.h"
#include "views/selection_utils.h"

namespace orv {

using kit::__Callback;
using kit::ArtboardPoint;
using kit::MenuGroup;
using kit::MenuItem;

namespace {

// Pairs a projection type with the menu handler that runs it. The item's text isn't stored here:
// registerProjectionMenus gets it from projectionTypeText(type), so the type in a row must be the
// one its handler passes to projectFromMenu, or the label and the action part ways.
struct ProjectionItem {
    ProjectionType type;
    void (Plugin::*handler)();
};

// Menu order: the four projections, then the four unprojections.
constexpr std::array<ProjectionItem, 8> kProjectionItems = {{
    {ProjectToLeft, &Plugin::onProjectToLeftMenu},
    {ProjectToRight, &Plugin::onProjectToRightMenu},
    {ProjectToTopLeft, &Plugin::onProjectToTopLeftMenu},
    {ProjectToTopRight, &Plugin::onProjectToTopRightMenu},
    {UnprojectFromLeft, &Plugin::onUnprojectFromLeftMenu},
    {UnprojectFromRight, &Plugin::onUnprojectFromRightMenu},
    {UnprojectFromTopLeft, &Plugin::onUnprojectFromTopLeftMenu},
    {UnprojectFromTopRight, &Plugin::onUnprojectFromTopRightMenu},
}};

struct GoToSpec {
    const char* text;
    void (Plugin::*handler)();
};

// Row i becomes goToMenuItems[i]. Row 0 has to stay "Axonometric View", since
// destroyProjectionMenus picks out index 0 to destroy last.
constexpr std::array<GoToSpec, 5> kGoToItems = {{
    {"Axonometric View", &Plugin::goToAxonometricView},
    {"Left View", &Plugin::goToLeftView},
    {"Right View", &Plugin::goToRightView},
    {"Top (Left) View", &Plugin::goToTopLeftView},
    {"Top (Right) View", &Plugin::goToTopRightView},
}};

// With no document open, or with a point that is still unset, the view stays where it is. The
// document is tested first, so currentView() is asked for only when there is one.
void centreViewOn(const ArtboardPoint& p) {
    if (!kit::CurrentDocument::exists() || qz::isUnsetPoint(p)) return;
    kit::CurrentDocument::currentView().setCenter(p);
}

}  // namespace

// Every callback is bound to this plug-in object, so the items must be destroyed before it is.
void Plugin::registerProjectionMenus() {
    MenuGroup axonometric(kit::ArrangeTransformMenuGroup, "Axonometric");
    extrudePathMenuItem = MenuItem(axonometric, "Extrude Path", __Callback<Plugin>(this, &Plugin::onExtrudePathMenu));
    MenuItem{axonometric};
    for (std::size_t i = 0; i < kProjectionItems.size(); ++i) {
        // Index 4 is the first unprojection. The item put in ahead of it has no text or handler
        // and isn't stored, so projectionMenuItems[i] still matches kProjectionItems[i]. Moving
        // rows across that boundary means changing the 4 as well.
        if (i == 4) MenuItem{axonometric};
        const ProjectionItem& item = kProjectionItems[i];
        projectionMenuItems[i] =
            MenuItem(axonometric, projectionTypeText(item.type), __Callback<Plugin>(this, item.handler));
    }
    MenuGroup goTo(kit::ViewMenuGroup, "Go to Axonometric View");
    for (std::size_t i = 0; i < kGoToItems.size(); ++i)
        goToMenuItems[i] = MenuItem(goTo, kGoToItems[i].text, __Callback<Plugin>(this, kGoToItems[i].handler));
}

void Plugin::destroyProjectionMenus() {
    for (MenuItem& item : projectionMenuItems) item.destroy();
    extrudePathMenuItem.destroy();
    // "Left View" first and "Axonometric View" last.
    for (std::size_t i = 1; i < std::size(goToMenuItems); ++i) goToMenuItems[i].destroy();
    goToMenuItems[0].destroy();
}

// The origin stays unset unless reference points are in use. With them, a projection takes its own
// face's point if commonReferencePoint gives one; an unprojection takes commonOrvPt even when the
// face has a point. So ProjectToLeft with a left point set starts from that point, and
// UnprojectFromLeft from commonOrvPt.
void Plugin::projectFromMenu(ProjectionType type) {
    beginCommand();
    ArtboardPoint origin = qz::unsetPoint();
    if (gGlobals.useRefPts) {
        const ArtboardPoint* face = commonReferencePoint(type);
        origin = isProjection(type) && face ? *face : gGlobals.commonOrvPt;
    }
    // A copy, so nothing done to this argument can alter the current view.
    qzProjectionView view = gGlobals.currentView;
    projectSelection(type, gGlobals.copyArt, origin, view);
}

// Menu callbacks take no arguments, so each type needs a handler of its own to supply it.
void Plugin::onProjectToLeftMenu() { projectFromMenu(ProjectToLeft); }
void Plugin::onProjectToRightMenu() { projectFromMenu(ProjectToRight); }
void Plugin::onProjectToTopLeftMenu() { projectFromMenu(ProjectToTopLeft); }
void Plugin::onProjectToTopRightMenu() { projectFromMenu(ProjectToTopRight); }
void Plugin::onUnprojectFromLeftMenu() { projectFromMenu(UnprojectFromLeft); }
void Plugin::onUnprojectFromRightMenu() { projectFromMenu(UnprojectFromRight); }
void Plugin::onUnprojectFromTopLeftMenu() { projectFromMenu(UnprojectFromTopLeft); }
void Plugin::onUnprojectFromTopRightMenu() { projectFromMenu(UnprojectFromTopRight); }

void Plugin::goToAxonometricView() { centreViewOn(gGlobals.commonOrvPt); }
void Plugin::goToLeftView() { centreViewOn(gGlobals.commonLeftPt); }
void Plugin::goToRightView() { centreViewOn(gGlobals.commonRightPt); }
void Plugin::goToTopLeftView() { centreViewOn(gGlobals.commonTopLeftPt); }
void Plugin::goToTopRightView() { centreViewOn(gGlobals.commonTopRightPt); }

// Turns the selected art itself, not a copy, about the centre of the selection, and its fills turn
// with it. Without a document or a selection it does nothing.
void Plugin::rotateSelectionBy(kit::Angle angle) {
    if (!kit::CurrentDocument::exists() || !kit::CurrentDocument::hasSelectedArt()) return;
    const bool copy = false;
    const bool turnFills = true;
    qz::transformSelectedArt(angle, qz::selectionCentre(), copy, turnFills);
}

// The angle is read at each call, so it follows a change of view. With a left axis at 150 degrees,
// true turns by 150 and false by -150.
void Plugin::rotateByFirstFaceAngle(bool positive) {
    const kit::Angle a = gGlobals.currentView.leftAxisDirection;
    rotateSelectionBy(positive ? a : -a);
}

void Plugin::rotateBySecondFaceAngle(bool positive) {
    const kit::Angle a = gGlobals.currentView.rightAxisDirection;
    rotateSelectionBy(positive ? a : -a);
}

bool Plugin::alwaysTrue() { return true; }

void Plugin::updateMenus() {
    updatePanelMenus();
    updatePrimitiveMenu();
    const bool haveDocument = kit::HostApp::documentCount() > 0;
    // The document count is tested first, so the selection is looked at only when a document is
    // open.
    extrudePathMenuItem.setEnabled(haveDocument && kit::CurrentDocument::hasSelectedArt());
    for (MenuItem& item : projectionMenuItems) item.setEnabled(haveDocument);
    // These items are enabled even while their points are unset; choosing one then leaves the view
    // alone, through the test in centreViewOn.
    for (MenuItem& item : goToMenuItems) item.setEnabled(haveDocument);
}

}  // namespace orv
