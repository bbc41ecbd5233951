/*
 * Checks that transform steps take effect in the order they are added, that products and chained
 * calls agree on that order, and that a matrix turns points the same way as the points' own
 * rotation. The inverse is tested by sending a point through the matrix and back. Round trips and
 * general rotations are compared within 1e-9, whole-number results exactly.
 */
#include <gtest/gtest.h>

#include "kit/transform_matrix.h"

namespace {

using kit::Angle;
using kit::ArtboardPoint;
using kit::TransformMatrix;

void expectNear(const ArtboardPoint& a, const ArtboardPoint& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(TransformMatrix, StepsApplyInTheOrderTheyAreAdded) {
    const ArtboardPoint pivot(40, -25);
    const Angle a(33, Angle::Degrees);
    TransformMatrix m;
    // Moving the pivot to (0, 0), turning and moving back is a turn about the pivot.
    m.translate(-pivot.x, -pivot.y);
    m.rotate(a);
    m.translate(pivot.x, pivot.y);
    for (const ArtboardPoint& p : {ArtboardPoint(0, 0), ArtboardPoint(40, -25), ArtboardPoint(-7, 90)})
        expectNear(m.apply(p), p.rotate(a, pivot));
    // The other order is a different map.
    TransformMatrix other;
    other.rotate(a);
    // These two moves cancel, which leaves a turn about (0, 0).
    other.translate(-pivot.x, -pivot.y);
    other.translate(pivot.x, pivot.y);
    EXPECT_NE(other.apply(ArtboardPoint(0, 50)).x, m.apply(ArtboardPoint(0, 50)).x);

    // m1 * m2 applies m1 first.
    const auto shiftThenDouble = TransformMatrix::translation(5, 0) * TransformMatrix::scaling(2, 1);
    // Shift first: (1 + 5) * 2 = 12. The other order gives 1 * 2 + 5 = 7.
    EXPECT_EQ(shiftThenDouble.apply(ArtboardPoint(1, 0)), ArtboardPoint(12, 0));
    const auto doubleThenShift = TransformMatrix::scaling(2, 1) * TransformMatrix::translation(5, 0);
    EXPECT_EQ(doubleThenShift.apply(ArtboardPoint(1, 0)), ArtboardPoint(7, 0));
    TransformMatrix chained;
    chained.translate(5, 0).scale(2, 1);
    EXPECT_EQ(chained, shiftThenDouble);
}

TEST(TransformMatrix, RotationTurnsLikeThePoints) {
    EXPECT_EQ(TransformMatrix::rotation(Angle(90, Angle::Degrees)).apply(ArtboardPoint(1, 0)), ArtboardPoint(0, -1));
    EXPECT_TRUE(TransformMatrix().isIdentity());
    EXPECT_TRUE(TransformMatrix::rotation(Angle()).isIdentity());
    EXPECT_EQ(TransformMatrix().apply(ArtboardPoint(3, 4)), ArtboardPoint(3, 4));
}

TEST(TransformMatrix, InverseUndoesAndASingularMatrixHasNone) {
    TransformMatrix m;
    // The negative y scale makes the determinant -6, so the inverse is tried on a mirroring matrix
    // too.
    m.scale(2, -3).rotate(Angle(0.4)).translate(7, 11);
    const auto inv = m.inverse();
    ASSERT_TRUE(inv.has_value());
    const ArtboardPoint p(-13, 21);
    expectNear(inv->apply(m.apply(p)), p);
    expectNear((m * *inv).apply(p), p);
    // A zero x scale flattens the plane onto a line, so no map can undo it.
    EXPECT_FALSE(TransformMatrix::scaling(0, 1).inverse().has_value());
}

}  // namespace
