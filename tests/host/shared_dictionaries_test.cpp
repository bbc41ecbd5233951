// A copy of a dictionary shares what the original holds until one side is
// written: whichever handle writes, and however it was reached, the other
// side reads as it did, as with copies made whole; what goes away with its
// holder takes its handles with it; a take-back, undo and redo put back
// each side as it was.
#include <functional>
#include <string>
#include <utility>

#include "host/application.h"
#include "kit/dictionary.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::Array;
using kit::CurrentDocument;
using kit::Dictionary;

// "v" under "a" and "b" of a root, -1 when the path breaks.
int valueIn(const Dictionary& root) {
    std::int32_t v = -1;
    return root.getDictEntry("a").getDictEntry("b").getIntegerEntry("v", v) ? v : -1;
}

Dictionary memberB(const Dictionary& root) { return root.getDictEntry("a").getDictEntry("b"); }

// A copy made one way from the root of an original: what the test reads
// as the original and as the copy.
struct Copied {
    Dictionary original, copy;
};

class SharedDictionaries : public DocumentTest {
public:
    SharedDictionaries() {
        load("rect holder 0 0 10 10");
        Dictionary root = art("holder").dictionary();
        Dictionary a, b;
        EXPECT_TRUE(root.setDictEntry("a", a));
        EXPECT_TRUE(a.setDictEntry("b", b));
        EXPECT_TRUE(b.setIntegerEntry("v", 1));
    }
    Dictionary original() const { return art("holder").dictionary(); }
};

struct CopyWay {
    const char* name;
    std::function<Copied(SharedDictionaries&)> make;
};

const CopyWay copyWays[] = {
    {"ArtDuplicated",
     [](SharedDictionaries& t) {
         const Art copy = t.art("holder").duplicate(t.art("holder"), kit::PlaceBelow);
         return Copied{t.original(), copy.dictionary()};
     }},
    {"StoredUnderAnotherKey",
     [](SharedDictionaries& t) {
         Dictionary handle = t.original();
         EXPECT_TRUE(CurrentDocument::dictionary().setDictEntry("copy", handle));
         return Copied{t.original(), CurrentDocument::dictionary().getDictEntry("copy")};
     }},
    {"AppendedToAnArray",
     [](SharedDictionaries& t) {
         Dictionary handle = t.original();
         Array list;
         EXPECT_TRUE(CurrentDocument::dictionary().setArrayEntry("list", list));
         EXPECT_TRUE(list.appendEntry(handle));
         return Copied{t.original(), CurrentDocument::dictionary().getArrayEntry("list").getDictEntry(0)};
     }},
    {"ACopyOfACopy",
     [](SharedDictionaries& t) {
         const Art first = t.art("holder").duplicate(t.art("holder"), kit::PlaceBelow);
         const Art second = first.duplicate(first, kit::PlaceBelow);
         return Copied{t.original(), second.dictionary()};
     }},
};

std::ostream& operator<<(std::ostream& out, const CopyWay& c) { return out << c.name; }

class EachCopy : public SharedDictionaries, public ::testing::WithParamInterface<CopyWay> {};

TEST_P(EachCopy, AWriteIsSeenOnlyOnTheSideItsHandleReached) {
    // Reached before the copy was made, through the original.
    const Dictionary early = memberB(original());
    Copied c = GetParam().make(*this);
    EXPECT_EQ(valueIn(c.copy), 1);

    Dictionary viaCopy = memberB(c.copy);
    ASSERT_TRUE(viaCopy.setIntegerEntry("v", 2));
    EXPECT_EQ(valueIn(c.copy), 2);
    EXPECT_EQ(valueIn(c.original), 1);

    Dictionary stale = early;
    ASSERT_TRUE(stale.setIntegerEntry("v", 3));
    EXPECT_EQ(valueIn(c.copy), 2);
    EXPECT_EQ(valueIn(original()), 3);

    // A handle to the copy's member reached before its own copy was taken
    // still writes the copy.
    ASSERT_TRUE(viaCopy.setIntegerEntry("w", 4));
    std::int32_t w = 0;
    EXPECT_TRUE(memberB(c.copy).getIntegerEntry("w", w));
    EXPECT_EQ(w, 4);
    EXPECT_FALSE(memberB(original()).hasKey("w"));
}

