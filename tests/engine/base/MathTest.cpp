/*
 * Checks the vector, quaternion, matrix, box, colour, rectangle and scalar helpers against values
 * worked out by hand. Exact comparison is used where a result must be hit precisely, such as a
 * clamped end or a fallback, and a tolerance where roots and trigonometry round. Rotations are
 * compared as rotations, since different numbers can describe the same turn. Much of the rest pins
 * edge cases: zero lengths, equal ends, NaN, touching edges and values out of range.
 */
#include "engine/base/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;

namespace {

// The tolerance holds for each axis by itself, not for the distance between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation may come as q or -q.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so a
    // tolerance of 1e-5 lets about half a degree through. Both arguments must have unit length for
    // this to mean anything.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

} // namespace

TEST(Vector, LengthsDirectionsAndProducts) {
    EXPECT_FLOAT_EQ(Vector2(3, 4).Magnitude(), 5);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).SqrMagnitude(), 9);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
    ExpectNear(Vector3(0, 0, 7).Normalized(), Vector3::Forward());
    // A length this small gives no dependable direction, so the result is the zero vector.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(1e-7f, 0).Normalized(), Vector2::Zero());
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
}

TEST(Vector, LerpClampsAndMoveTowardsStopsOnTarget) {
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1), Vector3(0, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(15, 30, 45));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 8}, 0.25f), Vector2(1, 2));
    // The target is 5 away, so a step of 1 covers a fifth of each component. The step of 6 below
    // is longer than the way and must land on the target exactly.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0});
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 6), Vector3(3, 4, 0));
    // Start and target coincide, so dividing by the distance would be 0 / 0.
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 0), Vector2(1, 1));
}

TEST(Quaternion, EulerZRoundTripsIntoZeroTo360) {
    struct Case { float degrees, expected; };
    // Whole turns drop out: 450 - 360 = 90 and -725 + 3 * 360 = 355.
    const Case cases[] = {{0, 0}, {30, 30}, {90, 90}, {179.5f, 179.5f}, {180, 180}, {270, 270},
                          {-90, 270}, {360, 0}, {450, 90}, {-725, 355}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        for (Quaternion q : {Quaternion::FromEulerZ(c.degrees), Quaternion::Euler(0, 0, c.degrees)}) {
            Vector3 e = q.EulerAngles();
            EXPECT_NEAR(e.x, 0, 1e-3f);
            EXPECT_NEAR(e.y, 0, 1e-3f);
            // 0 and 360 are the same angle; the result must be the 0 form.
            EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.expected), 0, 1e-3f);
            // DeltaAngle also accepts 360 for 0, so the range needs a check of its own.
            EXPECT_GE(e.z, 0);
            EXPECT_LT(e.z, 360);
        }
    }
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Vector3 a(10, 20, 30);
    // The right-hand factor acts first, so this product turns about z, then x, then y.
    Quaternion composed = Quaternion::Euler(0, a.y, 0) * Quaternion::Euler(a.x, 0, 0) * Quaternion::Euler(0, 0, a.z);
    ExpectSameRotation(Quaternion::Euler(a), composed);
    ExpectNear(Quaternion::Euler(a).EulerAngles(), a, 1e-3f);
    // A general rotation reads back as angles that rebuild it.
    for (Vector3 angles : {Vector3(-40, 200, 75), Vector3(90, 30, 45), Vector3(-90, 10, 0), Vector3(89.9f, 0, 12)}) {
        // With x at 90 or -90 the y and z turns share one axis and many angle triples give the
        // same rotation. The angles need not come back as they went in, so the rebuilt rotation is
        // compared.
        Quaternion q = Quaternion::Euler(angles);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q);
    }
    // z first: the x axis turned 90 about z points along y; then 90 about x takes y to z.
    ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::Right(), Vector3::Forward());
}

