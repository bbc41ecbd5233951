// A transformation object turned or scaled on the page as plain art is. Its
// result is an affine image of its source art, so the source art takes the
// map that gives the result what the page map makes of it, and the anchor
// goes where the page map takes it, so the object's own turns stay about it.
#include <optional>

#include "core/plugin/plugin.h"
#include "core/state/canvas_reach.h"
#include "core/state/transform_record.h"
#include "kit/art.h"
#include "solids/object_placement.h"

namespace orv {

namespace {

struct SourceMap {
    kit::TransformMatrix source;
    kit::ArtboardPoint anchor;  // where the anchor goes
};

// What the page map asks of the object's source art; nothing when no map
// does it on the canvas.
std::optional<SourceMap> sourceMapOf(const kit::Art& object, const TransformRecord& record,
                                     const kit::TransformMatrix& page) {
    const kit::ArtboardRect bounds = object.pluginGroup().editArt().bounds();
    ObjectPlacement placed;
    // Built away from its record to stay on the canvas, the object shows
    // no map of its record that a new record could keep.
    if (!placeOnCanvas(record, bounds, placed)) return std::nullopt;
    const std::optional<kit::TransformMatrix> back = placementMatrix(placed).inverse();
    if (!back) return std::nullopt;
    ObjectPlacement after = placed;
    after.centre = page.apply(placed.centre + placed.move) - placed.move;
    const std::optional<kit::TransformMatrix> backAfter = placementMatrix(after).inverse();
    if (!backAfter) return std::nullopt;
    const SourceMap map{placementMatrix(placed) * page * *backAfter, after.centre};
    if (!qz::mapsOnCanvas(bounds, map.source) || !qz::onCanvas(map.anchor)) return std::nullopt;
    return map;
}

}  // namespace

bool Plugin::objectMapsOnPage(const kit::Art& object, const kit::TransformMatrix& page) {
    if (!hasObjDict(object)) return false;
    // Without source art it shows nothing, and nothing needs to change.
    if (!object.pluginGroup().editArt().firstChild().valid()) return true;
    return sourceMapOf(object, readObjDict(object.hostArtHandle()), page).has_value();
}

void Plugin::mapObjectOnPage(kit::Art object, const kit::TransformMatrix& page) {
    if (!hasObjDict(object)) return;
    kit::Art edit = object.pluginGroup().editArt();
    if (!edit.firstChild().valid()) return;
    TransformRecord record = readObjDict(object.hostArtHandle());
    const std::optional<SourceMap> map = sourceMapOf(object, record, page);
    if (!map) return;
    edit.transform(map->source, kit::TransformChildren);
    record.anchorOffset = map->anchor - edit.bounds().midCenter();
    writeObjDict(record, object.hostArtHandle());
    // The record may hold the same offset, and the source art changed.
    object.pluginGroup().markDirty();
}

}  // namespace orv
