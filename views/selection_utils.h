#pragma once
// Walks of the art tree and operations on the current document's selection
// as a whole. They keep no state; without an open document the operations
// do nothing and the readers give (0, 0), an empty list or null.

#include <cstdint>
#include <vector>

#include "kit/angle.h"
#include "kit/art.h"
#include "kit/artboard_point.h"
#include "kit/artboard_rect.h"
#include "kit/hit_data.h"
#include "core/state/art_handles.h"

namespace qz {

// Moves art up the tree: true as soon as a parent below the layer's root
// group, or that root group itself, has the type; false at the root group,
// and for art that is not in a layer at all.
bool hasAncestorOfType(kit::Art& art, int artType);
// Parent steps from the art to its layer's root group, at any depth: 0 for
// the root group itself, and 0 when the art is in no layer.
std::int64_t artDepth(ArtHandle art);

// The current document's selection as kit art, in the host's order (a
// container before its members); empty without a document.
std::vector<kit::Art> selectedArtList();

// Containers taken whole (measured or projected with their members) while
// walking a list in the host's order, where a container's members follow
// it directly: a member is known by its parent standing on the path of
// containers still open, so each entry costs a step or two, not a lookup.
class TakenWhole {
public:
    bool empty() const { return open_.empty(); }
    // Whether art of that parent lies inside a container taken whole; the
    // containers the walk has left are closed on the way.
    bool holds(const ArtHandle& parent) {
        while (!open_.empty() && !(open_.back() == parent)) open_.pop_back();
        return !open_.empty();
    }
    // A container taken whole, or a member of one that holds art itself.
    void take(const ArtHandle& container) { open_.push_back(container); }

private:
    ArtHandles open_;
};
// Leaves a deselected duplicate directly below each selected object other
// than groups and compound path members (a compound path is copied whole).
void duplicateSelectionBelow();
// The same, and the turns and scalings below, for a selection listed
// beforehand: only art of the list still selected is changed; fills are
// left as they are.
void duplicateBelow(const std::vector<kit::Art>& arts);
// Another plug-in's group turns or scales whole, with what it draws;
// transformation objects are left to the caller.
void rotateArtsByDegrees(const std::vector<kit::Art>& arts, double degrees,
                         const kit::ArtboardPoint& pivot);
void scaleArts(const std::vector<kit::Art>& arts, double sx, double sy, const kit::ArtboardPoint& pivot);
// Rotates each selected object other than groups about the pivot (a group's
// selected members turn one by one). With copy, an unturned, deselected
// duplicate stays below each; with fills, pattern and gradient fills of
// paths turn with them.
void transformSelectedArt(const kit::Angle& angle, const kit::ArtboardPoint& pivot, bool copy,
                          bool fills);
void rotateSelectedArtByDegrees(double degrees, const kit::ArtboardPoint& pivot, bool copy, bool fills);
void scaleSelectedArt(double sx, double sy, const kit::ArtboardPoint& pivot, bool copy, bool fills);

// Moves every selected object by first - second: containers that are fully
// selected move whole with their contents, a path whose points are only
// partly selected moves just its selected anchors (with their handles) by
// the current drag offset. A path moves whole when all its points are
// selected; a point counts as selected when its anchor is (a selected
// handle alone does not). With copy, each object moved whole leaves a
// deselected duplicate below itself; with fills, pattern and gradient fills
// of moved paths move too.
void moveSelectedArt(const kit::ArtboardPoint& first, const kit::ArtboardPoint& second, bool copy,
                     bool fills);
// moveSelectedArt from (0, 0) to the point the distance along the angle.
void moveSelectedArtBy(double distance, const kit::Angle& angle, bool copy, bool fills);

// The centre of the selection's bounds; the view centre with nothing
// selected, (0, 0) without a document. A selection whose bounds have no
// area (a straight horizontal or vertical line, lines along one line) gives
// the centre of those bounds.
kit::ArtboardPoint selectionCentre();
// The same for a selection listed beforehand, in the host's order.
kit::ArtboardPoint selectionCentre(const std::vector<kit::Art>& selected);
// The same with the box each plug-in group counts by given by the caller.
kit::ArtboardPoint selectionCentre(const std::vector<kit::Art>& selected,
                                   kit::ArtboardRect (*pluginGroupBox)(const kit::Art&));
// The union of the bounds of selected art other than groups; a degenerate
// rectangle at (0, 0) without selection or when the union has no area.
kit::ArtboardRect selectionBounds();

// Selected art reduced to whole objects, each once, in handle order.
ArtHandles selectedObjects();
// Selected paths outside compound paths; with parts, also the selected
// members of compound paths; with containers, each compound path once (or
// the group holding it, below a layer's root group), after the paths in
// handle order.
ArtHandles selectedPathsWithCompounds(bool parts, bool containers);
// Every selected path, as kit art the caller owns.
kit::ArtList selectedPaths();
// Every selected group other than layer root groups.
ArtHandles selectedGroups();

// The first path hit at the point (within the snap distance), optionally
// only a selected one; null without a document or hit.
ArtHandle pathAtPoint(const kit::ArtboardPoint& point, bool onlySelected);
ArtHandle selectedPathAtPoint(const kit::ArtboardPoint& point);
// A path that is there, not hidden and not locked.
bool isEditablePath(ArtHandle art);
// Selects everything inside a group that is there, unlocked and visible,
// nested groups included.
void selectGroupContents(ArtHandle group);
// Open paths with a segment inside the group (nested unlocked, visible
// groups included): selected ones to the first list, the others to the second.
void collectOpenPathsInGroup(ArtHandle group, ArtHandles& selected, ArtHandles& others);
// The same over every visible, unlocked layer; with reverse both lists are
// reversed afterwards.
void collectOpenPaths(ArtHandles& selected, ArtHandles& others, bool reverse);

// Whether the second art's right edge lies strictly right of the first's.
bool extendsFurtherRight(ArtHandle first, ArtHandle second);

// Both take the list (emptied by the call), drop null, gone and empty
// entries, and return the rest in order, equal keys keeping list order,
// restacked as asked.
// By decreasing area.
ArtHandles sortByArea(ArtHandles& list, Restack restack);
// By increasing key of the visible bounds.
ArtHandles sortByPosition(ArtHandles& list, BoundsKey key, Restack restack);

// Where a line drag started on a path, as recordLineDragStart notes it.
struct LineDragRecord {
    enum Where : int { Elsewhere = 0, SinglePoint = 1, FirstEnd = 2, LastEnd = 3 };
    kit::Art path;
    int where = Elsewhere;
    bool curved = false;  // the hit segment
    bool corner = false;  // the segment point found at the hit
    kit::Angle startTangent;
    kit::Angle endTangent;
    kit::Angle hitTangent;
    kit::Angle hitNormal;  // hitTangent + 90 degrees
};
// Records the hit that starts a line drag (ends are matched within 0.5 pt
// of the down point); an empty hit shows the alert "startHitData is empty"
// and clears the record.
void recordLineDragStart(const kit::HitData* hit);
const LineDragRecord& lineDragRecord();

}  // namespace qz
