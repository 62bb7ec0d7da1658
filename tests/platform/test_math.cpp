// Whole-degree trigonometry, rounding, angles and the circle tests.
#include <navro.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Checks the engine's math and circle calls against values worked out by hand or taken from the
// standard library. The tests keep no state between them, so each can run alone. Most walk a table
// of inputs and expected results, with the edge cases beside the ordinary ones: exact ties,
// integer limits, null pointers. The polyline tests build their input through line_of, which only
// points at the caller's vector.
TEST(WholeDegreeTrig, MultiplesOfNinetyAreExactForAnyWholeDegree) {
    // Degrees wrap in both directions: 450 is 90 after one turn, and -3600 is ten whole turns back
    // to 0.
    struct Case {
        int32_t degrees;
        float sine, cosine;
    } cases[] = {
        {0, 0, 1},    {90, 1, 0},   {180, 0, -1},  {270, -1, 0},
        {360, 0, 1},  {-90, -1, 0}, {450, 1, 0},   {-180, 0, -1},
        {-270, 1, 0}, {720, 0, 1},  {-3600, 0, 1}, {30, 0.5f, std::cos(30 * float(M_PI) / 180)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M_Sin(c.degrees), c.sine) << c.degrees;
        EXPECT_EQ(M_Cos(c.degrees), c.cosine) << c.degrees;
        // Negative zero compares equal to 0, so the checks above would let it pass; the sign bit
        // has to be looked at separately.
        EXPECT_FALSE(std::signbit(M_Sin(c.degrees)) && c.sine == 0)
            << "negative zero at " << c.degrees;
    }
}

TEST(WholeDegreeTrig, TheTableIsSymmetricAndAccurateEverywhere) {
    for (int32_t a = -720; a <= 720; ++a) {
        const double radians = a * M_PI / 180.0;
        ASSERT_NEAR(M_Sin(a), std::sin(radians), 1e-7) << a;
        ASSERT_NEAR(M_Cos(a), std::cos(radians), 1e-7) << a;
        // These compare exactly, not within a tolerance: mirrored angles must give the very same
        // float, which separate calls to std::sin would not guarantee.
        ASSERT_EQ(M_Sin(a), M_Sin(180 - a)) << a;
        ASSERT_EQ(M_Sin(a), -M_Sin(-a)) << a;
        ASSERT_EQ(M_Cos(a), M_Sin(a + 90)) << a;
    }
    const int32_t big = std::numeric_limits<int32_t>::max();
    const int32_t small = std::numeric_limits<int32_t>::min();
    // The remainders are 127 and -128. Adding 90 to the largest value or negating the smallest
    // would overflow, so the angle has to be reduced first.
    EXPECT_EQ(M_Sin(big), M_Sin(big % 360));
    EXPECT_EQ(M_Cos(big), M_Cos(big % 360));
    EXPECT_EQ(M_Sin(small), M_Sin(small % 360));
    EXPECT_EQ(M_Cos(small), M_Cos(small % 360));
}

