// Dressing projected paths as faces: the surface, the outline pieces and
// their widths, and compound paths with their holes.

#include "views/projection_groups.h"

#include <cmath>
#include <vector>

#include "core/state/globals.h"
#include "core/state/locked_art.h"
#include "core/plugin/plugin.h"
#include "kit/alerts.h"
#include "kit/art_path.h"
#include "kit/bezier.h"
#include "kit/current_document.h"
#include "views/owned_lists.h"
#include "views/path_editing.h"
#include "views/plane_geometry.h"
#include "views/shading_color.h"
#include "views/selection_utils.h"
#include "views/subdivision.h"

namespace orv {

using qz::ArtHandle;
using qz::ArtHandles;
using qz::kNoArt;
using qz::BoundsKey;
using qz::Restack;

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtColor;
using kit::ArtPath;
using kit::Bezier;
using kit::PathStyle;

namespace {

constexpr double kFacingSample = 0.05;
// Outline segments shorter than this are passed over, as their direction says little about the
// edge.
constexpr double kShortest = 0.05;
constexpr double kContinueDegrees = 5.0;

double inTurn(double degrees) {
    double d = std::fmod(degrees, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

bool sameDirection(const Angle& a, const Angle& b) {
    double d = std::abs(inTurn(a.degrees()) - inTurn(b.degrees()));
    // Directions on either side of zero are compared the short way round, and the small limit
    // absorbs rounding.
    if (d > 180.0) d = 360.0 - d;
    return d < 1e-9;
}

// Heading up the page in the turned frame: 0 up to, not including, 180.
bool facingOf(const Angle& tangent) {
    const double d = inTurn(tangent.degrees());
    return d >= 0.0 && d < 180.0;
}

int verticalClass(const Angle& a) { return qz::classifyAxisAngle(a, qz::AxisAngleMode::VerticalSense); }

double shadingFactor(const Angle& angle) {
    const qzProjectionView& v = gGlobals.currentView;
    // The left axis is tested first and wins if a direction were to match both. The vertical
    // counts in either heading, and other directions keep their colour strength.
    if (sameDirection(angle.constrainNegPiOver2ToPiOver2(), v.leftAxisDirection)) return 1.12;
    if (sameDirection(angle, v.verticalDirection) ||
        sameDirection(angle, v.verticalDirection + Angle::fromDegrees(180.0)))
        return 0.5;
    return 1.0;
}

struct Styles {
    PathStyle detail, outline, surface;
};

// Mode 1 drops the fill, 2 makes it white, and 4 keeps the path's own colour or supplies a light
// grey, so that shading has a colour to work on. Other modes keep the fill as it is.
Styles buildStyles(const PathStyle& own) {
    Styles s;
    s.detail.strokeOn = true;
    s.detail.stroke.color = ArtColor::black();
    s.detail.stroke.width = gGlobals.extrudeDetailWt;
    s.detail.stroke.cap = kit::CapRound;
    s.detail.stroke.join = kit::JoinRound;
    s.outline = s.detail;
    s.outline.stroke.width = gGlobals.extrudeOutlineWt;
    s.surface = own;
    switch (gGlobals.extrudeFillMode) {
        case 1: s.surface.fillOn = false; break;
        case 2:
            s.surface.fillOn = true;
            s.surface.fill.color = ArtColor::white();
            break;
        case 4:
            if (!own.fillOn || own.fill.color.isNone()) {
                s.surface.fillOn = true;
                s.surface.fill.color = ArtColor::cmyk(0, 0, 0, 0.1);
            }
            break;
        default: break;
    }
    // With widths applied the outline pieces carry the strokes, so a stroke on the surface would
    // double them.
    if (gGlobals.extrudeApplyWt) s.surface.strokeOn = false;
    return s;
}

// With neither widths nor a fill there would be nothing left to draw, so callers leave the art
// untouched.
bool dressingApplies() { return gGlobals.extrudeApplyWt || gGlobals.extrudeFillMode != 1; }

Bezier bezierAt(const ArtPath& p, std::int32_t i) {
    ArtboardPoint p0, p1, p2, p3;
    p.bezierPoints(i, p0, p1, p2, p3);
    return Bezier(p0, p1, p2, p3);
}

struct Tangents {
    Angle start, mid, end;
};

Tangents tangentsOf(const Bezier& b, bool nudgeStraightBack) {
    Tangents t;
    t.start = b.tangentAt(0.0);
    // A start heading exactly back along -x is read just inside the curve.
    if (nudgeStraightBack && t.start.degrees() == 180.0) t.start = b.tangentAt(0.0001);
    t.mid = b.tangentAt(kFacingSample);
    t.end = b.tangentAt(1.0);
    return t;
}

double turnBetween(const Angle& a, const Angle& b) {
    double d = std::abs(inTurn(a.degrees()) - inTurn(b.degrees()));
    return d > 180.0 ? 360.0 - d : d;
}

void styleBy(Art piece, const Styles& s, bool facing, bool inverted) {
    // Inversion swaps the two widths: a facing piece gets the detail width on an outer path but
    // the outline width on a hole.
    piece.path().setPathStyle(facing != inverted ? s.detail : s.outline);
}

// Cuts the outline copy into pieces where its direction turns or its
// facing changes; without stroke widths the pieces go as they are cut.
void cutOutline(Art copy, const Styles& styles, bool inverted) {
    const bool widths = gGlobals.extrudeApplyWt;
    ArtPath path = copy.path();
    Tangents prev = tangentsOf(bezierAt(path, 0), false);
    // A level start counts as facing whichever way it runs, including 180 degrees, which facingOf
    // alone would refuse.
    bool prevFacing = verticalClass(prev.mid) == 0 || facingOf(prev.mid);
    if (widths) styleBy(copy, styles, prevFacing, inverted);

    std::int32_t i = 1;
    // The copy is tested before its path is read, because the copy may have been disposed of in
    // the previous round.
    while (copy.valid() && i < path.segPointCount()) {
        const std::int32_t n = path.segPointCount();
        const bool lastAnchor = i == n - 1;
        // The last anchor has no segment of its own after it, so the final segment is read again
        // there to finish the walk.
        const Bezier b = bezierAt(path, lastAnchor ? path.bezierCount() - 1 : i);
        // prev is left unchanged, so the next segment is compared with the last one long enough to
        // count.
        if (b.length() < kShortest) {
            ++i;
            continue;
        }
        const Tangents t = tangentsOf(b, true);
        const int pc = verticalClass(prev.end);
        const int c0 = verticalClass(t.start);
        bool facing = facingOf(t.mid);
        if (c0 == 0 && !b.isCurved()) facing = true;

        // A level direction on either side of the anchor forces a cut, even without a turn.
        // Directions of 80 and 83 with the same facing run on; 80 and 90 are cut for turning more
        // than 5 degrees.
        const bool goesOn = n > 2 && turnBetween(prev.end, t.start) < kContinueDegrees && pc != 0 && c0 != 0 &&
                            facing == prevFacing && !lastAnchor;
        if (goesOn) {
            ++i;
        } else {
            // The split comes before the disposal below because it needs the copy alive. The walk
            // then goes on in the returned piece.
            const ArtHandle piece = lastAnchor ? kNoArt : Plugin::splitPathSegments(copy.hostArtHandle(), i);
            if (!widths) copy.dispose();
            if (!piece.empty()) {
                copy = Art(piece);
                path = copy.path();
                if (widths) styleBy(copy, styles, facing, inverted);
                // Segment 0 of the new piece is the one just measured and kept in prev, so the
                // walk resumes at anchor 1.
                i = 1;
            } else {
                ++i;
            }
        }
        prevFacing = facing;
        prev = t;
    }
    // A remainder too short to be cut is no edge either.
    if (!widths && copy.valid()) copy.dispose();
}

}  // namespace

// A closed path comes back as a new group. An open path comes back under its own handle with only
// the detail style, and other art comes back unchanged, so callers have to check the type of the
// result.
ArtHandle Plugin::projectArtItem(ArtHandle handle, Angle angle, bool inverted) {
    Art art(handle);
    if (!dressingApplies() || art.artType() != kit::ArtTypePath) return handle;
    ArtPath path = art.path();
    const PathStyle sourceStyle = path.pathStyle();
    const Styles styles = buildStyles(sourceStyle);
    path.setPathStyle(styles.detail);
    if (!path.closed()) return handle;

    // The turned angle is used from here on for both rotations and for the shading, so the three
    // stay consistent.
    if (turnBetween(angle, gGlobals.currentView.verticalDirection) < 0.01) angle = angle + Angle::fromDegrees(180.0);
    const ArtboardPoint origin(0, 0);
    // Taken before the rotation, so writing these points back on failure undoes the rotation as
    // well as any partial projection.
    const std::vector<kit::ArtboardSegPoint> source = path.segPoints(0, path.segPointCount());
    // The projection works in a frame turned by -angle. The group is turned back about the same
    // origin at the end; a different origin would shift the result.
    art.rotate(-angle, origin, false);
    if (!projectPathSegments(path, true)) {
        path.setSegPoints(0, source);
        path.setPathStyle(sourceStyle);
        kit::alerts::error(kProjectionTooLargeMessage);
        return handle;
    }

    Art copy = art.duplicate(art, kit::PlaceAbove);
    // The copy is split at its first anchor beforehand, because cutOutline starts with segment 0
    // and cuts only at later anchors.
    splitPathSegments(copy.hostArtHandle(), 0);
    Art group(kit::ArtTypeGroup, kit::PlaceBelow, &art);
    // The order sets the stacking: the copy goes in last and lies above the surface, so the fill
    // does not cover the outline.
    art.reorder(group, kit::PlaceInsideOnTop);
    copy.reorder(group, kit::PlaceInsideOnTop);
    group.setName(inverted ? groups::kInversion : groups::kProjection);
    art.setName(groups::kBase);
    copy.setName(groups::kOutline);

    cutOutline(copy, styles, inverted);

    PathStyle surface = styles.surface;
    // Holes are not shaded. In mode 4 buildStyles has already made sure there is a fill colour to
    // adjust.
    if (gGlobals.extrudeFillMode == 4 && !inverted)
        surface.fill.color = qz::adjustColor(surface.fill.color, shadingFactor(angle));
    // Set only now, as the path carried the detail style until the copy was made from it.
    path.setPathStyle(surface);

    group.rotate(angle, origin, true);
    return group.hostArtHandle();
}

ArtHandles Plugin::projectCompound(Angle angle) {
    using kit::CurrentDocument;
    ArtHandles made;
    if (!dressingApplies() || !CurrentDocument::exists() || !CurrentDocument::hasSelectedArt()) return made;

    kit::ArtList selection = CurrentDocument::selectedArt();
    for (Art* entry : selection) {
        if (!entry || entry->isEmpty() || !entry->valid() || entry->isLayerGroup()) continue;
        Art art = *entry;
        const int type = art.artType();
        if (type == kit::ArtTypePath) {
            Art parent = art.parent();
            if (!parent.isLayerGroup()) {
                // Members of a compound path are passed over, since dressCompound treats a
                // compound as a whole. The test on the grandparent catches members one group
                // deeper.
                if (parent.artType() == kit::ArtTypeCompoundPath) continue;
                const Art grand = parent.parent();
                if (!grand.isLayerGroup()) {
                    if (grand.artType() == kit::ArtTypeCompoundPath) continue;
                    if (qz::hasAncestorOfType(parent, kit::ArtTypePluginGroup)) continue;
                }
            }
            made.push_back(projectArtItem(art.hostArtHandle(), angle, false));
        } else if (type == kit::ArtTypeCompoundPath && art.firstChild().valid() && !qz::holdsLockedOrHidden(art)) {
            made.push_back(dressCompound(art, angle));
        }
    }
    deleteArtList(selection);
    CurrentDocument::redraw();

    const ArtboardPoint origin(0, 0);
    // Turned back by the angle, the left bounds give the order along the projection direction. The
    // loop below restores each item after sorting and selects it.
    for (ArtHandle h : made) Art(h).rotate(-angle, origin, true);
    ArtHandles sorted = sortByPosition(made, BoundsKey::Left, Restack::EachAbove);
    for (ArtHandle h : sorted) {
        Art a(h);
        a.rotate(angle, origin, true);
        a.select();
    }
    return sorted;
}

ArtHandle Plugin::dressCompound(Art compound, Angle angle) {
    Art group(kit::ArtTypeGroup, kit::PlaceAbove, &compound);
    group.setName(groups::kCompoundProjection);
    ArtHandles members;
    // The members are listed before any copies are made, and the copies go into the group, so the
    // list holds just the compound's own paths.
    for (kit::ArtIterator it(compound.firstChild()); !it.atEnd(); ++it) members.push_back(it.art().hostArtHandle());

    for (ArtHandle member : members) {
        // A member enclosed by another is a hole and gets inverted widths. Only copies are
        // projected, so this test keeps comparing the members' original shapes.
        const bool hole = !qz::findEnclosingPath(member, members).empty();
        Art copy = Art(member).duplicate(group, kit::PlaceInsideOnTop);
        Art result(projectArtItem(copy.hostArtHandle(), angle, hole));
        result.reorder(group, kit::PlaceInsideOnTop);
        // An open path or a failed projection gives no group and stays as it is.
        if (result.artType() != kit::ArtTypeGroup) continue;
        // Only the outline pieces stay; the compound path carries the fill.
        std::vector<Art> inside;
        // The children are gathered first, because disposing of one during the iteration could
        // break the iterator.
        for (kit::ArtIterator it(result.firstChild()); !it.atEnd(); ++it) inside.push_back(it.art());
        for (auto it = inside.rbegin(); it != inside.rend(); ++it)
            if (it->artType() == kit::ArtTypePath && it->path().closed()) it->dispose();
    }

    compound.setName(groups::kCompound);
    // Placed at the bottom so that the fill lies beneath the outline pieces.
    compound.reorder(group, kit::PlaceInsideOnBottom);
    // The first member's style serves for all of them, which gives the compound one uniform fill.
    ArtPath firstMember = compound.firstChild().path();
    PathStyle style = firstMember.pathStyle();
    style.strokeOn = !gGlobals.extrudeApplyWt;
    switch (gGlobals.extrudeFillMode) {
        case 1: style.fillOn = false; break;
        case 2: style.fill.color = ArtColor::white(); break;
        case 4: style.fill.color = qz::adjustColor(style.fill.color, shadingFactor(angle)); break;
        default: break;
    }
    for (kit::ArtIterator it(compound.firstChild()); !it.atEnd(); ++it) it.art().path().setPathStyle(style);
    // In this combination both fill and stroke are off, so the compound would be invisible and
    // only the outline pieces are kept.
    if (gGlobals.extrudeFillMode == 1 && gGlobals.extrudeApplyWt) compound.dispose();
    return group.hostArtHandle();
}

}  // namespace orv
