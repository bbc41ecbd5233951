#pragma once
// "AI Swatch Group Suite" and "AI Swatch List Suite": named groups of
// swatches in a document's swatch list, and the colour a swatch holds. A
// null list is the current document's. Each call returns 0 on success; on
// failure it leaves its out-values as they were.

#include <cstdint>
#include <string>

#include "hdi/core/suites/color_record.h"

struct AISwatchGroupSuite {
    static constexpr const char* name = "AI Swatch Group Suite";
    static constexpr int version = 1002;

    std::int32_t (*getSwatchGroupByName)(AISwatchListRef list, const std::string& name, AISwatchGroupRef* out);
    // kind 3 holds any colour; index -1 appends.
    std::int32_t (*newSwatchGroup)(AISwatchListRef list, std::int32_t kind, std::int32_t index,
                                   AISwatchGroupRef* out);
    std::int32_t (*setSwatchGroupName)(AISwatchGroupRef group, const std::string& name);
    std::int32_t (*getSwatchByName)(AISwatchGroupRef group, const std::string& name, AISwatchRef* out);
    // A new swatch named by the colour's gradient when it has one.
    std::int32_t (*insertNthSwatch)(AISwatchGroupRef group, const AIColor* color, std::int32_t index,
                                    AISwatchRef* out);
};

struct AISwatchListSuite {
    static constexpr const char* name = "AI Swatch List Suite";
    static constexpr int version = 1006;

    std::int32_t (*getAIColor)(AISwatchRef swatch, AIColor* out);
};
