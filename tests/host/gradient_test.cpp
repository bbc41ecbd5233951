// Gradients, swatch groups and the path style as the host's suites offer
// them; sampling a gradient through the kit; gradient fills in fixtures and
// in the SVG.
#include <array>
#include <cmath>
#include <string>
#include <tuple>

#include "kit/art_color.h"
#include "kit/path_style.h"
#include "kit/suites/gradient_suite.h"
#include "kit/suites/path_style_suite.h"
#include "kit/suites/swatch_suites.h"
#include "host/application.h"
#include "host/suites.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::ArtColor;

// Drives gradients, swatch groups and path styles through the host's suites, then checks the
// results through the kit, the document's swatches or the SVG. Suite calls return 0 on success and
// deliver results through out-parameters; handles and references start at 0, which names nothing.
// Gradients belong to the document in which they were made, so they are found while it is open and
// lost when it closes. The suite pointers are fetched as each test object is built, after the base
// class has made the host.
class GradientTest : public DocumentTest {
public:
    template <class Suite>
    const Suite* suite() {
        // Name and version both come from the type asked for, which is what makes the cast from
        // the untyped pointer match the suite acquired.
        return static_cast<const Suite*>(host.application().suites().acquire(Suite::name, Suite::version));
    }
    const HostGradientSuite* g = suite<HostGradientSuite>();
    const HostSwatchGroupSuite* groups = suite<HostSwatchGroupSuite>();
    const HostSwatchListSuite* list = suite<HostSwatchListSuite>();
    const HostPathStyleSuite* styles = suite<HostPathStyleSuite>();

    // Ramp and midpoint run from 0 to 100, the colour channels from 0 to 1. The midpoint belongs
    // to the stretch from this stop to the next one.
    static HostGradientStop stop(float ramp, std::array<float, 4> cmyk, float mid = 50.0f) {
        HostGradientStop s;
        s.rampPoint = ramp;
        s.midPoint = mid;
        s.color.kind = ArtColor::KindCMYK;
        s.color.values = cmyk;
        return s;
    }
    static std::array<double, 4> cmyk(const ArtColor& c) { return c.channels(ArtColor::ModelCMYK); }
};

TEST_F(GradientTest, ANewGradientRunsFromBlackToWhiteAndItsStopsCanBeWrittenAndInserted) {
    // A suite that could not be acquired would be a null pointer; this stops the test before the
    // first call through one.
    ASSERT_TRUE(g && groups && list && styles);
    HostGradientHandle h = 0;
    ASSERT_EQ(g->newGradient(&h), 0);
    std::int16_t n = 0;
    ASSERT_EQ(g->countGradientStops(h, &n), 0);
    EXPECT_EQ(n, 2);
    HostGradientStop s0, s1;
    ASSERT_EQ(g->getNthGradientStop(h, 0, &s0), 0);
    ASSERT_EQ(g->getNthGradientStop(h, 1, &s1), 0);
    EXPECT_EQ(s0.rampPoint, 0.0f);
    EXPECT_EQ(s1.rampPoint, 100.0f);
    // The fourth channel is black: 1 makes the first stop black, 0 the second one white.
    EXPECT_EQ(s0.color.values[3], 1.0f);
    EXPECT_EQ(s1.color.values[3], 0.0f);
    EXPECT_EQ(s1.midPoint, 50.0f);
    EXPECT_EQ(s1.opacity, 1.0f);

    ASSERT_EQ(g->insertGradientStop(h, 2, &s0), 0);  // appending is in range
    ASSERT_EQ(g->countGradientStops(h, &n), 0);
    EXPECT_EQ(n, 3);
    // Out of range, or a handle that names nothing: an error, the out-value
    // untouched.
    HostGradientStop untouched = stop(42.0f, {0.1f, 0, 0, 0});
    // Three stops now exist, so index 3 is the first that cannot be read, though it would still be
    // accepted for an insertion.
    EXPECT_NE(g->getNthGradientStop(h, 3, &untouched), 0);
    EXPECT_NE(g->getNthGradientStop(h, -1, &untouched), 0);
    EXPECT_NE(g->getNthGradientStop(0, 0, &untouched), 0);
    EXPECT_NE(g->insertGradientStop(h, 5, &s0), 0);
    EXPECT_NE(g->setGradientType(h, 7), 0);
    // The sentinel 42 has to survive all three failed reads.
    EXPECT_EQ(untouched.rampPoint, 42.0f);
}

