// Transformation objects nested far deeper than anyone draws them, through
// the panel or stored in a document: nothing crashes, the outermost object
// shows every source path once, and the document holds each level's art
// once rather than a copy of every inner level at every level. Edit
// Original and Release give the objects taken out their results back.

#include <functional>
#include <string>

#include "host/documents.h"
#include "tests/solids/object_test_support.h"

namespace solids_test {
namespace {

// Every art of the document under root, with plug-in groups' edit and
// result art: what the document holds.
int artCount(const Art& root) {
    int n = 0;
    std::vector<Art> todo{root};
    while (!todo.empty()) {
        const Art a = todo.back();
        todo.pop_back();
        ++n;
        if (a.artType() == kit::ArtTypePluginGroup) {
            todo.push_back(a.pluginGroup().editArt());
            todo.push_back(a.pluginGroup().resultArt());
        }
        for (Art c = a.firstChild(); c.valid(); c = c.nextSibling()) todo.push_back(c);
    }
    return n;
}

class DeepNest : public ObjectSession {
public:
    // An object made through the panel of the rect `name` alone.
    Art objectOf(const std::string& name, double x) {
        host.documents().deselectAll();
        load("rect " + name + " " + std::to_string(x) + " 100 10 10\nselect " + name);
        settle();
        EXPECT_TRUE(clickObjectButton("Create Transformation Object"));
        return Art(plugin().currentRecord.art);
    }
    // Rect "leaf" in the innermost object, and beside each level an object
    // of a rect "s<level>": the nest `depth` objects deep made through the
    // panel, each outer object from the last and the one beside it. The
    // outermost.
    Art throughThePanel(int depth) {
        Art outer = objectOf("leaf", 100);
        for (int level = 1; level < depth; ++level) {
            const Art beside = objectOf("s" + std::to_string(level), 200 + level % 500);
            host.documents().deselectAll();
            host.documents().select(outer.hostArtHandle());
            host.documents().select(beside.hostArtHandle());
            settle();
            EXPECT_TRUE(clickObjectButton("Create Transformation Object"));
            outer = Art(plugin().currentRecord.art);
        }
        return outer;
    }
    // The same nest as a stored document holds it, no object's result made.
    Art stored(int depth) {
        std::string text;
        for (int level = depth - 1; level >= 1; --level)
            text += "plugin o" + std::to_string(level) + " {\n edit {\n rect s" + std::to_string(level) + " " +
                    std::to_string(200 + level % 500) + " 100 10 10\n";
        text += "plugin o0 {\n edit {\n rect leaf 100 100 40 20\n }\n}\n";
        for (int level = 1; level < depth; ++level) text += " }\n}\n";
        load(text);
        // The host regenerates each object whose record it finds.
        for (int level = 0; level < depth; ++level)
            EXPECT_TRUE(plugin().writeObjDict(record(1), art("o" + std::to_string(level)).hostArtHandle()));
        settle();
        return art("o" + std::to_string(depth - 1));
    }
};

struct NestWay {
    const char* name;
    Art (DeepNest::*make)(int);
    int depth;
};

std::ostream& operator<<(std::ostream& out, const NestWay& c) { return out << c.name; }

class EachNest : public DeepNest, public ::testing::WithParamInterface<NestWay> {};

TEST_P(EachNest, TheOutermostShowsEverySourcePathOnceAndTheDocumentGrowsWithTheDepth) {
    const int depth = GetParam().depth;
    // The history keeps what each step replaced, as undo needs; held to one
    // step it cannot hide what the document itself holds.
    host.documents().setHistoryLimit(1);
    const Art outer = (this->*GetParam().make)(depth);
    ASSERT_TRUE(outer.valid());
    EXPECT_TRUE(host.errors().empty());
    const auto shows = [&] {
        const Art result = outer.pluginGroup().resultArt();
        EXPECT_EQ(namedIn(result, "leaf").size(), 1u);
        for (int level : {1, depth / 2, depth - 1})
            EXPECT_EQ(namedIn(result, "s" + std::to_string(level)).size(), 1u) << level;
    };
    shows();
    // Each level: an object or two, their edit and result art, a rect and
    // its copy in the outermost result, with the groups those sit in.
    EXPECT_LT(artCount(layer()), 20 * depth) << "each level's art once, not once per level above it";

    // A new view regenerates every object, each before the one holding it.
    plugin().setViewFromTiltTurn(30, 40);
    settle();
    shows();
    EXPECT_LT(artCount(layer()), 20 * depth);

    host.documents().select(outer.hostArtHandle());
    settle();
    ASSERT_TRUE(clickObjectButton("Expand"));
    EXPECT_EQ(named("leaf").size(), 1u);
    EXPECT_EQ(named("s1").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, EachNest,
                         ::testing::Values(NestWay{"ThroughThePanel", &DeepNest::throughThePanel, 150},
                                           NestWay{"StoredInADocument", &DeepNest::stored, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user takes out of a nest shows as it did: objects that held no
// result of their own while nested get theirs back.
TEST_F(DeepNest, EditOriginalAndReleaseGiveTheInnerObjectsTheirResults) {
    const Art outer = stored(3);
    const Art middle = art("o1");
    ASSERT_FALSE(middle.pluginGroup().resultArt().firstChild().valid()) << "nested, it keeps none";

    host.documents().select(outer.hostArtHandle());
    settle();
    ASSERT_EQ(plugin().currentRecord.art, outer.hostArtHandle());
    ASSERT_TRUE(clickObjectButton("Edit Original"));
    ASSERT_TRUE(kit::CurrentDocument::isInIsolationMode());
    EXPECT_EQ(namedIn(middle.pluginGroup().resultArt(), "leaf").size(), 1u) << "shown while isolated";
    ASSERT_TRUE(host.leaveIsolation());
    settle();
    EXPECT_EQ(namedIn(outer.pluginGroup().resultArt(), "leaf").size(), 1u);
    EXPECT_FALSE(middle.pluginGroup().resultArt().firstChild().valid());

    host.documents().select(outer.hostArtHandle());
    settle();
    ASSERT_TRUE(clickObjectButton("Release"));
    settle();
    ASSERT_TRUE(middle.valid());
    EXPECT_EQ(namedIn(middle.pluginGroup().resultArt(), "leaf").size(), 1u) << "standing alone, it shows again";
    std::string text;
    ASSERT_TRUE(host.undo(text));
    EXPECT_EQ(namedIn(outer.pluginGroup().resultArt(), "leaf").size(), 1u);
}

}  // namespace
}  // namespace solids_test
