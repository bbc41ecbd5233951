// The line tool through orvane-host, as a user meets it where art is not
// the user's to change or where the tool's memory reaches past the current
// document: a line from the end of a plug-in group's result path, the
// Option click's style pick-up with several documents open, and the width
// click on a compound path's inner edge. Each case is played under every
// setting, then undone, redone and seen again after a document switch.
#include <gtest/gtest.h>

#include <string>

#include "tests/sessions/session_stages.h"

namespace {

using namespace orv::test;

const std::string kTransformations = "panel \"Orvane Transformations\" ";
// The path an object is made of, with a neighbour: in an isolated group
// the object is made of the path alone.
const std::string kObjectArt = "path stroke1 100,200 200,200 stroke=gray(1) width=2\nrect spare 400 300 20 20\n";

// A press from one point, dragged to another and let go there.
std::string lineFrom(const std::string& from, const std::string& to) {
    return "press " + from + "\ndrag " + to + "\nrelease " + to + "\n";
}

// The stages every case writes after the user's acts: seen after a switch
// to a new document and back, then undone and redone.
const std::string kAfterwards =
    "write-svg acted.svg\nnew-document 300 300 pt\nswitch-document 1\nwrite-svg switched.svg\n"
    "undo\nwrite-svg undone.svg\nredo\nwrite-svg redone.svg\n";

TEST(LineToolSession, ALineFromTheEndOfAPluginGroupsResultPathStartsAPathOfItsOwn) {
    struct Case {
        const char* what;
        std::string art, acts;
        const char* kept;  // the result path's line, as it was
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"an object's result path, from its last anchor", kObjectArt,
         kTransformations + "show\nselect stroke1\n" + kTransformations +
             "click \"Create Transformation Object\"\ndeselect\n",
         "d=\"M100 200 L200 200\"", "200 200", "286.6 150"},
        {"an object's result path, from its first anchor", kObjectArt,
         kTransformations + "show\nselect stroke1\n" + kTransformations +
             "click \"Create Transformation Object\"\ndeselect\n",
         "d=\"M100 200 L200 200\"", "100 200", "13.4 150"},
        {"another plug-in's result path, from its last anchor",
         "plugin pg owner=\"Other\" {\nedit {\npath e 100,100 150,100\n}\nresult {\n"
         "path r 100,100 150,100 stroke=gray(1) width=1\n}\n}\n",
         "", "d=\"M100 100 L150 100\"", "150 100", "236.6 50"},
        {"another plug-in's result path, from its first anchor",
         "plugin pg owner=\"Other\" {\nedit {\npath e 100,100 150,100\n}\nresult {\n"
         "path r 100,100 150,100 stroke=gray(1) width=1\n}\n}\n",
         "", "d=\"M100 100 L150 100\"", "100 100", "13.4 50"},
    };
    for (const Setting& setting : kSettings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + setting.what);
            Stages s;
            play(s, settingUp(setting, c.art, c.acts) + "write-svg before.svg\ntool OrvDrawTool\n" +
                        lineFrom(c.from, c.to) + kAfterwards);
            const std::string acted = s.svg("acted");
            EXPECT_NE(acted.find(c.kept), std::string::npos) << "the result path changed:\n" << acted;
            EXPECT_EQ(count(acted, "\"Orv Line Conc\""), 0u) << acted;
            EXPECT_EQ(count(acted, "data-name=\"Orv Line\" d=\"M" + std::string(c.from) + " L"), 1u)
                << "no line of its own:\n" << acted;
            EXPECT_EQ(s.svg("switched"), acted) << "the line is lost when the result is rebuilt";
            EXPECT_EQ(s.svg("undone"), s.svg("before"));
            EXPECT_EQ(s.svg("redone"), acted);
        }
    }
}

// Its owner rebuilds a result path from the source art: a width given to
// it would show until the next regeneration, then be gone.
TEST(LineToolSession, AWidthClickLeavesAPluginGroupsResultPathAsItIs) {
    struct Case {
        const char* what;
        std::string art, acts;
    };
    const Case cases[] = {
        {"an object's result path", kObjectArt,
         kTransformations + "show\nselect stroke1\n" + kTransformations + "click \"Create Transformation Object\"\n"},
        {"another plug-in's result path",
         "plugin pg owner=\"Other\" {\nedit {\npath e 100,200 200,200\n}\nresult {\n"
         "path r 100,200 200,200 stroke=gray(1) width=2\n}\n}\n",
         "select pg\n"},
    };
    for (const Setting& setting : kSettings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + setting.what);
            Stages s;
            play(s, "preference extrudeApplyWt true\n" + settingUp(setting, c.art, c.acts) +
                        "write-svg before.svg\ntool OrvDrawTool\nclick 150 200\nclick 150 200\n" + kAfterwards);
            const std::string acted = s.svg("acted");
            EXPECT_NE(acted.find("stroke-width=\"2\""), std::string::npos) << acted;
            EXPECT_EQ(acted, s.svg("before"));
            EXPECT_EQ(s.svg("switched"), acted);
            EXPECT_NE(s.svg("undone"), acted) << "an undo step that changes nothing visible";
        }
    }
}