TEST_F(GradientTest, GradientNamesAreMadeUniqueByANumber) {
    std::string name = "ramp";
    ASSERT_EQ(g->newGradientName(name), 0);
    EXPECT_EQ(name, "ramp");  // free: unchanged
    // Each pass asks for the plain "ramp" again and takes the name it is given before the next
    // pass asks, so the second pass gets "ramp 1" and the third "ramp 2".
    for (int i = 0; i < 3; ++i) {
        HostGradientHandle h = 0;
        ASSERT_EQ(g->newGradient(&h), 0);
        std::string n = "ramp";
        ASSERT_EQ(g->newGradientName(n), 0);
        ASSERT_EQ(g->setGradientName(h, n), 0);
    }
    const auto& all = docs.current()->swatches.gradients();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "ramp");
    EXPECT_EQ(all[1].name, "ramp 1");
    EXPECT_EQ(all[2].name, "ramp 2");
}

TEST_F(GradientTest, SamplingIsLinearInCmykBetweenStopsAndHonoursTheMidpoint) {
    HostGradientHandle h = 0;
    ASSERT_EQ(g->newGradient(&h), 0);
    // Written out of ramp order on purpose: sampling goes by ramp point.
    const auto a = stop(100, {0, 0, 0, 1}), b = stop(20, {1, 0, 0, 0}, 25.0f), c = stop(60, {0, 1, 0, 0});
    ASSERT_EQ(g->setNthGradientStop(h, 0, &a), 0);
    ASSERT_EQ(g->setNthGradientStop(h, 1, &b), 0);
    // Inserting at index 1 pushes b back, so the stored order is a, c, b with ramps 100, 60, 20;
    // by ramp it is b, c, a.
    ASSERT_EQ(g->insertGradientStop(h, 1, &c), 0);
    const auto gradient = kit::Gradient::fromHostHandle(h);
    // Positions run from 0 to 1 against ramps of 0 to 100. At 0.3 the ramp is 30, a quarter of the
    // way from b at 20 to c at 60, and b's midpoint of 25 makes that an even mix. At 0.5 the way
    // is 0.75, which is two thirds of the stretch past the midpoint: 0.5 + 0.5 * 0.5 / 0.75 =
    // 0.8333 of c.
    const std::tuple<double, std::array<double, 4>> cases[] = {
        {0.0, {1, 0, 0, 0}},         // before the first stop: its colour
        {0.2, {1, 0, 0, 0}},
        {0.3, {0.5, 0.5, 0, 0}},     // a quarter of the way, at b's midpoint
        {0.5, {0.1667, 0.8333, 0, 0}},
        {0.8, {0, 0.5, 0, 0.5}},     // halfway with a 50 midpoint
        {1.0, {0, 0, 0, 1}},
        {7.0, {0, 0, 0, 1}},         // past the end: clamped
    };
    for (const auto& [pos, want] : cases) {
        ArtColor out;
        ASSERT_TRUE(gradient.colorAtPosition(pos, out)) << pos;
        EXPECT_EQ(out.kind(), ArtColor::KindCMYK);
        // The expected thirds are written with four decimals, so they are off by about 3e-5 and
        // need a tolerance above that.
        for (std::size_t k = 0; k < 4; ++k) EXPECT_NEAR(cmyk(out)[k], want[k], 1e-4) << pos << " channel " << k;
    }
}

TEST_F(GradientTest, AnEmptyOrVanishedGradientGivesNoColour) {
    // A colour given in advance, so the comparison after the three failures shows that none of
    // them wrote to it.
    ArtColor out = ArtColor::gray(0.5);
    EXPECT_FALSE(kit::Gradient().colorAtPosition(0.5, out));
    EXPECT_FALSE(kit::Gradient::fromHostHandle(987654).colorAtPosition(0.5, out));
    HostGradientHandle h = 0;
    ASSERT_EQ(g->newGradient(&h), 0);
    const auto gradient = kit::Gradient::fromHostHandle(h);
    EXPECT_FALSE(gradient.colorAtPosition(std::nan(""), out));
    EXPECT_EQ(out, ArtColor::gray(0.5));
    // Still found once another document is current; gone with its document.
    const auto first = docs.current()->id();
    docs.newDocument();
    EXPECT_TRUE(gradient.colorAtPosition(0.0, out));
    docs.close(first);
    EXPECT_FALSE(gradient.colorAtPosition(0.0, out));
}

