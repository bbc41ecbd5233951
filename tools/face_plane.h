#pragma once
// What the rotate and scale tools share: the face a plane code names, its
// icon and projections, the Option plane cycle, the press points and the
// guide's radius.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/plugin/plugin.h"
#include "core/state/projection_types.h"
#include "kit/artboard_point.h"
#include "kit/hit_data.h"
#include "kit/transform_matrix.h"

namespace orv::face {

enum Face { Right, Left, Top };

// 1 to 3 the right face, 4 to 6 the left, any other code the top.
Face of(std::int32_t plane);
std::int64_t icon(Face f);
// The projection that puts flat art onto the face, which is also the
// face's operation for rotateOnPlane and scaleOnPlane.
ProjectionType projection(Face f);
// The projection that takes the face's art back to flat art.
ProjectionType unprojection(Face f);
// The unprojection of a face operation (6, 7, 8); ProjectionNone for any
// other code.
ProjectionType unprojectionOfOperation(std::int32_t operation);

// The face's radio chosen, the other two cleared (radios Left, Top, Right).
void chooseRadio(kit::RadioButton (&radios)[3], Face f);
// The face the dialog's radios choose, or none.
bool chosenFace(kit::RadioButton (&radios)[3], Face& f);

// True, with the alert shown, when the current view shows the face edge-on.
bool edgeOnRefused(Face f);

bool hasSelection();
// The location the tool's hit test reports (a hit or not), or the cursor
// location when it gives no record.
kit::ArtboardPoint hitOrCursor(const kit::Tool& tool);
// A quarter of the main screen's width, the same on screen at any zoom.
double guideRadius();
// The pivot, made the selection's centre when it is unset.
const kit::ArtboardPoint& pivotOrCentre();
// A press ended within the snap distance (in screen pixels) of its start.
bool isClick(const kit::ArtboardPoint& at);

// What selecting either tool shares: the command begun, the shared tool
// select, no pivot, and the Option cycle latched.
void selectFaceTool(Plugin& p);
// What either track starts with: the tool cursor, the modifier keys, the
// Option cycle and the face's icon. True when the cycle stepped.
bool startTrack(Plugin& p);
// The Option click: the pivot at the press, the press over, and the
// tool's dialog shown (it runs modally; its OK does the work).
void askWithDialog(Plugin& p, const kit::Tool& tool, kit::ModalDialog& dialog);
// The mouse-down at the point: the press starts there, the pivot becomes
// the selection's centre when none is set (unless a click chose it), and
// the drag-time keys bind.
void pressAt(Plugin& p, const kit::ArtboardPoint& down);
// The start of a drag step with selected art (false without): the drag
// cursor, and the current point from the tool's hit test.
bool startDrag(Plugin& p, const kit::Tool& tool);
// The end of every other press: the tool's cursor, the interaction over,
// the cycle latched and the press flags cleared.
void endPress(Plugin& p, const kit::Tool& tool);

// One transformation of the selection on a face: made, it copies the
// selection when asked and unprojects it from the face about the pivot (the
// selection's centre while no pivot is set); finish projects it back, names
// the undo step and records the operation. With nothing selected it is not
// ready and changes nothing; nor when `flat`, the map the flat art is given
// about the pivot, would take art off the canvas, or a selected
// transformation object cannot follow it (noteRefusal says why).
// Transformation objects are not taken off the face: finish gives their
// source art what makes their result follow the art. Reference points and
// "always copy" are off while it lives, so the projections keep the pivot
// and never copy.
class Transform {
public:
    // A transformation that leaves the art where it is (`still`: a turn of
    // no angle, a scale of 100 %, no copy) takes it neither off its face
    // nor back, which would only round it; it is still what Transform Again
    // repeats.
    Transform(Plugin& plugin, std::int32_t operation, bool copy, const kit::TransformMatrix& flat,
              bool still = false);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    bool ready() const { return ready_; }
    bool still() const { return still_; }
    const kit::ArtboardPoint& pivot() const { return pivot_; }
    // The selection it works on: the press's, or the host's now.
    const std::vector<kit::Art>& arts() const { return *arts_; }
    void finish(const std::string& undo, const std::string& redo);

private:
    kit::TransformMatrix pageMap(ProjectionType flat, const kit::TransformMatrix& map) const;

    Plugin& plugin_;
    std::int32_t operation_;
    bool copy_;
    bool still_;
    bool ready_ = false;
    bool useRefPts_ = false;
    bool copyArt_ = false;
    kit::ArtboardPoint pivot_;
    // What the whole transformation does on the page, about the pivot.
    kit::TransformMatrix page_;
    std::vector<kit::Art> objects_;
    std::vector<kit::Art> asked_;
    const std::vector<kit::Art>* arts_ = &asked_;
};

}  // namespace orv::face
