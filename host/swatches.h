#pragma once
// sim::Swatches: the gradients and the swatch list of one document, as the
// gradient, swatch group and swatch list suites reach them.
//
// Host choices:
//  - a new gradient is linear with two stops: ramp points 0 and 100,
//    midpoint 50, opacity 1, CMYK black to white; its name is empty;
//  - a unique name is the name itself when free, else the name with " 1",
//    " 2", ... appended, the first that is free;
//  - sampling runs in CMYK, linearly between the two stops around the
//    position; a stop's midpoint (percent of the way to the next stop) is
//    where the mix is half and half; before the first stop and past the last
//    the end colours hold;
//  - a swatch inserted with a gradient colour takes the gradient's name;
//    other swatches are unnamed;
//  - gradient, group and swatch handles are never reused, so a handle to a
//    removed one stays invalid for good.
//
// For the host's undo, the first change since takeEarlier() keeps both lists
// as they were; the lists are small next to the art, and the suites search
// them whole already.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kit/art_color.h"
#include "kit/suites/color_record.h"
#include "kit/suites/gradient_suite.h"
#include "kit/suites/path_style_suite.h"
#include "kit/suites/swatch_suites.h"

namespace sim {

struct HostGradient {
    HostGradientHandle id = 0;
    std::string name;
    std::int16_t type = 0;
    std::vector<HostGradientStop> stops;
};

struct HostSwatch {
    HostSwatchRef id = 0;
    std::string name;
    HostColor color;
};

struct HostSwatchGroup {
    HostSwatchGroupRef id = 0;
    std::string name;
    std::int32_t kind = 0;
    std::vector<HostSwatch> swatches;
};

class Swatches {
public:
    // --- gradients ---
    HostGradientHandle newGradient();
    // The non-const finders are for a change: they keep the earlier lists.
    HostGradient* gradient(HostGradientHandle id);
    const HostGradient* gradient(HostGradientHandle id) const;
    std::string uniqueGradientName(const std::string& name) const;
    const std::vector<HostGradient>& gradients() const { return gradients_; }
    bool colorAt(HostGradientHandle id, double pos, kit::ArtColor& out) const;

    // --- swatch groups (index -1 or past the end appends) ---
    HostSwatchGroupRef newGroup(std::int32_t kind, std::int32_t index);
    HostSwatchGroup* group(HostSwatchGroupRef id);
    const HostSwatchGroup* group(HostSwatchGroupRef id) const;
    HostSwatchGroup* groupNamed(const std::string& name);
    const HostSwatchGroup* groupNamed(const std::string& name) const;
    const std::vector<HostSwatchGroup>& groups() const { return groups_; }
    // As a user deletes a group in the swatches panel.
    bool removeGroup(const std::string& name);
    HostSwatchRef insertSwatch(HostSwatchGroup& g, const HostColor& color, std::int32_t index);
    const HostSwatch* swatch(HostSwatchRef id) const;

    // --- the host's undo ---
    struct Lists {
        std::vector<HostGradient> gradients;
        std::vector<HostSwatchGroup> groups;
    };
    bool changed() const { return earlier_.has_value(); }
    // The lists as they were before the first change since the last call,
    // if anything changed.
    std::optional<Lists> takeEarlier() { return std::exchange(earlier_, std::nullopt); }
    // Puts `lists` in place and hands back the ones they replace.
    void swapLists(Lists& lists);

private:
    void keep() {
        if (!earlier_) earlier_ = Lists{gradients_, groups_};
    }
    std::vector<HostGradient> gradients_;
    std::vector<HostSwatchGroup> groups_;
    std::optional<Lists> earlier_;
};

// The kit colour of a colour record, and back (a pattern has no record
// here: it reads as the none kind).
kit::ArtColor toArtColor(const HostColor& c);
HostColor toColorRecord(const kit::ArtColor& c);

// The suites' tables; they act on the current document of the host whose
// seam is installed.
const HostGradientSuite* gradientSuite();
const HostSwatchGroupSuite* swatchGroupSuite();
const HostSwatchListSuite* swatchListSuite();
const HostPathStyleSuite* pathStyleSuite();

}  // namespace sim
