// Creating a transformation object from the selection, editing its source
// art in isolation ("Edit Original"), dissolving it ("Expand", "Release"),
// and following the host's selection and space bar.

#include <utility>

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

// The mark on the object whose source art is out in isolation, in the
// object's own dictionary.
constexpr const char* kEditingMark = "qzOrvEditing";

// Moves every child of `from`, first to last, to `order` of `prep`.
void moveChildren(const Art& from, const Art& prep, int order) {
    for (Art child = from.firstChild(); child.valid(); child = from.firstChild())
        if (!child.reorder(prep, order)) break;
}

}  // namespace

bool Plugin::sourceArtOut() { return inIsolationEdit && documentOpen() && CurrentDocument::isInIsolationMode(); }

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
    // Where the host puts new art: on top of the current layer, or into the
    // isolation while one lasts.
    Art object(kit::ArtTypePluginGroup, kit::PlaceInsideOnTop);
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
    takeCurrentRecord(TransformRecord());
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
    if (!documentOpen() || !currentObjectValid() || sourceArtOut()) return;
    Art object(currentRecord.art);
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
    restoreObjectResults(holder);
    inIsolationEdit = true;
    object.dictionary().setBoolEntry(kEditingMark, true);
    if (!enterIsolation(holder)) {
        // The host would not isolate it: the art goes back where it was.
        moveChildren(holder, edit, kit::PlaceInsideOnBottom);
        holder.dispose();
        object.dictionary().removeEntry(kEditingMark);
        inIsolationEdit = false;
        selectionNotifier.enable();
        annotator.enable();
        return;
    }
    moveChildren(holder, holder, kit::PlaceAbove);
    holder.dispose();
}

Art Plugin::objectInIsolationEdit() {
    Art found;
    if (!documentOpen()) return found;
    kit::ArtList all = CurrentDocument::matchingArt(kit::ArtTypePluginGroup, false);
    for (Art* art : all) {
        // A mark on an object whose source art is in place says nothing.
        if (art && found.isEmpty() && art->dictionary().hasKey(kEditingMark) && hasObjDict(*art) &&
            !art->pluginGroup().editArt().firstChild().valid())
            found = *art;
        delete art;
    }
    return found;
}

bool Plugin::followIsolationEdit() {
    const bool isolated = documentOpen() && CurrentDocument::isInIsolationMode();
    const Art object = isolated ? objectInIsolationEdit() : Art();
    const bool editing = !object.isEmpty();
    if (editing) {
        if (currentRecord.art != object.hostArtHandle()) {
            currentRecord = readObjDict(object.hostArtHandle());
            refreshTransformPanel();
        }
        selectionNotifier.disable();
        annotator.disable();
    } else if (inIsolationEdit || !selectionNotifier.enabled()) {
        selectionNotifier.enable();
        annotator.enable();
    }
    if (isolated) setObjectWidgetsEnabled(false);
    inIsolationEdit = editing;
    return editing;
}

void Plugin::onBeforeIsolationModeChanged() {
    returningArt = {};
    if (ownIsolationNotices > 0) {
        --ownIsolationNotices;
        return;
    }
    if (!documentOpen() || !CurrentDocument::isInIsolationMode()) return;
    const Art object = objectInIsolationEdit();
    const Art holder = CurrentDocument::insertionArt();
    if (object.isEmpty() || holder.isEmpty() || !holder.valid()) return;
    // The notice may come before the user leaves the isolation, or tell of
    // one that undo or redo has just brought back; which, only the isolation
    // mode changed notice says. The art goes back once the isolation is over.
    returningArt.object = object.hostArtHandle();
    for (Art child = holder.firstChild(); child.valid(); child = child.nextSibling())
        returningArt.art.push_back(child.hostArtHandle());
}

void Plugin::isolationModeChanged() {
    const ReturningArt back = std::exchange(returningArt, {});
    if (!documentOpen()) return;
    if (CurrentDocument::isInIsolationMode()) {
        setObjectWidgetsEnabled(false);
        if (followIsolationEdit()) return;
        if (!currentObjectValid()) {
            collectObjArt(true);
            return;
        }
        // Only isolating the object itself means editing its source art;
        // an isolation that undo gives back may hold it beside other art.
        const Art object(currentRecord.art);
        const Art isolated = CurrentDocument::insertionArt().firstChild();
        if (isolated == object && !isolated.nextSibling().valid() && leaveIsolation()) onEditOriginal();
        return;
    }
    if (Art object = objectInIsolationEdit(); !object.isEmpty()) {
        // The isolation is over and the object's source art still out of it.
        CurrentDocument::deselectAll();
        object.dictionary().removeEntry(kEditingMark);
        currentRecord = readObjDict(object.hostArtHandle());
        followIsolationEdit();
        if (back.object != object.hostArtHandle()) {
            // Isolation ended without the host offering its art back: the
            // source art came back loose and the object's edit art is empty.
            // Rather than leave an empty, invisible object, it becomes its
            // last result.
            setObjectWidgetsEnabled(false);
            dissolveObject(object, true);
            collectObjArt(true);
            return;
        }
        const Art edit = object.pluginGroup().editArt();
        for (const qz::ArtHandle& handle : back.art)
            if (Art art(handle); art.valid()) art.reorder(edit, kit::PlaceInsideOnBottom);
    }
    followIsolationEdit();
    if (!currentObjectValid()) {
        collectObjArt(true);
        return;
    }
    const Art object(currentRecord.art);
    object.pluginGroup().editArt().select();
    setObjectWidgetsEnabled(true);
    object.pluginGroup().markDirty();
    // Objects that missed a view change while isolation lasted follow it now.
    collectObjArt(true);
}

void Plugin::dissolveObject(Art object, bool result) {
    CurrentDocument::deselectAll();
    // A result not built yet is built now, so Expand leaves the copies.
    if (result) restoreObjectResults(object);
    const Art from = result ? object.pluginGroup().resultArt() : object.pluginGroup().editArt();
    for (Art child = from.firstChild(); child.valid(); child = from.firstChild()) {
        if (!child.reorder(object, kit::PlaceAbove)) break;
        if (!result) restoreObjectResults(child);
        child.select();
    }
    object.dispose();
    takeCurrentRecord(TransformRecord());
    resetTransformPanel();
}

void Plugin::expandTransformObject() {
    if (documentOpen() && currentObjectValid() && !sourceArtOut()) dissolveObject(Art(currentRecord.art), true);
}

void Plugin::releaseTransformObject() {
    if (documentOpen() && currentObjectValid() && !sourceArtOut()) dissolveObject(Art(currentRecord.art), false);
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
        readCurrentRecord(object);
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