TEST(Quaternion, RotatesComposesAndInverts) {
    Quaternion z90 = Quaternion::FromEulerZ(90);
    ExpectNear(z90 * Vector3(1, 0, 5), {0, 1, 5});
    ExpectNear((z90 * z90) * Vector3(1, 0, 0), {-1, 0, 0});
    ExpectSameRotation(Quaternion::Inverse(z90) * z90, Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(z90) * Vector3(0, 1, 0), {1, 0, 0});
    Quaternion n = Quaternion::Normalize({0, 0, 2, 2});
    EXPECT_NEAR(Quaternion::Dot(n, n), 1, 1e-6f);
    // A quaternion of length zero cannot be scaled to one, so the identity takes its place.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

TEST(Quaternion, AngleNlerpAndRotateTowards) {
    Quaternion a = Quaternion::FromEulerZ(10), b = Quaternion::FromEulerZ(100);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(a, a), 0, 1e-4f);
    // 350 and 10 are 20 degrees apart the short way round.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::FromEulerZ(350), a), 20, 1e-3f);

    // The two quaternions have a negative dot product, so one must be negated before mixing.
    // Without that the w parts, about -0.996 and 0.996, cancel and the result is a half turn
    // instead of 0 degrees.
    Quaternion half = Quaternion::Nlerp(Quaternion::FromEulerZ(350), a, 0.5f);
    EXPECT_NEAR(Mathf::DeltaAngle(half.EulerAngles().z, 0), 0, 1e-3f);

    Quaternion stepped = Quaternion::RotateTowards(a, b, 30);
    EXPECT_NEAR(stepped.EulerAngles().z, 40, 1e-3f);
    // Only 90 degrees lie between them, so a step of 200 returns b itself, with no rounding.
    EXPECT_EQ(Quaternion::RotateTowards(a, b, 200), b);
}

// The underwater tilt turns the up axis towards the drag while the forward axis stays (0, 0, 1).
TEST(Quaternion, LookRotationKeepsForwardAndTurnsUpTowardsTheGivenUp) {
    // A quarter turn has sine and cosine of 45 degrees as its parts, and both are the root of 0.5.
    const float half = std::sqrt(0.5f);
    // The part of up that lies along forward is dropped: {-1, 0, 5} counts as {-1, 0, 0}, a
    // quarter turn about z. In the rows where forward or up leaves no usable direction, the
    // identity is expected.
    struct Case {
        const char* what;
        Vector3 forward, up;
        Quaternion expected;
    } cases[] = {
        {"up along +x: -90 degrees about z", Vector3::Forward(), {1, 0, 0}, {0, 0, -half, half}},
        {"up along -y: 180 degrees about z", Vector3::Forward(), {0, -3, 0}, {0, 0, 1, 0}},
        {"up along +y: no turn", Vector3::Forward(), {0, 2, 0}, Quaternion::Identity()},
        {"an up leaning forward counts by its sideways part", Vector3::Forward(), {-1, 0, 5}, {0, 0, half, half}},
        {"forward along +x, up +y: 90 degrees about y", {4, 0, 0}, Vector3::Up(), {0, half, 0, half}},
        {"a zero up", Vector3::Forward(), Vector3::Zero(), Quaternion::Identity()},
        {"up along forward", Vector3::Forward(), {0, 0, -2}, Quaternion::Identity()},
        {"a zero forward", Vector3::Zero(), Vector3::Up(), Quaternion::Identity()},
        {"no number", {0, 0, std::nanf("")}, Vector3::Up(), Quaternion::Identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectSameRotation(q, c.expected);
        // The comparison above relies on unit length, and this check makes sure of it. It fails on
        // NaN too.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    Quaternion tilt = Quaternion::LookRotation(Vector3::Forward(), {0.6f, 0.8f, 0});
    // The given up already has length 1 (0.36 + 0.64) and no part along forward, so the turned up
    // axis must equal it.
    ExpectNear(tilt * Vector3::Up(), {0.6f, 0.8f, 0});
    ExpectNear(tilt * Vector3::Forward(), Vector3::Forward());
}

TEST(Matrix4x4, TrsMovesPointsAndInverseUndoesIt) {
    Matrix4x4 m = Matrix4x4::TRS({5, -2, 1}, Quaternion::Euler(20, -35, 70), {2, 0.5f, 3});
    Vector3 p(1, 2, 3);
    // The order is scale, then rotate, then move. MultiplyVector leaves out the move, hence the
    // subtraction further down.
    Vector3 expected = Vector3(5, -2, 1) + Quaternion::Euler(20, -35, 70) * Vector3::Scale(p, {2, 0.5f, 3});
    ExpectNear(m.MultiplyPoint3x4(p), expected);
    ExpectNear(m.MultiplyPoint(p), expected);
    ExpectNear(m.MultiplyVector(p), expected - Vector3(5, -2, 1));

    Matrix4x4 inverse = m.Inverse();
    ExpectNear(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    Matrix4x4 product = m * inverse;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(product(row, col), row == col ? 1 : 0, 1e-5f);

    // Composition applies the right-hand matrix first.
    Matrix4x4 move = Matrix4x4::TRS({1, 0, 0}, {}, Vector3::One());
    Matrix4x4 turn = Matrix4x4::TRS({}, Quaternion::FromEulerZ(90), Vector3::One());
    // The origin moves to (1, 0, 0) and is then turned to (0, 1, 0). With the factors swapped it
    // would end at (1, 0, 0).
    ExpectNear((turn * move).MultiplyPoint(Vector3::Zero()), {0, 1, 0});
}

TEST(Matrix4x4, InverseOfShearAndOfSingularMatrix) {
    // A new matrix has to start as the identity, because just three cells are set here. With shear
    // the axes are no longer at right angles, so an inverse that merely undoes a turn and a scale
    // would fail.
    Matrix4x4 shear;
    shear(0, 1) = 0.7f;
    shear(1, 2) = -1.3f;
    shear(2, 3) = 4;
    Vector3 p(-2, 3, 0.5f);
    ExpectNear(shear.Inverse().MultiplyPoint3x4(shear.MultiplyPoint3x4(p)), p);

    // The y scale of 0 flattens space and cannot be undone; the inverse is then a matrix of zeros,
    // not one with infinities.
    Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, {}, {1, 0, 1});
    for (float v : flat.Inverse().m) EXPECT_EQ(v, 0);
}

TEST(Bounds, MinMaxContainsAndTouchingIntersects) {
    Bounds b = Bounds::FromMinMax({0, 0, -1}, {2, 4, 1});
    EXPECT_EQ(b.center, Vector3(1, 2, 0));
    EXPECT_EQ(b.extents, Vector3(1, 2, 1));
    EXPECT_EQ(b.size(), Vector3(2, 4, 2));
    // The constructor takes the centre and the full size, while extents holds half of it. Passing
    // extents here would halve the box.
    EXPECT_EQ(Bounds({1, 2, 0}, {2, 4, 2}), b);
    // A point on the corner counts as inside.
    EXPECT_TRUE(b.Contains({2, 4, 1}));
    EXPECT_FALSE(b.Contains({1, 2, 1.01f}));

    struct Case { Bounds other; bool intersects; };
    const Case cases[] = {
        {Bounds::FromMinMax({2, 0, 0}, {3, 1, 0}), true},       // touching face
        {Bounds::FromMinMax({2.01f, 0, 0}, {3, 1, 0}), false},  // gap in x
        {Bounds::FromMinMax({1, 1, 2}, {1, 1, 3}), false},      // apart in z only
        {Bounds::FromMinMax({0.5f, 0.5f, 0}, {1, 1, 0}), true}, // inside
    };
    for (const Case& c : cases) {
        // The question is put both ways round, since the answer must not depend on which box asks.
        EXPECT_EQ(b.Intersects(c.other), c.intersects);
        EXPECT_EQ(c.other.Intersects(b), c.intersects);
    }
}

TEST(Bounds, EncapsulateAndExpandGrow) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 1, 0});
    // A face moves only if the point lies beyond it: x grows down to -1 while its upper end stays
    // at 1.
    b.Encapsulate(Vector3(-1, 3, 2));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 0));
    EXPECT_EQ(b.max(), Vector3(1, 3, 2));
    b.Encapsulate(Bounds::FromMinMax({0, -2, 0}, {5, 0, 0}));
    EXPECT_EQ(b.min(), Vector3(-1, -2, 0));
    EXPECT_EQ(b.max(), Vector3(5, 3, 2));
    // The amount is added to the whole size, so each face moves by half of it: (6, 5, 2) becomes
    // (8, 7, 4).
    b.Expand(2);
    EXPECT_EQ(b.size(), Vector3(8, 7, 4));
    b.Expand(Vector3(0, 0, 1996));
    // The depth is now 4 + 1996 = 2000 around a centre at z = 1, so the near face lies at 1 -
    // 1000.
    EXPECT_EQ(b.min().z, -999);
}

