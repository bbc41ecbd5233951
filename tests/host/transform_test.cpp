// Transformations with the children switch, and bounds.
#include <cmath>

#include "kit/transform_matrix.h"
#include "tests/host/document_fixture.h"

namespace host_test {
namespace {

using kit::Angle;
using kit::ArtboardRect;

// Each container holds a path that starts at 0,0, and the plug-in group has one in its edit part
// and one in its result, so a test can move the container by name and watch the part inside it.
class Transforms : public DocumentTest {
protected:
    void SetUp() override {
        load(R"(group g {
                  path inG 0,0 10,0
                }
                compound cp {
                  path inCp 0,0 10,0 10,10 closed
                }
                plugin obj {
                  edit {
                    path src 0,0 10,0
                  }
                  result {
                    path res 0,0 10,0
                  }
                }
                path p 0,0 10,0)");
    }
};

// One row moves target and then looks at the first anchor of watched, which may be the target
// itself; moves says whether that anchor must follow.
struct MoveCase {
    const char* target;
    bool children;
    const char* watched;
    bool moves;
};

TEST_F(Transforms, ContainersMoveTheirContentsOnlyWithTheChildrenSwitch) {
    const MoveCase cases[] = {
        {"g", true, "inG", true},   {"g", false, "inG", false}, {"cp", true, "inCp", true},
        {"cp", false, "inCp", false}, {"obj", true, "src", true}, {"obj", true, "res", true},
        {"obj", false, "res", false}, {"p", false, "p", true},     {"p", true, "p", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + (c.children ? " with" : " without") + " children, " + c.watched);
        const ArtboardPoint before = anchor(art(c.watched), 0);
        // The destination comes first and the starting point second, so the shift is (13,4) -
        // (3,1) = (10,3).
        ASSERT_TRUE(art(c.target).move(ArtboardPoint(13, 4), ArtboardPoint(3, 1), c.children));
        const ArtboardPoint after = anchor(art(c.watched), 0);
        EXPECT_EQ(after, c.moves ? before + ArtboardPoint(10, 3) : before);
        // Swapping the points takes the shift back, so the next row, which may name the same art,
        // starts from the loaded position.
        art(c.target).move(ArtboardPoint(3, 1), ArtboardPoint(13, 4), c.children);
    }
}

TEST_F(Transforms, RotationFollowsThePageConvention) {
    load("path unit 1,0 2,0");
    Art unit = art("unit");
    ASSERT_TRUE(unit.rotate(Angle::fromDegrees(90), ArtboardPoint(0, 0), false));
    EXPECT_EQ(anchor(unit, 0), ArtboardPoint(0, -1)) << "counterclockwise on a y-down page";
    // Without a pin: about the centre of its own bounds.
    ASSERT_TRUE(unit.rotate(Angle::fromDegrees(90), false));
    // The path now runs from (0,-1) to (0,-2), centre (0,-1.5). The first anchor lies 0.5 below
    // the centre, and a quarter turn puts it 0.5 to the right: (0.5,-1.5).
    EXPECT_NEAR(anchor(unit, 0).x, 0.5, 1e-12);
    EXPECT_NEAR(anchor(unit, 0).y, -1.5, 1e-12);
    const auto before = unit.path().segPoints(0, 2);
    // The pin lies off the path, so any rounding from moving to the pin and back would show in the
    // exact comparison.
    unit.rotate(Angle(0.0), ArtboardPoint(7, 7), false);
    unit.scale(1, 1, ArtboardPoint(7, 7), false);
    EXPECT_EQ(unit.path().segPoints(0, 2), before) << "rotate by 0 and scale by 1 change nothing";
}

TEST_F(Transforms, FillGradientsTurnOnlyWhenAsked) {
    Art p = art("p");
    kit::PathStyle s;
    s.fillOn = true;
    s.fill.color = kit::ArtColor::gradient(kit::Gradient(), 5, 5, 0, 10);
    p.path().setPathStyle(s);
    const auto m = kit::TransformMatrix::translation(10, 20);
    p.transform(m, kit::TransformObjects);
    EXPECT_EQ(p.path().pathStyle().fill.color.gradientOriginX(), 5);
    // Now the gradient origin moves, from 5,5 to 15,25.
    p.transform(m, kit::TransformFillGradients);
    EXPECT_EQ(p.path().pathStyle().fill.color.gradientOriginX(), 15);
    EXPECT_EQ(p.path().pathStyle().fill.color.gradientOriginY(), 25);
    // The path moved in both calls, the second one without TransformObjects: 0 + 10 + 10 and 0 +
    // 20 + 20.
    EXPECT_EQ(anchor(p, 0), ArtboardPoint(20, 40));
}

TEST_F(DocumentTest, BoundsAreTheCurvesNotTheirControlPoints) {
    // A bump whose handles reach y = -40 but whose curve peaks at y = -30.
    load("path bump 0,0/0,0/0,-40 100,0/100,-40/100,0\nellipse e 50 50 40 20\nellipse h 0 0 10 10");
    const ArtboardRect b = art("bump").bounds();
    // Halfway along the curve each handle weighs 3/8, so y = 2 * 3/8 * -40 = -30.
    EXPECT_DOUBLE_EQ(b.top(), -30.0);
    EXPECT_DOUBLE_EQ(b.left(), 0.0);
    EXPECT_DOUBLE_EQ(b.right(), 100.0);
    const ArtboardRect e = art("e").bounds();
    // The ellipse text gives centre, width and height: 50 - 40/2 = 30 and 50 - 20/2 = 40.
    EXPECT_NEAR(e.left(), 30.0, 1e-9);
    EXPECT_NEAR(e.top(), 40.0, 1e-9);
    EXPECT_NEAR(e.width(), 40.0, 1e-9);
    EXPECT_NEAR(e.height(), 20.0, 1e-9);
    // Visible bounds leave hidden art out.
    load("group both {\n  rect r1 0 0 10 10\n  rect r2 100 100 10 10\n}\nhide r2");
    // The hidden r2 still counts here and reaches 100 + 10 = 110; without it r1 ends at 10.
    EXPECT_EQ(art("both").bounds(kit::BoundsDefault).right(), 110.0);
    EXPECT_EQ(art("both").bounds(kit::BoundsVisible).right(), 10.0);
}

}  // namespace
}  // namespace host_test
