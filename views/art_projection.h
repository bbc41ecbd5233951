#pragma once
// Projecting art and the selection onto a face of a view and back. The
// operations are members of orv::Plugin (core/plugin/plugin.h, views section):
// projectArtByType, projectArtCurrentView and projectSelection.
//
// Choices of ours:
// - The steps of a type, and the move between reference points that
//   follows them, are applied to each art as one composed affine map about
//   the pin; the result is the kit's rotations and scaling in turn.
// - Copy mode leaves one deselected copy directly below the art and makes
//   no second copy above its parent group.
// - In copy mode a plug-in group without our record (another plug-in's) is
//   duplicated whole below itself, like plain art, rather than rebuilt as a
//   transformation object with an empty record.
// - Another plug-in's group is projected with its source and result art,
//   which is what it draws; one whose source holds locked or hidden art is
//   left as it is.
// - A transformation object is re-anchored where the projection, reference
//   points and all, takes its anchor as a point of plain art; the
//   selection's centre counts it by its source art's box about its anchor.
//   A group holding an object is projected member by member.
// - Unprojecting from a face the view shows edge-on (its scale factor 0)
//   changes nothing, sets no undo text and tells the user so.

#include <string>

#include "core/state/projection_types.h"
#include "core/state/projection_view.h"

namespace orv {

inline constexpr const char* kProjectUndoText = "Undo Orv Project";
inline constexpr const char* kProjectRedoText = "Redo Orv Project";

// Whether the view shows the face of an unprojection type edge-on, so that
// unprojecting would collapse the art onto a line.
bool unprojectionCollapses(const qz::qzProjectionView& view, ProjectionType type);

// The alert shown instead of such an unprojection.
std::string edgeOnFaceMessage(ProjectionType type);

}  // namespace orv
