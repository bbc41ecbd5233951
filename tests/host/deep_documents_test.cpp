// Documents that are deep, damaged or odd: nesting far past any stack,
// numbers a page cannot hold, names that are not UTF-8, and dictionaries
// replaced many times.
#include <malloc.h>

#include <cmath>
#include <sstream>

#include "kit/dictionary.h"
#include "host/document.h"
#include "host/svg_writer.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

// At 100 bytes a call, recursion this deep would need about 10 MB of stack, more than the usual 8
// MB on Linux. Whatever walks these documents has to loop or keep its own stack.
constexpr int kDeep = 100000;

// Groups g0 (outermost) to g<depth-1>, the innermost holding path "leaf".
std::string nestedGroups(int depth) {
    // Each group has exactly one child, so the tree is a single chain; a depth of 2 gives g0
    // holding g1 holding the leaf. Tests rely on this when they count levels by first child.
    std::string text;
    for (int i = 0; i < depth; ++i) text += "group g" + std::to_string(i) + " {\n";
    text += "path leaf 0,0 10,0 10,10\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
}

class DeepDocument : public DocumentTest {
protected:
    // Runs before each test, so a test may move or dispose the groups without touching the next
    // one's tree.
    void SetUp() override { load(nestedGroups(kDeep)); }
};

TEST_F(DeepDocument, SelectionWalksAnyDepth) {
    Art top = art("g0");
    ASSERT_TRUE(top.select());
    EXPECT_TRUE(top.selected());
    EXPECT_TRUE(top.fullySelected());
    EXPECT_TRUE(art("leaf").selected());
    // The layer, every group and the path.
    EXPECT_EQ(names(kit::CurrentDocument::selectedArt()).size(), std::size_t(kDeep + 2));
    // Only the groups from the fixture are counted here; the layer, which the selection above does
    // list, is not among them.
    EXPECT_EQ(names(kit::CurrentDocument::matchingArt(kit::ArtTypeGroup, true)).size(), std::size_t(kDeep));
    kit::CurrentDocument::deselectAll();
    EXPECT_FALSE(top.selected());
    EXPECT_FALSE(kit::CurrentDocument::hasSelectedArt());
}

TEST_F(DeepDocument, TransformBoundsCopyAndDisposeWalkAnyDepth) {
    Art top = art("g0");
    // The move goes from the second point to the first, so everything shifts by (5, 5), and the
    // leaf's last anchor goes from (10,10) to (15,15).
    ASSERT_TRUE(top.move(ArtboardPoint(5, 5), ArtboardPoint(0, 0), true));
    EXPECT_EQ(anchor(art("leaf"), 2), ArtboardPoint(15, 15));
    const auto box = top.bounds();
    EXPECT_EQ(box.left(), 5);
    EXPECT_EQ(box.bottom(), 15);

    Art copy = top.duplicate(top, kit::PlaceBelow);
    ASSERT_FALSE(copy.isEmpty());
    int depth = 0;
    Art inner = copy;
    // The descent is a loop so that the test itself doesn't run out of stack. It stops at the
    // first art that isn't a group, which must be the leaf.
    while (inner.artType() == kit::ArtTypeGroup) {
        inner = inner.firstChild();
        ++depth;
    }
    EXPECT_EQ(depth, kDeep);
    EXPECT_EQ(inner.name(), "leaf");
    // The copy lies exactly over its source, so either leaf may be hit; the test asks for the name
    // alone.
    const auto hit = kit::hitTest(ArtboardPoint(15, 15), kit::HitRequestAll, 1.0);
    ASSERT_TRUE(hit && hit->hit());
    EXPECT_EQ(hit->art().name(), "leaf");

    // Both chains have to go before the name is looked up, since a leaf left in either would still
    // be found.
    ASSERT_TRUE(copy.dispose());
    ASSERT_TRUE(top.dispose());
    EXPECT_TRUE(docs.artByName("leaf").empty());
}