TEST(Color, ConversionsRoundToNearestAndClamp) {
    EXPECT_EQ(Color(1, 0, 0.5f, 0.2f).ToColor32(), Color32(255, 0, 128, 51));
    EXPECT_EQ(Color(2, -1, 0.001f, 0.999f).ToColor32(), Color32(255, 0, 0, 255));
    for (int v : {0, 1, 127, 128, 254, 255}) {
        auto c = static_cast<std::uint8_t>(v);
        // Bytes must survive the way to float and back. Cutting off the fraction could lose one
        // whenever the product falls just below a whole number.
        EXPECT_EQ(Color32(c, c, c, c).ToColor().ToColor32(), Color32(c, c, c, c));
    }
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3), Color::White());
    EXPECT_EQ(Color(1, 0.5f, 0.5f, 1) * Color(0.5f, 0.5f, 1, 0), Color(0.5f, 0.25f, 0.5f, 0));
    EXPECT_EQ(Color::Clear().a, 0);
}

TEST(Rect, ContainsIncludesMinEdgesAndOverlapsIgnoresTouching) {
    Rect r(0, 0, 4, 2);
    EXPECT_EQ(r.center(), Vector2(2, 1));
    EXPECT_EQ(r.size(), Vector2(4, 2));
    // The lower edges belong to the rectangle and the upper ones do not, so a point on the border
    // between two neighbours lies in one of them.
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({4, 1}));
    EXPECT_FALSE(r.Contains({1, 2}));
    EXPECT_TRUE(r.Overlaps({3.9f, 1.9f, 1, 1}));
    // This one starts at x = 4, where r ends. A shared edge is no overlap here, whereas Bounds
    // counts touching as intersecting.
    EXPECT_FALSE(r.Overlaps({4, 0, 1, 1}));
}

