// The document written as SVG.
#include <cmath>
#include <cstdlib>

#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

// The script lists art from front to back, while SVG paints later elements on top, so the expected
// text runs in reverse: hidden stands last in the script and is written first inside its layer.
TEST_F(DocumentTest, SvgWritesTheTreeBackToFrontWithStylesInRgb) {
    docs.newDocument(200, 100);
    load(R"(group "front group" {
              path line 0,0 10,0/10,0/15,5 20,10 stroke=cmyk(1,0,0,0) width=0.5
            }
            compound cp {
              rect outer 0 0 50 50 fill=gray(0.25)
              rect hole 10 10 10 10
            }
            plugin obj {
              edit {
                path src 0,0 1,1 stroke=gray(1)
              }
              result {
                rect made 1 2 3 4 fill=rgb(1,0.5,0)
              }
            }
            other o
            path hidden 0,0 1,1
            hide hidden)");
    // The colours pin conversion and rounding: gray(0.25) is a quarter ink, so 0.75 * 255 = 191.25
    // gives bf, and 0.5 * 255 = 127.5 rounds up to 80. Of the plug-in group only the result is
    // written, so src is absent. The handle 15,5 becomes the first control point of C, and the
    // corner 20,10 serves as its own second one.
    const std::string want = R"(<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="200" height="100" viewBox="0 0 200 100">
  <g data-name="Layer 1">
    <path data-name="hidden" display="none" d="M0 0 L1 1" fill="none" stroke="none"/>
    <g data-name="obj" data-plugin-group="Orvane Custom Art">
      <path data-name="made" d="M1 2 L4 2 L4 6 L1 6 L1 2 Z" fill="#ff8000" stroke="none"/>
    </g>
    <path data-name="cp" fill-rule="evenodd" d="M0 0 L50 0 L50 50 L0 50 L0 0 Z M10 10 L20 10 L20 20 L10 20 L10 10 Z" fill="#bfbfbf" stroke="none"/>
    <g data-name="front group">
      <path data-name="line" d="M0 0 L10 0 C15 5 20 10 20 10" fill="none" stroke="#00ffff" stroke-width="0.5" stroke-miterlimit="4"/>
    </g>
  </g>
</svg>
)";
    EXPECT_EQ(docs.svg(), want);
    EXPECT_EQ(docs.svg(), want) << "the same every time";
}

TEST_F(DocumentTest, SvgEscapesNamesAndWritesNothingWithoutADocument) {
    load("rect a<b&\"c\" 0 0 1 1");
    EXPECT_NE(docs.svg().find("data-name=\"a&lt;b&amp;c\""), std::string::npos);
    art("a<b&c").setName(std::string("bell\x07") + "end");
    // EF BF BD is U+FFFD in UTF-8, put in place of the bell character. The literal is split
    // because e is a hex digit and would otherwise extend the escape.
    EXPECT_NE(docs.svg().find("data-name=\"bell\xEF\xBF\xBD" "end\""), std::string::npos) << "no control character";
    docs.close(docs.currentDocument());
    EXPECT_EQ(docs.svg(), "");
}

// Coordinates far out on the canvas are written in full, and a colour
// channel that is not a number paints as 0.
TEST_F(DocumentTest, SvgWritesHugeCoordinatesInFullAndNaNChannelsAsZero) {
    // The fixture language refuses such numbers; the kit can still place them.
    load("path far 0,0 1,1");
    ASSERT_TRUE(art("far").path().setSegPoints(1, {kit::ArtboardSegPoint(ArtboardPoint(1e300, -2e20))}));
    kit::PathStyle style;
    style.fillOn = true;
    style.fill.color = kit::ArtColor::rgb(std::nan(""), 1.0, 0.0);
    ASSERT_TRUE(art("far").path().setPathStyle(style));
    const std::string svg = docs.svg();
    // The space keeps the search off the layer name, where a quote precedes the L; at + 2 then
    // steps over both characters to the first number.
    const std::size_t at = svg.find(" L");
    ASSERT_NE(at, std::string::npos) << svg;
    char* end = nullptr;
    const double x = std::strtod(svg.c_str() + at + 2, &end);
    const double y = std::strtod(end, &end);
    // Exact comparison is meant: the digits written must read back as the same double.
    EXPECT_EQ(x, 1e300);
    EXPECT_EQ(y, -2e20);
    EXPECT_NE(svg.find("fill=\"#00ff00\""), std::string::npos) << svg;
}

}  // namespace
}  // namespace host_test