TEST(LineToolSession, AnOptionClickChangesOnlyTheSelectedLastLineOfTheCurrentDocument) {
    const std::string draw = "tool OrvDrawTool\n" + lineFrom("100 100", "160 100");
    const std::string source = "rect src 20 200 50 50 fill=rgb(1,0,0) stroke=rgb(0,0,1) width=4\n";
    const std::string pickUp = "hold option\nclick 20 200\nhold\n";
    const std::string black = "stroke=\"#000000\" stroke-width=\"0.5\"";
    const std::string blue = "stroke=\"#0000ff\" stroke-width=\"4\"";
    struct Case {
        const char* what;
        std::string acts;        // from a page with nothing on it
        std::string lastLine;    // how the first line is drawn after the acts
        std::string undoneLine;  // and after one undo: "" when it takes the line away
    };
    const Case cases[] = {
        {"picked up in another document", draw + "new-document 400 300 pt\n" + source + pickUp +
                                              "switch-document 1\n",
         black, ""},
        {"picked up in the line's own document", draw + source + "select \"Orv Line\"\n" + pickUp, blue, black},
        {"picked up after a switch away and back", draw + "new-document 400 300 pt\nswitch-document 1\n" + source +
                                                       "select \"Orv Line\"\n" + pickUp,
         blue, black},
        // The undo takes back the source rectangle: the pick-up made no step.
        {"the line no longer selected", draw + source + "deselect\n" + pickUp, black, black},
    };
    for (const Setting& setting : kSettings) {
        if (setting.isolated) continue;  // drawn lines go into an isolation of their own
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + setting.what);
            Stages s;
            play(s, std::string(setting.preferences) + "new-document 400 300 pt\n" +
                        (setting.referencePoints ? kSetReferencePoints : "") + c.acts +
                        "write-svg acted.svg\nundo\nwrite-svg undone.svg\nredo\nwrite-svg redone.svg\n");
            const std::string acted = s.svg("acted");
            EXPECT_NE(artLine(acted, "Orv Line").find(c.lastLine), std::string::npos) << acted;
            if (c.undoneLine.empty()) {
                EXPECT_EQ(artLine(s.svg("undone"), "Orv Line"), "") << "the undo takes back the drawing";
            } else {
                EXPECT_NE(artLine(s.svg("undone"), "Orv Line").find(c.undoneLine), std::string::npos)
                    << "the undo takes back the pick-up:\n" << s.svg("undone");
            }
            EXPECT_EQ(s.svg("redone"), acted);
        }
    }
    // The picked-up style is the tool's wherever it was picked up: the next
    // line in the other document takes it.
    Stages s;
    play(s, "new-document 400 300 pt\n" + draw + "new-document 400 300 pt\n" + source + pickUp + lineFrom("100 250", "160 250") +
                "write-svg two.svg\n");
    EXPECT_NE(artLine(s.svg("two"), "Orv Line").find(blue), std::string::npos) << s.svg("two");
}

TEST(LineToolSession, AWidthClickOnACompoundPathsEdgeGivesTheCompoundTheWidth) {
    const std::string ring =
        "compound c {\n"
        "ellipse o 300 300 200 200 fill=rgb(0,0.9,0.5) stroke=%O\n"
        "ellipse i 300 300 100 100 fill=rgb(0,0.9,0.5) stroke=gray(1) width=3\n"
        "}\n";
    const auto ringWith = [&ring](const std::string& outerStroke) {
        std::string art = ring;
        art.replace(art.find("%O"), 2, outerStroke);
        return art;
    };
    struct Case {
        const char* what;
        std::string outerStroke;
        std::string acts;
        const char* width;  // the compound's stroke width after them; "" no change at all
    };
    const Case cases[] = {
        {"the inner edge", "gray(1) width=3", "select c\nclick 350 300\n", "0.75"},
        {"the outer edge", "gray(1) width=3", "select c\nclick 400 300\n", "0.75"},
        {"the inner edge of a compound not selected: the first click selects", "gray(1) width=3",
         "click 350 300\nclick 350 300\n", "0.25"},
        {"a compound drawn without a stroke", "none", "select c\nclick 350 300\n", ""},
    };
    for (const Setting& setting : kSettings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + setting.what);
            Stages s;
            play(s, "preference extrudeApplyWt true\n" + settingUp(setting, ringWith(c.outerStroke)) +
                        "write-svg before.svg\ntool OrvDrawTool\n" + c.acts + kAfterwards);
            const std::string acted = s.svg("acted");
            EXPECT_EQ(s.svg("switched"), acted);
            if (*c.width == 0) {
                EXPECT_EQ(acted, s.svg("before"));
                EXPECT_NE(s.svg("undone"), acted) << "an undo step that changes nothing visible";
                continue;
            }
            EXPECT_NE(artLine(acted, "c").find("stroke-width=\"" + std::string(c.width) + "\""), std::string::npos)
                << acted;
            EXPECT_EQ(s.svg("undone"), s.svg("before"));
            EXPECT_EQ(s.svg("redone"), acted);
        }
    }
}

}  // namespace
