// Transformation objects in a damaged document: numbers of the record that
// were written as infinities or more (the host keeps them as the largest
// float) read as missing, so the result, a projection's re-anchoring and
// what Expand leaves stay on the page.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "tests/param_names.h"
#include "tests/solids/object_test_support.h"

namespace {

using orv::TransformRecord;
using solids_test::Art;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct DamagedNumber {
    const char* what;
    std::function<void(TransformRecord&)> damage;
};

std::ostream& operator<<(std::ostream& out, const DamagedNumber& c) { return out << c.what; }

class DamagedRecord : public solids_test::ObjectSession, public ::testing::WithParamInterface<DamagedNumber> {};

TEST_P(DamagedRecord, ReadsAsMissingAndProjectionAndExpandLeaveTheArtOnThePage) {
    TransformRecord r = record(5, {{2, 1, 10.0, "10 pt"}});
    GetParam().damage(r);
    makeObject("obj", "  rect e 100 100 40 20", r);

    const TransformRecord read = plugin().readObjDict(art("obj").hostArtHandle());
    for (double v : {read.anchorOffset.x, read.anchorOffset.y, read.moveOffset.x, read.moveOffset.y, read.extrusion})
        EXPECT_LT(std::fabs(v), 1e3);
    for (const orv::TransformStep& s : read.steps) EXPECT_LT(std::fabs(s.amount), 1e3);

    load("select obj");
    settle();
    ASSERT_TRUE(choose("Project to Left"));
    ASSERT_TRUE(clickObjectButton("Expand"));
    EXPECT_FALSE(art("obj").valid());
    int parts = 0;
    for (Art c = layer().firstChild(); c.valid(); c = c.nextSibling(), ++parts) {
        const kit::ArtboardRect b = c.bounds();
        EXPECT_GT(b.left(), -1e3) << c.name();
        EXPECT_LT(b.right(), 1e3) << c.name();
        EXPECT_GT(b.top(), -1e3) << c.name();
        EXPECT_LT(b.bottom(), 1e3) << c.name();
    }
    EXPECT_EQ(parts, 1) << "the expanded copy of the rectangle";
    EXPECT_TRUE(host.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, DamagedRecord,
    ::testing::Values(
        DamagedNumber{"an anchor offset of infinity", [](TransformRecord& r) { r.anchorOffset.x = kInf; }},
        DamagedNumber{"a move offset of minus infinity", [](TransformRecord& r) { r.moveOffset.y = -kInf; }},
        DamagedNumber{"a move of 1e39", [](TransformRecord& r) { r.steps[0].amount = 1e39; }},
        DamagedNumber{"a move of the largest float", [](TransformRecord& r) { r.steps[0].amount = -double(FLT_MAX); }},
        DamagedNumber{"a rotation of infinity", [](TransformRecord& r) { r.steps.push_back({1, 3, kInf, "90°"}); }},
        DamagedNumber{"an extrusion of 1e39", [](TransformRecord& r) { r.extrusion = 1e39; }}),
    orv::test::ByWhat());

}  // namespace
