// The annotator's draw pass: what the tools left on the plug-in (texts, a
// plane icon, a guide) drawn once at the cursor and then emptied, and what
// lasts (reference markers, the option legend, a transformation object's
// gizmo, the cross-hairs) drawn from the state that holds it.
#include <cmath>
#include <string>
#include <vector>

#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/plugin/plugin.h"
#include "kit/art.h"
#include "kit/current_document.h"
#include "kit/draw.h"
#include "kit/host_app.h"
#include "tools/view_drawing.h"

namespace orv {

namespace draw = kit::draw;
using kit::Color;
using kit::Point;

namespace {

constexpr std::int32_t kAnnotationFont = 5;
constexpr std::int64_t kPivotIcon = 22036;

// Keeps the drawing colour of the pass for the steps that change it.
class ColourKept {
public:
    ColourKept() : saved_(draw::currentColor()) {}
    ~ColourKept() { draw::setColor(saved_); }
    ColourKept(const ColourKept&) = delete;
    ColourKept& operator=(const ColourKept&) = delete;
    const Color& saved() const { return saved_; }

private:
    Color saved_;
};

void drawPivotIconAt(const Point& p) { draw::pngImage(kPivotIcon, p.offset(-7, -7)); }

void drawMarkers() {
    struct Marker {
        const kit::ArtboardPoint& point;
        std::int64_t image;
    };
    const Marker markers[] = {{gGlobals.commonOrvPt, 22000},
                              {gGlobals.commonLeftPt, 22003},
                              {gGlobals.commonRightPt, 22004},
                              {gGlobals.commonTopLeftPt, 22001},
                              {gGlobals.commonTopRightPt, 22002}};
    for (const Marker& m : markers) {
        if (qz::isUnsetPoint(m.point)) continue;
        draw::pngImage(m.image, qz::artboardToViewPoint(m.point).offset(-21, -21));
    }
}

std::string legend() {
    std::string text;
    if (gGlobals.useRefPts) text += "R\n";
    if (gGlobals.copyArt) text += "C\n";
    if (gGlobals.rotateEllipses) text += "E\n";
    if (gGlobals.extrudeApplyWt) text += "W";
    return text;
}

// The guide's colour by the face of the tool's plane; `top` is the top
// face's alpha.
Color faceColour(std::int32_t plane, double top, bool wholeFaces) {
    const bool right = wholeFaces ? plane >= 1 && plane <= 3 : plane == 1;
    const bool left = wholeFaces ? plane >= 4 && plane <= 6 : plane == 4;
    const bool onTop = wholeFaces ? plane >= 7 && plane <= 9 : plane == 7;
    if (right) return Color::Red.withAlpha(0.2);
    if (left) return Color::Blue.withAlpha(0.2);
    if (onTop) return Color::Green.withAlpha(top);
    return Color::Gray.withAlpha(0.2);
}

}  // namespace

void Plugin::drawAnnotations() {
    if (!kit::CurrentDocument::exists()) return;
    const kit::Tool* current = kitPlugin ? kitPlugin->currentTool() : nullptr;
    const std::int16_t hostTool = current ? current->number() : 0;
    const Point c = qz::artboardToViewPoint((current ? *current : orvTool).cursorLocation());

    if (hostTool != 0 && hostTool == orvToolNumber) drawMarkers();

    const std::int16_t ours[] = {orvToolNumber, lineToolNumber, scaleToolNumber, rotateToolNumber,
                                 extrudeToolNumber};
    bool pluginTool = false;
    for (std::int16_t n : ours) pluginTool = pluginTool || (n != 0 && n == currentToolNumber);
    if (pluginTool) {
        if (!helpText.empty() && gGlobals.useHelpText) {
            if (!statusText.empty()) statusText += "\n";
            statusText += helpText;
        }
        const std::string shown = qz::replaceAll(statusText, "\n\n", "\n");
        draw::setFont(kAnnotationFont);
        draw::setColor(gGlobals.helpColor);
        if (!shown.empty()) draw::text(shown, c.offset(8, 8));
        legendText = legend();
        if (!legendText.empty()) {
            legendText = qz::trimNewlines(legendText);
            const double w = draw::textSize("M").width;
            draw::text(legendText, c.offset(-(8 + w), 8));
        }
    }
    helpText.clear();
    statusText.clear();
    legendText.clear();

    if (cursorIcon > 0) {
        {
            ColourKept kept;
            draw::setColor(kept.saved().withAlpha(0.4));
            draw::pngImage(cursorIcon, c.offset(16, -32));
        }
        cursorIcon = 0;
        if (!qz::isUnsetPoint(gGlobals.pivotPoint)) drawPivotIconAt(qz::artboardToViewPoint(gGlobals.pivotPoint));
    }

    if (guidePoints.size() == 48) {
        ColourKept kept;
        draw::setColor(Color::Gray.withAlpha(0.1));
        draw::setLineWidth(1);
        draw::polygon(guidePoints, false);
        draw::setColor(faceColour(toolPlane, 0.6, false));
        draw::line(guidePoints[0], guidePoints[24]);
        draw::line(guidePoints[12], guidePoints[36]);
    } else if (guidePoints.size() == 4) {
        ColourKept kept;
        draw::setColor(faceColour(toolPlane, 0.6, true));
        draw::line(guidePoints[0], guidePoints[2]);
        draw::line(guidePoints[1], guidePoints[3]);
    }
    // A guide is drawn once; the next track builds it again.
    guidePoints.clear();

    if (kit::Art(currentRecord.art).valid()) {
        // Built afresh for this view and wherever the object now is: a zoom
        // or a move since the last build would leave it off its object. The
        // build reads the object alone, never the rest of the document. It
        // sets the pivot on the object, which a draw must leave to the tools.
        const kit::ArtboardPoint pivot = gGlobals.pivotPoint;
        updateTransformPreview();
        gGlobals.pivotPoint = pivot;
        Point centre;
        bool axisDrawn = false;
        {
            ColourKept kept;
            struct AxisLook {
                Color colour;
                double gap;
            };
            const AxisLook looks[3] = {{Color::Blue.withAlpha(0.5), 8},
                                       {Color(0, 0.75, 0.25, 1), 4},
                                       {Color::Red.withAlpha(0.7), 4}};
            for (std::size_t axis = 0; axis < 3 && !axisDrawn; ++axis) {
                const std::vector<Point>& p = gizmoAxisPoints[axis];
                if (p.size() != 3) continue;
                draw::setColor(looks[axis].colour);
                draw::dashedLine(p[0], p[1], 8, looks[axis].gap);
                draw::line(p[1], p[2]);
                if (!gizmoRings[axis].empty()) draw::polyline(gizmoRings[axis], false);
                centre = p[1];
                axisDrawn = true;
            }
            if (movePath.size() >= 2) {
                draw::setColor(Color::Orange.withAlpha(0.7));
                Point from = qz::artboardToViewPoint(movePath[0]);
                for (std::size_t i = 1; i < movePath.size(); ++i) {
                    const Point to = qz::artboardToViewPoint(movePath[i]);
                    draw::dashedLine(from, to, 8, 4);
                    from = to;
                }
            }
        }
        if (axisDrawn) drawPivotIconAt(centre);
    }

    if (gGlobals.useXhairCursor && !gGlobals.didDrag && hostTool != scaleToolNumber &&
        hostTool != rotateToolNumber) {
        ColourKept kept;
        draw::setColor(Color::Blue.withAlpha(0.2));
        draw::setLineWidth(1);
        const double reach = std::trunc(kit::mainScreenSize().width);
        if (faceCode == 0 || faceCode == 5) {
            const qzProjectionView& view = gGlobals.currentView;
            for (const kit::Angle& d : {view.leftAxisDirection, view.verticalDirection, view.rightAxisDirection})
                draw::line(projectPoint(c, d, reach), projectPoint(c, d + kit::Angle::Pi, reach));
        } else {
            draw::line(c.offset(-reach, 0), c.offset(reach, 0));
            draw::line(c.offset(0, -reach), c.offset(0, reach));
        }
    }
}

}  // namespace orv
