#pragma once
// The face views: the document's view and the light's turned so that a face
// (or a free direction on the top face) lies as the left face does.

#include "core/state/projection_types.h"
#include "core/state/projection_view.h"
#include "kit/angle.h"

namespace orv {

struct FaceViews {
    qz::qzProjectionView view;
    qz::qzProjectionView light;
};

// The current view and the light view (the given offsets, spin 0) turned to
// the face of the type. A free direction is measured on the current view's
// top face, and reverse turns it a half turn further. Reads no shared state;
// orv::Plugin::planeView is this on the document's view.
FaceViews faceViews(const qz::qzProjectionView& current, double lightTilt, double lightTurn, ProjectionType type,
                    const kit::Angle& direction, bool reverse);

}  // namespace orv
