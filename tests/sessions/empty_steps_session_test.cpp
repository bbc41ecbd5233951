// Commands that change nothing leave no undo step, as a user finds through
// orvane-host: what Edit > Undo then takes back is the last command that
// changed something. The objects' rebuilds that a Draw Settings change asks
// for may make and drop art on the way, which is no change; a setting the
// document keeps is one step of its own, and the rebuild adds none to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sessions/session_play.h"

namespace {

using namespace orv::test;

// An empty group made into an object after an Orv drag moved it, moved
// again with Transform Again: its rebuild copies the empty group and drops
// what it made on the way.
const char* const kObjectMoved =
    "new-document\n"
    "group g2 {\n}\n"
    "select g2\n"
    "menu Orvane \"Orvane Transformations\"\n"
    "tool OrvTool\n"
    "press 704.2 389.1\ndrag 699.2 377.8 694.1 366.6 689.1 355.3\nrelease 689.1 355.3\n"
    "menu Orvane \"Orvane Draw Settings\"\n"
    "panel \"Orvane Transformations\" click \"Create Transformation Object\"\n"
    "transform-again\n";

// Every step the script leaves, newest first, as undo after undo names
// them until there is none left.
std::vector<std::string> stepsOf(const std::string& script) {
    std::string undoAll;
    for (int i = 0; i < 12; ++i) undoAll += "undo\n";
    const Played p = play(script + undoAll);
    EXPECT_EQ(p.run.status, 1) << p.run.output;
    EXPECT_NE(p.run.output.find("there is nothing to undo"), std::string::npos) << p.run.output;
    return p.lines("undo: ");
}

TEST(EmptySteps, ACommandThatChangesNothingLeavesNoStep) {
    const struct {
        const char* what;
        std::string before;
        const char* command;
        bool settingKeptInDocument = false;
    } cases[] = {
        {"stroke widths applied, Copy Art on", std::string("preference copyArt true\n") + kObjectMoved + "deselect\n",
         "panel \"Orvane Draw Settings\" click \"Apply stroke widths to new art\"\n", true},
        {"wireframe chosen, Copy Art on", std::string("preference copyArt true\n") + kObjectMoved + "deselect\n",
         "panel \"Orvane Draw Settings\" click Wireframe\n", true},
        {"wireframe chosen", std::string(kObjectMoved) + "deselect\n",
         "panel \"Orvane Draw Settings\" click Wireframe\n", true},
        {"fill with object colour, the object selected, Copy Art on",
         std::string("preference copyArt true\n") + kObjectMoved,
         "panel \"Orvane Draw Settings\" click \"Fill with object color\"\n"},
        {"an outline width typed, Copy Art on", std::string("preference copyArt true\n") + kObjectMoved + "deselect\n",
         "panel \"Orvane Draw Settings\" type \"Outline stroke width\" 0.75 return\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> expected = stepsOf(c.before);
        ASSERT_FALSE(expected.empty());
        if (c.settingKeptInDocument) expected.insert(expected.begin(), "Undo");
        EXPECT_EQ(stepsOf(c.before + c.command), expected);
        // Redone, the drawing is the one the command left.
        const Played p = play(c.before + c.command + "write-svg left.svg\nundo\nredo\nwrite-svg redone.svg\n");
        ASSERT_EQ(p.run.status, 0) << p.run.output;
        EXPECT_EQ(p.svg("redone.svg"), p.svg("left.svg"));
    }
}

}  // namespace
