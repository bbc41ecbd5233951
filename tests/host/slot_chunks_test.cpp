// The host's slot tables: a slot keeps its place and its value however far
// the table grows past it, so the host may hold a node or a dictionary
// while it makes more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/slot_chunks.h"

namespace {

TEST(SlotChunks, SlotsStayInPlaceAndKeepTheirValuesAcrossChunks) {
    sim::SlotChunks<std::string> table;
    EXPECT_TRUE(table.empty());
    std::vector<const std::string*> places;
    // Far past several chunk boundaries (16, 48, 112, ... slots).
    for (int i = 0; i < 5000; ++i) {
        table.grow() = "slot " + std::to_string(i) + " holding more than a short string";
        places.push_back(&table[static_cast<std::size_t>(i)]);
    }
    ASSERT_EQ(table.size(), 5000u);
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(&table[i], places[i]) << i;
        EXPECT_EQ(table[i], "slot " + std::to_string(i) + " holding more than a short string") << i;
    }
}

TEST(SlotChunks, ANewSlotStartsDefaultMade) {
    sim::SlotChunks<std::vector<int>> table;
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(table.grow().empty()) << i;
}

}  // namespace
