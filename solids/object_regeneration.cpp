// Regeneration of a transformation object: its result art rebuilt from its
// edit art, its record and the view its orientation is built on.

#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "kit/current_document.h"
#include "kit/dispatcher.h"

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

// A copy of one piece of the edit art at the bottom of `into`, its plug-in
// art expanded into ordinary art. A plug-in group becomes what the host's
// expand makes of it, a group of its name holding copies of its result art;
// its edit art, which the expand would throw away, is never copied, so a
// deeply nested object costs what its result holds, not all it is made of.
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

void Plugin::onUpdatePluginGroup() { regenerateObject(Art(kitPlugin->dispatcher().messageArt())); }

void Plugin::onPluginGroupNotifyEdits() { (void)kitPlugin->dispatcher().messageArt(); }

void Plugin::regenerateObject(Art object) {
    if (CurrentDocument::isInIsolationMode()) return;
    if (object.isEmpty() || !object.valid() || object.artType() != kit::ArtTypePluginGroup) return;
    const kit::ArtPluginGroup group = object.pluginGroup();
    const Art result = group.resultArt();
    const Art edit = group.editArt();
    for (Art child = result.firstChild(); child.valid(); child = result.firstChild()) child.dispose();
    if (!edit.firstChild().valid()) return;

    TransformRecord record = readObjDict(object.hostArtHandle());
    const ArtboardPoint centre = edit.bounds().midCenter() + record.anchorOffset;
    ArtboardPoint move(0.0, 0.0);
    qzProjectionView view = baseView(record.orientation);
    // The move path, the panel's record and the pivot belong to the single
    // current object; any other object regenerates without touching them.
    const bool current = object.hostArtHandle() == currentRecord.art && object.selected();
    if (current) movePath.assign(1, centre);

    for (const TransformStep& step : record.steps) {
        if (step.op == 1) {
            view = turned(view, step.axis, step.amount);
        } else if (step.op == 2 && step.axis >= 1 && step.axis <= 3) {
            const kit::Angle direction = step.axis == 1   ? view.leftAxisDirection
                                               : step.axis == 2 ? view.verticalDirection
                                                                : view.rightAxisDirection;
            const double factor = step.axis == 1 ? view.xScaler : step.axis == 2 ? view.yScaler : view.zScaler;
            move = move.move(step.amount * factor, direction);
            if (current) movePath.push_back(centre + move);
        }
    }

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

    if (!current) return;
    previewView = view;
    record.moveOffset = move;
    currentRecord = record;
    {
        // The offsets are the regeneration's own result: storing them must
        // not ask for another regeneration of this object.
        const RegeneratingFlag flag(regenerating);
        writeMoveOffsets(move);
    }
    gGlobals.pivotPoint = centre + move;
}

}  // namespace orv