TEST_P(EachCopy, AWriteHigherUpIsSeenOnlyOnItsSideToo) {
    const Dictionary a = original().getDictEntry("a");
    Copied c = GetParam().make(*this);
    Dictionary mine = a;
    ASSERT_TRUE(mine.removeEntry("b"));
    EXPECT_EQ(valueIn(c.original), -1);
    EXPECT_EQ(valueIn(c.copy), 1);
    Dictionary copyA = c.copy.getDictEntry("a");
    Dictionary fresh;
    ASSERT_TRUE(copyA.setDictEntry("b", fresh));
    EXPECT_EQ(valueIn(c.copy), -1);
    EXPECT_FALSE(original().getDictEntry("a").hasKey("b"));
}

TEST_P(EachCopy, TheOriginalGoingAwayTakesItsHandlesAndLeavesTheCopyWhole) {
    const Dictionary early = memberB(original());
    Copied c = GetParam().make(*this);
    ASSERT_TRUE(early.valid());
    Dictionary root = original();
    ASSERT_TRUE(root.removeEntry("a"));
    EXPECT_FALSE(early.valid()) << "the original's member went with it";
    EXPECT_EQ(valueIn(c.copy), 1);
    Dictionary b = memberB(c.copy);
    ASSERT_TRUE(b.setIntegerEntry("v", 5));
    EXPECT_EQ(valueIn(c.copy), 5);
}

TEST_P(EachCopy, ATakeBackPutsBothSidesBack) {
    docs.mark();
    Copied c = GetParam().make(*this);
    Dictionary b = memberB(c.copy);
    ASSERT_TRUE(b.setIntegerEntry("v", 6));
    Dictionary mine = memberB(c.original);
    ASSERT_TRUE(mine.setIntegerEntry("v", 7));
    docs.takeBack();
    docs.endMark();
    EXPECT_EQ(valueIn(original()), 1);
    // Copied again after the take-back, each side keeps to its own.
    c = GetParam().make(*this);
    Dictionary again = memberB(c.copy);
    ASSERT_TRUE(again.setIntegerEntry("v", 8));
    EXPECT_EQ(valueIn(c.original), 1);
    EXPECT_EQ(valueIn(c.copy), 8);
}

INSTANTIATE_TEST_SUITE_P(Ways, EachCopy, ::testing::ValuesIn(copyWays),
                         [](const auto& info) { return std::string(info.param.name); });

// A dictionary stored into one of its own members holds it as it was.
TEST_F(SharedDictionaries, StoredIntoItsOwnMemberItHoldsWhatItWas) {
    Dictionary root = original();
    Dictionary b = memberB(root);
    ASSERT_TRUE(b.setDictEntry("self", root));
    EXPECT_EQ(valueIn(original()), 1);
    const Dictionary inner = memberB(original()).getDictEntry("self");
    EXPECT_EQ(valueIn(inner), 1);
    EXPECT_FALSE(memberB(inner).hasKey("self")) << "the copy was taken before the write";
}

TEST_F(SharedDictionaries, UndoAndRedoPutEachSideBack) {
    auto command = [&](const std::function<void()>& change) {
        docs.beginCommand();
        change();
        docs.setUndoTexts("Undo it", "Redo it");
        host.application().afterEvent();
    };
    command([&] { art("holder").duplicate(art("holder"), kit::PlaceBelow).setName("copy"); });
    command([&] {
        Dictionary b = memberB(art("copy").dictionary());
        ASSERT_TRUE(b.setIntegerEntry("v", 2));
    });
    command([&] {
        Dictionary b = memberB(original());
        ASSERT_TRUE(b.setIntegerEntry("v", 3));
    });
    const auto sides = [&] { return std::make_pair(valueIn(original()), valueIn(art("copy").dictionary())); };
    std::string text;
    ASSERT_TRUE(host.undo(text));
    EXPECT_EQ(sides(), std::make_pair(1, 2));
    ASSERT_TRUE(host.undo(text));
    EXPECT_EQ(sides(), std::make_pair(1, 1));
    ASSERT_TRUE(host.redo(text));
    EXPECT_EQ(sides(), std::make_pair(1, 2));
    ASSERT_TRUE(host.redo(text));
    EXPECT_EQ(sides(), std::make_pair(3, 2));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(host.undo(text));
    EXPECT_TRUE(docs.artByName("copy").empty());
    EXPECT_EQ(valueIn(original()), 1);
    // Copied and written again from there, each side keeps to its own.
    command([&] { art("holder").duplicate(art("holder"), kit::PlaceBelow).setName("copy"); });
    Dictionary b = memberB(original());
    ASSERT_TRUE(b.setIntegerEntry("v", 5));
    EXPECT_EQ(sides(), std::make_pair(5, 1));
}

}  // namespace
}  // namespace host_test