TEST(Mathf, ScalarHelpers) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    // Comparisons with NaN are false, so the order of the tests inside the clamp decides whether
    // NaN becomes 0 or slips through.
    EXPECT_EQ(Mathf::Clamp01(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::Lerp(2, 4, 2), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 2), 6);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would mean dividing by zero, so 0 is returned. In the next line (5 - 4) / (2 - 4)
    // = -0.5 is clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0);
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 5), 0);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2);
    // The result takes the range 0 up to the length: -1 - floor(-1 / 3) * 3 = 2, where fmod would
    // give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 2.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    // The sign tells the direction of the shorter way: from 10 to 350 it is 20 degrees back, not
    // 340 forward.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    // Zero counts as positive, so a product with Sign never vanishes.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // A tolerance that scaled with the values alone would be 0 here, and a strict less-than would
    // then call two zeros different.
    EXPECT_TRUE(Mathf::Approximately(0, 0));
    EXPECT_NEAR(90 * Mathf::Deg2Rad, Mathf::PI / 2, 1e-7f);
}

TEST(Mathf, RoundHalfToEven) {
    struct Case { float value, expected; };
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2. 8388609 is 2^23 + 1, where floats
    // have no fractions: adding 0.5 and taking the floor would give 8388610.
    const Case cases[] = {{0.5f, 0},  {1.5f, 2},   {2.5f, 2},  {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                          {0.49f, 0}, {0.51f, 1},  {3, 3},     {-2.7f, -3}, {8388609, 8388609}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::RoundHalfToEven(c.value), c.expected);
        EXPECT_EQ(Mathf::RoundHalfToEvenInt(c.value), static_cast<int>(c.expected));
    }
    // Converting a float beyond the int range is undefined in C++, so the value has to be limited
    // before the cast, and NaN needs an answer of its own.
    EXPECT_EQ(Mathf::RoundHalfToEvenInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::RoundHalfToEvenInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case { float from, to; };
    for (Case c : {Case{0, 10}, Case{5, -3}}) {
        // SmoothDamp keeps its speed in velocity between calls, so each run needs its own
        // variable, starting at 0.
        float value = c.from, velocity = 0;
        // 600 frames of 1/60 second make 10 seconds, over thirty times the smoothing time of 0.3.
        for (int frame = 0; frame < 600; ++frame) {
            value = Mathf::SmoothDamp(value, c.to, velocity, 0.3f, std::numeric_limits<float>::infinity(), 1 / 60.0f);
            if (c.to > c.from) EXPECT_LE(value, c.to);
            else EXPECT_GE(value, c.to);
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
    // maxSpeed caps the step.
    float velocity = 0;
    float value = Mathf::SmoothDamp(0, 100, velocity, 1, 2, 0.1f);
    // A top speed of 2 over 0.1 seconds allows a step of 0.2, however far away the target is.
    EXPECT_LE(value, 2 * 0.1f + 1e-4f);
    // With no time passed the value stays put; deriving a speed from the step would divide by
    // zero.
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 1, 2, 0), 3);
}

TEST(Mathf, BezierEndsAndMidpoints) {
    Vector3 a(0, 0, 0), b(1, 2, 0), c(2, 0, 0), d(4, 4, 4);
    EXPECT_EQ(Mathf::EvaluateQuadratic(a, b, c, 0), a);
    // Progress beyond 1 is clamped, so the curve does not run on past its last point.
    EXPECT_EQ(Mathf::EvaluateQuadratic(a, b, c, 1.5f), c);
    // Halfway is (a + 2b + c) / 4, here (4, 4, 0) / 4.
    ExpectNear(Mathf::EvaluateQuadratic(a, b, c, 0.5f), {1, 1, 0});
    EXPECT_EQ(Mathf::EvaluateCubic(a, b, c, d, -1), a);
    EXPECT_EQ(Mathf::EvaluateCubic(a, b, c, d, 1), d);
    // (a + 3b + 3c + d) / 8
    ExpectNear(Mathf::EvaluateCubic(a, b, c, d, 0.5f), {13 / 8.0f, 10 / 8.0f, 0.5f});
}
