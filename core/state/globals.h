#pragma once
// The one shared working state, gGlobals. Every subsystem reads and writes its
// members directly; there are no accessors and no notifications. The member
// order is fixed; both classes copy member by member, and the plug-in object
// resets gGlobals by assigning a freshly constructed qzGlobals.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/art.h"
#include "kit/artboard_point.h"
#include "kit/color.h"
#include "kit/gradient.h"
#include "core/state/projection_view.h"
#include "core/state/saved_view.h"
#include "core/state/version.h"

namespace qz {

// The host major version this plug-in is built for.
inline constexpr std::int32_t kTargetHostVersion = kMajorVersion;

// The maker framework's part: one mouse gesture's points and flags, the
// modifier-key snapshot, the snap distance, the started flag and the help text.
class qzBaseGlobals {
public:
    kit::ArtboardPoint startPoint;
    kit::ArtboardPoint currentPoint;
    kit::ArtboardPoint downPoint;
    kit::ArtboardPoint clickedPoint;
    kit::ArtboardPoint anchorPoint;
    bool didDrag = false;
    bool commandKey = false;
    bool optionKey = false;
    bool shiftKey = false;
    double extrudeStepVal = 0.0;
    // Screen pixels; the preference file's own default is 3.0.
    double snapDist = 2.0;
    // The open path the line being drawn continues; empty (null) when fresh.
    kit::Art pendingPath;
    bool startedFlag = false;
    bool useHelpText = false;
    kit::Color helpColor{0.0, 0.0, 0.0, 1.0};

    qzBaseGlobals() = default;
    qzBaseGlobals(const qzBaseGlobals&) = default;
    qzBaseGlobals& operator=(const qzBaseGlobals&) = default;
    virtual ~qzBaseGlobals() = default;

    // didDrag and the three modifier flags.
    void clearFlags();
    // The five working points to (0, 0).
    void resetPoints();
    // pendingPath to null, extrudeStepVal to 0.
    void resetDragState();
    void resetState();

    // A screen length in artboard points at the current document's zoom;
    // 1.0 (not the length) when no document is open.
    static double divideByViewZoom(double length);
    static double multiplyByViewZoom(double length);

    // From the application preferences "Qz"/"HelpColorR|G|B|O"; a missing
    // or non-finite component keeps the opaque-red default.
    void loadHelpColor();
    void saveHelpColor(const kit::Color& color);

    // Sets startedFlag; on a host of another major version shows the notice
    // once per plug-in version and honours "launchedThisVersion" 2 (stay
    // inactive). Loads the help colour unless the plug-in stays inactive.
    void checkHostVersion(const std::string& productName);
};

// Status of the settings exchange with another plug-in.
struct qzStatusRecord {
    bool showStatus = false;
    std::string statusMessage = "Unavailable";

    bool operator==(const qzStatusRecord&) const = default;
};

class qzGlobals : public qzBaseGlobals {
public:
    kit::ArtboardPoint pivotPoint;
    bool continuePath = false;
    double extrudeOutlineWt = 0.75;
    double extrudeDetailWt = 0.25;
    bool extrudeApplyWt = false;
    bool extrudeBackFaces = false;
    std::int32_t pivotClicked = 0;
    std::int32_t transformMode = 0;  // 1 rotate, 2 move
    std::int64_t extrudeFillMode = 0;
    bool autoConcatLines = true;
    bool useXhairCursor = false;
    bool useRefPts = false;
    bool rotateEllipses = false;
    bool copyArt = false;
    bool compactProjPanel = false;
    qzStatusRecord statusRecord;
    double auxOffsetX = 0.0;
    double auxOffsetY = 0.0;
    double auxOffsetZ = 0.0;
    std::int32_t transformAxis = 0;  // 1 X, 2 Y, 3 Z
    qzProjectionView currentView;
    qzProjectionView workView;
    qzProjectionView lightView;
    kit::Gradient shadingGradient;
    double lightTilt = 0.0;
    double lightTurn = 0.0;
    // The first three shape the shading ramp; the fourth is read by nothing.
    std::array<double, 4> shadingValues{};
    std::vector<qzSavedView> savedViews;
    kit::ArtboardPoint commonTopLeftPt;
    kit::ArtboardPoint commonTopRightPt;
    kit::ArtboardPoint commonLeftPt;
    kit::ArtboardPoint commonRightPt;
    kit::ArtboardPoint commonOrvPt;
    // The five common points as they stood at the last mouse-down, in the
    // order top-left, top-right, left, right, axonometric.
    std::array<kit::ArtboardPoint, 5> commonPointsAtDown{};
    bool useMetricStrokes = false;
    // Cleared by every preference read; nothing else uses it.
    bool resetViewOnSelect = false;
    // The Turn field shows and takes 90 minus the turn.
    bool turnReversed = false;

    qzGlobals();
    qzGlobals(const qzGlobals&) = default;
    qzGlobals& operator=(const qzGlobals&) = default;
    ~qzGlobals() override = default;

    // currentView to the stored isometric constants (not computed); the
    // origin keeps its value.
    void setDefaultView();
    // The start-up set-up: resets, five empty saved views, the isometric view
    // and its copy as light view, every optional point unset, the shading
    // values and light offsets.
    void initialize();
};

extern qzGlobals gGlobals;

}  // namespace qz

// The shared state, the view record and the saved view are named both bare
// and as qz:: members, so these three headers alias their classes into the
// global namespace; no other header declares a using at its own scope.
using qz::gGlobals;
using qz::qzBaseGlobals;
using qz::qzGlobals;
