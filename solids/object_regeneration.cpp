// Regeneration of a transformation object: its result art rebuilt from its
// edit art, its record and the view its orientation is built on.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/canvas_reach.h"
#include "core/state/globals.h"
#include "kit/alerts.h"
#include "kit/current_document.h"
#include "kit/dispatcher.h"
#include "solids/object_placement.h"

namespace orv {

using kit::Art;
using kit::ArtboardPoint;
using kit::CurrentDocument;
using qz::gGlobals;

namespace {

// The host's expand option that turns plug-in art into ordinary art.
constexpr int kExpandPluginArt = 8;

qzProjectionView turned(const qzProjectionView& view, int axis, double degrees) {
    return qzProjectionView::rotated(view, axis, qz::unsetPoint(), degrees);
}

qzProjectionView baseView(std::int64_t orientation) {
    const qzProjectionView ortho = qzProjectionView::orthographic();
    switch (objectOrientation(orientation)) {
        case OrientationLeft: return turned(ortho, 2, 90.0);
        case OrientationRight: return turned(ortho, 2, -90.0);
        case OrientationTop: return turned(ortho, 1, 90.0);
        case OrientationOrvLeft: return gGlobals.currentView;
        case OrientationOrvRight: return turned(gGlobals.currentView, 2, 90.0);
        case OrientationOrvTopLeft: return turned(gGlobals.currentView, 1, -90.0);
        case OrientationOrvTopRight: return turned(turned(gGlobals.currentView, 1, -90.0), 3, 90.0);
        default: return ortho;
    }
}

// Gives the shared working view back however the regeneration ends.
class BorrowedWorkView {
public:
    explicit BorrowedWorkView(const qzProjectionView& view) : kept_(gGlobals.workView) { gGlobals.workView = view; }
    ~BorrowedWorkView() { gGlobals.workView = kept_; }
    BorrowedWorkView(const BorrowedWorkView&) = delete;
    BorrowedWorkView& operator=(const BorrowedWorkView&) = delete;

private:
    qzProjectionView kept_;
};

// While isolation lasts, only what lies inside it is the user's to see and
// edit: an object made or edited there is built at once. One outside it,
// whose source art may be out in the isolation, keeps its last result.
bool buildsNow(const Art& art) {
    if (!CurrentDocument::isInIsolationMode()) return true;
    const Art holder = CurrentDocument::insertionArt();
    if (holder.isEmpty()) return false;
    for (Art above = art.parent(); above.valid(); above = above.parent())
        if (above == holder) return true;
    return false;
}

bool isObject(const Art& art) {
    return art.artType() == kit::ArtTypePluginGroup && art.dictionary().hasKey(kObjectRecordEntry);
}

// A copy of one piece of the edit art at the bottom of `into`, its plug-in
// art expanded into ordinary art. A plug-in group becomes what the host's
// expand makes of it, a group of its name holding copies of its result art
// (an object's own result art moved there, not copied); its edit art,
// which the expand would throw away, is never copied, so a deeply nested
// object costs what its result holds, not all it is made of.
Art expandedCopy(const Art& source, const Art& into) {
    if (source.artType() != kit::ArtTypePluginGroup) {
        Art copy = source.duplicate(into, kit::PlaceInsideOnBottom);
        if (copy.isEmpty()) return copy;
        copy.expand(kExpandPluginArt, 8);
        return copy.valid() ? copy : into.lastChild();
    }
    struct Work {
        Art from, to;
    };
    Art top(kit::ArtTypeGroup, kit::PlaceInsideOnBottom, &into);
    if (top.isEmpty()) return top;
    std::vector<Work> todo{{source, top}};
    while (!todo.empty()) {
        Work w = todo.back();
        todo.pop_back();
        w.to.setName(w.from.name());
        const Art result = w.from.pluginGroup().resultArt();
        if (w.from == source && isObject(source)) {
            // An object held here keeps no result of its own: what it
            // shows moves into the copy, expanded already.
            for (Art child = result.firstChild(); child.valid(); child = result.firstChild())
                if (!child.reorder(w.to, kit::PlaceInsideOnBottom)) break;
            continue;
        }
        for (kit::ArtIterator it(result.firstChild()); !it.atEnd(); ++it) {
            const Art child = it.art();
            if (child.artType() == kit::ArtTypePluginGroup) {
                Art group(kit::ArtTypeGroup, kit::PlaceInsideOnBottom, &w.to);
                if (!group.isEmpty()) todo.push_back({child, group});
            } else if (Art copy = child.duplicate(w.to, kit::PlaceInsideOnBottom); !copy.isEmpty()) {
                copy.expand(kExpandPluginArt, 8);
            }
        }
    }
    return top;
}

bool resultEmpty(const Art& object) { return !object.pluginGroup().resultArt().firstChild().valid(); }

// Each object `root` holds directly: in it or in its groups and compound
// paths, with no plug-in group between. Another plug-in's group keeps what
// it holds, and copies it as it will.
template <class Each>
void forEachHeldObject(const Art& root, Each&& each) {
    std::vector<Art> todo{root};
    while (!todo.empty()) {
        const Art at = todo.back();
        todo.pop_back();
        for (kit::ArtIterator it(at.firstChild()); !it.atEnd(); ++it) {
            const Art child = it.art();
            if (child.artType() == kit::ArtTypePluginGroup) {
                if (isObject(child)) each(child);
            } else if (child.firstChild().valid()) {
                todo.push_back(child);
            }
        }
    }
}

// The objects held in `edit`, at any depth, whose results are wanted and
// gone, innermost first: each is built before the one holding it copies it.
std::vector<Art> missingResults(const Art& edit) {
    struct Visit {
        Art object;
        bool opened = false;
    };
    std::vector<Visit> todo;
    const auto wanted = [&](const Art& object) {
        if (resultEmpty(object) && object.pluginGroup().editArt().firstChild().valid()) todo.push_back({object});
    };
    forEachHeldObject(edit, wanted);
    std::vector<Art> order;
    while (!todo.empty()) {
        if (todo.back().opened) {
            order.push_back(todo.back().object);
            todo.pop_back();
            continue;
        }
        todo.back().opened = true;
        const Art inner = todo.back().object.pluginGroup().editArt();
        forEachHeldObject(inner, wanted);
    }
    return order;
}

class RegeneratingFlag {
public:
    explicit RegeneratingFlag(bool& flag) : flag_(flag), kept_(flag) { flag_ = true; }
    ~RegeneratingFlag() { flag_ = kept_; }
    RegeneratingFlag(const RegeneratingFlag&) = delete;
    RegeneratingFlag& operator=(const RegeneratingFlag&) = delete;

private:
    bool& flag_;
    bool kept_;
};

}  // namespace

void Plugin::restoreObjectResults(const Art& art) {
    if (!buildsNow(art)) return;
    std::vector<Art> loose;
    if (isObject(art)) loose.push_back(art);
    else forEachHeldObject(art, [&](const Art& object) { loose.push_back(object); });
    for (const Art& object : loose)
        if (resultEmpty(object)) regenerateObject(object);
}

void Plugin::onUpdatePluginGroup() { regenerateObject(Art(kitPlugin->dispatcher().messageArt())); }

void Plugin::onPluginGroupNotifyEdits() { (void)kitPlugin->dispatcher().messageArt(); }

ObjectPlacement placeObject(const TransformRecord& record, const kit::ArtboardRect& editBounds,
                            std::vector<ArtboardPoint>* path) {
    ObjectPlacement p{baseView(record.orientation), editBounds.midCenter() + record.anchorOffset,
                      ArtboardPoint(0.0, 0.0)};
    if (path) path->assign(1, p.centre);
    for (const TransformStep& step : record.steps) {
        if (step.op == 1) {
            p.view = turned(p.view, step.axis, step.amount);
        } else if (step.op == 2 && step.axis >= 1 && step.axis <= 3) {
            const qzProjectionView& v = p.view;
            const kit::Angle direction = step.axis == 1   ? v.leftAxisDirection
                                         : step.axis == 2 ? v.verticalDirection
                                                          : v.rightAxisDirection;
            const double factor = step.axis == 1 ? v.xScaler : step.axis == 2 ? v.yScaler : v.zScaler;
            p.move = p.move.move(step.amount * factor, direction);
            if (path) path->push_back(p.centre + p.move);
        }
    }
    return p;
}

bool placedOnCanvas(const ObjectPlacement& p, const kit::ArtboardRect& editBounds) {
    // The projection turns the copies about the centre and shrinks them (its
    // scales are at most 1), so they stay as near it as the farthest corner
    // of the bounds: enough to tell, but near the canvas' edge.
    double reach = 0.0;
    for (const double x : {editBounds.left(), editBounds.right()})
        for (const double y : {editBounds.top(), editBounds.bottom()})
            reach = std::max(reach, (x - p.centre.x) * (x - p.centre.x) + (y - p.centre.y) * (y - p.centre.y));
    reach = std::sqrt(reach);
    const ArtboardPoint at = p.centre + p.move;
    if (qz::onCanvas(kit::ArtboardRect(at.x - reach, at.y - reach, 2.0 * reach, 2.0 * reach))) return true;
    // There, exactly: projected about the centre, then moved, is one affine
    // map, which keeps the copies within the image of the bounds' corners.
    return qz::mapsOnCanvas(editBounds, placementMatrix(p));
}

kit::TransformMatrix placementMatrix(const ObjectPlacement& p) {
    const Plugin::Decomposition d = Plugin::decomposeProjection(p.view, ProjectToLeft);
    kit::TransformMatrix map = kit::TransformMatrix::translation(-p.centre.x, -p.centre.y);
    map.rotate(kit::Angle::fromDegrees(d.firstRotation));
    map.scale(d.horizontalScale, d.verticalScale);
    map.rotate(kit::Angle::fromDegrees(d.secondRotation));
    map.translate(p.centre.x + p.move.x, p.centre.y + p.move.y);
    return map;
}

bool placeOnCanvas(const TransformRecord& record, const kit::ArtboardRect& editBounds, ObjectPlacement& p,
                   std::vector<ArtboardPoint>* path) {
    p = placeObject(record, editBounds, path);
    if (placedOnCanvas(p, editBounds)) return true;
    p.move = ArtboardPoint(0.0, 0.0);
    if (!placedOnCanvas(p, editBounds)) p.centre = editBounds.midCenter();
    if (path) path->assign(1, p.centre);
    return false;
}

void Plugin::tellOffCanvasOnce(qz::ArtHandle object, bool off) {
    const auto at = std::find(offCanvasObjects.begin(), offCanvasObjects.end(), object);
    if (!off) {
        if (at != offCanvasObjects.end()) offCanvasObjects.erase(at);
        return;
    }
    if (at != offCanvasObjects.end()) return;
    offCanvasObjects.push_back(object);
    kit::alerts::error(qz::offCanvasMessage("moved"));
}

void Plugin::regenerateObject(Art object) {
    if (object.isEmpty() || !object.valid() || object.artType() != kit::ArtTypePluginGroup) return;
    if (!buildsNow(object)) return;
    const kit::ArtPluginGroup group = object.pluginGroup();
    const Art result = group.resultArt();
    const Art edit = group.editArt();
    for (Art child = result.firstChild(); child.valid(); child = result.firstChild()) child.dispose();
    if (!edit.firstChild().valid()) return;
    for (const Art& inner : missingResults(edit)) regenerateObject(inner);

    TransformRecord record = readObjDict(object.hostArtHandle());
    const kit::ArtboardRect editBounds = edit.bounds();
    // The move path, the panel's record and the pivot belong to the single
    // current object; any other object regenerates without touching them.
    const bool current = object.hostArtHandle() == currentRecord.art && object.selected();
    ObjectPlacement placed;
    const bool asRecorded = placeOnCanvas(record, editBounds, placed, current ? &movePath : nullptr);
    tellOffCanvasOnce(object.hostArtHandle(), !asRecorded);
    const ArtboardPoint centre = placed.centre;
    const ArtboardPoint move = placed.move;
    const qzProjectionView& view = placed.view;

    {
        const BorrowedWorkView borrowed(view);
        for (kit::ArtIterator it(edit.firstChild()); !it.atEnd(); ++it) {
            Art copy = expandedCopy(it.art(), result);
            if (copy.isEmpty()) continue;
            projectArtDecomposed(copy, ProjectToLeft, view, centre, true);
            writeArtAngles(copy, view.tilt, view.turn, view.spin);
            copy.move(move, ArtboardPoint(0.0, 0.0), true);
        }
    }
    // What the objects held here show now lives in this one's result.
    forEachHeldObject(edit, [](const Art& inner) {
        const Art held = inner.pluginGroup().resultArt();
        for (Art child = held.firstChild(); child.valid(); child = held.firstChild()) child.dispose();
    });

    if (!current) return;
    previewView = view;
    record.moveOffset = move;
    takeCurrentRecord(record);
    {
        // The offsets are the regeneration's own result: storing them must
        // not ask for another regeneration of this object.
        const RegeneratingFlag flag(regenerating);
        writeMoveOffsets(move);
    }
    gGlobals.pivotPoint = centre + move;
}

}  // namespace orv
