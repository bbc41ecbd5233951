#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/page_moves.h"
#include "core/state/point_scratch.h"
#include "kit/alerts.h"
#include "solids/extrusion_walk.h"
#include "solids/path_crossings.h"
#include "solids/style_changes.h"
#include "solids/walk_directions.h"

namespace orv {

namespace {

using kit::Angle;
using kit::Art;
using kit::ArtboardPoint;
using kit::ArtColor;
using kit::ArtPath;
using kit::Bezier;
using kit::PathStyle;
using qz::ArtHandle;
using qz::ArtHandles;
using qz::gGlobals;

constexpr const char* kExtrusionTooLargeMessage =
    "This path cannot be extruded: it would need more than 32,000 points, the most one path can hold. It has been "
    "left as it was.";

const ArtboardPoint kPin(0.0, 0.0);
const Angle kHalfTurn = Angle::fromDegrees(180.0);

Angle foldedHalfTurn(const Angle& a) {
    double d = std::fmod(a.degrees(), 180.0);
    if (d > 90.0) d -= 180.0;
    if (d < -90.0) d += 180.0;
    return Angle::fromDegrees(d);
}

PathStyle strokeOnly(double width) {
    PathStyle s;
    s.strokeOn = true;
    s.stroke.color = ArtColor::black();
    s.stroke.width = width;
    s.stroke.cap = kit::CapRound;
    s.stroke.join = kit::JoinRound;
    return s;
}

void setStyle(const Art& art, const PathStyle& s) { applyStyle(art, s); }

void moveBy(Art& art, double dx, bool children) { art.move(ArtboardPoint(dx, 0.0), kPin, children); }

// Fill mode 4: a panel's ink follows which way it faces in the view.
double panelFactor(const Art& piece, const Angle& direction, bool insideLeft) {
    const auto& view = gGlobals.currentView;
    const Angle tol = Angle::fromDegrees(0.01);
    enum { X, Y, Z } face = X;
    if (foldedHalfTurn(direction).equalWithinTol(view.leftAxisDirection, tol)) face = X;
    else if (direction.equalWithinTol(view.verticalDirection, tol)) face = Y;
    else if (direction.equalWithinTol(view.rightAxisDirection, tol)) face = Z;

    // A view whose A is 0 has no finite stretch: the piece is taken as it is.
    const double sinA = Angle::fromDegrees(gGlobals.workView.A).sin(1e-10);
    const bool finite = sinA != 0.0 && std::isfinite(1.0 / sinA);
    // The outward normal: a quarter turn from travel, the other way round
    // where the inside lies left; kept within -90 to 270 degrees.
    Angle T = middleTangent(piece, finite ? 1.0 / sinA : 1.0) + Angle::fromDegrees(insideLeft ? 270.0 : 90.0);
    if (T.degrees() >= 270.0) T = T - Angle::fromDegrees(360.0);
    long i = std::lround(16.0 * T.turns());
    if (i >= 9) i -= 8;
    static constexpr std::array<std::array<double, 9>, 3> table{{
        {0.75, 0.625, 0.5, 0.625, 0.75, 0.875, 1.0, 1.04, 1.08},
        {1.06, 1.03, 1.0, 1.03, 1.06, 1.09, 1.12, 1.09, 1.06},
        {1.09, 1.06, 1.12, 1.06, 1.0, 0.75, 0.5, 0.75, 1.0},
    }};
    if (i < -4 || i > 4 || !std::isfinite(T.degrees())) return 1.0;
    return table[static_cast<std::size_t>(face)][static_cast<std::size_t>(i + 4)];
}

// Whether every handle lies on its anchor.
bool allStraight(const std::vector<kit::ArtboardSegPoint>& points) {
    return !points.empty() &&
           std::all_of(points.begin(), points.end(), [](const auto& s) { return s.in == s.p && s.out == s.p; });
}

// The top of the copy's bounds. When every handle lies on its anchor the
// bounds are those of the anchors, whose least y is the top: no need to ask
// the host to measure the path again.
double copyTop(const Art& copy, const std::vector<kit::ArtboardSegPoint>& points, bool straight) {
    if (!straight) {
        const auto box = copy.bounds();
        return std::min(box.top(), box.top() + box.size.height);
    }
    double top = points.front().p.y;
    for (const auto& s : points) top = std::min(top, s.p.y);
    return top;
}

}  // namespace

Angle middleTangent(const Art& piece, double stretch) {
    Art stretched = piece.duplicate(piece, kit::PlaceBelow);
    if (stretch != 1.0) stretched.scale(stretch, 1.0, kPin, false);
    const ArtPath path = stretched.path();
    std::int32_t k = path.segPointCount() / 2;
    if (k > 0) --k;
    const Angle T = path.bezier(k).tangentAt(0.5);
    stretched.dispose();
    return T;
}

Art walkExtrusion(Art source, const Angle& direction, bool invert, bool subdivide, double depth,
                 const WalkShading& shading) {
    const bool applyWt = gGlobals.extrudeApplyWt;
    std::int64_t mode = gGlobals.extrudeFillMode;
    if (mode < 1 || mode > 4) mode = 3;

    ArtPath sourcePath = source.path();
    const PathStyle original = sourcePath.pathStyle();
    const PathStyle detail = strokeOnly(gGlobals.extrudeDetailWt);
    const PathStyle outline = strokeOnly(gGlobals.extrudeOutlineWt);
    PathStyle surface = original;
    if (mode == 1) surface.fillOn = false;
    if (mode == 2) {
        surface.fillOn = true;
        surface.fill.color = ArtColor::white();
    }
    if (applyWt) surface.strokeOn = false;

    qz::PointScratch beforeList;
    sourcePath.segPoints(0, sourcePath.segPointCount(), *beforeList);
    source.rotate(-direction, kPin, false);
    // The projection hands back the points it leaves: the outline read once.
    qz::PointScratch allList;
    std::vector<kit::ArtboardSegPoint>& all = *allList;
    if (!Plugin::projectPathSegments(sourcePath, subdivide, all)) {
        sourcePath.setSegPoints(0, *beforeList);
        kit::alerts::error(kExtrusionTooLargeMessage);
        return Art();
    }
    if (sourcePath.bezierCount() < 1) {
        // A lone anchor has no side to extrude.
        source.rotate(direction, kPin, false);
        return Art();
    }
    setStyle(source, surface);
    const bool closed = sourcePath.closed();
    // The walk takes the inside to lie right of travel, as the subdivider
    // turned the path; where a self-crossing path's lobe runs the other way
    // round, its segments are judged the other way.
    const std::vector<bool> insideLeft =
        closed ? splitAtCrossings(all, static_cast<std::size_t>(kit::maxSegPoints) - 1,
                                  [&sourcePath](const ArtboardPoint& p) { return sourcePath.containsPoint(p); })
               : std::vector<bool>();
    const auto turned = [&insideLeft](std::size_t k) { return k < insideLeft.size() && insideLeft[k]; };

    // The copy's points are made here from one read of the outline: opened
    // at its first anchor when closed, and moved by depth, as the host's
    // split and move would leave them. A path too long to open is left to
    // the split, which refuses it.
    const bool tooLongToOpen = closed && all.size() + 1 > static_cast<std::size_t>(kit::maxSegPoints);
    Art outer(kit::ArtTypeGroup, kit::PlaceBelow, &source);
    Art surf(kit::ArtTypeGroup, kit::PlaceInsideOnBottom, &outer);
    surf.setName("Orv Surface");
    ArtHandles up, down, surfaces, topSurfaces, edges, kept;
    surfaces.push_back(surf.hostArtHandle());
    source.reorder(surf, kit::PlaceInsideOnTop);
    // Made right above the base, the copy is on top of the surface group.
    Art copy = source.duplicate(source, kit::PlaceAbove);
    if (!tooLongToOpen) {
        if (closed && !all.empty()) {
            all.push_back(all.front());
            copy.path().setClosed(false);
        }
        for (auto& s : all) s = qz::movedAcross(s, depth);
    } else {
        Plugin::splitPathSegments(copy.hostArtHandle(), 0);
        moveBy(copy, depth, false);
        copy.path().segPoints(0, copy.path().segPointCount(), all);
    }
    // Nothing reads the copy's points before the walk cuts it down to its
    // last run and writes that, save the host measuring a curved copy's
    // top: a straight copy's points are written only then.
    const bool straightOutline = allStraight(all);
    const bool copyPending = !tooLongToOpen && straightOutline;
    if (!tooLongToOpen && !straightOutline) copy.path().setSegPoints(0, all);

    outer.setName(invert ? "Orv Inversion" : "Orv Extrusion");
    source.setName("Orv base");
    copy.setName("Orv path");

    auto listFor = [&](bool faceUp) -> ArtHandles& { return faceUp ? up : down; };
    // The walk reads the copy's points from one list: each run's piece is
    // made from its own points, and the copy, holding what remains, is cut
    // down only once, to the last run. So no cut copies the rest of the path.
    if (all.size() < 2) {
        if (copyPending) copy.path().setSegPoints(0, all);
        return outer;
    }
    std::size_t start = 0;  // where the remainder begins in all
    auto segment = [&](std::int32_t i, std::int32_t n) {
        const std::size_t k = start + static_cast<std::size_t>(std::min(i, n - 2));
        return Bezier::between(all[k], all[k + 1]);
    };
    const Bezier first = segment(0, static_cast<std::int32_t>(all.size()));
    // A segment's end direction; a straight one's is its chord.
    const bool firstChord = first.isStraight() && first.start != first.end;
    Heading T2 = firstChord ? Heading::chord(first.start, first.end) : Heading::of(first.tangentAt(1.0));
    const Heading::Facing firstFacing = firstChord ? T2.facing() : Heading::Facing{};
    bool F = firstChord ? firstFacing.levelOrUp : [&] {
        const Angle T1first = first.tangentAt(0.05);
        return facesUp(T1first) || isLevel(T1first);
    }();
    if (turned(0)) F = !F;
    // The remainder's facing and style, which its next piece takes.
    bool pieceFaces = F;

    std::int32_t n = static_cast<std::int32_t>(all.size());
    Art lastEdge = source;
    if (applyWt) {
        setStyle(copy, ((F && closed) != invert) ? detail : outline);
        const ArtboardPoint p = all[0].p;
        Art connector = Art::newLine(p, ArtboardPoint(p.x - depth, p.y), &surf, kit::PlaceInsideOnTop);
        setStyle(connector, outline);
        connector.setName("Orv Connector");
        listFor(F).push_back(connector.hostArtHandle());
        lastEdge = connector;
    }
    PathStyle pieceStyle = copy.path().pathStyle();
    const double top = copyTop(copy, all, straightOutline);
    bool touchTop = false;
    bool copyCut = false;

    // Whether T2 lies level; a straight segment's end direction is its start
    // direction, already classified.
    bool levelT2 = firstChord ? firstFacing.level : isLevel(T2.angle());
    for (std::int32_t i = 1; i < n; ++i) {
        const Bezier B = segment(i, n);
        // A straight segment is its chord: its length and its one direction
        // all along are the chord's.
        const bool straight = B.isStraight();
        if ((straight ? B.start.dist(B.end) : B.length()) < 0.05) continue;
        if (std::fabs(top - B.start.y) < 0.01) touchTop = true;
        const Heading P2 = T2;
        const bool levelP2 = levelT2;
        Heading T0;
        bool levelT0 = false;
        bool G = false;
        if (straight) {
            // Level or not, up or down: its chord mostly tells without an angle.
            T0 = Heading::chord(B.start, B.end);
            const Heading::Facing f = T0.facing();
            levelT0 = f.level;
            G = f.levelOrUp;
            T2 = T0;
            levelT2 = levelT0;
        } else {
            Angle a0 = B.tangentAt(0.0);
            if (a0 == kHalfTurn) a0 = B.tangentAt(0.0001);
            const Angle T1 = B.tangentAt(0.05);
            const Angle a2 = B.tangentAt(1.0);
            levelT0 = isLevel(a0);
            levelT2 = isLevel(a2);
            G = facesUp(T1);
            if (levelT0 && !B.isCurved()) G = true;
            T0 = Heading::of(a0);
            T2 = Heading::of(a2);
        }
        if (turned(start + static_cast<std::size_t>(std::min(i, n - 2)))) G = !G;
        if (n > 2 && !levelP2 && !levelT0 && G == F && i < n - 1 && P2.within5Degrees(T0)) {
            F = G;
            continue;
        }

        const ArtboardPoint at = all[start + static_cast<std::size_t>(i)].p;
        if (applyWt) {
            Art connector = Art::newLine(at, ArtboardPoint(at.x - depth, at.y), &surf, kit::PlaceInsideOnTop);
            connector.setName("Orv connector");
            lastEdge = connector;
            if (i == n - 1 || F != G) {
                setStyle(connector, outline);
            } else {
                setStyle(connector, detail);
                listFor(F).push_back(connector.hostArtHandle());
            }
        }
        const bool lastRun = i == n - 1;
        const std::span<const kit::ArtboardSegPoint> runPoints(all.data() + start, static_cast<std::size_t>(i) + 1);
        // A new run's path is made on top of the surface group, and its band
        // at the bottom, where the copy's own path and band are moved. The
        // last edge goes on top of all: a connector just made is there
        // already, and the path goes right below it.
        const bool edgeOnTop = applyWt;
        Art piece = lastRun ? copy
                            : (edgeOnTop ? Art(kit::ArtTypePath, kit::PlaceBelow, &lastEdge)
                                         : Art(kit::ArtTypePath, kit::PlaceInsideOnTop, &surf));
        ArtPath piecePath = piece.path();
        if (!lastRun) {
            setStyle(piece, pieceStyle);
            piece.setName("Orv path");
        } else if (start > 0 && applyWt && closed) {
            // The copy, cut down to the last run, faces as that run does.
            setStyle(piece, pieceStyle);
        }
        // A new run's path, still empty, is sized by writing its points, and
        // its band copied from it before, with no points to copy. The copy,
        // when none of its anchors is marked (marks only the host's reverse
        // carries over), is emptied to the same end: its points are
        // rewritten anyway.
        const bool emptied = lastRun && !tooLongToOpen && !piece.selected();
        if (emptied) piecePath.setSegPointCount(0);
        const bool fresh = emptied || (!lastRun && piecePath.segPointCount() == 0);
        Art panel(fresh ? Plugin::buildPathBandBeforePoints(piece, runPoints, depth, surf,
                                                            kit::PlaceInsideOnBottom)
                        : qz::kNoArt);
        if (!fresh) piecePath.setSegPointCount(static_cast<std::int32_t>(runPoints.size()));
        piecePath.setSegPoints(0, runPoints);
        if (!fresh) panel = Art(Plugin::buildPathBand(piece, runPoints, depth));
        listFor(pieceFaces).push_back(piece.hostArtHandle());

        panel.setName("Orv panel");
        // A run's segments lie on one side of every crossing: its first tells.
        setStyle(panel, mode == 4 ? shading.panel(piece, surface, turned(start)) : surface);
        if (!fresh) panel.reorder(surf, kit::PlaceInsideOnBottom);
        if (edgeOnTop) {
            if (!fresh || emptied) piece.reorder(lastEdge, kit::PlaceBelow);
        } else {
            if (!fresh || emptied) piece.reorder(surf, kit::PlaceInsideOnTop);
            lastEdge.reorder(surf, kit::PlaceInsideOnTop);
        }

        if (F != G) {
            Art next(kit::ArtTypeGroup, kit::PlaceAbove, &surf);
            if (F && applyWt) up.push_back(lastEdge.hostArtHandle());
            // The connector just made is the last edge, and already outlined.
            if (applyWt) lastEdge = lastEdge.duplicate(next, kit::PlaceInsideOnTop);
            next.setName("Orv Surface");
            if (touchTop) {
                if (topSurfaces.empty()) next.setName("Orv Surface*");
                topSurfaces.push_back(next.hostArtHandle());
            } else {
                surfaces.push_back(next.hostArtHandle());
            }
            surf = next;
        }
        listFor(F).push_back(panel.hostArtHandle());
        if (applyWt) edges.push_back(piece.hostArtHandle());
        else if (shading.keepPieces) kept.push_back(piece.hostArtHandle());
        else piece.dispose();

        if (lastRun) {
            copyCut = true;
            break;
        }
        start += static_cast<std::size_t>(i);
        n = static_cast<std::int32_t>(all.size() - start);
        copy.reorder(lastEdge, kit::PlaceBelow);
        if (applyWt && closed) pieceStyle = G != invert ? detail : outline;
        pieceFaces = G;
        i = 0;
        F = G;
    }
    if (!copyCut) {
        // Short segments at the end made no run: the copy keeps them.
        const std::span<const kit::ArtboardSegPoint> rest(all.data() + start, all.size() - start);
        copy.path().setSegPointCount(static_cast<std::int32_t>(rest.size()));
        copy.path().setSegPoints(0, rest);
        listFor(pieceFaces).push_back(copy.hostArtHandle());
    }

    if (!closed) {
        surfaces.insert(surfaces.end(), topSurfaces.begin(), topSurfaces.end());
        Plugin::sortByPosition(surfaces, qz::BoundsKey::Right, qz::Restack::EachAbove);
    } else {
        surf.setName("Orv Surface*");
        Plugin::sortByPosition(surfaces, qz::BoundsKey::Left, qz::Restack::EachAbove);
        Plugin::sortByPosition(topSurfaces, qz::BoundsKey::Right, qz::Restack::EachAbove);
    }

    Art cap;
    if (closed) {
        cap = Art(kit::ArtTypeGroup, kit::PlaceInsideOnTop, &outer);
        cap.setName("Orv cap");
        // The base has held the surface style since the projection.
        if (mode == 4 && !invert) setStyle(source, shading.cap(surface));
        source.reorder(cap, kit::PlaceInsideOnTop);
    } else {
        source.dispose();
    }

    if (applyWt) {
        for (const ArtHandle& h : edges) {
            Art piece(h);
            if (piece.isEmpty() || !piece.valid()) continue;
            if (!closed) setStyle(piece, outline);
            // A closed solid's back edge goes on top of its cap: it is made there.
            Art back = closed ? piece.duplicate(cap, kit::PlaceInsideOnTop)
                              : piece.duplicate(piece, kit::PlaceAbove);
            moveBy(back, -depth, false);
            if (!closed) continue;
            // The host keeps widths in single precision: compare as it does.
            const float width = static_cast<float>(back.path().pathStyle().stroke.width);
            setStyle(back, width == static_cast<float>(gGlobals.extrudeDetailWt) ? outline : detail);
        }
    }

    if (!gGlobals.extrudeBackFaces && closed) {
        for (const ArtHandle& h : invert ? down : up) {
            Art a(h);
            if (!a.isEmpty() && a.valid()) a.dispose();
        }
    }
    for (const ArtHandle& h : kept) {
        Art piece(h);
        if (!piece.isEmpty() && piece.valid()) piece.dispose();
    }
    return outer;
}

ArtHandle Plugin::extrudePath(Art source, const Angle& direction, bool invert, bool subdivide, double distance) {
    if (source.isEmpty() || !source.valid() || source.artType() != kit::ArtTypePath) return source.hostArtHandle();
    const double depth = std::fabs(distance);
    WalkShading shading;
    // Ink factors mean nothing to a gradient or a pattern: such a fill is
    // left as it is rather than flattened into a plain colour.
    const auto flat = [](const PathStyle& s) { return !s.fill.color.isGradient() && !s.fill.color.isPattern(); };
    shading.panel = [&direction, flat](const Art& piece, const PathStyle& surface, bool insideLeft) {
        if (!flat(surface)) return surface;
        PathStyle shaded = surface;
        shaded.fill.color = adjustColor(surface.fill.color, panelFactor(piece, direction, insideLeft));
        return shaded;
    };
    shading.cap = [&direction, flat](const PathStyle& surface) {
        if (!flat(surface)) return surface;
        const auto& view = gGlobals.currentView;
        const double f = foldedHalfTurn(direction) == view.leftAxisDirection ? 1.12
                         : direction == view.verticalDirection          ? 0.5
                                                                        : 1.0;
        PathStyle base = surface;
        base.fill.color = adjustColor(base.fill.color, f);
        return base;
    };
    Art outer = walkExtrusion(source, direction, invert, subdivide, depth, shading);
    if (outer.isEmpty()) return source.hostArtHandle();
    if (distance < 0.0) moveBy(outer, -depth, true);
    outer.rotate(direction, kPin, true);
    return outer.hostArtHandle();
}

}  // namespace orv
