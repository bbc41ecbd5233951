#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/canvas_reach.h"
#include "core/state/compound_paint.h"
#include "core/state/globals.h"
#include "core/state/locked_art.h"
#include "kit/alerts.h"
#include "kit/canvas.h"
#include "kit/current_document.h"
#include "solids/part_nesting.h"
#include "solids/style_changes.h"

namespace orv {

namespace {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::CurrentDocument;
using qz::ArtHandle;
using qz::ArtHandles;
using qz::gGlobals;

const ArtboardPoint kPin(0.0, 0.0);

bool usable(const Art& art) { return !art.isEmpty() && art.valid(); }

// Along the direction as the kit turns art (the page's y grows downwards),
// so the cap lands where rotating the parts' own moves put their caps.
void moveAlong(Art& art, const Angle& direction, double depth) {
    art.move(ArtboardPoint(kPin).move(depth, direction), kPin, true);
}

// The compound path a member path lies in, as its parent or that parent's
// parent, whose own entry extrudes it; empty for other paths.
Art compoundOf(const Art& path) {
    const Art parent = path.parent();
    if (parent.isEmpty() || parent.isLayerGroup()) return {};
    if (parent.artType() == kit::ArtTypeCompoundPath) return parent;
    const Art grand = parent.parent();
    return !grand.isEmpty() && grand.artType() == kit::ArtTypeCompoundPath ? grand : Art();
}

// Each member the compound path draws becomes a solid in the compound
// path's paint; art it holds but does not draw (a group) stays in it as it
// was.
ArtHandle extrudeCompound(Art compound, const Angle& direction, bool reversed, double distance) {
    const std::vector<Art> parts = qz::drawnMembers(compound);
    if (parts.empty()) return qz::kNoArt;
    const kit::PathStyle style = parts.front().path().pathStyle();

    Art whole(kit::ArtTypeGroup, kit::PlaceAbove, &compound);
    if (whole.isEmpty()) return qz::kNoArt;
    whole.setName("Orv Compound Extrusion");
    Art cap(kit::ArtTypeGroup, kit::PlaceInsideOnTop, &whole);
    cap.setName("Orv compound cap");

    const Nesting nest = nestParts(parts);

    std::vector<Art> results(parts.size());
    std::vector<Art> anchors(parts.size());
    ArtHandles outer;
    // The style of the last filled piece of a solid part's cap, which the
    // compound path, the face of the whole, takes: a hole's cap is where
    // the face is cut away, and its plain style would unshade the face.
    std::optional<kit::PathStyle> capStyle;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Art copy = parts[i].duplicate(cap, kit::PlaceBelow);
        if (copy.isEmpty()) continue;
        applyStyle(copy, style);
        // A part inside an odd number of others is a hole.
        const bool hole = nest.depth[i] % 2 == 1;
        Art result(Plugin::extrudePath(copy, direction, hole, true, distance));
        if (nest.enclosing[i] < 0) outer.push_back(result.hostArtHandle());
        if (!usable(result)) continue;
        results[i] = result;
        result.reorder(cap, kit::PlaceBelow);

        Art anchor = result.firstChild();
        for (Art c = anchor; !c.isEmpty(); c = c.nextSibling()) {
            if (c.name().find('*') == std::string::npos) continue;
            anchor = c;
            if (gGlobals.commandKey) break;
        }
        anchors[i] = anchor;

        // Only a cap group's pieces move into the compound cap: an open
        // part's surface group on top keeps its panels.
        Art top = result.firstChild();
        if (top.isEmpty() || top.artType() != kit::ArtTypeGroup || top.name() != "Orv cap") continue;
        for (Art c = top.firstChild(); !c.isEmpty();) {
            Art next = c.nextSibling();
            c.reorder(cap, kit::PlaceInsideOnTop);
            if (c.artType() == kit::ArtTypePath) {
                const kit::PathStyle s = c.path().pathStyle();
                if (s.fillOn && !hole) capStyle = s;
                if (c.path().closed()) c.dispose();
            }
            c = next;
        }
    }

    const Angle d = direction.normalized();
    const bool below = d.quadrant() == 2 || d.quadrant() == 4;
    Plugin::sortByPosition(outer, qz::BoundsKey::Right, below ? qz::Restack::EachBelow : qz::Restack::EachAbove);

    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::int64_t e = nest.enclosing[i];
        if (e < 0 || results[i].isEmpty()) continue;
        const Art& anchor = anchors[static_cast<std::size_t>(e)];
        if (usable(anchor)) results[i].reorder(anchor, kit::PlaceBelow);
    }

    // A compound path is painted by its member paths: each takes the style.
    if (capStyle)
        for (const Art& member : parts) applyStyle(member, *capStyle);
    compound.setName("Orv Compound");
    compound.reorder(cap, kit::PlaceInsideOnBottom);
    const double depth = std::fabs(distance);
    if (distance < 0.0) moveAlong(compound, Angle(direction.radians() + Angle::Pi.radians()), depth);
    if (reversed) moveAlong(compound, direction, depth);
    return whole.hostArtHandle();
}

// The way the environment view extrudes: its right axis, turned back when
// its A is negative.
Angle extrusionDirection(bool& reversed) {
    reversed = gGlobals.workView.A < 0.0;
    const Angle right = gGlobals.workView.rightAxisDirection;
    return reversed ? Angle(right.radians() + Angle::Pi.radians()) : right;
}

