// Art near the canvas' edge, as a user meets it through orvane-host: a
// projection with reference points is refused where the move between the
// points takes the art past the canvas and made where it brings it back;
// the guides of the Orv and extrude tools stop at the edge, and an Orv drag
// there shows what its release leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/sessions/session_play.h"

namespace {

using namespace orv::test;

constexpr double kCanvas = 10'000'000.0;
const char* const kOffCanvas = "That would put art beyond the 10000000 points a page can hold. Nothing was ";

// The common points set with the Orv tool's click, the dialog answered
// with the point's button.
std::string commonPoint(const char* button, const char* x, const char* y) {
    return std::string("modal \"Define a Common Point\" button \"") + button + "\"\nclick " + x + " " + y + "\n";
}

void expectOnCanvas(const std::string& svg, const std::string& what) {
    for (const double v : drawnCoordinates(svg)) EXPECT_LE(std::abs(v), kCanvas) << what;
}

TEST(ReferencePointsAndTheCanvas, TheMoveBetweenThePointsCountsInTheProjectionsCanvasCheck) {
    const struct {
        const char* what;
        const char* preferences;
        std::string points;
        const char* art;
        const char* item;
        bool made;
    } cases[] = {
        {"projected onto a point near the edge", "", commonPoint("Left", "100", "100") +
                                                          commonPoint("Axonometric", "9999900", "100"),
         "rect r 100 100 300 200", "Project to Left", false},
        {"the same with Copy Art on", "preference copyArt true\n",
         commonPoint("Left", "100", "100") + commonPoint("Axonometric", "9999900", "100"),
         "rect r 100 100 300 200", "Project to Left", false},
        {"unprojected back from a far point", "",
         commonPoint("Axonometric", "5000000", "0") + commonPoint("Left", "-5000000", "0"),
         "rect r 9900000 0 1000 1000", "Unproject from Left", true},
        {"the same with Copy Art on", "preference copyArt true\n",
         commonPoint("Axonometric", "5000000", "0") + commonPoint("Left", "-5000000", "0"),
         "rect r 9900000 0 1000 1000", "Unproject from Left", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = play(std::string(c.preferences) + "preference useRefPts true\nnew-document 400 400 pt\n" +
                              "tool OrvTool\n" + c.points + c.art + "\nselect r\nwrite-svg before.svg\n" +
                              "menu \"Axonometric\" \"" + c.item + "\"\nwrite-svg after.svg\n");
        ASSERT_EQ(p.run.status, 0) << p.run.output;
        expectOnCanvas(p.svg("after.svg"), c.what);
        if (c.made) {
            EXPECT_TRUE(p.alerts().empty()) << p.alerts().front();
            EXPECT_NE(p.svg("after.svg"), p.svg("before.svg"));
            const Played undone = play(std::string(c.preferences) + "preference useRefPts true\n" +
                                       "new-document 400 400 pt\ntool OrvTool\n" + c.points + c.art +
                                       "\nselect r\nmenu \"Axonometric\" \"" + c.item + "\"\nundo\n");
            EXPECT_EQ(undone.lines("undo: "), std::vector<std::string>{"Undo Orv Project"});
        } else {
            const std::string word = std::string(c.item).rfind("Project", 0) == 0 ? "projected." : "unprojected.";
            EXPECT_EQ(p.alerts(), std::vector<std::string>{kOffCanvas + word});
            EXPECT_EQ(p.svg("after.svg"), p.svg("before.svg"));
        }
    }
}

TEST(GuidesAtTheCanvasEdge, TheGuideStopsAtTheEdgeAndTheOrvDragShowsWhatItsReleaseLeaves) {
    const struct {
        const char* what;
        const char* tool;
        const char* art;
        const char* press;
        bool follows;  // the drag's last event shows the release's drawing
    } cases[] = {
        {"Orv tool by the right edge", "OrvTool", "rect block 9999000 100 20 20",
         "press 9998000 200\ndrag 9998010 200\ndrag 9998030 200\nwrite-svg dragged.svg\nrelease 9998030 200\n",
         true},
        {"Orv tool by the top left corner", "OrvTool", "rect block -9999500 -9999500 20 20",
         "press -9999400 -9999400\ndrag -9999410 -9999400\ndrag -9999430 -9999410\nwrite-svg dragged.svg\n"
         "release -9999430 -9999410\n",
         true},
        {"extrude tool by the right edge", "OrvExtrudeTool", "rect block 9999000 100 20 20 stroke=gray(1)",
         "press 9999010 110\ndrag 9999020 110\ndrag 9999040 105\nwrite-svg dragged.svg\nrelease 9999040 105\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Played p = play(std::string("preference useRefPts false\nnew-document 400 400 pt\n") + c.art +
                              "\nselect block\ntool " + c.tool + "\n" + c.press);
        ASSERT_EQ(p.run.status, 0) << p.run.output;
        const std::string dragged = p.svg("dragged.svg");
        // The guide is drawn, and every point drawn lies on the canvas.
        EXPECT_NE(dragged.find("<path d=\""), std::string::npos);
        expectOnCanvas(dragged, "the drag");
        expectOnCanvas(p.svg("out.svg"), "the release");
        if (c.follows) {
            const auto shown = pathsOf(dragged);
            const auto left = pathsOf(p.svg("out.svg"));
            EXPECT_EQ(shown.at("block"), left.at("block"));
        }
    }
}

}  // namespace
