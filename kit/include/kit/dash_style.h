#pragma once
// A stroke's dash pattern: alternating dash and gap lengths in points, and
// the offset into the pattern where the stroke starts. No lengths: solid.

#include <vector>

namespace kit {

struct DashStyle {
    std::vector<double> dashes;
    double offset = 0.0;

    bool isSolid() const { return dashes.empty(); }
    friend bool operator==(const DashStyle&, const DashStyle&) = default;
};

}  // namespace kit
