// Creating a transformation object from the selection, editing its source
// art in isolation ("Edit Original"), dissolving it ("Expand", "Release"),
// and following the host's selection and space bar.

#include "core/plugin/plugin.h"
#include "solids/document_open.h"
#include "core/state/globals.h"
#include "kit/current_document.h"
#include "kit/draw.h"
#include "kit/host_app.h"
#include "kit/modifier_keys.h"

namespace orv {

using kit::Art;
using kit::CurrentDocument;
using qz::gGlobals;
using qz::kNoArt;

namespace {

// Moves every child of `from`, first to last, to `order` of `prep`.
void moveChildren(const Art& from, const Art& prep, int order) {
    for (Art child = from.firstChild(); child.valid(); child = from.firstChild())
        if (!child.reorder(prep, order)) break;
}

}  // namespace

bool Plugin::currentObjectValid() { return currentRecord.art != kNoArt && hasObjDict(Art(currentRecord.art)); }

void Plugin::onCreateTransformObject() {
    createObjectButton.unfocus();
    createTransformObject();
}

void Plugin::createTransformObject() {
    beginCommand();
    if (!documentOpen() || !CurrentDocument::hasSelectedArt()) return;
    const bool copy = (kit::currentModifierKeys() & kit::OptionModifierKey) != 0;
    kit::ArtList selection = CurrentDocument::selectedArt();
    const Art layerGroup = CurrentDocument::currentLayer().group();
    Art object(kit::ArtTypePluginGroup, kit::PlaceInsideOnTop, &layerGroup);
    if (!object.isEmpty()) {
        const Art edit = object.pluginGroup().editArt();
        for (Art* entry : selection) {
            if (!entry) continue;
            Art art = *entry;
            if (!art.valid() || !art.selected() || art.isLayerGroup()) continue;
            const int type = art.artType();
            if (type == kit::ArtTypeGroup || type == kit::ArtTypeCompoundPath) {
                if (!art.fullySelected()) continue;
                // Its members, listed next, are no longer selected.
                art.deselect();
            }
            if (copy) art.duplicate(edit, kit::PlaceInsideOnBottom);
            else art.reorder(edit, kit::PlaceInsideOnBottom);
        }
    }
    for (Art* entry : selection) delete entry;
    if (object.isEmpty()) return;

    object.select();
    currentRecord = TransformRecord();
    currentRecord.art = object.hostArtHandle();
    currentRecord.orientation = OrientationFront;
    writeObjDict(currentRecord, currentRecord.art);
    CurrentDocument::deselectAll();
    object.pluginGroup().editArt().select();
    resetTransformPanel();
}

bool Plugin::enterIsolation(const Art& art) {
    ++ownIsolationNotices;
    if (CurrentDocument::enterIsolationMode(art)) return true;
    --ownIsolationNotices;
    return false;
}

bool Plugin::leaveIsolation() {
    ++ownIsolationNotices;
    if (CurrentDocument::exitIsolationMode()) return true;
    --ownIsolationNotices;
    return false;
}

void Plugin::onEditOriginal() {
    if (!documentOpen() || !currentObjectValid()) return;
    const Art object(currentRecord.art);
    selectionNotifier.disable();
    annotator.disable();
    CurrentDocument::deselectAll();
    Art holder(kit::ArtTypeGroup, kit::PlaceAbove, &object);
    const Art edit = object.pluginGroup().editArt();
    if (holder.isEmpty()) {
        selectionNotifier.enable();
        annotator.enable();
        return;
    }
    moveChildren(edit, holder, kit::PlaceInsideOnBottom);
    inIsolationEdit = true;
    if (!enterIsolation(holder)) {
        // The host would not isolate it: the art goes back where it was.
        moveChildren(holder, edit, kit::PlaceInsideOnBottom);
        holder.dispose();
        inIsolationEdit = false;
        selectionNotifier.enable();
        annotator.enable();
        return;
    }
    moveChildren(holder, holder, kit::PlaceAbove);
    holder.dispose();
}

void Plugin::onBeforeIsolationModeChanged() {
    if (ownIsolationNotices > 0) {
        --ownIsolationNotices;
        return;
    }
    if (!documentOpen() || !currentObjectValid() || !CurrentDocument::isInIsolationMode() || !inIsolationEdit)
        return;
    const Art object(currentRecord.art);
    CurrentDocument::deselectAll();
    Art holder = CurrentDocument::insertionArt();
    if (holder.isEmpty() || !holder.valid()) return;
    moveChildren(holder, object.pluginGroup().editArt(), kit::PlaceInsideOnBottom);
    holder.dispose();
    selectionNotifier.enable();
    annotator.enable();
    object.pluginGroup().markDirty();
}

void Plugin::isolationModeChanged() {
    if (!documentOpen()) return;
    const bool isolated = CurrentDocument::isInIsolationMode();
    if (!currentObjectValid()) {
        if (inIsolationEdit && !isolated) {
            // The object went while its art was out: the art stays loose.
            inIsolationEdit = false;
            selectionNotifier.enable();
            annotator.enable();
        }
        collectObjArt(true);
        return;
    }
    const Art object(currentRecord.art);
    if (isolated) {
        setObjectWidgetsEnabled(false);
        if (inIsolationEdit) return;
        // Only isolating the object itself means editing its source art.
        const Art holder = CurrentDocument::insertionArt();
        if (holder.firstChild() == object && leaveIsolation()) onEditOriginal();
        return;
    }
    if (inIsolationEdit && !selectionNotifier.enabled()) {
        // Isolation ended without the host offering its art back: the source
        // art came back loose and the object's edit art is empty. Rather
        // than leave an empty, invisible object, it becomes its last result.
        inIsolationEdit = false;
        selectionNotifier.enable();
        annotator.enable();
        setObjectWidgetsEnabled(false);
        dissolveObject(object, true);
        collectObjArt(true);
        return;
    }
    object.pluginGroup().editArt().select();
    setObjectWidgetsEnabled(true);
    inIsolationEdit = false;
    object.pluginGroup().markDirty();
    // Objects that missed a view change while isolation lasted follow it now.
    collectObjArt(true);
}

void Plugin::dissolveObject(Art object, bool result) {
    CurrentDocument::deselectAll();
    const Art from = result ? object.pluginGroup().resultArt() : object.pluginGroup().editArt();
    for (Art child = from.firstChild(); child.valid(); child = from.firstChild()) {
        if (!child.reorder(object, kit::PlaceAbove)) break;
        child.select();
    }
    object.dispose();
    currentRecord.steps.clear();
    resetTransformPanel();
}

void Plugin::expandTransformObject() {
    if (documentOpen() && currentObjectValid()) dissolveObject(Art(currentRecord.art), true);
}

void Plugin::releaseTransformObject() {
    if (documentOpen() && currentObjectValid()) dissolveObject(Art(currentRecord.art), false);
}

void Plugin::onArtSelectionChanged() {
    if ((currentToolNumber == rotateToolNumber || currentToolNumber == scaleToolNumber) && currentToolNumber != 0 &&
        documentOpen() && !CurrentDocument::hasSelectedArt())
        gGlobals.pivotPoint = qz::unsetPoint();
    const qz::ArtHandle object = findSelectedOrvObject();
    const bool haveObject = object != kNoArt;
    if (transformPanel.visible()) {
        setObjectWidgetsEnabled(haveObject);
        if (!haveObject) resetTransformPanel();
        createObjectButton.setEnabled(!haveObject && documentOpen() && CurrentDocument::hasSelectedArt());
    }
    if (haveObject) {
        currentRecord = readObjDict(object);
        refreshTransformPanel();
        annotator.enable();
        kit::draw::invalidateAllViews();
        updateTransformPreview();
    }
    transformFlyout.setAllEntriesEnabled(haveObject);
    transformFlyout.update();
}

void Plugin::resumeObjectAfterSpacebar() {
    if (currentRecord.art == kNoArt) return;
    annotator.enable();
    kit::draw::invalidateAllViews();
    if (currentObjectValid()) Art(currentRecord.art).pluginGroup().markDirty();
}

}  // namespace orv
