// What the document keeps beside its art (the selection walk, the hit
// index, shared styles, the last document looked up) follows every change,
// however the changes to one piece of art and the questions about it
// interleave.
#include <cmath>
#include <functional>

#include "kit/transform_matrix.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::ArtboardRect;
using kit::CurrentDocument;
using kit::HitRequestAll;
using kit::PathStyle;

class Upkeep : public DocumentTest {
protected:
    // The art hit at p, or an empty handle.
    static Art hitAt(double x, double y) {
        const auto hit = kit::hitTest(ArtboardPoint(x, y), HitRequestAll, 2.0);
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
    ASSERT_TRUE(p.path().setSegPointSelection(0, kit::SegPointUnselected));
    EXPECT_EQ(hitAt(50, 250), p);
    EXPECT_TRUE(hitAt(50, 200).isEmpty());
    EXPECT_TRUE(p.selected());
    EXPECT_FALSE(p.fullySelected());
    EXPECT_EQ(names(CurrentDocument::selectedArt()), std::vector<std::string>{"p"});
    EXPECT_EQ(hitAt(50, 500), art("q"));
}

PathStyle stroked(double width) {
    PathStyle s;
    s.strokeOn = true;
    s.stroke.color = kit::ArtColor::gray(0.5);
    s.stroke.width = width;
    return s;
}

TEST_F(Upkeep, PathsGivenOneStyleEachKeepItWhenAnotherChanges) {
    load("path a 0,0 10,0\npath b 0,10 10,10\npath c 0,20 10,20");
    Art a = art("a"), b = art("b"), c = art("c");
    const PathStyle one = stroked(2), two = stroked(3);
    for (Art* p : {&a, &b, &c}) ASSERT_TRUE(p->path().setPathStyle(one));

    ASSERT_TRUE(b.path().setPathStyle(two));
    EXPECT_EQ(a.path().pathStyle(), one);
    EXPECT_EQ(b.path().pathStyle(), two);
    EXPECT_EQ(c.path().pathStyle(), one);

    // A gradient fill turned with one path turns with that path only.
    PathStyle graded = one;
    graded.fillOn = true;
    graded.fill.color = kit::ArtColor::gradient(kit::Gradient(), 5, 5, 0, 10);
    ASSERT_TRUE(a.path().setPathStyle(graded));
    ASSERT_TRUE(c.path().setPathStyle(graded));
    ASSERT_TRUE(c.transform(kit::TransformMatrix::translation(10, 20), kit::TransformFillGradients));
    EXPECT_EQ(a.path().pathStyle(), graded);
    EXPECT_EQ(c.path().pathStyle().fill.color.gradientOriginX(), 15);

    // Styles set long ago, after many others, still read back whole.
    for (int w = 10; w < 20; ++w) ASSERT_TRUE(b.path().setPathStyle(stroked(w)));
    ASSERT_TRUE(b.path().setPathStyle(one));
    EXPECT_EQ(a.path().pathStyle(), graded);
    EXPECT_EQ(b.path().pathStyle(), one);
    EXPECT_EQ(b.path().pathStyle().stroke.width, 2);
}

TEST_F(Upkeep, AStyleEqualToAnotherButForTheSignOfAZeroReadsBackAsSet) {
    // Equal by ==, yet not the same bits: each path gets what it was given.
    const std::pair<const char*, std::function<void(PathStyle&, double)>> fields[] = {
        {"stroke width", [](PathStyle& s, double z) { s.stroke.width = z; }},
        {"dash offset", [](PathStyle& s, double z) { s.stroke.dash.offset = z; }},
        {"a dash", [](PathStyle& s, double z) { s.stroke.dash.dashes = {4, z}; }},
        {"gradient angle", [](PathStyle& s, double z) {
             s.fillOn = true;
             s.fill.color = kit::ArtColor::gradient(kit::Gradient(), 1, 2, z, 10);
         }},
    };
    load("path a 0,0 10,0\npath b 0,10 10,10");
    Art a = art("a"), b = art("b");
    for (const auto& [what, set] : fields) {
        SCOPED_TRACE(what);
        PathStyle plus = stroked(1), minus = stroked(1);
        set(plus, 0.0);
        set(minus, -0.0);
        ASSERT_EQ(plus, minus);
        ASSERT_TRUE(a.path().setPathStyle(plus));
        ASSERT_TRUE(b.path().setPathStyle(minus));
        const PathStyle readA = a.path().pathStyle(), readB = b.path().pathStyle();
        const auto sign = [](const PathStyle& s) {
            return std::signbit(s.stroke.width) || std::signbit(s.stroke.dash.offset) ||
                   (s.stroke.dash.dashes.size() > 1 && std::signbit(s.stroke.dash.dashes[1])) ||
                   std::signbit(s.fill.color.gradientAngle());
        };
        EXPECT_FALSE(sign(readA));
        EXPECT_TRUE(sign(readB));
    }
}

// A path's bounds are kept from the pass that last moved its points: every
// other change to its points, its closing and a take-back must be seen.
TEST_F(Upkeep, BoundsFollowEveryChangeToAPath) {
    // b's closing segment, once closed, bulges 7.5 below its anchors.
    load("path b 0,0/0,10/0,0 10,0/10,0/10,10\nellipse e 50 50 20 10\nrect r 100 0 10 10");
    Art b = art("b"), e = art("e"), r = art("r");
    struct Step {
        const char* what;
        std::function<bool()> change;
        Art* art;
        ArtboardRect want;
        double tolerance;
    };
    const Step steps[] = {
        {"open", [] { return true; }, &b, ArtboardRect(0, 0, 10, 0), 0},
        {"closed", [&] { return b.path().setClosed(true); }, &b, ArtboardRect(0, 0, 10, 7.5), 1e-12},
        {"moved", [&] { return b.transform(kit::TransformMatrix::translation(5, 1), 0); }, &b,
         ArtboardRect(5, 1, 10, 7.5), 1e-12},
        {"selected", [&] { return b.select(); }, &b, ArtboardRect(5, 1, 10, 7.5), 1e-12},
        {"moved and taken back",
         [&] {
             docs.mark();
             const bool moved = b.transform(kit::TransformMatrix::translation(100, 0), 0);
             EXPECT_EQ(b.bounds().left(), 105);
             docs.takeBack();
             docs.endMark();
             return moved;
         },
         &b, ArtboardRect(5, 1, 10, 7.5), 1e-12},
        {"opened", [&] { return b.path().setClosed(false); }, &b, ArtboardRect(5, 1, 10, 0), 0},
        {"points written",
         [&] {
             const ArtboardPoint p(0, 0), q(20, 5);
             return b.path().setSegPoints(0, std::vector<kit::ArtboardSegPoint>{{p, p, p, true}, {q, q, q, true}});
         },
         &b, ArtboardRect(0, 0, 20, 5), 0},
        {"an ellipse", [] { return true; }, &e, ArtboardRect(40, 45, 20, 10), 1e-9},
        // Sheared, its handles reach past its anchors: x spans 100 +- sqrt(125).
        {"an ellipse sheared", [&] { return e.transform(kit::TransformMatrix(1, 0, 1, 1, 0, 0), 0); }, &e,
         ArtboardRect(100 - std::sqrt(125.0), 45, 2 * std::sqrt(125.0), 10), 0.02},
        {"a rectangle scaled", [&] { return r.transform(kit::TransformMatrix::scaling(2, 3), 0); }, &r,
         ArtboardRect(200, 0, 20, 30), 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.change());
        const ArtboardRect got = step.art->bounds();
        EXPECT_NEAR(got.left(), step.want.left(), step.tolerance);
        EXPECT_NEAR(got.top(), step.want.top(), step.tolerance);
        EXPECT_NEAR(got.right(), step.want.right(), step.tolerance);
        EXPECT_NEAR(got.bottom(), step.want.bottom(), step.tolerance);
    }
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
