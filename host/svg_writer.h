#pragma once
// The document as SVG 1.1. Layers and groups become <g> elements carrying
// the art name in a data-name attribute; children are written back to front
// (the first child is frontmost, so it comes last); paths are M/C/Z data;
// a compound path is one path with fill-rule="evenodd" and the style of its
// first member; a plug-in group is written as its result art; other art is
// left out; hidden art is written with display="none". Colours are written
// in RGB (gray and CMYK converted); gradient fills are written as the colour
// at the start of their ramp. Numbers have at most four decimals, so the
// output is the same on every run.

#include <ostream>
#include <string>

namespace sim {

class Document;

std::string writeSvg(const Document& doc);

// The same text written to a stream.
void writeSvg(std::ostream& out, const Document& doc);

}  // namespace sim