TEST(EngineRounding, HalvesGoAwayFromZeroAndExtremesSaturate) {
    const double inf = std::numeric_limits<double>::infinity();
    // The -2.5 case tells this rounding from floor(x + 0.5), which gives -2, and 2.5 tells it from
    // rounding to even, which gives 2.
    struct Case {
        double x;
        int32_t rounded;
    } cases[] = {
        {2.5, 3},          {-2.5, -3},
        {1.5, 2},          {-0.5, -1},
        {0.49999, 0},      {-0.49999, 0},
        {491.52, 492},     {128.0 / 255, 1},
        {2.4999999, 2},    {-7.0, -7},
        {3e9, 2147483647}, {-3e9, -2147483647 - 1},
        {inf, 2147483647}, {-inf, -2147483647 - 1},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(M_Round(c.x), c.rounded) << c.x;
}

TEST(EngineGeometry, DistanceIsEuclidean) {
    EXPECT_FLOAT_EQ(M_Distance(0, 0, 3, 4), 5.0f);
    EXPECT_FLOAT_EQ(M_Distance(-1, -1, -1, -1), 0.0f);
    EXPECT_FLOAT_EQ(M_Distance(1, 2, -2, -2), 5.0f);
}

// Results stay within 0 to 359. For (1000, -10) the angle is about -0.57, which rounds to -1 and
// becomes 359.
TEST(EngineGeometry, FindAngleTurnsCounterClockwiseFromPlusXTowardsPlusY) {
    struct Case {
        int32_t x1, y1, x2, y2, degrees;
    } cases[] = {
        {0, 0, 10, 0, 0},
        {0, 0, 0, 10, 90},
        {0, 0, -10, 0, 180},
        {0, 0, 0, -10, 270},
        {0, 0, 5, 5, 45},
        {0, 0, 5, -5, 315},
        {3, 3, 3, 3, 0},
        {10, 10, 0, 0, 225},
        {0, 0, 1000, -3, 0}, // -0.17 degrees rounds to 0, not 360
        {0, 0, 1000, -10, 359},
        {-2147483647 - 1, 0, 2147483647, 0, 0}, // no overflow in the difference
    };
    for (const auto& c : cases)
        EXPECT_EQ(M_FindAngle(c.x1, c.y1, c.x2, c.y2), c.degrees)
            << "(" << c.x1 << ", " << c.y1 << ") -> (" << c.x2 << ", " << c.y2 << ")";
}

TEST(CircleCollision, APointAtExactlyTheRadiusIsInside) {
    const TCircle circle = {10, -5, 5};
    // The offset is (3, 4), and 9 + 16 equals 5 squared; (14, -1) below gives 32 against 25 and is
    // outside.
    EXPECT_TRUE(Col_PointInCircle(13, -1, &circle)); // 3-4-5
    EXPECT_TRUE(Col_PointInCircle(15, -5, &circle));
    EXPECT_TRUE(Col_PointInCircle(10, -5, &circle));
    EXPECT_FALSE(Col_PointInCircle(15.001f, -5, &circle));
    EXPECT_FALSE(Col_PointInCircle(14, -1, &circle));
    // Comparing squares alone would accept this, as 0 is less than 1, so a negative radius needs
    // its own check.
    const TCircle negative = {0, 0, -1};
    EXPECT_FALSE(Col_PointInCircle(0, 0, &negative));
    EXPECT_FALSE(Col_PointInCircle(0, 0, nullptr));
}

// The first field counts edges, one fewer than the points. The points are borrowed, so the vector
// must outlive the result.
TPolyLine2D line_of(const std::vector<TPoint2D>& points) {
    return TPolyLine2D{int32_t(points.size()) - 1, 0, 0, points.data()};
}

TEST(CircleCollision, AnEdgeTouchingTheCircleAtExactlyTheRadiusCounts) {
    const std::vector<TPoint2D> segment = {{0, 0}, {10, 0}};
    // For the circle at (7, -1) the distance is (21 + 4) / 5 = 5, so radius 5 touches and 4 does
    // not.
    const std::vector<TPoint2D> slanted = {{0, 0}, {8, 6}}; // its line is 3x - 4y = 0
    struct Case {
        const std::vector<TPoint2D>* points;
        TCircle circle;
        bool touches;
    } cases[] = {
        {&segment, {5, 3, 3}, true},   {&segment, {5, 4, 3}, false},  {&segment, {5, -3, 3}, true},
        {&segment, {13, 4, 5}, true},  {&segment, {13, 4, 4}, false}, {&segment, {-3, 0, 3}, true},
        {&segment, {-4, 0, 3}, false}, {&segment, {5, 0, 0}, true},   {&slanted, {7, -1, 5}, true},
        {&slanted, {7, -1, 4}, false}, {&slanted, {3, -4, 5}, true},
    };
    for (const auto& c : cases) {
        const TPolyLine2D line = line_of(*c.points);
        EXPECT_EQ(Col_PolyLineVsCircle(&line, &c.circle), c.touches)
            << "circle (" << c.circle.X << ", " << c.circle.Y << ") r " << c.circle.Radius;
    }
}

TEST(CircleCollision, OnlyTheOutlinesEdgesCount) {
    // A closed square carries its first corner again; an open path does not close.
    const std::vector<TPoint2D> square = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
    const std::vector<TPoint2D> open = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const TPolyLine2D closed = line_of(square);
    const TPolyLine2D path = line_of(open);
    // Its centre is 10 from every side, so radius 3 reaches none: lying within the square is not a
    // hit.
    const TCircle inside = {10, 10, 3};
    // Touches x = 0 at (0, 10), on the edge that only the repeated first corner creates.
    const TCircle onLeftEdge = {-2, 10, 2};
    EXPECT_FALSE(Col_PolyLineVsCircle(&closed, &inside));
    EXPECT_TRUE(Col_PolyLineVsCircle(&closed, &onLeftEdge));
    EXPECT_FALSE(Col_PolyLineVsCircle(&path, &onLeftEdge));

    const TPolyLine2D empty = {0, 0, 0, square.data()};
    const TPolyLine2D noPoints = {3, 0, 0, nullptr};
    // Large enough to reach any of the square's edges, so a false result can only come from the
    // missing edges or points.
    const TCircle everywhere = {0, 0, 1000};
    EXPECT_FALSE(Col_PolyLineVsCircle(&empty, &everywhere));
    EXPECT_FALSE(Col_PolyLineVsCircle(&noPoints, &everywhere));
    EXPECT_FALSE(Col_PolyLineVsCircle(nullptr, &everywhere));
    EXPECT_FALSE(Col_PolyLineVsCircle(&closed, nullptr));
    // An edge of no length, where projecting onto it would divide by zero. It acts as a point, 5
    // away from (7, 8).
    const std::vector<TPoint2D> dot = {{4, 4}, {4, 4}};
    const TPolyLine2D point = line_of(dot);
    const TCircle nearDot = {7, 8, 5};
    EXPECT_TRUE(Col_PolyLineVsCircle(&point, &nearDot));
}

} // namespace
