// The least working forms of what the views and handlers call in the panels
// and the transformation objects, until those subsystems land: refreshes do
// nothing, no panel field has the focus, and no plug-in group is a
// transformation object, so projecting treats one as plain art. Each
// definition goes when its subsystem defines the real one.

#include "core/state/transform_record.h"

#include "core/plugin/plugin.h"
#include "hdi/core/current_document.h"
#include "hdi/core/dictionary.h"

namespace orv {

using qz::ArtHandle;
using qz::ArtHandles;
using qz::kNoArt;

void Plugin::refreshExtrudePanel() {}
void Plugin::rulerUnitsChanged() {}
void Plugin::onArtSelectionChanged() {}
void Plugin::onBeforeIsolationModeChanged() {}
void Plugin::isolationModeChanged() {}
ArtHandle Plugin::findSelectedOrvObject() { return kNoArt; }
void Plugin::refreshTransformPanel() {}
void Plugin::resetTransformPanel() {}
ArtHandles Plugin::collectObjArt(bool) { return {}; }
bool Plugin::hasObjDict(const hdi::core::Art&) { return false; }
bool Plugin::reanchorObject(hdi::core::Art&, ProjectionType, const qzProjectionView&, hdi::core::ArtboardPoint&) {
    return false;
}
// The two offset keys only; the rest of the record comes with the objects.
void Plugin::writeAnchorOffsets(const hdi::core::ArtboardPoint& offset) {
    hdi::core::Art object(currentRecord.art);
    if (!hdi::core::CurrentDocument::exists() || !object.valid() ||
        object.artType() != hdi::core::ArtTypePluginGroup)
        return;
    hdi::core::ai::Dictionary dictionary = object.dictionary();
    hdi::core::ai::Dictionary entry = dictionary.getDictEntry(kObjectRecordEntry);
    const bool missing = entry.isEmpty();
    if (missing) entry = hdi::core::ai::Dictionary();
    entry.setRealEntry("anchorPtOffsetX", offset.x);
    entry.setRealEntry("anchorPtOffsetY", offset.y);
    if (missing) dictionary.setDictEntry(kObjectRecordEntry, entry);
    object.pluginGroup().markDirty();
    hdi::core::CurrentDocument::redraw();
}

}  // namespace orv
