/*
 * Turns one flat colour into a linear ramp of lighter and darker tones and picks a face's shade
 * from such a ramp by its angle to the light. The ramp is kept as a swatch named after its colour,
 * so asking for the same colour again finds it instead of making another. Shading a face reads the
 * work view, the light offsets and the current ramp from gGlobals, so these must be set
 * beforehand.
 */
#include <cmath>

#include "core/plugin/plugin.h"
#include "core/state/degree_trig.h"
#include "core/state/globals.h"
#include "core/state/number_helpers.h"
#include "core/state/suites.h"

namespace orv {

namespace {

using kit::ArtColor;

constexpr std::int32_t kNoError = 0;
constexpr std::int16_t kLinearGradient = 0;
constexpr std::int32_t kAnyColourGroup = 3;
constexpr std::int32_t kAppend = -1;
constexpr char kRampGroup[] = "Orv Gradients";

HostColor processColour(const std::array<double, 4>& cmyk) {
    HostColor c;
    c.kind = ArtColor::KindCMYK;
    for (std::size_t i = 0; i < 4; ++i) c.values[i] = static_cast<float>(cmyk[i]);
    return c;
}

HostColor labAsProcess(double lightness, double a, double b) {
    return processColour(ArtColor::lab(lightness, a, b).channels(ArtColor::ModelCMYK));
}

// "C13-M50-Y100-K0 ramp": each channel in percent, halves away from zero.
std::string rampName(const ArtColor& color) {
    // The name is also the key the ramp is found by, so colours that round to the same percentages
    // share one ramp: cyan 0.131 and 0.134 both give C13.
    const auto cmyk = color.channels(ArtColor::ModelCMYK);
    const char* letters[] = {"C", "-M", "-Y", "-K"};
    std::string name;
    for (std::size_t i = 0; i < 4; ++i) name += letters[i] + qz::realToString(0, std::round(cmyk[i] * 100.0));
    return name + " ramp";
}

// A colour record of the gradient kind that refers to the gradient, laid
// at the origin with no angle or length.
HostColor gradientRecord(HostGradientHandle gradient) {
    HostColor record;
    record.kind = ArtColor::KindGradient;
    record.gradient.gradient = gradient;
    return record;
}

}  // namespace

HostColor Plugin::makeShadingGradient(const ArtColor& color, const std::string& name) {
    const HostGradientSuite* g = suites::gradient;
    HostGradientHandle gradient = 0;
    // On failure the record refers to gradient 0, which shadingGradient takes as no ramp.
    if (!g || g->newGradient(&gradient) != kNoError || gradient == 0) return gradientRecord(0);
    const HostColor record = gradientRecord(gradient);
    std::string unique = name;
    g->newGradientName(unique);
    g->setGradientName(gradient, unique);
    g->setGradientType(gradient, kLinearGradient);

    // The stops are written out of order: the plain colour at 25 and the end at 100 first, then
    // one inserted in front at 0 and one at index 2, between 25 and 100. The order becomes 0, 25,
    // 50, 100, and the indexes hold only in this sequence.
    HostGradientStop stop;
    g->getNthGradientStop(gradient, 0, &stop);
    stop.color = processColour(color.channels(ArtColor::ModelCMYK));
    stop.opacity = 1.0f;
    stop.rampPoint = 25.0f;
    stop.midPoint = 50.0f;
    g->setNthGradientStop(gradient, 0, &stop);

    const auto& w = qz::gGlobals.shadingValues;
    const auto lab = color.channels(ArtColor::ModelLab);
    const double L = lab[0], a = lab[1], b = lab[2];
    g->getNthGradientStop(gradient, 1, &stop);
    // With w[2] at 0 the lightness is w[1] * L; with w[2] at 1 it is halfway from there to white.
    // For L 0.8 and both weights 0.5 it is 1 - 0.6 * 1.5 / 2 = 0.55.
    stop.color = labAsProcess(1.0 - (1.0 - w[1] * L) * (1.0 + (1.0 - w[2])) / 2.0, a, b);
    stop.rampPoint = 100.0f;
    g->setNthGradientStop(gradient, 1, &stop);

    // Moves the lightness towards white by the share w[0]: 0.8 with 0.5 gives 0.9. The opacity and
    // midpoint stay as last read into the stop.
    stop.color = labAsProcess(1.0 - (1.0 - L) * (1.0 - w[0]), a, b);
    stop.rampPoint = 0.0f;
    g->insertGradientStop(gradient, 0, &stop);

    // Darkens in proportion: 0.8 with w[1] at 0.5 gives 0.4.
    stop.color = labAsProcess(L * (1.0 - w[1]), a, b);
    stop.rampPoint = 50.0f;
    g->insertGradientStop(gradient, 2, &stop);
    return record;
}

kit::Gradient Plugin::shadingGradient(const ArtColor& color) {
    const HostSwatchGroupSuite* groups = suites::swatchGroup;
    if (!groups || !suites::swatchList || !suites::pathStyle) return {};
    const std::string name = rampName(color);

    HostSwatchGroupRef group = 0;
    if (groups->getSwatchGroupByName(0, kRampGroup, &group) != kNoError || group == 0) {
        group = 0;
        if (groups->newSwatchGroup(0, kAnyColourGroup, kAppend, &group) != kNoError || group == 0) return {};
        groups->setSwatchGroupName(group, kRampGroup);
    }
    HostSwatchRef swatch = 0;
    if (groups->getSwatchByName(group, name, &swatch) != kNoError || swatch == 0) {
        swatch = 0;
        // The ramp outlives a swatch group the user deleted: it is found
        // again by the colour's name, not made a second time.
        HostGradientHandle kept = 0;
        // The lookup itself may be absent from the suite; then a new ramp is made.
        const HostGradientSuite* g = suites::gradient;
        const bool found = g && g->findGradient && g->findGradient(name, &kept) == kNoError && kept != 0;
        const HostColor ramp = found ? gradientRecord(kept) : makeShadingGradient(ArtColor(color), name);
        if (ramp.gradient.gradient == 0) return {};
        if (groups->insertNthSwatch(group, &ramp, kAppend, &swatch) != kNoError || swatch == 0) return {};
    }
    // A swatch found by name need not hold a gradient, so its kind is checked before use.
    HostColor swatchColour;
    if (suites::swatchList->getHostColor(swatch, &swatchColour) != kNoError ||
        swatchColour.kind != ArtColor::KindGradient || swatchColour.gradient.gradient == 0)
        return {};

    // The host hands the ramp to the kit only as the fill of some art.
    kit::Art carrier = kit::Art::newEllipse({0.0, 0.0}, 10.0, 10.0);
    if (carrier.isEmpty()) return {};
    HostPathStyle style;
    style.fillPaint = true;
    style.fillColor = swatchColour;
    kit::Gradient ramp;
    if (suites::pathStyle->setPathStyle(carrier.hostArtHandle(), &style) == kNoError)
        ramp = carrier.path().pathStyle().fill.color.gradientStyle();
    // Reached whether or not the style was taken, so the carrier does not stay in the document;
    // the ramp has been read by then.
    carrier.dispose();
    return ramp;
}

bool Plugin::shadePanelColor(ArtColor& fill, double x, double y, double z) {
    if (fill.isPattern() || fill.isGradient()) return false;
    qzProjectionView view = qz::gGlobals.workView;
    const double angles[] = {x, y, z};
    // Each turn applies to the view already turned about the axes before it, so the order x, y, z
    // matters.
    for (int axis = 1; axis <= 3; ++axis)
        if (angles[axis - 1] != 0.0)
            view = qzProjectionView::rotated(view, axis, qz::unsetPoint(), angles[axis - 1]);
    const qzProjectionView light =
        qzProjectionView::withLightOffsets(view, qz::gGlobals.lightTilt, qz::gGlobals.lightTurn);
    qz::gGlobals.lightView = light;
    // As light.A falls from 90 through 0 to -90, the position rises from 0 through 0.5 to 1: 60
    // gives 0.25, -60 gives 0.75. Both halves meet at 0.5, so the shade does not jump.
    double position = cosDeg(light.A) / 2.0;
    if (light.A < 0.0) position = 1.0 - position;

    ArtColor shaded;
    // When the ramp yields no colour, the fill is left as it was.
    if (!qz::gGlobals.shadingGradient.colorAtPosition(position, shaded)) return false;
    fill = shaded;
    return true;
}

}  // namespace orv