TEST_F(GradientTest, SwatchGroupsAreFoundByNameAndSwatchesTakeTheirGradientsName) {
    HostSwatchGroupRef group = 0;
    EXPECT_NE(groups->getSwatchGroupByName(0, "Orv Gradients", &group), 0);
    // A failed search leaves the reference at its starting value of 0.
    EXPECT_EQ(group, 0u);
    ASSERT_EQ(groups->newSwatchGroup(0, 3, -1, &group), 0);
    ASSERT_EQ(groups->setSwatchGroupName(group, "Orv Gradients"), 0);
    HostSwatchGroupRef found = 0;
    ASSERT_EQ(groups->getSwatchGroupByName(0, "Orv Gradients", &found), 0);
    EXPECT_EQ(found, group);
    EXPECT_NE(groups->getSwatchGroupByName(77, "Orv Gradients", &found), 0);  // no such list

    HostGradientHandle h = 0;
    ASSERT_EQ(g->newGradient(&h), 0);
    ASSERT_EQ(g->setGradientName(h, "C0-M0-Y0-K100 ramp"), 0);
    HostColor record;
    record.kind = ArtColor::KindGradient;
    record.gradient.gradient = h;
    HostSwatchRef made = 0, swatch = 0;
    ASSERT_EQ(groups->insertNthSwatch(group, &record, -1, &made), 0);
    // The swatch was given no name of its own; it is found under the name of the gradient its
    // colour refers to.
    ASSERT_EQ(groups->getSwatchByName(group, "C0-M0-Y0-K100 ramp", &swatch), 0);
    EXPECT_EQ(swatch, made);
    HostColor back;
    ASSERT_EQ(list->getHostColor(swatch, &back), 0);
    EXPECT_EQ(back.kind, ArtColor::KindGradient);
    // The colour comes back with the same handle, so the swatch refers to the gradient and does
    // not hold another one.
    EXPECT_EQ(back.gradient.gradient, h);

    // Deleted by hand: neither the group nor its swatches are found.
    ASSERT_TRUE(docs.current()->swatches.removeGroup("Orv Gradients"));
    found = 0;
    EXPECT_NE(groups->getSwatchGroupByName(0, "Orv Gradients", &found), 0);
    EXPECT_NE(list->getHostColor(swatch, &back), 0);
    EXPECT_NE(groups->insertNthSwatch(group, &record, -1, &made), 0);
}

TEST_F(GradientTest, ThePathStyleSuitePaintsAGradientTheKitReadsBack) {
    load("rect r 0 0 10 10");
    HostGradientHandle h = 0;
    ASSERT_EQ(g->newGradient(&h), 0);
    HostPathStyle style;
    style.fillPaint = true;
    style.fillColor.kind = ArtColor::KindGradient;
    style.fillColor.gradient.gradient = h;
    ASSERT_EQ(styles->setPathStyle(art("r").hostArtHandle(), &style), 0);
    // Reads the style through the kit's path, a different route from the suite that wrote it, so
    // both must agree on fill and gradient handle.
    const auto read = art("r").path().pathStyle();
    EXPECT_TRUE(read.fillOn);
    ASSERT_TRUE(read.fill.color.isGradient());
    EXPECT_EQ(read.fill.color.gradientStyle().hostHandle(), h);
    // A handle that names no art is refused even though the style is the valid one used above.
    EXPECT_NE(styles->setPathStyle(kit::ArtHandle{}, &style), 0);
}

TEST_F(GradientTest, FixtureGradientFillsAreWrittenAsLinearGradients) {
    // This second document becomes the current one, so the load and the SVG below concern it and
    // not the fixture's first.
    docs.newDocument(100, 100);
    load("rect r 0 0 10 10 fill=gradient(0,0,0,0/1,0,0,0/0,0,0,1)\nrect plain 20 0 10 10 fill=gray(1)");
    const std::string svg = docs.svg();
    // Three stops are spread evenly, at 0, 0.5 and 1. No ink gives white, full cyan #00ffff and
    // full black #000000. The text is matched with its line breaks and indentation, so a change in
    // the SVG layout fails here as well.
    EXPECT_NE(svg.find(R"(<linearGradient id="gradient1" x1="0" y1="0.5" x2="1" y2="0.5">
      <stop offset="0" stop-color="#ffffff" stop-opacity="1"/>
      <stop offset="0.5" stop-color="#00ffff" stop-opacity="1"/>
      <stop offset="1" stop-color="#000000" stop-opacity="1"/>
    </linearGradient>
    <path data-name="r" d=")"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("fill=\"url(#gradient1)\""), std::string::npos);
    // Gray counts ink and not light: gray(1) is black.
    EXPECT_NE(svg.find("fill=\"#000000\""), std::string::npos);  // the plain one
    // Refused are a single stop, a stop with three channels instead of four, and an empty list.
    for (const char* bad : {"fill=gradient(1,0,0,0)", "fill=gradient(1,0,0/0,0,0,1)", "fill=gradient()"})
        EXPECT_NE(docs.load(std::string("rect x 0 0 1 1 ") + bad), "") << bad;
}

}  // namespace
}  // namespace host_test