TEST_F(DeepDocument, SvgIsWrittenWithItsIndentationCapped) {
    const std::string svg = docs.svg();
    std::size_t opened = 0, widest = 0;
    std::istringstream lines(svg);
    for (std::string line; std::getline(lines, line);) {
        // Counts the leading spaces. A line of nothing but spaces would give npos, and the compare
        // below would throw, so the writer must not produce one.
        const std::size_t pad = line.find_first_not_of(' ');
        widest = std::max(widest, pad);
        if (line.compare(pad, 3, "<g ") == 0) ++opened;
    }
    EXPECT_EQ(opened, std::size_t(kDeep + 1)) << "the layer and every group";
    // Without a cap, even one space a level would come to about 5 billion spaces for the opening
    // tags alone (100000 * 100000 / 2).
    EXPECT_LE(widest, 64U);
    EXPECT_NE(svg.find("<path data-name=\"leaf\" d=\"M0 0 L10 0 L10 10\""), std::string::npos);
    // The closing tag at the very end shows that the text was written to its end and not cut off
    // in the depths.
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

// A chain of dictionaries nested kDeep levels under one art's dictionary.
TEST_F(DocumentTest, DictionariesNestedAnyDepthAreCopiedWithTheirArt) {
    load("rect holder 0 0 10 10");
    kit::Dictionary cur = art("holder").dictionary();
    for (int i = 0; i < kDeep; ++i) {
        kit::Dictionary child;
        // The child is stored while still empty and then filled through the same handle, so what
        // is written through that handle has to reach the stored entry.
        ASSERT_TRUE(cur.setDictEntry("inner", child));
        cur = child;
    }
    ASSERT_TRUE(cur.setIntegerEntry("bottom", 7));

    // Follows "inner" down kDeep times in a loop and reads the number there. -1 means that the
    // chain broke or the number is missing.
    auto bottomOf = [](kit::Dictionary d) {
        for (int i = 0; i < kDeep; ++i) d = d.getDictEntry("inner");
        std::int32_t v = 0;
        return d.getIntegerEntry("bottom", v) ? v : -1;
    };
    const Art copy = art("holder").duplicate(art("holder"), kit::PlaceBelow);
    EXPECT_EQ(bottomOf(copy.dictionary()), 7);

    // Stored into another document's dictionary, through the value walk.
    kit::Dictionary source = art("holder").dictionary();
    docs.newDocument();
    kit::Dictionary there = kit::CurrentDocument::dictionary();
    ASSERT_TRUE(there.setDictEntry("copied", source));
    EXPECT_EQ(bottomOf(there.getDictEntry("copied")), 7);
    const std::string text = docs.dump(there.getDictEntry("copied").hostHandle());
    EXPECT_EQ(text.substr(0, 20), "{\"inner\": {\"inner\": ");
    // The chain has kDeep + 1 dictionaries, the outermost included, so it ends in that many
    // braces. With the four characters of '": 7' before them the tail is kDeep + 5 long.
    EXPECT_EQ(text.substr(text.size() - kDeep - 5), "\": 7" + std::string(kDeep + 1, '}'));
}

TEST_F(DocumentTest, AReplacedOrRemovedDictionaryIsFreedAndATakeBackRestoresIt) {
    using kit::Dictionary;
    Dictionary docDict = kit::CurrentDocument::dictionary();
    // Three levels: the stored one, its child and its grandchild.
    Dictionary top, mid, low;
    low.setIntegerEntry("v", 1);
    mid.setDictEntry("low", low);
    top.setDictEntry("mid", mid);
    // Every store starts from the same three-level source through a handle of its own. Reading
    // down to "low" matters for the counts below: it gives the stored copy its own three
    // dictionaries.
    auto store = [&] {
        Dictionary handle = top;
        ASSERT_TRUE(docDict.setDictEntry("entry", handle));
        // Reached through the entry, the copy's members become its own.
        EXPECT_TRUE(handle.getDictEntry("mid").getDictEntry("low").valid());
    };
    store();
    // Taken after the first store, so the count already includes one complete copy. If replaced
    // copies stayed, the 50 stores that follow would leave 150 dictionaries behind.
    const std::size_t before = docs.current()->storeCount();
    for (int i = 0; i < 50; ++i) store();
    EXPECT_EQ(docs.current()->storeCount(), before) << "each replaced copy is freed with what it holds";

    docs.mark();
    ASSERT_TRUE(docDict.removeEntry("entry"));
    // The three are the stored dictionary, its child and its grandchild.
    EXPECT_EQ(docs.current()->storeCount(), before - 3);
    docs.takeBack();
    docs.endMark();
    std::int32_t v = 0;
    // Reading the value through all three levels shows that the whole chain came back, not just
    // the entry. It also makes the levels the entry's own again, which the last count depends on.
    EXPECT_TRUE(docDict.getDictEntry("entry").getDictEntry("mid").getDictEntry("low").getIntegerEntry("v", v));

    ASSERT_TRUE(docDict.setIntegerEntry("entry", 3));
    EXPECT_EQ(docs.current()->storeCount(), before - 3) << "a dictionary replaced by a number is freed";
}

// The segments the SVG draws, each as a cubic: a line is a cubic whose
// handles sit on its ends.
std::vector<std::array<ArtboardPoint, 4>> drawnCubics(const std::string& d) {
    // Understands only M, L, C and Z with absolute coordinates, which is what these two shapes
    // need. Reading a char skips spaces, so "M0 0" gives the letter and then its two numbers.
    std::vector<std::array<ArtboardPoint, 4>> out;
    std::istringstream in(d);
    ArtboardPoint cur, start;
    auto point = [&] {
        ArtboardPoint p;
        in >> p.x >> p.y;
        return p;
    };
    for (char op; in >> op;) {
        if (op == 'M') cur = start = point();
        if (op == 'L') {
            const ArtboardPoint p = point();
            out.push_back({cur, cur, p, p});
            cur = p;
        }
        if (op == 'C') {
            // The declarators are evaluated from left to right, so the points are read in the
            // order they stand in the text. As arguments of one call their order would not be
            // fixed.
            const ArtboardPoint a = point(), b = point(), p = point();
            out.push_back({cur, a, b, p});
            cur = p;
        }
        // Z draws a line only if the pen is not yet back at the start. Where the last segment has
        // already returned there, adding another would make one segment more than the path has
        // points.
        if (op == 'Z' && !(cur == start)) out.push_back({cur, cur, start, start});
    }
    return out;
}

TEST_F(DocumentTest, StraightSegmentsAreWrittenAsLinesThatDrawTheSameGeometry) {
    // Only the segment from (40,0) to (60,20) has handles off its ends; the other three of this
    // path are straight.
    load("path mixed 0,0 40,0/40,0/50,5 60,20/55,10/60,20 60,40 closed\n"
         "ellipse round 50 50 20 10");
    const std::string svg = docs.svg();
    for (const char* name : {"mixed", "round"}) {
        SCOPED_TRACE(name);
        const std::string tag = std::string("data-name=\"") + name + "\" d=\"";
        const std::size_t at = svg.find(tag);
        ASSERT_NE(at, std::string::npos) << svg;
        const std::size_t from = at + tag.size();
        const auto drawn = drawnCubics(svg.substr(from, svg.find('"', from) - from));
        const auto pts = art(name).path().segPoints(0, art(name).path().segPointCount());
        ASSERT_EQ(drawn.size(), pts.size());
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const auto& a = pts[i];
            // The paths are closed, so the last point pairs with the first: with four points,
            // segment 3 runs from point 3 to point 0.
            const auto& b = pts[(i + 1) % pts.size()];
            const std::array<ArtboardPoint, 4> want{a.p, a.out, b.in, b.p};
            for (int k = 0; k < 4; ++k) {
                // Coordinates are written with four decimals, which can move them by up to
                // 0.00005.
                EXPECT_NEAR(drawn[i][k].x, want[k].x, 1e-4) << "segment " << i;
                EXPECT_NEAR(drawn[i][k].y, want[k].y, 1e-4) << "segment " << i;
            }
        }
    }
    // The comparison above would also pass if every segment were written as a curve; the exact
    // text shows that straight ones are lines.
    EXPECT_NE(svg.find("d=\"M0 0 L40 0 C50 5 55 10 60 20 L60 40 L0 0 Z\""), std::string::npos) << svg;
}

