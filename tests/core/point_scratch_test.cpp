#include "core/state/point_scratch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using kit::ArtboardPoint;
using kit::ArtboardSegPoint;

// A list of 300 points written in full: big enough that a fresh one would
// not come from the allocator's small-block path.
void fill(qz::PointScratch::Points& pts, double base) {
    for (int i = 0; i < 300; ++i) pts.emplace_back(ArtboardPoint(base + i, -i));
}

// A list given back is handed out again empty, with its room; lists held at
// once (a call inside another that holds one) are never the same list.
TEST(PointScratch, ListsComeBackEmptyWithTheirRoomAndAreNeverShared) {
    const ArtboardSegPoint* room = nullptr;
    {
        qz::PointScratch outer;
        fill(*outer, 0.0);
        room = outer->data();
        {
            qz::PointScratch inner;
            EXPECT_TRUE(inner->empty());
            fill(*inner, 1000.0);
            EXPECT_NE(inner->data(), outer->data());
            EXPECT_EQ((*outer)[299].p, ArtboardPoint(299.0, -299.0)) << "the inner list wrote over the outer";
        }
        EXPECT_EQ(outer->size(), 300u);
    }
    qz::PointScratch again;
    qz::PointScratch other;
    EXPECT_TRUE(again->empty());
    EXPECT_TRUE(other->empty());
    EXPECT_NE(again->data(), other->data());
    // The last list given back is the first taken.
    EXPECT_EQ(again->data(), room);
    EXPECT_GE(again->capacity(), 300u);
}

// A list too big to keep is let go rather than held for good.
TEST(PointScratch, AHugeListIsNotKept) {
    const ArtboardSegPoint* huge = nullptr;
    {
        qz::PointScratch big;
        big->resize(40000);
        huge = big->data();
    }
    qz::PointScratch next;
    EXPECT_TRUE(next->empty());
    EXPECT_LT(next->capacity(), 40000u);
    EXPECT_NE(next->data(), huge);
}

}  // namespace
