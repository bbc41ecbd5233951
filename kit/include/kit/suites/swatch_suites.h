#pragma once
// "Swatch Group Suite" and "Swatch List Suite": named groups of
// swatches in a document's swatch list, and the colour a swatch holds. A
// null list is the current document's. Each call returns 0 on success; on
// failure it leaves its out-values as they were.

#include <cstdint>
#include <string>

#include "kit/suites/color_record.h"

struct HostSwatchGroupSuite {
    static constexpr const char* name = "Swatch Group Suite";
    static constexpr int version = 1002;

    std::int32_t (*getSwatchGroupByName)(HostSwatchListRef list, const std::string& name, HostSwatchGroupRef* out);
    // kind 3 holds any colour; index -1 appends.
    std::int32_t (*newSwatchGroup)(HostSwatchListRef list, std::int32_t kind, std::int32_t index,
                                   HostSwatchGroupRef* out);
    std::int32_t (*setSwatchGroupName)(HostSwatchGroupRef group, const std::string& name);
    std::int32_t (*getSwatchByName)(HostSwatchGroupRef group, const std::string& name, HostSwatchRef* out);
    // A new swatch named by the colour's gradient when it has one.
    std::int32_t (*insertNthSwatch)(HostSwatchGroupRef group, const HostColor* color, std::int32_t index,
                                    HostSwatchRef* out);
};

struct HostSwatchListSuite {
    static constexpr const char* name = "Swatch List Suite";
    static constexpr int version = 1006;

    std::int32_t (*getHostColor)(HostSwatchRef swatch, HostColor* out);
};
