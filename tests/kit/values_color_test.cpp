// Host colours and their conversions.
#include <gtest/gtest.h>

#include "kit/art_color.h"

namespace {

using kit::ArtColor;

// The want array has four entries whatever the model; channels a model lacks are expected as 0, so
// RGB white is {1, 1, 1, 0}.
struct ConvertCase {
    const char* what;
    ArtColor colour;
    ArtColor::Model model;
    std::array<double, 4> want;
};

TEST(ArtColor, ConvertsBetweenModelsAsTheHostDoes) {
    // RGB (0.5, 0.25, 0) gives k = 1 - 0.5 = 0.5, then c = (0.5 - 0.5) / 0.5 = 0, m = (0.5 - 0.25)
    // / 0.5 = 0.5 and y = 0.5 / 0.5 = 1. Lab is scaled as well: lightness by 100, a and b by 128,
    // so a lightness of 53.241 is expected as 0.53241.
    const ConvertCase cases[] = {
        {"gray 0 is white", ArtColor::gray(0), ArtColor::ModelRGB, {1, 1, 1, 0}},
        {"gray 1 is black", ArtColor::black(), ArtColor::ModelCMYK, {0, 0, 0, 1}},
        {"cmyk to rgb, naively", ArtColor::cmyk(1, 0, 0, 0.5), ArtColor::ModelRGB, {0, 0.5, 0.5, 0}},
        {"rgb to cmyk takes k from the brightest channel", ArtColor::rgb(0.5, 0.25, 0), ArtColor::ModelCMYK,
         {0, 0.5, 1, 0.5}},
        {"none converts to black", ArtColor(), ArtColor::ModelCMYK, {0, 0, 0, 1}},
        {"an empty gradient converts to black", ArtColor::gradient({}), ArtColor::ModelRGB, {0, 0, 0, 0}},
        {"Lab white", ArtColor::lab(1, 0, 0), ArtColor::ModelRGB, {1, 1, 1, 0}},
        {"Lab black", ArtColor::lab(0, 0, 0), ArtColor::ModelRGB, {0, 0, 0, 0}},
        {"sRGB red in Lab", ArtColor::rgb(1, 0, 0), ArtColor::ModelLab, {0.53241, 80.0925 / 128, 67.2032 / 128, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = c.colour.channels(c.model);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[static_cast<std::size_t>(i)], c.want[static_cast<std::size_t>(i)], 1e-4);
    }
}

TEST(ArtColor, ChannelsAreKeptInSinglePrecisionAndNotClamped) {
    const ArtColor c = ArtColor::cmyk(1.6, 0, 0, 2);
    // 1.6 has no exact float, so the expected value must pass through float too; 2 and -0.25 are
    // exact in both types.
    EXPECT_EQ(c.channels(ArtColor::ModelCMYK)[0], double(1.6f));
    EXPECT_EQ(c.channels(ArtColor::ModelCMYK)[3], 2.0);
    EXPECT_EQ(ArtColor::lab(0.5, -0.25, 0.125).channels(ArtColor::ModelLab)[1], -0.25);
    EXPECT_EQ(ArtColor::gray(0.3), ArtColor::gray(0.3));
    EXPECT_NE(ArtColor::gray(0.3), ArtColor::cmyk(0, 0, 0, 0.3)) << "the same ink, another kind";
}

}  // namespace