// The far side lies the depth along the direction from the art, or against
// it, as the sign and the view turn it: the art and both sides must stay on
// the canvas, once `before` has moved the art.
bool extrusionOnCanvas(const std::vector<Art>& selection, const Angle& direction, double distance,
                       const kit::TransformMatrix& before) {
    if (!kit::withinCanvas(distance)) return false;
    const std::optional<kit::ArtboardRect> box = qz::boundsOf(selection);
    if (!box) return true;
    const ArtboardPoint along = ArtboardPoint(kPin).move(distance, direction);
    return qz::mapsOnCanvas(*box, before) &&
           qz::mapsOnCanvas(*box, before * kit::TransformMatrix::translation(along.x, along.y)) &&
           qz::mapsOnCanvas(*box, before * kit::TransformMatrix::translation(-along.x, -along.y));
}

// Orders the results among those that share their layer or group: a
// restack across parents would carry art out of its own.
void stackWithinParents(const ArtHandles& results, bool reversed) {
    std::vector<ArtHandles> byParent;
    std::unordered_map<ArtHandle, std::size_t, qz::ArtHandleHash> slot;
    for (const ArtHandle h : results) {
        const Art a(h);
        if (!usable(a)) continue;
        const auto [at, added] = slot.emplace(a.parent().hostArtHandle(), byParent.size());
        if (added) byParent.emplace_back();
        byParent[at->second].push_back(h);
    }
    for (ArtHandles& siblings : byParent)
        Plugin::sortByPosition(siblings, qz::BoundsKey::Left,
                               reversed ? qz::Restack::EachBelow : qz::Restack::EachAbove);
}

}  // namespace

std::vector<Art> Plugin::artToExtrude() {
    std::vector<Art> taken;
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return taken;
    // The host hands out a list we own; keep the handles, free the list.
    kit::ArtList listed = CurrentDocument::selectedArt();
    taken.reserve(listed.size());
    // Whether each compound path met holds art the user cannot select: asked
    // once, as its members follow it.
    std::unordered_map<ArtHandle, bool, qz::ArtHandleHash> leftWhole;
    const auto keptWhole = [&leftWhole](const Art& compound) {
        const auto [at, added] = leftWhole.emplace(compound.hostArtHandle(), false);
        if (added) at->second = qz::holdsLockedOrHidden(compound);
        return at->second;
    };
    for (Art* entry : listed) {
        if (entry && usable(*entry) && !entry->isLayerGroup()) {
            const Art& art = *entry;
            switch (art.artType()) {
                case kit::ArtTypePath: {
                    const Art compound = compoundOf(art);
                    if (compound.isEmpty() || !keptWhole(compound)) taken.push_back(art);
                    break;
                }
                case kit::ArtTypeCompoundPath:
                    if (!keptWhole(art)) taken.push_back(art);
                    break;
                default: break;
            }
        }
        delete entry;
    }
    return taken;
}

bool Plugin::extrusionFits(const std::vector<Art>& taken, double distance, const kit::TransformMatrix& before) {
    bool reversed = false;
    if (extrusionOnCanvas(taken, extrusionDirection(reversed), distance, before)) return true;
    kit::alerts::error(qz::offCanvasMessage("extruded"));
    return false;
}

ArtHandles Plugin::extrudeSelection(bool complete, double distance) {
    if (!CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return {};
    return extrudeSelected(artToExtrude(), complete, distance);
}

ArtHandles Plugin::extrudeSelected(const std::vector<Art>& taken, bool complete, double distance) {
    ArtHandles results;
    if (!CurrentDocument::exists() || taken.empty()) return results;
    readModifierKeys();
    forgetRefusedStyles();

    bool reversed = false;
    const Angle direction = extrusionDirection(reversed);
    if (!extrusionOnCanvas(taken, direction, distance, kit::TransformMatrix())) {
        if (complete) kit::alerts::error(qz::offCanvasMessage("extruded"));
        return results;
    }
    // A member goes with its compound path, listed with it: told before the
    // preview takes members out of their compound paths.
    std::vector<bool> member(taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i)
        member[i] = taken[i].artType() == kit::ArtTypePath && !compoundOf(taken[i]).isEmpty();
    for (std::size_t i = 0; i < taken.size(); ++i) {
        Art art = taken[i];
        if (!usable(art)) continue;
        switch (art.artType()) {
            case kit::ArtTypePath: {
                if (member[i]) break;
                results.push_back(complete ? extrudePath(art, direction, false, true, distance)
                                           : projectPathArt(art, distance));
                break;
            }
            case kit::ArtTypeCompoundPath: {
                if (!complete) {
                    // Every member it draws, selected or not, as the release
                    // extrudes them all: taken out of the compound path, which
                    // draws only paths, to stand above it in the order of its
                    // members, each the wire of its paint.
                    const kit::PathStyle wire = previewLineStyle(qz::seenStyle(art));
                    for (Art member : qz::drawnMembers(art)) {
                        applyStyle(member, wire);
                        Art preview(projectPathArt(member, distance));
                        if (usable(preview)) preview.reorder(art, kit::PlaceAbove);
                        results.push_back(preview.hostArtHandle());
                    }
                    break;
                }
                const ArtHandle made = extrudeCompound(art, direction, reversed, distance);
                if (!made.empty()) results.push_back(made);
                break;
            }
            default: break;
        }
    }
    if (!complete) return results;

    CurrentDocument::redraw();
    const Angle back(-direction.radians());
    for (const ArtHandle h : results) {
        Art a(h);
        if (usable(a)) a.rotate(back, kPin, true);
    }
    stackWithinParents(results, reversed);
    for (const ArtHandle h : results) {
        Art a(h);
        if (!usable(a)) continue;
        a.rotate(direction, kPin, true);
        a.select();
    }
    reportRefusedStyles();
    return results;
}

}  // namespace orv
