#pragma once
// The document as SVG 1.1. Layers and groups become <g> elements carrying
// the art name in a data-name attribute; children are written back to front
// (the first child is frontmost, so it comes last); paths are M/C/Z data;
// a compound path is one path with fill-rule="evenodd" and the style of its
// first member; a plug-in group is written as its result art; other art is
// left out; hidden art is written with display="none". Colours are written
// in RGB (gray and CMYK converted); a gradient fill is written as a
// <linearGradient> just before its path, its stops by ramp point (midpoints
// are not drawn), and one the document does not have as black. Numbers have
// at most four decimals, so the output is the same on every run; a segment
// whose handles sit on its anchors is written as a line. Indentation stops
// growing past a fixed depth.

#include <iosfwd>
#include <string>

namespace sim {

class Document;

// Writes the text as it goes, holding only a small buffer of it. `overlay`
// is written last, just inside the closing tag.
void writeSvg(std::ostream& os, const Document& doc, const std::string& overlay = {});
std::string writeSvg(const Document& doc, const std::string& overlay = {});

// A number as the writer writes it, and text escaped for XML.
std::string svgNumber(double v);
std::string svgEscape(const std::string& s);

}  // namespace sim
