// The places where the kit calls into the plug-in: the load hook, the
// start-up and shut-down hooks, and the four life-cycle callbacks.

#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "kit/dispatcher.h"
#include "prefs/about.h"
#include "prefs/prefs.h"
#include "prefs/toolbox_anchor.h"

void onBundleLoaded() {}

namespace orv {

using kit::__Callback;

bool Plugin::startupHook(kit::Plugin* kitPlugin) {
    Plugin* self = create(kitPlugin);
    if (kitPlugin) {
        kitPlugin->setStartupCallback(__Callback<Plugin>(self, &Plugin::startup));
        kitPlugin->setPostStartupCallback(__Callback<Plugin>(self, &Plugin::buildPanels));
        kitPlugin->setPreShutdownCallback(__Callback<Plugin>(self, &Plugin::onPreShutdown));
        kitPlugin->setShutdownCallback(__Callback<Plugin>(self, &Plugin::onShutdown));
    }
    return true;
}

void Plugin::shutdownHook(kit::Plugin*) { destroyInstance(); }

void Plugin::startup() {
    if (!gGlobals.startedFlag) return;
    gGlobals.initialize();
    gGlobals.statusRecord.showStatus = true;
    gPrefs->load();
    gPrefs->recoverInterruptedUpdate();
    gAbout->addMenu();
    acquireSuites();
    registerTools();

    registerPanelMenus();
    registerProjectionMenus();
    registerPrimitiveMenu();
    kitPlugin->setMenuUpdateCallback(__Callback<Plugin>(this, &Plugin::updateMenus));
    registerDocumentNotifiers();

    kit::Dispatcher& dispatcher = kitPlugin->dispatcher();
    dispatcher.addMessageCallback(kit::TransformAgainMessage,
                                  __Callback<Plugin>(this, &Plugin::onTransformAgain));
    dispatcher.addMessageCallback(kit::DoActionMessage, __Callback<Plugin>(this, &Plugin::onDoAction));
    dispatcher.addNotifier(kit::Notifier(kit::ToolSuspendedBySpacebarNotifier,
                                               __Callback<Plugin>(this, &Plugin::onToolSuspendedBySpacebar)));
    dispatcher.addNotifier(kit::Notifier(kit::ToolResumedBySpacebarNotifier,
                                               __Callback<Plugin>(this, &Plugin::onToolResumedBySpacebar)));
    // Off until one of the tools is selected.
    annotator = kit::Annotator("orvAnnotatorID", __Callback<Plugin>(this, &Plugin::drawAnnotations));
    annotator.disable();
    dispatcher.addAnnotator(annotator);
    dispatcher.addMessageCallback(kit::PluginGroupUpdateMessage,
                                  __Callback<Plugin>(this, &Plugin::onUpdatePluginGroup));
    dispatcher.addMessageCallback(kit::PluginGroupNotifyEditsMessage,
                                  __Callback<Plugin>(this, &Plugin::onPluginGroupNotifyEdits));

    // The last operation, before any tool has run.
    opDistance = 18.0;
    opScaleH = 1.0;
    opScaleV = 1.0;
    opDegrees = 0.0;
    opDepth = 18.0;
    opAngle = gGlobals.currentView.rightAxisDirection;
    // Until a drag, a face button or the Extrude panel turns it, the
    // extrusion goes along the view's own right axis, the way opAngle and
    // the Extrude panel say.
    gGlobals.workView = gGlobals.currentView;
    opCopy = false;
    opProjectFirst = false;
    opForeshorten = false;
    opType = 7;
    primitiveShape = 0;
    primitiveSize = 0.0;

    registerActions();

    // The line tool's style: no fill; a black stroke 0.5 wide, round caps
    // and joins, miter limit 1.
    lineStyle = kit::PathStyle();
    lineStyle.strokeOn = true;
    lineStyle.stroke.color = kit::ArtColor::black();
    lineStyle.stroke.width = 0.5;
    lineStyle.stroke.cap = kit::CapRound;
    lineStyle.stroke.join = kit::JoinRound;
    lineStyle.stroke.miterLimit = 1.0;

    gGlobals.transformMode = 1;
    gGlobals.transformAxis = 1;
    currentRecord.orientation = OrientationFront;
    spareRecord = currentRecord;
    inIsolationEdit = false;
    // No key of the plug-in is bound once start-up is over.
    removeDragKeyHandlers();
    gGlobals.lightView = qzProjectionView(gGlobals.lightTilt, gGlobals.lightTurn, 0.0);
}

void Plugin::buildPanels() {
    if (!gGlobals.startedFlag) return;
    gAbout->buildDialog();
    gPrefs->buildDialogs();
    qz::clearBaseTPref();
    setToolsOptionsDialog(gPrefs->prefsDialog);
    buildProjectionPanel();
    buildDrawSettingsPanel();
    buildExtrudePanel();
    buildNamePrompt();
    buildCommonPointDialog();
    buildScaleDialog();
    buildRotateDialog();
    buildPrimitiveDialog();
    buildProjectionZoneDialog();
    fillProjectionFlyout();
    attachProjectionFlyout();
    buildTransformPanel();
    buildStatusDialog();
    // The panels follow the documents from the start: with none open yet,
    // nothing they hold may be edited, since no document would keep it.
    updatePanelState();
}

void Plugin::onPreShutdown() {
    if (!gGlobals.startedFlag) return;
    gAbout->preShutdown();
    gPrefs->preShutdown();
    destroyPanels();
    destroyModalDialogs();
}

void Plugin::onShutdown() {
    if (!gGlobals.startedFlag) return;
    if (gAbout) gAbout->shutdown();
    // The pointers are cleared with the objects, so nothing reaches them
    // once they are gone.
    delete gAbout;
    gAbout = nullptr;
    delete gPrefs;
    gPrefs = nullptr;
    releaseSuites();

    kit::Dispatcher& dispatcher = kitPlugin->dispatcher();
    dispatcher.removeAnnotator(annotator);
    dispatcher.removeMessageCallback(kit::PluginGroupNotifyEditsMessage);
    dispatcher.removeMessageCallback(kit::PluginGroupUpdateMessage);
    dispatcher.removeNotifier(selectionNotifier);
    dispatcher.removeNotifier(beforeIsolationNotifier);
    dispatcher.removeNotifier(isolationNotifier);
    annotator.destroy();
    destroyTools();
    destroyPanelMenus();
    destroyPrimitiveMenu();
    destroyProjectionMenus();

    gGlobals.savedViews.clear();
}

}  // namespace orv
