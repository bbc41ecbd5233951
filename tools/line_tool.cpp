// The line tool: two-point lines along the view's axes (Shift: multiples of
// 45 degrees, Option: free), continuing an open path from one of its ends,
// the click's width toggle and the Option click's style pick-up.
#include <memory>
#include <string>

#include "core/state/canvas_reach.h"
#include "core/state/globals.h"
#include "core/state/locked_art.h"
#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/art_path.h"
#include "kit/current_document.h"
#include "kit/draw.h"
#include "kit/hit_data.h"
#include "kit/layer.h"
#include "tools/press_frame.h"

namespace orv {

namespace {

using kit::Art;
using kit::ArtboardPoint;
using kit::ArtPath;
using kit::HitData;

// The tolerances of a line joined onto the path it continues.
constexpr double kJoinDistance = 0.5;
constexpr double kJoinTurn = 155.0;
constexpr double kJoinSmooth = 35.0;
constexpr double kJoinStraight = 0.0;
// Shorter lines are not kept.
constexpr double kShortestLine = 2.0;

// The press under way. A press whose mouse-down found no hit record is not
// accepted: its drags and its mouse-up make nothing. A press that starts on
// a path's first anchor continues the path from there; the path is turned
// round only when the line is joined onto it.
struct LinePress {
    bool accepted = false;
    bool fromFirstAnchor = false;
};
LinePress linePress;

std::unique_ptr<HitData> hitAtCursor(const kit::Tool& tool) {
    return tool.hitTest(kit::HitRequestAll, gGlobals.snapDist);
}

// The hit art as a path, empty when nothing or no path was hit.
ArtPath hitPath(const HitData* hit) {
    if (!hit || !hit->hit()) return {};
    const Art art = hit->art();
    if (!art.valid() || art.artType() != kit::ArtTypePath) return {};
    return ArtPath(art);
}

bool strokePainted(const ArtPath& path) { return path.valid() && path.pathStyle().strokeOn; }

// The path whose style shows: a compound path draws all its members with
// the style of its first member path.
ArtPath drawnPath(const ArtPath& path) {
    const Art up = path.art().parent();
    if (up.artType() != kit::ArtTypeCompoundPath) return path;
    for (kit::ArtIterator it(up.firstChild()); !it.atEnd(); ++it)
        if (it.art().artType() == kit::ArtTypePath && ArtPath(it.art()).segPointCount() > 0) return ArtPath(it.art());
    return path;
}

// Gives the stroke width to what the click hit: a compound path's members
// all take it, so a click on an inner edge shows as one on the outer.
void setStrokeWidth(const ArtPath& hit, double width) {
    const ArtPath drawn = drawnPath(hit);
    if (!strokePainted(drawn) || !qz::mayChangeArt(hit.art())) return;
    const auto give = [width](ArtPath path) {
        kit::PathStyle style = path.pathStyle();
        if (!style.strokeOn || style.stroke.width == width) return;
        style.stroke.width = width;
        path.setPathStyle(style);
    };
    if (drawn.art() == hit.art()) {
        give(hit);
        return;
    }
    for (kit::ArtIterator it(hit.art().parent().firstChild()); !it.atEnd(); ++it)
        if (it.art().artType() == kit::ArtTypePath) give(ArtPath(it.art()));
}

std::string strokeWeight(double width) {
    return "Stroke wt. " + qz::formatLength(-1, gGlobals.useMetricStrokes ? "mm" : "pt", width);
}

std::string dragHelp(const Plugin& p) {
    std::string text;
    if (gGlobals.extrudeApplyWt) text += strokeWeight(p.lineToolWidth) + "\n";
    if (gGlobals.autoConcatLines) text += "Auto-concatenate enabled\n";
    text += "Drag to draw axonometric constrained line\n";
    text += "Shift drag to constrain to 45\u00B0\n";
    text += "Opt";
    text += "-drag to draw unconstrained lines";
    return text;
}

std::string trackHelp() {
    std::string text;
    if (gGlobals.extrudeApplyWt) text += "Auto stroke weight enabled\nClick to toggle width\n";
    if (gGlobals.autoConcatLines) text += "Auto-concatenate enabled\n";
    text += "Opt";
    text += "-click on path to pick up path style\n";
    text += "Drag to draw axonometric constrained line";
    return text;
}

void selectOnly(Art art, Plugin& p) {
    kit::CurrentDocument::deselectAll();
    art.select();
    p.lastLineUID = art.uniqueID();
}

// The press is over: the points are unset and the flags cleared.
void endPress() {
    gGlobals.clearFlags();
    gGlobals.currentPoint = qz::unsetPoint();
    gGlobals.startPoint = qz::unsetPoint();
    linePress = {};
}

}  // namespace

void Plugin::onLineToolMouseDown() {
    toolCursor.set();
    linePress = {};
    const std::unique_ptr<HitData> hit = hitAtCursor(lineTool);
    if (!hit) return;
    gGlobals.continuePath = false;
    gGlobals.startPoint = hit->point();
    if (hit->hit()) {
        gGlobals.pendingPath = hit->art();
        const ArtPath path = hitPath(hit.get());
        // Art the user cannot change is never continued: a new line starts.
        if (path.valid() && !path.closed() && hit->hitType() == kit::HitAnchor && qz::mayChangeArt(path.art())) {
            const std::int32_t index = hit->segPointIndex();
            if (index == 0) {
                linePress.fromFirstAnchor = true;
                gGlobals.continuePath = true;
            } else if (index == path.segPointCount() - 1) {
                gGlobals.continuePath = true;
            }
        }
    } else {
        gGlobals.pendingPath = Art();
    }
    linePress.accepted = true;
    startPress();
    endMouseDown(*this);
}

void Plugin::lineToolDrag() {
    if (!linePress.accepted) return;
    startDragStep(*this);
    const std::unique_ptr<HitData> hit = hitAtCursor(lineTool);
    if (!hit) return;
    const ArtboardPoint& start = gGlobals.startPoint;
    const ArtboardPoint to = hit->point();
    const kit::Angle toward = start.angle(to);
    kit::Angle direction = toward;
    if (gGlobals.shiftKey) {
        direction = toward.nearest45();
    } else if (!gGlobals.optionKey) {
        direction = constrainToAxes(toward);
    }
    // Turned onto an axis, a drag to the canvas' edge can end past it: the
    // line keeps the last end that lay on the canvas.
    const ArtboardPoint end = start.move(start.dist(to), direction);
    if (qz::onCanvas(end))
        gGlobals.currentPoint = end;
    else if (!gGlobals.didDrag)
        gGlobals.currentPoint = start;
    Art::newLine(start, gGlobals.currentPoint);
    endDragStep();
    // Started anew each time: without a repaint between two drags the help
    // would otherwise pile up.
    helpText = dragHelp(*this);
}

namespace {

// Makes the final two-point line where the host puts new art: on top of
// the current layer, or into the isolation while one lasts.
Art makeLine(const ArtboardPoint& from, const ArtboardPoint& to) {
    Art line(kit::ArtTypePath, kit::PlaceInsideOnTop);
    ArtPath path(line);
    path.setClosed(false);
    path.setSegPointCount(2);
    path.setSegPoints(0, {kit::ArtboardSegPoint(from), kit::ArtboardSegPoint(to)});
    return line;
}

}  // namespace

void Plugin::lineToolMouseUp() {
    DragKeysOff keysOff(*this);
    const bool accepted = linePress.accepted;
    const bool fromFirstAnchor = linePress.fromFirstAnchor;
    if (!accepted || !kit::CurrentDocument::exists()) {
        lineTool.endInteraction();
        endPress();
        return;
    }
    // A line too short to keep is not drawn and joins nothing: joined, it
    // would put a second anchor on the path's end.
    if (gGlobals.didDrag && gGlobals.startPoint.dist(gGlobals.currentPoint) < kShortestLine) {
        lineTool.endInteraction();
        endPress();
        return;
    }
    if (gGlobals.didDrag) {
        kit::CurrentDocument::deselectAll();
        Art line = makeLine(gGlobals.startPoint, gGlobals.currentPoint);
        Art& continued = gGlobals.pendingPath;
        const bool joins = gGlobals.continuePath && continued.valid() &&
                           (gGlobals.autoConcatLines != gGlobals.commandKey) &&
                           ArtPath(continued).valid() && qz::mayChangeArt(continued);
        bool joined = false;
        if (joins) {
            // The new line always goes on at the path's last point.
            ArtPath path(continued);
            if (fromFirstAnchor) path.reverse();
            joined = joinPaths(continued, line, kJoinDistance, kJoinTurn, kJoinSmooth, kJoinStraight);
            if (joined) {
                continued.select();
                continued.uniqueID().setName("Orv Line Conc");
                lastLineUID = continued.uniqueID();
            } else if (fromFirstAnchor) {
                path.reverse();
            }
        }
        if (!joined) {
            kit::PathStyle style = lineStyle;
            if (style.strokeOn && gGlobals.extrudeApplyWt) style.stroke.width = lineToolWidth;
            ArtPath(line).setPathStyle(style);
            line.select();
            line.uniqueID().setName("Orv Line");
            lastLineUID = line.uniqueID();
        }
        kit::draw::invalidateAllViews();
        lineTool.endInteraction();
        endPress();
        return;
    }

    const std::unique_ptr<HitData> hit = hitAtCursor(lineTool);
    const ArtPath path = hitPath(hit.get());
    if (lineTool.optionKeyDown()) {
        if (strokePainted(path)) {
            lineStyle = path.pathStyle();
            lineStyle.fillOn = false;
            const Art last = lastLineUID.art();
            if (lastLineUID.valid() && last.selected() && qz::mayChangeArt(last)) {
                kit::PathStyle style = lineStyle;
                if (gGlobals.extrudeApplyWt) style.stroke.width = lineToolWidth;
                ArtPath(last).setPathStyle(style);
            }
        }
    } else if (gGlobals.extrudeApplyWt) {
        lineToolWidth =
            lineToolWidth == gGlobals.extrudeDetailWt ? gGlobals.extrudeOutlineWt : gGlobals.extrudeDetailWt;
        if (path.valid()) {
            if (path.art().selected()) {
                setStrokeWidth(path, lineToolWidth);
            } else {
                selectOnly(path.art(), *this);
            }
        }
        statusText = strokeWeight(lineToolWidth);
    } else if (path.valid()) {
        selectOnly(path.art(), *this);
    }
    lineTool.endInteraction();
    toolCursor.set();
    endPress();
}

void Plugin::lineToolTrack() {
    ArtboardPoint at = lineTool.cursorLocation();
    classifyPoint(at);
    const std::unique_ptr<HitData> hit = hitAtCursor(lineTool);
    if (!hit) return;
    if (lineTool.optionKeyDown()) {
        pickUpCursor.set();
        const ArtPath path = hitPath(hit.get());
        if (strokePainted(path)) {
            statusText = strokeWeight(path.pathStyle().stroke.width);
        } else {
            helpText = "Find a stroked path to pick up its style";
        }
        return;
    }
    toolCursor.set();
    statusText = strokeWeight(gGlobals.extrudeApplyWt ? lineToolWidth : lineStyle.stroke.width) + "\n";
    helpText = trackHelp();
}

}  // namespace orv
