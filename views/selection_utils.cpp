/*
 * Copies, turns, scales and moves the selected art, and also measures, lists, sorts and hit-tests
 * art. Much of the work is deciding which entry stands for an object: a container and its members
 * can both be listed, and a change applied to both would land twice. Turning and scaling leave
 * groups out and change their members, while moving takes a fully selected container whole. Lists
 * obtained from CurrentDocument are released with orv::deleteArtList before returning, except in
 * selectedPaths, which hands its list over. The line drag record is the state kept here between
 * calls.
 */
#include "views/selection_utils.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "core/state/globals.h"
#include "core/state/locked_art.h"
#include "core/state/transform_record.h"
#include "kit/alerts.h"
#include "kit/art_path.h"
#include "kit/bezier.h"
#include "kit/current_document.h"
#include "kit/hit_data.h"
#include "kit/transform_matrix.h"
#include "views/owned_lists.h"
#include "views/path_editing.h"

namespace qz {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtboardRect;
using kit::ArtList;
using kit::ArtPath;
using kit::CurrentDocument;

namespace {

// Emptiness and validity are tested before the type is read, so callers can pass the parent of any
// art and get false when there is none.
bool isType(const Art& art, int type) { return !art.isEmpty() && art.valid() && art.artType() == type; }
// A layer's root group has the group type as well, so it has to be ruled out separately.
bool isOrdinaryGroup(const Art& art) { return isType(art, kit::ArtTypeGroup) && !art.isLayerGroup(); }

bool usable(ArtHandle h) {
    if (h.empty()) return false;
    return Art(h).valid();
}

bool hasPatternOrGradientFill(const Art& art) {
    if (!isType(art, kit::ArtTypePath)) return false;
    const kit::PathStyle style = ArtPath(art).pathStyle();
    return style.fillOn && (style.fill.color.isGradient() || style.fill.color.isPattern());
}

// The copy pass and the per-object transformation shared by rotating and
// scaling the selection.
void transformEach(const std::vector<Art>& arts, bool fills, const std::function<void(Art&)>& transform,
                   const kit::TransformMatrix& fillMatrix) {
    for (Art art : arts) {
        if (!art.valid() || !art.selected() || art.isLayerGroup()) continue;
        // The group's selected members are in the list themselves; turning the group too would
        // turn them twice.
        if (art.artType() == kit::ArtTypeGroup) continue;
        // A path moves with every transformation, so its fill turns in the
        // same one: a second would turn the path twice.
        if (fills && hasPatternOrGradientFill(art))
            art.transform(fillMatrix, kit::TransformFillGradients | kit::TransformFillPatterns);
        else
            transform(art);
    }
}

void transformSelection(bool copy, bool fills, const std::function<void(Art&)>& transform,
                        const kit::TransformMatrix& fillMatrix) {
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return;
    // Copying comes before the selection is listed for the change. The twins are deselected as
    // they are made, so the list read afterwards holds the originals and the twins stay where they
    // were.
    if (copy) duplicateSelectionBelow();
    transformEach(selectedArtList(), fills, transform, fillMatrix);
}

// Shifts the pivot to the origin, applies the step and shifts back, which leaves the pivot itself
// in place. With pivot (10, 0) and a doubling, the point (15, 0) goes to (5, 0), then (10, 0),
// then (20, 0).
kit::TransformMatrix aboutPivot(const ArtboardPoint& pivot, kit::TransformMatrix step) {
    kit::TransformMatrix m = kit::TransformMatrix::translation(-pivot.x, -pivot.y);
    m = m * step;
    m.translate(pivot.x, pivot.y);
    return m;
}

// Sorted by handle, each handle once.
void inHandleOrderOnce(ArtHandles& list) {
    std::sort(list.begin(), list.end(), [](const ArtHandle& a, const ArtHandle& b) {
        return std::tie(a.doc, a.node) < std::tie(b.doc, b.node);
    });
    // std::unique drops only neighbouring repeats, so it relies on the sort above.
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

double positionKey(const ArtboardRect& r, BoundsKey key) {
    switch (key) {
        case BoundsKey::Top: return r.top();
        case BoundsKey::Left: return r.left();
        case BoundsKey::Bottom: return r.bottom();
        case BoundsKey::Right: return r.right();
        case BoundsKey::VerticalCentre: return (r.top() + r.bottom()) / 2.0;
        default: return (r.left() + r.right()) / 2.0;
    }
}

// Takes the list, keeps what is there, and orders it by a key of its
// bounds with a stable sort; restacks on request.
ArtHandles sortedBy(ArtHandles& list, Restack restack, const std::function<double(const Art&)>& keyOf) {
    // Each key is worked out once, before sorting, so the comparison never has to measure bounds
    // again.
    std::vector<std::pair<double, ArtHandle>> keyed;
    keyed.reserve(list.size());
    // A lone piece of art has no order to find: its bounds, a walk of all it
    // holds, are not asked for.
    const bool ordering = list.size() >= 2;
    for (const ArtHandle& h : list) {
        if (usable(h)) keyed.emplace_back(ordering ? keyOf(Art(h)) : 0.0, h);
    }
    // The caller's list is emptied even when none of its entries could be used.
    list.clear();
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ArtHandles result;
    result.reserve(keyed.size());
    for (const auto& k : keyed) result.push_back(k.second);
    if (restack != Restack::No && result.size() >= 2) {
        const auto place = restack == Restack::EachBelow ? kit::PlaceBelow : kit::PlaceAbove;
        // The first entry stays where it is and each later one is placed against its predecessor.
        // For A, B, C with EachBelow, B goes directly below A and then C directly below B, so the
        // stack reads A, B, C from the top; placing them all against A would reverse B and C.
        for (std::size_t i = 1; i < result.size(); ++i) {
            Art(result[i]).reorder(Art(result[i - 1]), place);
        }
    }
    return result;
}

}  // namespace

// The caller's art is changed by the walk. On true it is left at the child of the matching
// ancestor, not at the ancestor: for a path in a compound path in a group, asking for a group
// leaves it at the compound path. The type of the starting art itself does not count.
bool hasAncestorOfType(Art& art, int artType) {
    // Bounded by the depth of any real tree; art outside a layer ends it.
    for (int step = 0; step < 100000; ++step) {
        if (art.isEmpty() || !art.valid() || art.isLayerGroup()) return false;
        Art parent = art.parent();
        if (parent.isEmpty()) return false;
        if (parent.artType() == artType) return true;
        art = parent;
    }
    return false;
}

std::int64_t artDepth(ArtHandle handle) {
    Art art(handle);
    if (art.isEmpty() || !art.valid() || art.isLayerGroup()) return 0;
    // A direct child of the root group has depth 1, and each container in between adds one: a path
    // in a group in a layer gives 2. Running out of parents before reaching a root group gives 0,
    // whatever was counted so far.
    std::int64_t depth = 1;
    Art ancestor = art.parent();
    while (!(ancestor.isLayerGroup() && ancestor.artType() == kit::ArtTypeGroup)) {
        if (ancestor.isEmpty()) return 0;
        ancestor = ancestor.parent();
        ++depth;
    }
    return depth;
}

std::vector<Art> selectedArtList() {
    std::vector<Art> out;
    if (!CurrentDocument::exists()) return out;
    ArtList list = CurrentDocument::selectedArt();
    out.reserve(list.size());
    for (Art* entry : list)
        if (entry != nullptr) out.push_back(*entry);
    // The entries were copied out by value above, so the host's list can be released here and
    // callers have nothing to free.
    orv::deleteArtList(list);
    return out;
}

void duplicateSelectionBelow() { duplicateBelow(selectedArtList()); }

void duplicateBelow(const std::vector<Art>& arts) {
    for (Art art : arts) {
        if (!art.valid() || !art.selected() || art.isLayerGroup()) continue;
        if (art.artType() == kit::ArtTypeGroup) continue;
        // The compound path's own entry produces the copy of its members, so a member is not
        // copied separately.
        if (isType(art.parent(), kit::ArtTypeCompoundPath)) continue;
        // This changes the document's selection: a compound path listed through a selected member
        // is itself selected before it is copied.
        if (art.artType() == kit::ArtTypeCompoundPath) art.select();
        Art twin = art.duplicate(art, kit::PlaceBelow);
        // Keeps the twin out of any selection read later, so a following turn, scaling or move
        // passes it by.
        twin.deselect();
    }
}

namespace {

// A face's turn or scaling of each listed art, told whether to take its
// children along. A group's members are listed and go one by one; a
// transformation object is turned through its source art by the caller;
// another plug-in's group goes whole with all it draws, as a projection
// takes it, unless it holds art the user cannot select.
void transformEachOnFace(const std::vector<Art>& arts, const std::function<void(Art&, bool)>& transform) {
    for (Art art : arts) {
        if (!art.valid() || !art.selected() || art.isLayerGroup()) continue;
        const auto type = art.artType();
        if (type == kit::ArtTypeGroup) continue;
        if (type != kit::ArtTypePluginGroup) {
            // Members of a compound path take part through their own entries, so children are left
            // out here.
            transform(art, false);
            continue;
        }
        if (art.dictionary().hasKey(orv::kObjectRecordEntry) ||
            holdsLockedOrHidden(art.pluginGroup().editArt()))
            continue;
        // What a plug-in group draws does not go through this loop by itself, so its children are
        // taken along.
        transform(art, true);
    }
}

}  // namespace

void rotateArtsByDegrees(const std::vector<Art>& arts, double degrees, const ArtboardPoint& pivot) {
    const Angle angle = Angle::fromDegrees(degrees);
    transformEachOnFace(arts, [&](Art& art, bool children) { art.rotate(angle, pivot, children); });
}

void scaleArts(const std::vector<Art>& arts, double sx, double sy, const ArtboardPoint& pivot) {
    transformEachOnFace(arts, [&](Art& art, bool children) { art.scale(sx, sy, pivot, children); });
}

// The lambda and the matrix must describe the same turn. Which one an object gets depends on its
// fill: with fills on, a path with a pattern or gradient takes the matrix, and everything else
// takes the lambda.
void transformSelectedArt(const Angle& angle, const ArtboardPoint& pivot, bool copy, bool fills) {
    transformSelection(
        copy, fills, [&](Art& art) { art.rotate(angle, pivot, false); },
        aboutPivot(pivot, kit::TransformMatrix::rotation(angle)));
}

void rotateSelectedArtByDegrees(double degrees, const ArtboardPoint& pivot, bool copy, bool fills) {
    transformSelectedArt(Angle::fromDegrees(degrees), pivot, copy, fills);
}

void scaleSelectedArt(double sx, double sy, const ArtboardPoint& pivot, bool copy, bool fills) {
    transformSelection(
        copy, fills, [&](Art& art) { art.scale(sx, sy, pivot, false); },
        aboutPivot(pivot, kit::TransformMatrix::scaling(sx, sy)));
}

void moveSelectedArt(const ArtboardPoint& first, const ArtboardPoint& second, bool copy, bool fills) {
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return;
    // Used only for the matrix that carries fills along; the plain move below is given both
    // points. For first (30, 10) and second (10, 10) it is (20, 0).
    const ArtboardPoint offset = first - second;
    // Partly selected paths follow this offset from the globals and ignore first and second, so
    // both global points must belong to the drag being applied.
    const ArtboardPoint dragOffset = gGlobals.currentPoint - gGlobals.startPoint;
    ArtList list = CurrentDocument::selectedArt();
    for (Art* entry : list) {
        if (entry == nullptr || entry->isLayerGroup()) continue;
        Art& art = *entry;
        const Art parent = art.parent();
        // A layer's root group does not count as a container here, even when fully selected: the
        // loop skips root groups, so their members have to move by themselves.
        if ((isOrdinaryGroup(parent) && parent.fullySelected()) || isType(parent, kit::ArtTypePluginGroup)) {
            continue;  // moves with its container
        }
        const int type = art.artType();
        const bool inWholeCompound = isType(parent, kit::ArtTypeCompoundPath) && parent.fullySelected();
        // A partly selected group stays put and its selected members move through their own
        // entries. One inside a fully selected compound path is carried by that compound path.
        if (type == kit::ArtTypeGroup && (!art.fullySelected() || inWholeCompound)) continue;
        if ((type == kit::ArtTypeCompoundPath || type == kit::ArtTypePluginGroup) && !art.fullySelected()) {
            continue;
        }
        if (type == kit::ArtTypePath) {
            if (inWholeCompound) continue;
            ArtPath path(art);
            if (!path.allSegPointsSelected()) {
                // Only the selected anchors follow the drag.
                auto pts = path.segPoints(0, path.segPointCount());
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    if (path.segPointSelection(static_cast<std::int32_t>(i)) != kit::SegPointAnchorSelected) continue;
                    pts[i].p += dragOffset;
                    // The handles are absolute positions, so they must shift with the anchor or
                    // the curve would change direction at the point.
                    pts[i].in += dragOffset;
                    pts[i].out += dragOffset;
                }
                path.setSegPoints(0, pts);
                // Leaves before the copy step, so reshaping part of a path makes no duplicate.
                continue;
            }
        }
        // The twin is made before the original moves, which is what keeps it at the old place.
        if (copy) {
            Art twin = art.duplicate(art, kit::PlaceBelow);
            twin.deselect();
        }
        if (fills && hasPatternOrGradientFill(art))
            art.transform(kit::TransformMatrix::translation(offset.x, offset.y),
                          kit::TransformFillGradients | kit::TransformFillPatterns);
        else
            art.move(first, second, type != kit::ArtTypePath);
    }
    orv::deleteArtList(list);
}

void moveSelectedArtBy(double distance, const Angle& angle, bool copy, bool fills) {
    const ArtboardPoint origin(0.0, 0.0);
    moveSelectedArt(origin, origin.move(distance, angle), copy, fills);
}

namespace {

// Builds two unions in one pass and prefers the one with area. Entries must come in the host's
// order, because the skipping of members below depends on a container being followed by what it
// holds.
ArtboardPoint centreOf(const std::vector<Art>& selected, ArtboardRect (*pluginGroupBox)(const Art&) = nullptr) {
    // `gathered` follows the rule that a rectangle without area gives way
    // to the next bounds; `all` is the plain union, which answers when
    // nothing selected has any area.
    ArtboardRect gathered;
    std::optional<ArtboardRect> all;
    // A member lies within its container's bounds, and the list names the
    // container first: members of counted art are left out, so deep
    // nesting costs what the list holds. A path is no one's parent.
    TakenWhole counted;
    for (const Art& entry : selected) {
        const auto type = entry.artType();
        if (type == kit::ArtTypeGroup && entry.isLayerGroup()) continue;
        // The parent must be looked up before this entry is taken. Were a nested group B in A
        // pushed first, holds(A) would close B again and B's own members would be counted.
        const bool within = !counted.empty() && counted.holds(entry.parent().hostArtHandle());
        // A nested container is taken even when it is itself left out, so its members, whose
        // parent is that container and not the outer one, are recognised too.
        if (type != kit::ArtTypePath) counted.take(entry.hostArtHandle());
        if (within) continue;
        const ArtboardRect b =
            pluginGroupBox && type == kit::ArtTypePluginGroup ? pluginGroupBox(entry) : entry.bounds();
        // The result depends on order. A flat line from x 0 to 10 listed before a box from x 20 to
        // 30 is replaced by the box, giving centre x 25; listed after it, the line joins the union
        // and the centre is x 15.
        gathered = gathered.area() == 0.0 ? b : gathered.unite(b);
        all = all ? all->unite(b) : b.normalized();
    }
    if (gathered.area() > 0.0) return gathered.normalized().midCenter();
    // Two horizontal lines from x 0 to 10, at y 0 and y 10, have no area singly, so gathered ends
    // as the second line alone. Their plain union does have area and gives (5, 5).
    return all ? all->midCenter() : ArtboardPoint();
}

}  // namespace

ArtboardPoint selectionCentre() {
    if (!CurrentDocument::exists()) return {};
    if (!CurrentDocument::hasSelectedArt()) return CurrentDocument::currentView().center();
    return centreOf(selectedArtList());
}

ArtboardPoint selectionCentre(const std::vector<Art>& selected) { return selectionCentre(selected, nullptr); }

ArtboardPoint selectionCentre(const std::vector<Art>& selected, ArtboardRect (*pluginGroupBox)(const Art&)) {
    if (!CurrentDocument::exists()) return {};
    if (selected.empty()) return CurrentDocument::currentView().center();
    return centreOf(selected, pluginGroupBox);
}

ArtboardRect selectionBounds() {
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return {};
    ArtboardRect r;
    ArtList list = CurrentDocument::selectedArt();
    for (Art* entry : list) {
        if (entry == nullptr || entry->isLayerGroup() || entry->artType() == kit::ArtTypeGroup) continue;
        const ArtboardRect b = entry->bounds();
        // A rectangle without area centred on (0, 0) stands for nothing gathered yet. Unlike in
        // centreOf, a flat line elsewhere is kept: one from x 0 to 10 at y 5 has its centre at (5,
        // 5), so the next bounds are united with it.
        const bool fresh = r.area() == 0.0 && r.midCenter() == ArtboardPoint();
        r = fresh ? b : r.unite(b);
    }
    orv::deleteArtList(list);
    return r.area() == 0.0 ? ArtboardRect() : r;
}

ArtHandles selectedObjects() {
    ArtHandles out;
    if (!CurrentDocument::exists()) return out;
    ArtList list = CurrentDocument::selectedArt();
    for (Art* entry : list) {
        if (entry == nullptr || entry->isLayerGroup()) continue;
        const Art parent = entry->parent();
        // The fully selected group is listed in place of its members. A layer's root group is
        // never listed, so its members are kept.
        if (isOrdinaryGroup(parent) && parent.fullySelected()) continue;
        if (isType(parent, kit::ArtTypePluginGroup)) continue;
        const int type = entry->artType();
        // The compound path's own entry stands for its members, and unlike a group it is listed
        // even when only partly selected.
        if (type == kit::ArtTypePath && isType(parent, kit::ArtTypeCompoundPath)) continue;
        if ((type == kit::ArtTypeGroup || type == kit::ArtTypePluginGroup) && !entry->fullySelected()) {
            continue;
        }
        out.push_back(entry->hostArtHandle());
    }
    orv::deleteArtList(list);
    // The result is therefore in handle order, which says nothing about stacking.
    inHandleOrderOnce(out);
    return out;
}

// Paths keep the host's order, and the containers are gathered apart so that they can be sorted
// and made unique before being appended.
ArtHandles selectedPathsWithCompounds(bool parts, bool containers) {
    ArtHandles paths, holders;
    if (!CurrentDocument::exists()) return paths;
    ArtList list = CurrentDocument::matchingArt(kit::ArtTypePath, true);
    for (Art* entry : list) {
        if (entry == nullptr) continue;
        const Art parent = entry->parent();
        if (!isType(parent, kit::ArtTypeCompoundPath)) {
            paths.push_back(entry->hostArtHandle());
            continue;
        }
        if (parts) paths.push_back(entry->hostArtHandle());
        if (containers) {
            const Art above = parent.parent();
            // Each selected member adds its holder again: a compound path with three selected
            // members enters three times and is reduced to one below. When an ordinary group holds
            // the compound path, the group is returned instead of it.
            holders.push_back(isOrdinaryGroup(above) ? above.hostArtHandle() : parent.hostArtHandle());
        }
    }
    orv::deleteArtList(list);
    inHandleOrderOnce(holders);
    paths.insert(paths.end(), holders.begin(), holders.end());
    return paths;
}

ArtList selectedPaths() {
    // The list is passed on unreleased, so the caller must release it with orv::deleteArtList.
    if (!CurrentDocument::exists()) return {};
    return CurrentDocument::matchingArt(kit::ArtTypePath, true);
}

ArtHandles selectedGroups() {
    ArtHandles out;
    if (!CurrentDocument::exists()) return out;
    ArtList list = CurrentDocument::matchingArt(kit::ArtTypeGroup, true);
    for (Art* entry : list) {
        if (entry != nullptr && !entry->isLayerGroup()) out.push_back(entry->hostArtHandle());
    }
    orv::deleteArtList(list);
    return out;
}

// The host supplies the candidates and each path among them is then tested against the tolerance;
// the first that passes, in list order, wins.
ArtHandle pathAtPoint(const ArtboardPoint& point, bool onlySelected) {
    if (!CurrentDocument::exists()) return kNoArt;
    ArtList list = CurrentDocument::artAtPoint(point, kit::HitRequestAll);
    const double tolerance = qzBaseGlobals::divideByViewZoom(gGlobals.snapDist);
    ArtHandle found = kNoArt;
    for (Art* entry : list) {
        if (entry == nullptr || !isType(*entry, kit::ArtTypePath)) continue;
        int type = 0;
        std::int32_t index = -1;
        double t = 0.0;
        if (!entry->hitTest(point, tolerance, type, index, t)) continue;
        // Goes on to the next candidate, so a selected path is still found when an unselected one
        // comes before it in the list.
        if (onlySelected && !entry->selected()) continue;
        found = entry->hostArtHandle();
        // Leaves the loop instead of returning, so that the list is still released.
        break;
    }
    orv::deleteArtList(list);
    return found;
}

ArtHandle selectedPathAtPoint(const ArtboardPoint& point) { return pathAtPoint(point, true); }

bool isEditablePath(ArtHandle handle) {
    if (handle.empty()) return false;
    const Art art(handle);
    return isType(art, kit::ArtTypePath) && !art.hidden() && !art.locked();
}

// Works down one level per call. A locked or hidden child is passed over with everything inside
// it, and a compound path is selected as one object without being entered. The group passed in is
// not checked for being locked or hidden.
void selectGroupContents(ArtHandle group) {
    for (kit::ArtIterator it(Art(group).firstChild()); !it.atEnd(); ++it) {
        Art child = *it;
        if (child.isEmpty() || !child.valid() || child.locked() || child.hidden()) continue;
        child.select();
        if (child.artType() == kit::ArtTypeGroup) selectGroupContents(child.hostArtHandle());
    }
}

// Adds to both lists without clearing them, which lets collectOpenPaths gather all layers into the
// same pair. Only groups are entered, so members of compound paths are not collected.
void collectOpenPathsInGroup(ArtHandle group, ArtHandles& selected, ArtHandles& others) {
    for (kit::ArtIterator it(Art(group).firstChild()); !it.atEnd(); ++it) {
        const Art child = *it;
        if (child.artType() == kit::ArtTypeGroup) {
            if (!child.locked() && !child.hidden()) collectOpenPathsInGroup(child.hostArtHandle(), selected, others);
            continue;
        }
        if (child.artType() != kit::ArtTypePath) continue;
        const ArtPath path(child);
        // A lone point is open but has no segment, so it is left out.
        if (path.closed() || path.bezierCount() < 1) continue;
        (child.selected() ? selected : others).push_back(child.hostArtHandle());
    }
}

void collectOpenPaths(ArtHandles& selected, ArtHandles& others, bool reverse) {
    selected.clear();
    others.clear();
    if (!CurrentDocument::exists()) return;
    for (std::int32_t i = 0; i < CurrentDocument::layerCount(); ++i) {
        const kit::Layer layer = CurrentDocument::layerAt(i);
        const Art root = layer.group();
        if (!layer.visible() || layer.locked() || root.isEmpty() || root.hidden() || root.locked()) continue;
        collectOpenPathsInGroup(root.hostArtHandle(), selected, others);
    }
    // Each list is turned round as a whole, so the order of the layers is reversed along with the
    // order within each.
    if (reverse) {
        std::reverse(selected.begin(), selected.end());
        std::reverse(others.begin(), others.end());
    }
}

bool extendsFurtherRight(ArtHandle first, ArtHandle second) {
    return Art(second).bounds(kit::BoundsVisible).right() > Art(first).bounds(kit::BoundsVisible).right();
}

// Areas 4, 9 and 1 get the keys -4, -9 and -1, which sort upwards as 9, 4, 1. Negating the key,
// not reversing the result, keeps equal areas in list order.
ArtHandles sortByArea(ArtHandles& list, Restack restack) {
    // Decreasing area: sort by the negated area.
    return sortedBy(list, restack, [](const Art& a) { return -a.bounds(kit::BoundsVisible).normalized().area(); });
}

ArtHandles sortByPosition(ArtHandles& list, BoundsKey key, Restack restack) {
    return sortedBy(list, restack,
                    [key](const Art& a) { return positionKey(a.bounds(kit::BoundsVisible), key); });
}

namespace {
LineDragRecord gLineDrag;
}  // namespace

// Gives a reference to the one shared record, whose contents change with the next
// recordLineDragStart; a caller that needs the old values later must copy them.
const LineDragRecord& lineDragRecord() { return gLineDrag; }

void recordLineDragStart(const kit::HitData* hit) {
    // Cleared before anything can return, so no value of an earlier drag survives a failed start.
    gLineDrag = LineDragRecord();
    if (hit == nullptr || !hit->hit() || hit->art().isEmpty()) {
        kit::alerts::error("startHitData is empty");
        return;
    }
    const Art art = hit->art();
    // Set before the type check, so art that is not a path is still recorded, with the other
    // members at their defaults.
    gLineDrag.path = art;
    if (!isType(art, kit::ArtTypePath)) return;
    const ArtPath path(art);
    const std::int32_t count = path.segPointCount();
    // The ends are matched against the point where the button went down, not against the hit's own
    // position.
    const ArtboardPoint down = gGlobals.downPoint;
    constexpr double kEndTolerance = 0.5;
    const auto pts = path.segPoints(0, count);
    // The single point is handled first because it is both first and last. When both ends of an
    // open path lie within the tolerance, the first end wins. A closed path with more than one
    // point has no ends and stays Elsewhere.
    if (count == 1) {
        gLineDrag.where = LineDragRecord::SinglePoint;
    } else if (!path.closed() && count > 1 && pts.front().p.dist(down) <= kEndTolerance) {
        gLineDrag.where = LineDragRecord::FirstEnd;
    } else if (!path.closed() && count > 1 && pts.back().p.dist(down) <= kEndTolerance) {
        gLineDrag.where = LineDragRecord::LastEnd;
    }
    const std::int32_t index = hit->segPointIndex();
    kit::Bezier b;
    // A negative index, meaning no segment point, is read as the first segment here. If no segment
    // can be read, the curve flag, tangent and normal keep their defaults.
    if (path.bezierPoints(std::max(index, 0), b.start, b.startHandle, b.endHandle, b.end)) {
        gLineDrag.curved = b.isCurved();
        gLineDrag.hitTangent = b.tangentAt(hit->t());
        gLineDrag.hitNormal = b.normalAt(hit->t());
    }
    // Uses the index as it came, not the raised one: without a segment point, corner stays false
    // instead of describing the first point.
    if (index >= 0 && index < count) gLineDrag.corner = pts[static_cast<std::size_t>(index)].corner;
    pathEndTangents(art.hostArtHandle(), gLineDrag.startTangent, gLineDrag.endTangent);
}

}  // namespace qz
