// What the document keeps beside its art (the selection walk, the hit
// index, shared styles, the last document looked up) follows every change,
// however the changes to one piece of art and the questions about it
// interleave.
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using hdi::core::ArtboardRect;
using hdi::core::CurrentDocument;
using hdi::core::HitRequestAll;

class Upkeep : public DocumentTest {
protected:
    // The art hit at p, or an empty handle.
    static Art hitAt(double x, double y) {
        const auto hit = hdi::core::hitTest(ArtboardPoint(x, y), HitRequestAll, 2.0);
        return hit && hit->hit() ? hit->art() : Art();
    }
};

TEST_F(Upkeep, EditsOfOnePathBetweenQuestionsAreEachSeen) {
    load("path p 0,0 100,0\npath q 0,500 100,500");
    Art p = art("p");
    // Each step changes p alone, so the next change is to the art touched
    // last; the questions after each step see it.
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        const double y = 50.0 * step;
        ASSERT_TRUE(p.move(ArtboardPoint(0, y), ArtboardPoint(0, y - 50), false));
        EXPECT_EQ(hitAt(50, y), p);
        EXPECT_TRUE(hitAt(50, y - 50).isEmpty());
        EXPECT_EQ(p.bounds(), ArtboardRect(0, y, 100, 0));
        // Moved on and back, with a hit test between.
        ASSERT_TRUE(p.move(ArtboardPoint(0, y + 25), ArtboardPoint(0, y), false));
        EXPECT_EQ(hitAt(50, y + 25), p);
        EXPECT_TRUE(hitAt(50, y).isEmpty());
        ASSERT_TRUE(p.move(ArtboardPoint(0, y), ArtboardPoint(0, y + 25), false));
        EXPECT_EQ(hitAt(50, y), p);

        ASSERT_TRUE(p.select());
        EXPECT_TRUE(CurrentDocument::hasSelectedArt());
        EXPECT_EQ(names(CurrentDocument::selectedArt()), std::vector<std::string>{"p"});
        ASSERT_TRUE(p.deselect());
        EXPECT_FALSE(CurrentDocument::hasSelectedArt());
        EXPECT_TRUE(names(CurrentDocument::selectedArt()).empty());
    }
    // Many changes to it in a row, with no question between them.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(p.move(ArtboardPoint(0, 10), ArtboardPoint(0, 0), false));
    ASSERT_TRUE(p.select());
    ASSERT_TRUE(p.path().setSegPointSelection(0, hdi::core::SegPointUnselected));
    EXPECT_EQ(hitAt(50, 250), p);
    EXPECT_TRUE(hitAt(50, 200).isEmpty());
    EXPECT_TRUE(p.selected());
    EXPECT_FALSE(p.fullySelected());
    EXPECT_EQ(names(CurrentDocument::selectedArt()), std::vector<std::string>{"p"});
    EXPECT_EQ(hitAt(50, 500), art("q"));
}

TEST_F(Upkeep, ArtOfAClosedDocumentIsGoneRightAfterItWasUsed) {
    const sim::DocId first = docs.currentDocument();
    load("path p 0,0 10,0");
    const Art p = art("p");
    docs.newDocument();
    load("path q 0,0 10,0");
    const Art q = art("q");
    ASSERT_EQ(p.name(), "p");  // the first document, looked up last
    ASSERT_TRUE(docs.close(first));
    EXPECT_FALSE(p.valid());
    EXPECT_EQ(p.name(), "");
    EXPECT_FALSE(Art(p).setName("x"));
    EXPECT_EQ(q.name(), "q");
    EXPECT_TRUE(q.valid());
}

}  // namespace
}  // namespace host_test
