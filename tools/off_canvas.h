#pragma once
// Moves, turns and scalings of the selection that would take art off the
// canvas, or that a selected transformation object cannot follow, are
// refused whole, before anything changes. A drag step refuses off the canvas
// quietly, as the next one may fit; Transform Again and a dialog's OK tell
// the user, and so does a release that an object refused.

#include <string>

namespace orv {

enum class Refusal { None, OffCanvas, EdgeOnObject };

// Each move, turn or scaling of the selection notes whether it was refused,
// and why.
void noteRefusal(Refusal why);
void noteOffCanvas(bool refused);
Refusal lastRefusal();
// The alert for a refused command, when it was refused; `undone` says what
// was not done ("rotated", ...). True when it told.
bool tellRefusal(const std::string& undone);
// The same for a release: an object's refusal alone, the canvas' is quiet.
void tellObjectRefusal(const std::string& undone);

}  // namespace orv
