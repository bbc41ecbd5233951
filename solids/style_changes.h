#pragma once
// The style changes of one extrusion or primitive: a change the host
// refuses leaves a face painted unlike the rest, so the user hears of it,
// once for the whole command.

#include "kit/art.h"
#include "kit/path_style.h"

namespace orv {

// Gives the art the style; a refusal is kept for the command's report.
bool applyStyle(const kit::Art& art, const kit::PathStyle& style);
// Forgets refusals older than the command about to start.
void forgetRefusedStyles();
// Tells the user when a style change of the command was refused, then
// forgets it.
void reportRefusedStyles();

}  // namespace orv
