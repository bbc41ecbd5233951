#pragma once
// The plug-in's image resources as a window's picture draws them: a small
// drawing of what each stands for, in place of the image the host would
// load from the plug-in's resources. The Extrude panel's direction labels
// are arrows along their directions (lit ones white on blue), the
// projection buttons a cube with the face they project to, the option
// toggles and the Transformations panel's labels small signs of their
// option, mode or axis, the dials ribbed strips, the primitives a cube or a
// cylinder on its face. An id the table does not know shows its number, in
// a size that keeps it inside the box. Every drawing stays inside the box
// it is given.

#include <cstdint>
#include <string>

namespace sim {

// SVG elements for image `id` in the box (x, y, width, height).
std::string imagePicture(std::int64_t id, double x, double y, double width, double height);

}  // namespace sim