TEST_F(DocumentTest, SvgStreamsTheSameTextAndReplacesBytesThatAreNotUtf8) {
    load("rect r 0.12345 -0.00001 1e6 2.5");  // 0.12345 is a little above its decimal
    // The name mixes valid characters of two and four bytes with a stray byte, a two-byte sequence
    // cut short by a space, and an encoded surrogate, whose three bytes get a single mark.
    art("r").setName(std::string("caf\xC3\xA9 \xFF\xC3 \xED\xA0\x80 \xF0\x9F\x98\x80"));
    std::ostringstream os;
    sim::writeSvg(os, *docs.current());
    EXPECT_EQ(os.str(), docs.svg());
    const std::string svg = docs.svg();
    const std::string r = "\xEF\xBF\xBD";
    // The name is repaired as it is stored: one mark for each byte or cut
    // sequence that is not UTF-8.
    EXPECT_NE(svg.find("data-name=\"caf\xC3\xA9 " + r + r + " " + r + " \xF0\x9F\x98\x80\""),
              std::string::npos)
        << svg;
    // The left edge 0.12345 rounds up to 0.1235, while the right edge, 1000000.12345, rounds down
    // to .1234, as its nearest double lies just below. The top edge, -0.00001, rounds to zero and
    // must be written without a sign.
    EXPECT_NE(svg.find("d=\"M0.1235 0 L1000000.1234 0"), std::string::npos) << "four decimals, no minus zero";
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
// The last field is only a part of the message that is expected.
struct RefusedLine {
    const char* name;
    const char* text;
    const char* says;
};

class FixtureRefuses : public DocumentTest, public ::testing::WithParamInterface<RefusedLine> {};

TEST_P(FixtureRefuses, NumbersAPageCannotHoldWithTheLineNumber) {
    const std::string error = docs.load("rect ok 0 0 1 1\n" + std::string(GetParam().text));
    EXPECT_EQ(error.rfind("line 2: ", 0), 0U) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_TRUE(docs.artByName("ok").empty()) << "nothing stays made";
}

std::string manyPoints() {
    std::string line = "path long";
    // The loop includes kMaxPoints itself and so writes one point too many, 32001. The coordinates
    // stay below 100, which leaves the count as the only reason to refuse the line.
    for (int i = 0; i <= sim::kMaxPoints; ++i) line += " " + std::to_string(i % 100) + ",0";
    return line;
}
// The table keeps only a pointer to this text, so the string has to live as long as the tests run.
const std::string kManyPoints = manyPoints();

INSTANTIATE_TEST_SUITE_P(
    Table, FixtureRefuses,
    ::testing::Values(RefusedLine{"InfiniteSize", "rect r 0 0 inf 1", "bad number 'inf'"},
                      RefusedLine{"HugeCorner", "rect r 1e8 0 1 1", "'1e8' is beyond the 10000000 points"},
                      RefusedLine{"HugeEllipse", "ellipse e 0 0 1 -2e7", "'-2e7' is beyond"},
                      RefusedLine{"HugePoint", "path p 0,0 1e300,1", "'1e300' is beyond"},
                      RefusedLine{"NaNHandle", "path p 0,0 1,1/nan,0/1,1", "bad point '1,1/nan,0/1,1'"},
                      RefusedLine{"HugeWidth", "rect r 0 0 1 1 stroke=gray(0) width=1e9", "bad width '1e9'"},
                      RefusedLine{"HugePointIndex", "select ok 1e11", "bad point index '1e11'"},
                      RefusedLine{"TooManyPoints", kManyPoints.c_str(), "at most 32000 points, not 32001"}),
    [](const auto& info) { return std::string(info.param.name); });

// Heap bytes in use (the sanitizers' allocator keeps its own count, and
// there this reads 0, which the bound below passes).
std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST_F(DocumentTest, AnEmptyDocumentCostsLittleMemory) {
    constexpr int kDocuments = 1000;
    const std::size_t before = heapInUse();
    for (int i = 0; i < kDocuments; ++i) docs.newDocument();
    const std::size_t after = heapInUse();
    // The sizes are unsigned, so if the heap shrank the subtraction would wrap to a huge number;
    // that case counts as 0.
    EXPECT_LT(after > before ? (after - before) / kDocuments : 0, std::size_t(32 * 1024)) << "bytes per document";
}

TEST_F(DocumentTest, ASelectionChangeIsReportedForTheDocumentItHappenedIn) {
    load("rect here 0 0 1 1");
    const auto first = docs.currentDocument();
    Art here = art("here");
    // Leaves a different document current, so the selection below is made through a handle to art
    // in a document that is not.
    for (int i = 0; i < 100; ++i) docs.newDocument();
    // Clears whatever loading and opening documents may have reported, so that only the select
    // call can set it again.
    docs.takeSelectionChanged();
    EXPECT_FALSE(docs.takeSelectionChanged());
    ASSERT_TRUE(here.select());
    EXPECT_NE(docs.currentDocument(), first);
    // Asking whether a change is pending does not use it up, so the take on the next line still
    // reports it; the take does, and both calls answer false afterwards.
    EXPECT_TRUE(docs.selectionChangedPending());
    EXPECT_TRUE(docs.takeSelectionChanged());
    EXPECT_FALSE(docs.selectionChangedPending());
    EXPECT_FALSE(docs.takeSelectionChanged());
}

}  // namespace
}  // namespace host_test
