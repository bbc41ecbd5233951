#pragma once
// The last annotation draw pass as an SVG group labelled "annotation
// overlay", in artboard coordinates (the view's zoom and centre undone),
// for writing over the document. Lines, dashed lines, polygons, polylines,
// rectangles and ellipses keep their colour, opacity and line width (a
// width in screen units, so divided by the zoom); filled shapes are filled
// in the colour. Text is a <text> of size 12 at its point. An image is a
// placeholder: an outlined 16-unit square labelled "image ID".

#include <string>
#include <vector>

#include "kit/internal/application_host.h"

namespace sim {

class Documents;

std::string overlaySvg(const std::vector<kit::internal::DrawCall>& pass, const Documents& docs);

}  // namespace sim
