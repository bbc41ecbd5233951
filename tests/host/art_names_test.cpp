// Art by name, as a session script picks it line after line: the name
// finds the art a walk of the layers meets first, through every change to
// the names and the tree, take-backs included.
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

class ArtNames : public DocumentTest {
protected:
    // Namesakes are told apart by their left edge.
    double leftOf(const std::string& name) const { return art(name).bounds().left(); }
};

struct NamesakeCase {
    const char* what;
    const char* fixture;
    double left;  // of the art the name finds
};

TEST_F(ArtNames, ANameFindsTheFirstNamesakeAWalkOfTheLayersMeets) {
    const NamesakeCase cases[] = {
        {"frontmost of two siblings", "rect x 1 0 5 5\nrect x 2 0 5 5", 1},
        {"a group before its member", "group x {\n rect x 2 0 5 5\n rect m 1 0 5 5\n}", 1},
        {"a member before a later sibling of its group", "group g {\n rect x 1 0 5 5\n}\nrect x 2 0 5 5", 1},
        {"an earlier sibling before a later one's member", "rect x 1 0 5 5\ngroup g {\n rect x 2 0 5 5\n}", 1},
        {"the top layer first", "rect x 1 0 5 5\nlayer Upper\nrect x 2 0 5 5", 2},
        {"edit art before result art",
         "plugin p {\n result {\n  rect x 2 0 5 5\n }\n edit {\n  rect x 1 0 5 5\n }\n}", 1},
        {"far apart in a long row", "rect x 1 0 5 5\nrect a 0 0 1 1\nrect b 0 0 1 1\nrect c 0 0 1 1\nrect x 2 0 5 5", 1},
        {"the later in a long row", "rect a 0 0 1 1\nrect b 0 0 1 1\nrect x 1 0 5 5\nrect c 0 0 1 1\nrect x 2 0 5 5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const sim::DocId id = docs.newDocument();
        load(c.fixture);
        EXPECT_EQ(art("x").bounds().left(), c.left);
        docs.close(id);
    }
}

TEST_F(ArtNames, ANameFollowsRenamesDisposalsAndTakeBacks) {
    load("rect x 1 0 5 5\nrect y 2 0 5 5\ngroup g {\n rect z 3 0 5 5\n}");
    Art x = art("x");
    x.setName("w");
    EXPECT_TRUE(docs.artByName("x").empty());
    EXPECT_EQ(leftOf("w"), 1);
    art("y").setName("w");
    EXPECT_EQ(leftOf("w"), 1) << "the frontmost of the two";
    x.setName("x");
    EXPECT_EQ(leftOf("w"), 2);

    docs.mark();
    art("g").dispose();
    EXPECT_TRUE(docs.artByName("z").empty()) << "gone with its group";
    art("w").setName("v");
    Art made = Art::newLine(ArtboardPoint(4, 0), ArtboardPoint(9, 5));
    made.setName("x");
    EXPECT_EQ(leftOf("x"), 4);
    docs.takeBack();
    docs.endMark();
    EXPECT_EQ(leftOf("z"), 3) << "back with its group";
    EXPECT_EQ(leftOf("w"), 2);
    EXPECT_TRUE(docs.artByName("v").empty());
    EXPECT_EQ(leftOf("x"), 1) << "the line made since the mark is gone";

    // A copy carries the name, above its source.
    Art copy = art("x").duplicate(art("x"), kit::PlaceAbove);
    copy.move(ArtboardPoint(10, 0), ArtboardPoint(0, 0), false);
    EXPECT_EQ(leftOf("x"), 11);
    copy.dispose();
    EXPECT_EQ(leftOf("x"), 1);
}

TEST_F(ArtNames, ANameLooksInTheCurrentDocumentAlone) {
    load("rect x 1 0 5 5");
    const sim::DocId second = docs.newDocument();
    EXPECT_TRUE(docs.artByName("x").empty());
    load("rect x 2 0 5 5");
    EXPECT_EQ(leftOf("x"), 2);
    docs.close(second);
    EXPECT_EQ(leftOf("x"), 1);
}

}  // namespace
}  // namespace host_test
