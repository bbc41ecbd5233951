/*
 * Keeps a hidden group per selected path, holding a copy for the far face and lines for the
 * anchors, and reshapes it for a given depth. Building fills the list of pieces that showing then
 * walks, so a show without a build draws nothing. Showing also changes the source paths
 * themselves, as they stand for the near face.
 */
#include "tools/extrude_preview.h"

#include <cmath>

#include "core/plugin/plugin.h"
#include "core/state/globals.h"
#include "core/state/point_scratch.h"
#include "kit/art_path.h"
#include "kit/current_document.h"

namespace orv {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtPath;
using Points = qz::PointScratch::Points;

void ExtrudePreview::build() {
    dispose();
    if (!kit::CurrentDocument::exists() || !kit::CurrentDocument::hasSelectedArt()) return;
    // The host hands out a list we own.
    std::vector<Art> sources;
    // Copied out by value before any art is made, so the pointers can be deleted here, those of
    // skipped entries included.
    for (Art* entry : kit::CurrentDocument::selectedArt()) {
        if (entry && entry->valid() && entry->artType() == kit::ArtTypePath) sources.push_back(*entry);
        delete entry;
    }
    for (const Art& source : sources) {
        Piece piece{source, Art(kit::ArtTypeGroup, kit::PlaceAbove, &source), Art(), {}};
        if (piece.group.isEmpty()) continue;
        piece.group.setHidden(true);
        piece.far = source.duplicate(piece.group, kit::PlaceInsideOnTop);
        piece.far.deselect();
        const std::int32_t anchors = ArtPath(source).segPointCount();
        // Zero-length placeholders, one per anchor; their real ends are written at each step.
        for (std::int32_t i = 0; i < anchors; ++i)
            piece.lines.push_back(Art::newLine(ArtboardPoint(), ArtboardPoint(), &piece.group, kit::PlaceInsideOnTop));
        pieces_.push_back(std::move(piece));
    }
}

void ExtrudePreview::show(double depth) {
    const kit::Angle dir = qz::gGlobals.workView.rightAxisDirection;
    // The sign of the depth and the sign of A each reverse the direction, so two negatives cancel
    // out.
    const bool flip = (qz::gGlobals.workView.A < 0.0) != (depth < 0.0);
    const double d = std::fabs(depth);
    const ArtboardPoint zero(0.0, 0.0);
    qz::PointScratch scratch;
    Points& pts = *scratch;
    for (Piece& piece : pieces_) {
        Art& source = piece.source;
        if (!source.valid() || !piece.group.valid() || !piece.far.valid()) continue;
        ArtPath path(source);
        const Points before = path.segPoints(0, path.segPointCount());
        // Turns the extrusion axis onto x, so that depth becomes a plain x offset until the
        // closing rotation by dir.
        source.rotate(-dir, zero, false);
        if (!Plugin::projectPathSegments(path, true, pts)) {
            // Too many points: the art as it was, and the one-off preview says so.
            path.setSegPoints(0, before);
            Plugin::projectPathArt(source, depth);
            continue;
        }
        ArtPath far(piece.far);
        far.setSegPointCount(static_cast<std::int32_t>(pts.size()));
        far.setClosed(path.closed());
        for (kit::ArtboardSegPoint& s : pts) {
            s.p = s.p.offset(d, 0.0);
            s.in = s.in.offset(d, 0.0);
            s.out = s.out.offset(d, 0.0);
        }
        far.setSegPoints(0, pts);
        // A line from each far anchor back to its own.
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const ArtboardPoint a = pts[i].p, b = a.offset(-d, 0.0);
            // Projection may give more points than the path had anchors: with 4 lines and 6
            // points, indexes 4 and 5 each append one.
            if (i == piece.lines.size())
                piece.lines.push_back(Art::newLine(a, b, &piece.group, kit::PlaceInsideOnTop));
            else
                ArtPath(piece.lines[i]).setSegPoints(0, {kit::ArtboardSegPoint(a), kit::ArtboardSegPoint(b)});
        }
        for (std::size_t i = pts.size(); i < piece.lines.size(); ++i) piece.lines[i].setHidden(true);
        piece.group.setHidden(false);
        for (Art* art : {&piece.group, &source}) {
            const bool children = art == &piece.group;
            // With d = 30 and a flip, the far face at x + 30 returns to x and the source goes to x
            // - 30. This must precede the rotation, while the axis still lies along x.
            if (flip) art->move(ArtboardPoint(-d, 0.0), zero, children);
            art->rotate(dir, zero, children);
        }
    }
}

void ExtrudePreview::dispose() {
    // The far face and lines sit inside the group and go with it; the source stays.
    for (Piece& piece : pieces_)
        if (piece.group.valid()) piece.group.dispose();
    pieces_.clear();
}

}  // namespace orv
