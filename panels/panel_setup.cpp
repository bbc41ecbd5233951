// The windows' set-up and upkeep: the Projection panel's two layouts, the
// name prompt, "Define a Projection Zone", the status dialog, the state of
// the panels by document and selection, and the windows' end.

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "kit/current_document.h"
#include "kit/host_app.h"

namespace orv {

using kit::__Callback;
using kit::Point;
using kit::Size;

namespace {

constexpr double kCompactHeight = 60.0;
// Below a dialog's lowest widget.
constexpr double kDialogMargin = 6.0;
constexpr const char* kCompactEntry = "panelCompact";
constexpr const char* kRegularEntry = "panelRegular";

// The five entries in slot order, so an entry's index is its saved view.
constexpr const char* kZoneEntries[] = {"Axonometric View", "Top View (from left)", "Top View (from right)",
                                        "Left View", "Right View"};

void showLayoutTick(kit::Flyout& flyout, bool compact) {
    flyout.setEntryChecked(kCompactEntry, compact);
    flyout.setEntryChecked(kRegularEntry, !compact);
}

}  // namespace

void Plugin::setPanelCompact(bool compact) {
    gGlobals.compactProjPanel = compact;
    showLayoutTick(projectionFlyout, compact);
    storePreferences();
    // The spacer holds the regular layout's height; in the compact one it
    // would lie below the panel.
    spacerLabel.setVisible(!compact);
    if (compact) {
        projectionWidgets.hide();
        optionWidgets.show();
        optionWidgets.moveTo(compactOptionsOrigin);
        projectionPanel.setSize(Size(kit::defaultPanelWidth, kCompactHeight));
    } else {
        projectionWidgets.show();
        optionWidgets.moveTo(regularOptionsOrigin);
        projectionPanel.setSize(regularPanelSize);
    }
}

// Step 5 ticks the layout before the flyout has its entries, so the tick
// is put on again once they are there.
void Plugin::attachProjectionFlyout() {
    showLayoutTick(projectionFlyout, gGlobals.compactProjPanel);
    projectionPanel.setFlyout(projectionFlyout);
}

void Plugin::updatePanelState() {
    if (kit::HostApp::documentCount() != 0) {
        drawSettingsWidgets.enable();
        projectionWidgets.enable();
        // Showing a panel keeps what the user set and has not used yet.
        refreshExtrudePanel(true);
        projectionFlyout.setAllEntriesEnabled(true);
        projectionFlyout.update();
        const bool haveObject = currentObjectValid();
        transformFlyout.setAllEntriesEnabled(haveObject);
        transformFlyout.update();
        createObjectButton.setEnabled(kit::CurrentDocument::hasSelectedArt());
        setObjectWidgetsEnabled(haveObject);
        return;
    }
    drawSettingsWidgets.disable();
    projectionWidgets.disable();
    setObjectWidgetsEnabled(false);
    transformFlyout.setAllEntriesEnabled(false);
    transformFlyout.update();
    projectionFlyout.setAllEntriesEnabled(false);
    projectionFlyout.update();
    for (kit::TextField* field : {&tiltField, &turnField, &xAxisField, &zAxisField, &extrudeDistanceField,
                                        &extrudeAngleField, &detailWidthField, &outlineWidthField})
        field->setText("");
}

void Plugin::documentClosing() { updatePanelState(); }

double Plugin::panelScaleFactor() const {
    return kit::HostApp::isMac() ? projectionPanel.window().scaleFactor() : 0.0;
}

void Plugin::buildNamePrompt() {
    promptDialog = kit::ModalDialog(
        "", Size(300, 50), kit::ButtonOptions(true, __Callback<Plugin>(this, &Plugin::onDialogButton), true, ""),
        kit::ButtonOptions(true, __Callback<Plugin>(this, &Plugin::promptCancelled), true, ""));
    promptLabel = kit::Label(Point(20, 10), "", 260);
    promptDialog.addWidget(promptLabel);
    promptField = kit::TextField(Point(20, 40), "", 260);
    promptDialog.addWidget(promptField);
    // 50 high, the field would end 12 below the dialog.
    promptDialog.setSize(Size(300, promptField.frame().bottom() + kDialogMargin));
}

// The kit dismisses the prompt on either button, so the caller finds the
// typed text, or nothing after a cancel, in the field.
void Plugin::showMessageDialog(const std::string& label, const std::string& text) {
    promptLabel.setText(label);
    promptField.setText(text);
    promptDialog.show();
}

void Plugin::promptCancelled() { promptField.setText(""); }

void Plugin::buildProjectionZoneDialog() {
    projectionZoneDialog = kit::ModalDialog(
        "Define a Projection Zone", Size(240, 56),
        kit::ButtonOptions(true, __Callback<Plugin>(this, &Plugin::onProjectionZoneOK), true, ""),
        kit::ButtonOptions(true, __Callback<Plugin>(this, &Plugin::onDialogButton), true, ""));
    kit::Label label(Point(6, 6), "Select a view to define:", 228);
    projectionZoneDialog.addWidget(label);
    std::vector<kit::ListEntry> entries;
    for (const char* text : kZoneEntries) entries.emplace_back(text, text);
    projectionZoneMenu = kit::PopupMenu(Point(6, 28), 228, entries, 0);
    projectionZoneMenu.setValueChangedCallback(__Callback<Plugin>(this, &Plugin::onProjectionZoneChosen));
    projectionZoneDialog.addWidget(projectionZoneMenu);
}

void Plugin::showProjectionZoneDialog() { projectionZoneDialog.show(); }

void Plugin::onProjectionZoneOK() { saveFaceView(projectionZoneMenu.currentIndex(), true); }

void Plugin::onProjectionZoneChosen() {
    projectionZoneDialog.dismiss();
    onProjectionZoneOK();
}

void Plugin::buildStatusDialog() {
    statusDialog = kit::FloatingDialog("", Size(200, 28));
    statusLabel = kit::Label(Point(6, 6), "", 188);
    statusDialog.addWidget(statusLabel);
}

void Plugin::destroyPanels() {
    projectionPanel.destroy();
    extrudePanel.destroy();
    drawSettingsPanel.destroy();
    transformPanel.destroy();
    promptDialog.destroy();
    projectionZoneDialog.destroy();
    statusDialog.destroy();
}

}  // namespace orv
