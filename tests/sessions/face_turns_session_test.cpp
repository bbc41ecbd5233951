// The rotate and scale tools on transformation objects and other plug-ins'
// groups, as a user drives them through orvane-host: an object turns and
// scales on a face as the plain art beside it does, through the dialogs,
// drags and Transform Again, with reference points on or off and on a copy;
// undo gives back what was there and redo what was made; an object seen
// edge-on is refused with a message and no step; another plug-in's group
// turns with all it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/sessions/session_play.h"

namespace {

using namespace orv::test;

// Plain art `a` and an object `b` made of the same rectangle, both
// selected, put on a face first when `placed` names a projection.
std::string twins(bool refs, const std::string& placed) {
    std::string s = std::string("preference useRefPts ") + (refs ? "true" : "false") +
                    "\nnew-document 400 400 pt\n"
                    "panel \"Orvane Transformations\" show\n"
                    "rect a 100 200 100 50 stroke=gray(1)\n"
                    "rect b 100 200 100 50 stroke=gray(1)\n"
                    "select b\n"
                    "panel \"Orvane Transformations\" click \"Create Transformation Object\"\n"
                    "select a\n";
    if (!placed.empty()) s += "menu \"Axonometric\" \"" + placed + "\"\n";
    return s;
}

const char* const kRotateTop =
    "tool OrvRotateTool\n"
    "modal \"Rotate Art on Axis\" field \"Rotation angle:\" 30 radio Top ok\n"
    "hold option\nclick 130 215\nhold\n";
const char* const kRotateLeftCopy =
    "tool OrvRotateTool\n"
    "modal \"Rotate Art on Axis\" field \"Rotation angle:\" -45 radio Left check \"Rotate a copy\" on ok\n"
    "hold option\nclick 160 230\nhold\n";
const char* const kRotateDrag =
    "tool OrvRotateTool\nmove 150 225\n"
    "press 190 215\ndrag 185 200 170 190 150 185\nrelease 150 185\n";
// Transform Again after a drag: the drawing the repeat starts from is the
// one written before it.
const char* const kRotateDragAgain =
    "tool OrvRotateTool\nmove 150 225\n"
    "press 190 215\ndrag 185 200 170 190 150 185\nrelease 150 185\nwrite-svg before.svg\ntransform-again\n";
const char* const kScaleRight =
    "tool OrvScaleTool\n"
    "modal \"Scale Art on Axis\" field \"Horizontal scale:\" 50 field \"Vertical scale:\" 150 radio Right ok\n"
    "hold option\nclick 120 210\nhold\n";
const char* const kScaleDrag =
    "tool OrvScaleTool\nmove 150 225\n"
    "press 190 240\ndrag 200 250 215 262 230 270\nrelease 230 270\n";

struct TwinCase {
    const char* what;
    bool refs;
    const char* placed;
    const char* gesture;
    const char* undo;
};

TEST(FaceTurnsOfObjects, AnObjectTurnsAndScalesOnItsFaceAsThePlainArtBesideItDoes) {
    const TwinCase cases[] = {
        {"flat object, rotate dialog on Top", false, "", kRotateTop, "Orv Rotate"},
        {"top object, rotate dialog on Top", false, "Project to Top (Right)", kRotateTop, "Orv Rotate"},
        {"top object, reference points on", true, "Project to Top (Right)", kRotateTop, "Orv Rotate"},
        {"left object, rotate dialog on a copy", false, "Project to Left", kRotateLeftCopy, "Orv Rotate"},
        {"top object, rotate drag", false, "Project to Top (Right)", kRotateDrag, "Orv Rotate"},
        {"top object, rotate drag and Transform Again", true, "Project to Top (Right)", kRotateDragAgain,
         "Orv Rotate"},
        {"right object, scale dialog", false, "Project to Right", kScaleRight, "Orv Scale"},
        {"left object, scale drag", false, "Project to Left", kScaleDrag, "Orv Scale"},
        {"flat object, scale drag", true, "", kScaleDrag, "Orv Scale"},
    };
    for (const TwinCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = play(twins(c.refs, c.placed) + "write-svg before.svg\n" + c.gesture +
                              "write-svg after.svg\nundo\nwrite-svg undone.svg\nredo\nwrite-svg redone.svg\n");
        ASSERT_EQ(p.run.status, 0) << p.run.output;
        EXPECT_TRUE(p.alerts().empty()) << p.alerts().front();
        const auto before = pathsOf(p.svg("before.svg"));
        const auto after = pathsOf(p.svg("after.svg"));
        ASSERT_EQ(after.count("a"), 1u);
        ASSERT_EQ(after.count("b"), 1u);
        ASSERT_EQ(after.at("a").size(), after.at("b").size());
        // The plain art changed (a copy, when one is made, is drawn first),
        // and the object's result follows it.
        EXPECT_NE(after.at("a").back(), before.at("a").back());
        for (std::size_t i = 0; i < after.at("a").size(); ++i)
            expectSameOutline(after.at("b")[i], after.at("a")[i], 2e-3, "the object's result");
        const std::vector<std::string> undone = p.lines("undo: ");
        ASSERT_EQ(undone.size(), 1u);
        EXPECT_EQ(undone[0], std::string("Undo ") + c.undo);
        EXPECT_EQ(p.svg("undone.svg"), p.svg("before.svg"));
        EXPECT_EQ(p.svg("redone.svg"), p.svg("after.svg"));
    }
}

TEST(FaceTurnsOfObjects, AnObjectSeenEdgeOnIsRefusedWithAMessageAndNoStep) {
    // A turn of 90° about X shows the object's flat art edge-on.
    const std::string edgeOn =
        "preference useRefPts false\nnew-document 400 400 pt\n"
        "panel \"Orvane Transformations\" show\n"
        "rect b 100 200 100 50 stroke=gray(1)\nselect b\n"
        "panel \"Orvane Transformations\" click \"Create Transformation Object\"\n"
        "panel \"Orvane Transformations\" type \"#14\" 90 return\n"
        "select b\nwrite-svg before.svg\n";
    const struct {
        const char* gesture;
        const char* alert;
    } cases[] = {
        {kRotateTop, "A selected transformation object is seen edge-on, so it cannot be rotated on a face. "
                     "Nothing was rotated."},
        {kScaleRight, "A selected transformation object is seen edge-on, so it cannot be scaled on a face. "
                      "Nothing was scaled."},
        {kRotateDrag, "A selected transformation object is seen edge-on, so it cannot be rotated on a face. "
                      "Nothing was rotated."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        const Played p = play(edgeOn + c.gesture + "write-svg after.svg\nundo\n");
        ASSERT_EQ(p.run.status, 0) << p.run.output;
        EXPECT_EQ(p.alerts(), std::vector<std::string>{c.alert});
        EXPECT_EQ(p.svg("after.svg"), p.svg("before.svg"));
        // The step undone is the object's turn about X, not a rotation.
        EXPECT_EQ(p.lines("undo: "), std::vector<std::string>{"Undo Orv Transformation"});
    }
}

TEST(FaceTurnsOfOtherPluginsGroups, TheGroupTurnsWithAllItDrawsAndAnEmptyOneLeavesNoStep) {
    const std::string group =
        "preference useRefPts false\nnew-document 400 400 pt\n"
        "rect plain 100 100 40 20 stroke=gray(1)\n"
        "plugin fx owner=\"Other Effect\" {\n edit {\n  rect e 100 100 40 20 stroke=gray(1)\n }\n"
        " result {\n  rect shown 100 100 40 20 stroke=gray(1)\n }\n}\n"
        "plugin none owner=\"Other Effect\" {\n edit {\n }\n result {\n }\n}\n";
    const struct {
        const char* selected;
        const char* gesture;
        bool turned;
    } cases[] = {
        {"select plain\nselect fx\n", kRotateTop, true},
        {"select plain\nselect fx\n", kScaleRight, true},
        {"select plain\nselect fx\n", kRotateDragAgain, true},
        {"select none\n", kRotateTop, false},
        {"select none\n", kScaleDrag, false},
        {"select none\n", kRotateDragAgain, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + c.gesture);
        const Played p = play(group + c.selected + "write-svg before.svg\n" + c.gesture + "write-svg after.svg\n");
        ASSERT_EQ(p.run.status, 0) << p.run.output;
        if (!c.turned) {
            // It draws nothing, so nothing changed: the fixtures' three steps
            // are all there is to undo.
            const Played again = play(group + c.selected + c.gesture + "undo\nundo\nundo\nundo\n");
            EXPECT_EQ(again.run.status, 1);
            EXPECT_NE(again.run.output.find("line "), std::string::npos);
            EXPECT_TRUE(again.lines("undo: ").size() == 3u) << again.run.output;
            EXPECT_EQ(p.svg("after.svg"), p.svg("before.svg"));
            continue;
        }
        EXPECT_TRUE(p.alerts().empty());
        const auto before = pathsOf(p.svg("before.svg"));
        const auto after = pathsOf(p.svg("after.svg"));
        EXPECT_NE(after.at("plain").front(), before.at("plain").front());
        // What the group shows turns as the plain rectangle does.
        expectSameOutline(after.at("shown").front(), after.at("plain").front(), 2e-3, "the group's result");
    }
}

TEST(FaceTurnsAfterUndo, AnUndoAndRedoLeaveWhatTransformAgainMakesAsItWas) {
    const std::string path =
        "new-document 400 500 pt\n"
        "path p2 153.1,214.7 114.6,212.6 103.8,246.8 91.7,174.7 closed stroke=gray(1)\nselect p2\n";
    const struct {
        const char* what;
        std::string before;
        const char* press;
    } cases[] = {
        {"scale drag", "preference useRefPts false\n" + path + "tool OrvScaleTool\n",
         "press 201.0 409.6\ndrag 193.2 398.64 188.25 392.3 180.68 379.23 170.8 369.86\nrelease 170.8 369.86\n"},
        {"scale drag with the Transformations panel shown and reference points on",
         "preference useRefPts true\n" + path + "panel \"Orvane Transformations\" show\ntool OrvScaleTool\n",
         "press 201.0 409.6\ndrag 193.2 398.64 188.25 392.3 180.68 379.23 170.8 369.86\nrelease 170.8 369.86\n"},
        {"rotate drag", "preference useRefPts false\n" + path + "tool OrvRotateTool\nmove 130 210\n",
         "press 150.0 214.0\ndrag 148 205 140 190 125 180\nrelease 125 180\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Played straight = play(c.before + c.press + "transform-again\n");
        const Played undone = play(c.before + c.press + "undo\nredo\ntransform-again\n");
        ASSERT_EQ(straight.run.status, 0) << straight.run.output;
        ASSERT_EQ(undone.run.status, 0) << undone.run.output;
        const auto want = pathsOf(straight.svg("out.svg"));
        const auto got = pathsOf(undone.svg("out.svg"));
        const Played once = play(c.before + c.press);
        // The repeat did something, and the same after the undo and redo.
        EXPECT_NE(want.at("p2"), pathsOf(once.svg("out.svg")).at("p2"));
        EXPECT_EQ(got.at("p2"), want.at("p2"));
    }
}

}  // namespace
