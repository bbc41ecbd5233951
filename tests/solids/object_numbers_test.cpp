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

// One way to spoil the record before it is written: `damage` changes a sound record in place, so a
// case touches just the numbers it names and the rest stays as the test set it.
struct DamagedNumber {
    const char* what;
    std::function<void(TransformRecord&)> damage;
};

std::ostream& operator<<(std::ostream& out, const DamagedNumber& c) { return out << c.what; }

class DamagedRecord : public solids_test::ObjectSession, public ::testing::WithParamInterface<DamagedNumber> {};

TEST_P(DamagedRecord, ReadsAsMissingAndProjectionAndExpandLeaveTheArtOnThePage) {
    // A step holds op, axis, amount and typed text in that order. Op 2 is a move and op 1 a
    // rotation, so this is a move of 10 along axis 1.
    TransformRecord r = record(5, {{2, 1, 10.0, "10 pt"}});
    GetParam().damage(r);
    makeObject("obj", "  rect e 100 100 40 20", r);

    const TransformRecord read = plugin().readObjDict(art("obj").hostArtHandle());
    // The bound accepts a default of 0 as well as the sound move of 10, but fails on the largest
    // float, about 3.4e38. A NaN fails too, since it compares less than nothing.
    for (double v : {read.anchorOffset.x, read.anchorOffset.y, read.moveOffset.x, read.moveOffset.y, read.extrusion})
        EXPECT_LT(std::fabs(v), 1e3);
    for (const orv::TransformStep& s : read.steps) EXPECT_LT(std::fabs(s.amount), 1e3);

    load("select obj");
    settle();
    // The projection re-anchors the object from the numbers just read, and Expand then turns its
    // result into plain art, so one huge offset would show in the bounds checked below.
    ASSERT_TRUE(choose("Project to Left"));
    ASSERT_TRUE(clickObjectButton("Expand"));
    EXPECT_FALSE(art("obj").valid());
    int parts = 0;
    // Expand has removed the object, so what the layer still holds at its top level is what Expand
    // left. `parts` counts these siblings as the loop steps.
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

// 1e39 is finite as a double but past the float range. The largest float fits the range and must
// still read as missing, because it is what an overflowing number turns into when stored.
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

// A record whose moves, or anchor, would carry the result past the canvas:
// the object regenerates on the page, near its source art, and the user is
// told once, not at every regeneration.
struct FarRecord {
    const char* what;
    std::function<void(TransformRecord&)> make;
};

std::ostream& operator<<(std::ostream& out, const FarRecord& c) { return out << c.what; }

// Each case is an object whose record is readable, but whose steps or anchor lead beyond the page
// limit.
class RecordPastTheCanvas : public solids_test::ObjectSession, public ::testing::WithParamInterface<FarRecord> {};

TEST_P(RecordPastTheCanvas, RegeneratesOnThePageAndTellsOnce) {
    TransformRecord r = record(1);
    GetParam().make(r);
    // Taken before the object is made, since making it regenerates it and raises the one alert
    // expected.
    const std::size_t alertsBefore = alerts().size();
    makeObject("obj", "  rect e 100 100 40 20", r);
    // Run after each stage on the art shown then; `when` names the stage in a failure. The source
    // spans 100 to 140 across and 100 to 120 down, so 1000 leaves ample room for a projected copy.
    const auto nearTheSource = [&](const Art& a, const char* when) {
        const kit::ArtboardRect b = a.bounds();
        EXPECT_GT(b.left(), -1e3) << when;
        EXPECT_LT(b.right(), 1e3) << when;
        EXPECT_GT(b.top(), -1e3) << when;
        EXPECT_LT(b.bottom(), 1e3) << when;
    };
    nearTheSource(resultOf("obj"), "made");
    // An assertion rather than an expectation, because the next check takes the last alert and
    // needs the list not to be empty.
    ASSERT_EQ(alerts().size(), alertsBefore + 1);
    EXPECT_EQ(alerts().back().text,
              "That would put art beyond the 10000000 points a page can hold. Nothing was moved.");

    // A new turn regenerates it again, and selecting it too: nothing more is said.
    ASSERT_EQ(host.panel("Orvane Projection").show(), "");
    ASSERT_EQ(host.panel("Orvane Projection").type("Turn", "30", sim::TypingEnd::returnKey), "");
    load("select obj");
    settle();
    nearTheSource(resultOf("obj"), "turned");
    EXPECT_EQ(alerts().size(), alertsBefore + 1);
    ASSERT_TRUE(clickObjectButton("Expand"));
    // Stops the test unless exactly one piece of art is left, which also makes front() below
    // valid.
    ASSERT_EQ(layerArt().size(), 1u);
    nearTheSource(layerArt().front(), "expanded");
    EXPECT_TRUE(host.errors().empty());
}

// Each move of 9000000 is under the limit of 10000000, but three along one axis add up to
// 27000000, so the limit has to be held against the sum of the steps.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordPastTheCanvas,
    ::testing::Values(
        FarRecord{"a move of 1e30", [](TransformRecord& r) { r.steps = {{2, 1, 1e30, "1e30 pt"}}; }},
        FarRecord{"three moves of 9000000",
                  [](TransformRecord& r) { r.steps.assign(3, orv::TransformStep{2, 1, 9e6, "9000000 pt"}); }},
        FarRecord{"a move of 1e30 after a turn on the view",
                  [](TransformRecord& r) {
                      r.orientation = 5;
                      // The quarter turn comes first, so the move after it follows a turned axis,
                      // and its negative sign sends the art the other way from the plain move of
                      // 1e30.
                      r.steps = {{1, 3, 90, "90°"}, {2, 2, -1e30, "-1e30 pt"}};
                  }},
        FarRecord{"an anchor 1e30 away on the left face",
                  [](TransformRecord& r) {
                      r.orientation = 2;
                      // The record has no steps here, so the anchor offset alone has to trigger
                      // the limit.
                      r.anchorOffset.x = 1e30;
                  }}),
    orv::test::ByWhat());

}  // namespace
