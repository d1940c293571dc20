/*
 * Pins down the conventions of the 2D maths: the order in which transforms combine, the direction
 * of rotation, what inverting a singular transform gives, and which edges and tolerances count in
 * comparisons. The expected values are worked out by hand, and results that pass through rotation
 * or inversion are compared with a tolerance, since they carry rounding errors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransformTest, ConcatAppliesTheLeftMapFirst) {
    const AffineTransform scale2 = AffineTransform::IDENTITY.scaled(2, 2);
    const AffineTransform moveRight = AffineTransform::IDENTITY.translated(10, 0);
    // scale, then move: (1,1) -> (2,2) -> (12,2)
    expectNear(scale2.concat(moveRight).apply(Vec2(1, 1)), Vec2(12, 2));
    // move, then scale: (1,1) -> (11,1) -> (22,2)
    expectNear(moveRight.concat(scale2).apply(Vec2(1, 1)), Vec2(22, 2));
}

TEST(AffineTransformTest, RotationIsCounterClockwise) {
    const AffineTransform quarter = AffineTransform::IDENTITY.rotated(static_cast<float>(M_PI / 2));
    expectNear(quarter.apply(Vec2(1, 0)), Vec2(0, 1));
}

TEST(AffineTransformTest, InvertUndoesAMixedTransform) {
    const AffineTransform t =
        AffineTransform::IDENTITY.translated(5, -3).rotated(0.7f).scaled(1.5f, 0.25f).translated(-40, 12);
    const AffineTransform inverse = t.invert();
    for (const Vec2& p : {Vec2(0, 0), Vec2(100, -20), Vec2(-3.5f, 77)}) {
        expectNear(inverse.apply(t.apply(p)), p);
        // Combining first and applying once must agree with the two separate steps above, which
        // also checks that concat and invert use the same order.
        expectNear(t.concat(inverse).apply(p), p);
    }
}

TEST(AffineTransformTest, SingularTransformInvertsToIdentityInsteadOfNaN) {
    // The four linear coefficients are 0, so the determinant is 0 and dividing by it would give
    // infinities or NaN.
    const AffineTransform flat(0, 0, 0, 0, 10, 10);
    const Vec2 p = flat.invert().apply(Vec2(3, 4));
    EXPECT_FALSE(std::isnan(p.x));
    EXPECT_EQ(flat.invert(), AffineTransform::IDENTITY);
}

TEST(AffineTransformTest, RectApplyGivesTheBoundingBoxOfTheCorners) {
    const Rect r(0, 0, 10, 20);
    // Chained calls act in the order written: corner (10,20) is scaled to (20,10), then moved to
    // (21,11).
    const Rect moved = AffineTransform::IDENTITY.scaled(2, 0.5f).translated(1, 1).apply(r);
    EXPECT_EQ(moved, Rect(1, 1, 20, 10));
    // 90 degrees counter-clockwise: x range becomes [-20, 0], y range [0, 10]
    const Rect turned = AffineTransform::IDENTITY.rotated(static_cast<float>(M_PI / 2)).apply(r);
    EXPECT_NEAR(turned.getMinX(), -20, 1e-4);
    EXPECT_NEAR(turned.getMaxX(), 0, 1e-4);
    EXPECT_NEAR(turned.getMinY(), 0, 1e-4);
    EXPECT_NEAR(turned.getMaxY(), 10, 1e-4);
}

TEST(Vec2Test, EqualsAllowsOnlyAFloatEpsilonOfDifference) {
    const Vec2 p(100.0f, 0.0f);
    // The float epsilon is about 1.19e-7, so 1.0e-7 passes and 2.0e-7 does not. Floats near 100
    // lie about 7.6e-6 apart.
    EXPECT_TRUE(Vec2(0, 0).equals(Vec2(1.0e-7f, -1.0e-7f)));
    EXPECT_FALSE(Vec2(0, 0).equals(Vec2(2.0e-7f, 0)));
    // absolute, not relative: 100 and the next float up differ by far more than epsilon
    EXPECT_FALSE(p.equals(Vec2(std::nextafter(100.0f, 200.0f), 0.0f)));
    EXPECT_TRUE(p.equals(p));
}

TEST(RectTest, ContainsIntersectsAndUnion) {
    const Rect r(10, 10, 20, 10);
    struct Case {
        Vec2 point;
        bool inside;
    };
    // The rectangle covers x 10 to 30 and y 10 to 20 with its edges included, so the corners
    // (10,10) and (30,20) are inside.
    for (const Case& c : {Case{{10, 10}, true}, Case{{30, 20}, true}, Case{{20, 15}, true}, Case{{9.9f, 15}, false},
                          Case{{20, 20.1f}, false}}) {
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    EXPECT_TRUE(r.intersectsRect(Rect(29, 19, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(31, 10, 5, 5)));
    // The union spans x 0 to 30 and y 10 to 45, hence a height of 35.
    EXPECT_EQ(r.unionWithRect(Rect(0, 15, 5, 30)), Rect(0, 10, 30, 35));
}

}  // namespace
