// The fixture language: what it builds, and its errors.
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

// Loads fixture text through docs.load, which returns an empty string on success and otherwise a
// message with the line number. A load that fails must leave the document as it was before, even
// when earlier lines were good. One that succeeds builds art with the first listed in front.
struct BadCase {
    const char* text;
    const char* error;
};

TEST_F(DocumentTest, BadFixturesNameTheLineAndLeaveNothingMade) {
    const BadCase cases[] = {
        {"path a 0,0 1,1\nblob b", "line 2: unknown statement 'blob'"},
        {"path a 0,0 1,x", "line 1: bad point '1,x'"},
        {"rect r 0 0 1", "line 1: rect needs four numbers"},
        {"path a 0,0 fill=cmyk(1,0)", "line 1: bad colour 'cmyk(1,0)'"},
        {"group g {\npath a 0,0 1,1", "line 2: missing '}'"},
        {"}", "line 1: unmatched '}'"},
        {"plugin p {\npath a 0,0 1,1\n}", "line 2: a plug-in group holds only 'edit {' and 'result {'"},
        {"select nobody", "line 1: no art named 'nobody'"},
        {"path a 0,0 1,1\nselect a 5", "line 2: point index out of range"},
        {"path a 0,0 1,1\nselect a 1e11", "line 2: bad point index '1e11'"},
        {"layer \"New\"\npath a 0,0 1,1\nrect r \"unclosed 0 0 1 1", "line 3: unclosed quote"},
        {"group g", "line 1: 'group' opens a block: end the line with '{'"},
    };
    // Taken once before any load; since no failure may leave art behind, it stays the right answer
    // for every case.
    const std::string empty = docs.svg();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(docs.load(c.text), c.error);
        EXPECT_EQ(docs.svg(), empty);
        // Counted as well as compared, because one case creates a second layer before its faulty
        // third line.
        EXPECT_EQ(kit::CurrentDocument::layerCount(), 1) << "a layer made before the error goes too";
    }
}

TEST_F(DocumentTest, FixturesListedFirstAreFrontmost) {
    load("# comment\nlayer Art\ngroup g {\n  path a 0,0 1,1\n  ellipse b 0 0 2 2\n}\nrect c 0 0 1 1\nlock c");
    EXPECT_EQ(childNames(kit::CurrentDocument::currentLayer().group()), (std::vector<std::string>{"g", "c"}));
    EXPECT_EQ(childNames(art("g")), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(art("c").locked());
    EXPECT_EQ(kit::CurrentDocument::currentLayer().title(), "Art");
}

}  // namespace
}  // namespace host_test
