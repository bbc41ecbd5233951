/*
 * Passes styles on to the art and remembers in one shared flag whether any was refused between
 * forgetRefusedStyles and reportRefusedStyles.
 */
#include "solids/style_changes.h"

#include "kit/alerts.h"
#include "kit/art_path.h"

namespace orv {

namespace {

bool gRefused = false;

}  // namespace

bool applyStyle(const kit::Art& art, const kit::PathStyle& style) {
    const bool applied = art.path().setPathStyle(style);
    // Only ever raised here, so a later success does not hide an earlier refusal.
    if (!applied) gRefused = true;
    return applied;
}

void forgetRefusedStyles() { gRefused = false; }

void reportRefusedStyles() {
    if (!gRefused) return;
    gRefused = false;
    kit::alerts::error("Some faces could not be given their fill or stroke: the host refused the style, so they "
                       "keep the one they had.");
}

}  // namespace orv
