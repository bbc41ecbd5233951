// "Transform Again": the current plug-in tool repeats its last
// operation. The Orv tool repeats the last move it left in the document,
// kept with that move, so presses, clicks and other tools since then do not
// change what is repeated. The rotate and scale tools repeat on the face
// and with the copy flag of their own last transformation.
#include "core/state/globals.h"
#include "core/plugin/plugin.h"
#include "tools/off_canvas.h"

namespace orv {

void Plugin::onTransformAgain() {
    if (currentToolNumber == 0) return;
    if (currentToolNumber == orvToolNumber) {
        if (!lastOrvMove.made) return;
        gGlobals.startPoint = lastOrvMove.from;
        gGlobals.currentPoint = lastOrvMove.to;
        moveSelection(lastOrvMove.copy);
        tellRefusal("moved");
    } else if (currentToolNumber == scaleToolNumber) {
        scaleOnPlane(lastScale.operation, lastScale.copy, opScaleH, opScaleV);
        tellRefusal("scaled");
    } else if (currentToolNumber == rotateToolNumber) {
        rotateOnPlane(lastRotate.operation, lastRotate.copy, opDegrees);
        tellRefusal("rotated");
    } else if (currentToolNumber == extrudeToolNumber) {
        extrudeWithOptions(qz::unsetPoint());
    }
}

}  // namespace orv
