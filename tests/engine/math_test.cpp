// Tests of platform/math.h. Contents: helpers (equality with readable failures, the same rotation,
// Euler angles modulo 360); Mathf's scalar helpers; vectors; quaternions; colours; gradients;
// rects.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/math.h"

namespace {

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
namespace Mathf = engine::Mathf;

// ---- helpers ---------------------------------------------------------------------------------

// `value` moved by `steps` representable floats (towards +inf when positive).
float Ulps(float value, int steps) {
    // nextafter moves one neighbour towards its second argument, so an infinity of the right sign
    // sets the direction. The size of a step follows the value: Ulps(1, 1) is 1 + 2^-23, but
    // Ulps(1, -1) is 1 - 2^-24, because floats just below 1 lie twice as close together. Zero
    // steps return the value unchanged.
    const float direction =
        steps >= 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    for (int i = 0; i < std::abs(steps); ++i) value = std::nextafter(value, direction);
    return value;
}

// For a unit quaternion the dot product with the result is -1, as far from equal as the signed
// comparison goes, although both turn a vector the same way.
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// Equality through the library's operator==, with readable failure messages.
::testing::AssertionResult Same(const Vector2& actual, const Vector2& expected) {
    // operator== has a tolerance: points 5e-6 apart pass and points 2e-5 apart fail. Tests that
    // need an exact value compare the components with EXPECT_EQ instead.
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " != " << expected.ToString();
}

::testing::AssertionResult Same(const Vector3& actual, const Vector3& expected) {
    // ToString rounds to two decimals, so vectors that differ by 0.001 could print alike. The raw
    // components are added to make such a failure readable.
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " != " << expected.ToString() << " (x "
                                         << actual.x << " y " << actual.y << " z " << actual.z << ")";
}

::testing::AssertionResult Same(const Quaternion& actual, const Quaternion& expected) {
    // Equality is decided by the dot product, which can miss the limit while the five printed
    // decimals still look the same.
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " != " << expected.ToString() << " (dot "
                                         << Quaternion::Dot(actual, expected) << ")";
}

::testing::AssertionResult Same(const Color& actual, const Color& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual.ToString() << " != " << expected.ToString();
}

// Same rotation: q and -q rotate identically but compare unequal by convention, so accept either.
::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected) {
    if (actual == expected || actual == Negated(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is not the rotation " << expected.ToString() << " (dot "
           << Quaternion::Dot(actual, expected) << ")";
}

::testing::AssertionResult IsUnit(const Quaternion& q) {
    const float norm = std::sqrt(Quaternion::Dot(q, q));
    // The margin is about eight float steps above 1. A NaN norm compares false and is reported as
    // a failure.
    if (std::fabs(norm - 1.0f) < 1e-6f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << q.ToString() << " has norm " << norm;
}

// Euler angles equal modulo 360, within `tolerance` degrees.
::testing::AssertionResult SameAngles(const Vector3& actual, const Vector3& expected,
                                      float tolerance = 1e-3f) {
    // DeltaAngle measures the short way round, so 359.9999 and 0 count as 0.0001 apart. A plain
    // subtraction would call them almost a full turn apart.
    if (std::fabs(Mathf::DeltaAngle(actual.x, expected.x)) <= tolerance &&
        std::fabs(Mathf::DeltaAngle(actual.y, expected.y)) <= tolerance &&
        std::fabs(Mathf::DeltaAngle(actual.z, expected.z)) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "angles (" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult InDegreeRange(const Vector3& e) {
    // The range is tested as "not inside" so that NaN, which fails both comparisons, is reported
    // too. Zero is allowed and 360 is not.
    for (float v : {e.x, e.y, e.z})
        if (!(v >= 0.0f && v < 360.0f))
            return ::testing::AssertionFailure()
                   << "angle " << v << " of (" << e.x << ", " << e.y << ", " << e.z << ") outside [0, 360)";
    return ::testing::AssertionSuccess();
}

std::string Describe(const Vector3& v) { return v.ToString(); }

// ---- Mathf -----------------------------------------------------------------------------------

TEST(MathMathf, ApproximatelyAtToleranceEdges) {
    // Small whole multiples of the smallest denormal are exact, so 7 and 8 steps fall precisely on
    // either side of the floor. -3 and 4 steps are also 7 apart and pass.
    constexpr float denormMin = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool expected;
    };
    // Near 1e6, 15 steps are 0.9375 and stay under the tolerance of 1, while 17 are 1.0625 and
    // exceed it. Against zero the relative part gives almost nothing: for 1e-30 it is 1e-36, so a
    // tiny number is still not approximately zero. The swapped pair shows that argument order does
    // not matter, and NaN equals nothing.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {0.0f, 0.0f, true},
        {0.0f, -0.0f, true},
        // Relative tolerance 1e-6: one ulp above 1 is 2^-23 (~1.19e-7), so 8 ulps pass and 9 do not.
        {1.0f, Ulps(1.0f, 8), true},
        {1.0f, Ulps(1.0f, 9), false},
        {Ulps(1.0f, 9), 1.0f, false},
        // Below 1 the ulp halves: 16 ulps (~9.54e-7) pass, 17 (~1.01e-6) do not.
        {1.0f, Ulps(1.0f, -16), true},
        {1.0f, Ulps(1.0f, -17), false},
        {-1.0f, Ulps(-1.0f, -8), true},
        {-1.0f, Ulps(-1.0f, -9), false},
        // Scales with the larger magnitude: near 1e6 an ulp is 0.0625 and the tolerance ~1.
        {1e6f, Ulps(1e6f, 15), true},
        {1e6f, Ulps(1e6f, 17), false},
        {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},
        // The absolute floor is 8 * Epsilon (eight denormal steps), exclusive.
        {0.0f, 7 * denormMin, true},
        {0.0f, 8 * denormMin, false},
        {-3 * denormMin, 4 * denormMin, true},
        {0.0f, 1e-30f, false},
        {0.0f, 1e-7f, false},
        {1.0f, -1.0f, false},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, false},
    };
    // Epsilon is the smallest positive float, not the gap above 1 (2^-23) that numeric_limits
    // calls epsilon.
    EXPECT_EQ(Mathf::Epsilon, denormMin);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "a " << c.a << " b " << c.b);
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected);
    }
}

TEST(MathMathf, RoundToIntRoundsHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Adding 0.5 and taking the floor would fail on more than the ties. 0.49999997 is the float
    // just under 0.5, and in float arithmetic the sum rounds to 1. 8388609 is 2^23 + 1, where
    // floats are whole numbers, so adding 0.5 would give 8388610. Values beyond the int range end
    // at its limits.
    const Case cases[] = {
        {0.0f, 0},        {0.5f, 0},          {1.5f, 2},
        {2.5f, 2},        {3.5f, 4},          {-0.5f, 0},
        {-1.5f, -2},      {-2.5f, -2},        {-3.5f, -4},
        {0.49999997f, 0}, {Ulps(2.5f, 1), 3}, {Ulps(2.5f, -1), 2},
        {3.7f, 4},        {-3.7f, -4},        {1.2f, 1},
        {-1.2f, -1},      {1e9f, 1000000000}, {8388609.0f, 8388609},
        {1e20f, INT_MAX}, {-1e20f, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value);
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected);
    }
}

// Negative input tells these from a plain cast, which cuts towards zero: the floor of -1.2 is -2,
// where a cast gives -1, and the ceiling of 1.2 is 2. Whole numbers stay as they are.
TEST(MathMathf, FloorAndCeilToInt) {
    EXPECT_EQ(Mathf::FloorToInt(1.7f), 1);
    EXPECT_EQ(Mathf::FloorToInt(-1.2f), -2);
    EXPECT_EQ(Mathf::FloorToInt(-2.0f), -2);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-1.7f), -1);
    EXPECT_EQ(Mathf::CeilToInt(3.0f), 3);
    // Out of range saturates and NaN gives 0 instead of undefined behaviour.
    EXPECT_EQ(Mathf::FloorToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathMathf, DeltaAngleWrapsIntoHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    // The result is the short way from current to target. From 10 to 350 is 340 degrees forwards,
    // more than half a turn, so it becomes 340 - 360 = -20. An exact half turn is reported as +180
    // in both directions, including the target of -180. Whole extra turns drop out: 540 counts as
    // 180.
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},   {10, 350, -20},   {350, 10, 20},  {0, 180, 180},  {180, 0, 180},
        {0, -180, 180}, {0, 181, -179}, {0, 179, 179},    {0, 190, -170}, {0, 540, 180},  {0, 720, 0},
        {720, 0, 0},    {-30, 30, 60},  {-170, 170, -20}, {1080, 45, 45}, {0, -1e-6f, 0}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "current " << c.current << " target " << c.target);
        const float delta = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(delta, c.expected, 1e-4f);
        // The tolerance above would accept a value slightly over 180. These bounds do not, and
        // they keep -180 itself out.
        EXPECT_GT(delta, -180.0f);
        EXPECT_LE(delta, 180.0f);
    }
}

TEST(MathMathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat starts again at the length, while PingPong turns back there and has a period of twice
    // the length. For t = 4 and length 3, Repeat gives 4 - 3 = 1 and PingPong gives 6 - 4 = 2. For
    // t = -1 they give 2 and 1. At t equal to the length they differ most: 0 against 3.
    const Case cases[] = {
        {0, 3, 0, 0},          {1, 3, 1, 1},  {3, 3, 0, 3},  {4, 3, 1, 2},
        {7.5f, 3, 1.5f, 1.5f}, {-1, 3, 2, 1}, {-4, 3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t << " length " << c.length);
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
    }
    // Repeat never returns a value outside [0, length], even when rounding pushes t + length to length.
    const float r = Mathf::Repeat(-1e-7f, 360.0f);
    // Floats near 360 are about 3e-5 apart, so 360 - 1e-7 rounds to 360 itself. That is why the
    // upper bound is inclusive here, unlike the range of eulerAngles.
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 360.0f);
}

TEST(MathMathf, ClampLerpInverseLerpSmoothStep) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-5.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 1, 4), 4);
    EXPECT_EQ(Mathf::Clamp(-7, 1, 4), 1);
    EXPECT_EQ(Mathf::Clamp(2, 1, 4), 2);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);

    // Lerp limits t to 0..1, so t = 2 stops at 4. LerpUnclamped carries on along the line: 2 + (4
    // - 2) * 2 = 6.
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 2.0f), 6.0f);
    // The form a + (b - a) * t would give 0 in float arithmetic, because 1 - 1e8 rounds to -1e8.
    EXPECT_EQ(Mathf::Lerp(1e8f, 1.0f, 1.0f), 1.0f);  // exact at the end

    // The range may run downwards: for 3.5 between 4 and 2 the result is (3.5 - 4) / (2 - 4) =
    // 0.25. Values outside the range are held at 0 or 1. Equal ends leave nothing to divide by and
    // give 0, whether the value lies on them or not.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, -10), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 2), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0.0f);

    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The curve is 3t² - 2t³. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, so 0 to 10 gives
    // 1.5625 and 10 to 0 gives 8.4375. Outside 0..1 the ends hold.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 10.0f * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10, 0, 0.25f), 10.0f - 10.0f * (3 * 0.0625f - 2 * 0.015625f));
}

TEST(MathMathf, SignAndMoveTowards) {
    // Zero counts as positive, and so does negative zero, so a product with Sign does not vanish
    // at 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);

    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    // A step of 3 from 9 would pass the target, so the result stops at 10.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(10, 10, 3), 10.0f);
}

// ---- vectors ---------------------------------------------------------------------------------

TEST(MathVector, NormalizedTinyVectorIsZero) {
    struct Case {
        Vector3 v, expected;
    };
    // The cut-off is on the length: 9e-6 is treated as no direction and gives zero, while 2e-5 is
    // scaled up to a unit vector. The case of 5e-6 on three axes has length 8.7e-6 and still
    // counts as zero. 1e30 guards the other end, since its square does not fit in a float.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1e-6f, 0, 0}, {0, 0, 0}},
        {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}},  // length ~8.7e-6
        {{9e-6f, 0, 0}, {0, 0, 0}},
        {{2e-5f, 0, 0}, {1, 0, 0}},
        {{0, -3, 4}, {0, -0.6f, 0.8f}},
        {{1e30f, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.v));
        EXPECT_TRUE(Same(c.v.normalized(), c.expected));
        // Normalize works in place and normalized returns a new vector; both must treat short
        // vectors alike.
        Vector3 copy = c.v;
        copy.Normalize();
        EXPECT_TRUE(Same(copy, c.expected));
    }
    EXPECT_TRUE(Same(Vector2(1e-6f, -1e-6f).normalized(), Vector2::zero()));
    EXPECT_TRUE(Same(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f)));
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized().x, 0.0f);  // exactly zero, not merely small
}

// The limit lies between the squared distances of 2.5e-11 and 4e-10. Because of the tolerance,
// equality does not carry along a chain: small steps of 5e-6 pass one by one, but four of them add
// up to the 2e-5 that fails. It is therefore unfit as a key comparison.
TEST(MathVector, EqualityUsesSquaredDistance) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1 + 5e-6f, 2, 3));   // squared distance ~2.5e-11
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1 + 2e-5f, 2, 3));  // ~4e-10
    EXPECT_TRUE(Vector3(1, 2, 3) != Vector3(1, 2, 3.001f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2 + 5e-6f));
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1, 2 + 2e-5f));
}

TEST(MathVector, AnglesAndSignedAngles) {
    struct Case {
        Vector2 from, to;
        float angle, signedAngle;
    };
    // A signed angle is positive from x towards y, so swapping the arguments turns 90 into -90.
    // Opposite vectors have no preferred side and report +180. Lengths cancel out until their
    // product gets too small: 1e-8 times 1e-8 is 1e-16 and gives 0, while 1e-7 times 1e-7 is 1e-14
    // and gives the true 90.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90, 90},         {{0, 1}, {1, 0}, 90, -90},      {{1, 0}, {-1, 0}, 180, 180},
        {{1, 0}, {1, 0}, 0, 0},           {{1, 0}, {1, 1}, 45, 45},       {{2, 0}, {0, -5}, 90, -90},
        {{0, 0}, {1, 0}, 0, 0},           {{1e-8f, 0}, {0, 1e-8f}, 0, 0},  // denominator below 1e-15
        {{1e-7f, 0}, {0, 1e-7f}, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-4f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f);
    }
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle({1, 1, 0}, {0, 1, 0}), 45.0f, 1e-4f);
    // A zero vector has no direction, and the angle is defined as exactly 0 instead of NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // The squared lengths are 1e40, more than a float can hold, so the products need a wider type
    // or scaling.
    EXPECT_NEAR(Vector3::Angle({1e20f, 0, 0}, {0, 1e20f, 0}), 90.0f, 1e-4f);  // no overflow
}

TEST(MathVector, CrossProjectAndClamp) {
    EXPECT_TRUE(Same(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward()));
    EXPECT_TRUE(Same(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right()));
    // The direction need not have length 1: the dot product 8 divided by the squared length 4
    // gives 2, and twice (0, 2, 0) is (0, 4, 0). A zero direction gives zero instead of a division
    // by 0. ProjectOnPlane is what is left after taking this part away.
    EXPECT_TRUE(Same(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Same(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero()));
    EXPECT_TRUE(Same(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), {3, 0, 5}));
    // Length 10 is halved to 5, but the next vector, of length 1, stays as it is: the limit
    // shortens and does not stretch.
    EXPECT_TRUE(Same(Vector3::ClampMagnitude({0, 6, 8}, 5), {0, 3, 4}));
    EXPECT_TRUE(Same(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5), {0, 0.6f, 0.8f}));
    EXPECT_TRUE(Same(Vector2::ClampMagnitude({6, 8}, 5), {3, 4}));
    EXPECT_TRUE(Same(Vector3::Min({1, 5, -2}, {3, 0, -1}), {1, 0, -2}));
    EXPECT_TRUE(Same(Vector3::Max({1, 5, -2}, {3, 0, -1}), {3, 5, -1}));
    EXPECT_TRUE(Same(Vector2::Min({1, 5}, {3, 0}), {1, 0}));
    EXPECT_TRUE(Same(Vector2::Max({1, 5}, {3, 0}), {3, 5}));
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {1, 5, 7}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 2}, {4, 6}), 5.0f);
}

TEST(MathVector, LerpAndMoveTowards) {
    EXPECT_TRUE(Same(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(Same(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 3), {2, 4, 6}));
    EXPECT_TRUE(Same(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -1), {-2, -4, -6}));
    EXPECT_TRUE(Same(Vector2::Lerp({0, 0}, {2, 4}, -1), {0, 0}));
    EXPECT_TRUE(Same(Vector2::LerpUnclamped({0, 0}, {2, 4}, 2), {4, 8}));

    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // The second case moves exactly the distance.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 10}, 3, {0, 0, 3}}, {{0, 0, 0}, {0, 3, 4}, 5, {0, 3, 4}},
        {{0, 0, 0}, {0, 3, 4}, 6, {0, 3, 4}},  {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
        {{0, 0, 0}, {0, 3, 4}, 0, {0, 0, 0}},
    };
    // The two-dimensional version runs on the same cases with z dropped. The first then has its
    // start on its target with a step of 3, so the distance is 0 and must not be divided by. A
    // step of 0 stays put, and a step of 6 over a distance of 5 stops at the target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.ToString() + " -> " + c.target.ToString());
        EXPECT_TRUE(Same(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected));
        EXPECT_TRUE(Same(Vector2::MoveTowards(Vector2(c.current), Vector2(c.target), c.maxDelta),
                         Vector2(c.expected)));
    }
}

TEST(MathVector, ToStringUsesTwoDecimals) {
    EXPECT_EQ(Vector2(1, 2.5f).ToString(), "(1.00, 2.50)");
    // Rounding goes to the nearest decimal, not towards zero: -3.126 prints as -3.13 and, below,
    // 0.016 as 0.02.
    EXPECT_EQ(Vector3(1, 2.5f, -3.126f).ToString(), "(1.00, 2.50, -3.13)");
    EXPECT_EQ(Vector3(1000.004f, 0, 0.016f).ToString(), "(1000.00, 0.00, 0.02)");
}

TEST(MathVector, ConversionsBetweenTwoAndThreeDimensions) {
    // The conversions are implicit in both directions. Going to two dimensions drops z without
    // notice, and coming back sets it to 0, so a round trip loses the depth.
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_TRUE(Same(flat, {1, 2}));
    const Vector3 raised = Vector2(4, 5);
    EXPECT_TRUE(Same(raised, {4, 5, 0}));
}

// ---- quaternions -----------------------------------------------------------------------------

TEST(MathQuaternion, AngleAxisMapsBasisVectorsLeftHanded) {
    struct Case {
        float angle;
        Vector3 axis, v, expected;
    };
    // A positive angle about up takes forward to right. The part of a vector along the axis is
    // untouched: (0, 2, 3) turned 90 about up keeps its y of 2 and moves the 3 from z to x. By the
    // half-angle formula a turn of 360 gives w = -1, the negative of the identity, which
    // operator== would call different. Comparing turned vectors avoids that.
    const Case cases[] = {
        {90, Vector3::up(), Vector3::forward(), Vector3::right()},
        {90, Vector3::up(), Vector3::right(), Vector3::back()},
        {-90, Vector3::up(), Vector3::forward(), Vector3::left()},
        {180, Vector3::up(), Vector3::forward(), Vector3::back()},
        {90, Vector3::right(), Vector3::up(), Vector3::forward()},
        {90, Vector3::right(), Vector3::forward(), Vector3::down()},
        {90, Vector3::forward(), Vector3::right(), Vector3::up()},
        {90, Vector3::forward(), Vector3::up(), Vector3::left()},
        {90, {0, 5, 0}, Vector3::forward(), Vector3::right()},  // axis length does not matter
        {360, Vector3::up(), Vector3::forward(), Vector3::forward()},
        {120, {1, 1, 1}, Vector3::right(), Vector3::up()},  // cycles the axes
        {90, Vector3::up(), {0, 2, 3}, {3, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.angle << " about " << c.axis.ToString() << " of " << c.v.ToString());
        const Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Same(q * c.v, c.expected));
    }
    // An axis of zero length cannot be normalised; it gives no rotation instead of NaN.
    EXPECT_TRUE(Same(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity()));
    const Quaternion q = Quaternion::AngleAxis(90, Vector3::up());
    // A quaternion holds half the angle, so 90 degrees appear as the sine and cosine of 45, both
    // the square root of 0.5.
    EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-7f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-7f);
}

TEST(MathQuaternion, EulerAppliesZThenXThenY) {
    const Vector3 angles[] = {{0, 0, 0},    {90, 0, 0},     {0, 90, 0},      {0, 0, 90},
                              {30, 45, 60}, {-20, 170, 95}, {135, -60, 250}, {10, 400, -30}};
    for (const Vector3& e : angles) {
        SCOPED_TRACE(Describe(e));
        // Products apply from right to left, so roll about z comes first, then pitch about x, then
        // yaw about y. Same also compares the sign: for a yaw of 400 the half angle is 200, with a
        // negative cosine. Reducing the angle to 40 beforehand would give the same rotation with
        // the opposite sign, and the check would fail.
        const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(Same(q, expected));
        EXPECT_TRUE(Same(Quaternion::Euler(e.x, e.y, e.z), q));
        EXPECT_TRUE(IsUnit(q));
    }
    // Positive pitch looks down, positive yaw turns right, positive roll turns right onto up.
    EXPECT_TRUE(Same(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Same(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Same(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
}

TEST(MathQuaternion, CompositionOrder) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    const Quaternion combined = Quaternion::Euler(90, 90, 0);
    // a * b applies b first: pitch, then yaw, exactly what Euler does.
    EXPECT_TRUE(Same(yaw * pitch, combined));
    // Inequality alone could mean just the opposite sign. The next line rules that out, so the
    // swapped order really is another rotation.
    EXPECT_FALSE(pitch * yaw == combined);
    EXPECT_FALSE(SameRotation(pitch * yaw, combined));
    // Pitch 90 points forward down, yaw then leaves it; right is yawed to back.
    EXPECT_TRUE(Same(combined * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Same(combined * Vector3::right(), Vector3::back()));
    EXPECT_TRUE(Same(combined * Vector3::up(), Vector3::right()));
    // The other order: yaw takes forward to right, then pitch leaves right alone.
    EXPECT_TRUE(Same((pitch * yaw) * Vector3::forward(), Vector3::right()));

    const Quaternion a = Quaternion::Euler(10, 20, 30), b = Quaternion::Euler(-40, 50, 160);
    const Vector3 v(0.3f, -2, 1.5f);
    // Turning by the product must equal turning by b and then by a, which is what lets parent and
    // child rotations be multiplied together.
    EXPECT_TRUE(Same((a * b) * v, a * (b * v)));
    EXPECT_TRUE(Same(Quaternion::identity() * a, a));
    EXPECT_TRUE(Same(a * Quaternion::identity(), a));
}

TEST(MathQuaternion, EulerAnglesReturnsTypicalAnglesInRange) {
    struct Case {
        Vector3 input, expected;
    };
    // Results come back in [0, 360), so -30 is returned as 330, and extra turns go: 370 becomes 10
    // and -725 becomes 355. The pitches 89 and 271 lie one degree from straight down and straight
    // up, where yaw and roll are still separate. For a pitch of 120 the answer is 180 - 120 = 60
    // with yaw and roll at 180.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{45, 200, 100}, {45, 200, 100}},
        {{80, 300, 170}, {80, 300, 170}},
        {{280, 90, 0}, {280, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{15, 370, -725}, {15, 10, 355}},
        {{89, 10, 20}, {89, 10, 20}},
        {{271, 10, 20}, {271, 10, 20}},
        // Pitch beyond 90 is the same rotation as 180 - pitch with yaw and roll turned half round.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        EXPECT_TRUE(InDegreeRange(e));
        EXPECT_TRUE(SameAngles(e, c.expected));
    }
    // Exact results where the input is exact.
    const Vector3 e = Quaternion::identity().eulerAngles();
    EXPECT_EQ(e.x, 0.0f);
    EXPECT_EQ(e.y, 0.0f);
    EXPECT_EQ(e.z, 0.0f);
    // A tiny negative angle wraps to 0, not to 360 (which is outside the range) and not to -0.
    const float wrapped = Quaternion::Euler(0, 0, -1e-7f).eulerAngles().z;
    // Adding 360 to -1e-7 in float gives exactly 360, which has to be caught. The sign is checked
    // as well because -0 compares equal to 0.
    EXPECT_EQ(wrapped, 0.0f);
    EXPECT_FALSE(std::signbit(wrapped));
}

TEST(MathQuaternion, EulerRoundTripsOverAGrid) {
    // 90, -90 and 270 are left out because yaw and roll cannot be told apart there; the gimbal
    // lock test covers them.
    const float pitches[] = {-85, -60, -30, -10, 0, 5, 30, 60, 85, 95, 150, 180, 200, 260, 280, 355};
    const float others[] = {-170, -90, -45, 0, 15, 90, 135, 180, 270, 359};
    int checked = 0;
    for (float x : pitches)
        for (float y : others)
            for (float z : others) {
                SCOPED_TRACE(::testing::Message() << "(" << x << ", " << y << ", " << z << ")");
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                ASSERT_TRUE(InDegreeRange(e));
                // The sign may flip on the way: a yaw of -170 comes back as 190, which shifts the
                // half angle by 180 degrees and negates the quaternion. So this asks for the same
                // rotation, not for equality.
                ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q));
                // Pitches within (-90, 90) come back as given (modulo 360).
                if (std::fabs(Mathf::DeltaAngle(0, x)) < 90) {
                    ASSERT_TRUE(SameAngles(e, {x, y, z}));
                }
                ++checked;
            }
    // Confirms that the loops covered the full grid of 1600 combinations.
    EXPECT_EQ(checked, 16 * 10 * 10);
}

TEST(MathQuaternion, EulerAnglesAtGimbalLockPutsEverythingInYaw) {
    struct Case {
        Vector3 input, expected;
    };
    // Straight down or up, yaw and roll turn about the same line, so just their combination
    // survives. At +90, yaw 30 and roll 20 leave 30 - 20 = 10, and yaw 0 with roll 45 leaves -45,
    // returned as 315. At -90 they add: 30 + 20 = 50, and 170 + 20 = 190.
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},  {{90, 30, 20}, {90, 10, 0}},    // at +90 only yaw - roll is defined
        {{90, 0, 45}, {90, 315, 0}}, {{-90, 30, 20}, {270, 50, 0}},  // at -90 only yaw + roll is defined
        {{270, 0, 0}, {270, 0, 0}},  {{-90, 170, 20}, {270, 190, 0}}, {{90.000001f, 12, 0}, {90, 12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.input));
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 e = q.eulerAngles();
        EXPECT_TRUE(InDegreeRange(e));
        EXPECT_TRUE(SameAngles(e, c.expected));
        // Roll is set to exactly 0, not left as a small remainder, and the last check shows that
        // the rotation is still the one given.
        EXPECT_EQ(e.z, 0.0f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
    }
}

TEST(MathQuaternion, LookRotationMapsForwardAndUp) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up()}, {Vector3::right(), Vector3::up()},
        {Vector3::back(), Vector3::up()},    {Vector3::left(), Vector3::up()},
        {{1, 1, 0}, Vector3::up()},          {{0, -1, 0.2f}, Vector3::up()},
        {{3, -2, 7}, {0.2f, 1, -0.3f}},      {Vector3::forward(), Vector3::right()},
        {Vector3::forward(), {0, 5, 0}},     {Vector3::up(), Vector3::back()},
        {{-1, -1, -1}, {0, 0, 1}},
    };
    // The given up is a hint and may lean towards forward, so the expected up is the part of it
    // perpendicular to forward. For forward (1, 1, 0) and up (0, 1, 0), taking away (0.5, 0.5, 0)
    // leaves (-0.5, 0.5, 0), then scaled to length 1. Right is up cross forward, in that order;
    // swapping them would mirror it. Neither input needs unit length.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString() + " up " + c.up.ToString());
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Same(q * Vector3::forward(), c.forward.normalized()));
        EXPECT_TRUE(Same(q * Vector3::up(), Vector3::ProjectOnPlane(c.up, c.forward).normalized()));
        EXPECT_TRUE(Same(q * Vector3::right(), Vector3::Cross(c.up, c.forward).normalized()));
    }
    EXPECT_TRUE(Same(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(Same(Quaternion::LookRotation(Vector3::right()), Quaternion::AngleAxis(90, Vector3::up())));
    // For a half turn w is close to 0, so its sign can fall either way, and either is accepted.
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::AngleAxis(180, Vector3::up())));
    // A zero forward gives the identity, even when an up is supplied.
    EXPECT_TRUE(Same(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(Same(Quaternion::LookRotation(Vector3::zero(), Vector3::right()), Quaternion::identity()));
}

TEST(MathQuaternion, LookRotationWithUpParallelToForwardStillLooksAlongForward) {
    const Vector3 forwards[] = {Vector3::up(), Vector3::down(), {0, 3, 0}, Vector3::forward()};
    const Vector3 ups[] = {Vector3::up(), Vector3::forward(), Vector3::zero()};
    for (const Vector3& f : forwards)
        for (const Vector3& up : ups) {
            // The two lists also form ordinary pairs, such as up with forward, which are skipped.
            // Parallel pairs and those with a zero up remain. For these, roll has no defined
            // value, so the test asks just for a unit quaternion that looks along forward.
            if (Vector3::Cross(f, up).sqrMagnitude() != 0) continue;  // only degenerate pairs
            SCOPED_TRACE(f.ToString() + " up " + up.ToString());
            const Quaternion q = Quaternion::LookRotation(f, up);
            EXPECT_TRUE(IsUnit(q));
            EXPECT_TRUE(Same(q * Vector3::forward(), f.normalized()));
        }
    // Looking straight down from the default up is the shortest turn: a pitch of 90.
    EXPECT_TRUE(Same(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0)));
}

TEST(MathQuaternion, FromToRotationIsTheShortestArc) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90},
        {Vector3::up(), {1, 1, 0}, 45},
        {{2, 0, 0}, {0, 0, 3}, 90},
        {{1, 2, 3}, {1, 2, 3}, 0},
        {{1, 2, 3}, {-3, 0.5f, 2}, Vector3::Angle({1, 2, 3}, {-3, 0.5f, 2})},
        // Opposite vectors: any perpendicular axis, still a half turn.
        {Vector3::forward(), Vector3::back(), 180},
        {Vector3::up(), Vector3::down(), 180},
        {{1, 2, 3}, {-1, -2, -3}, 180},
        {Vector3::right(), Vector3::left(), 180},
    };
    // Many rotations carry one vector onto another, differing by a spin about the target. The
    // angle check below singles out the shortest: its total turn equals the angle between the
    // vectors. Inputs are normalised before comparing because a rotation keeps length, so (2, 0,
    // 0) cannot land on (0, 0, 3).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(IsUnit(q));
        EXPECT_TRUE(Same(q * c.from.normalized(), c.to.normalized()));
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), c.angle, 0.01f);
    }
    // A horizontal half turn is about the vertical.
    EXPECT_TRUE(
        Same(Quaternion::FromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(), Vector3::up()));
    // A zero vector points nowhere, so there is nothing to turn and the identity is returned.
    EXPECT_TRUE(Same(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity()));
}

TEST(MathQuaternion, SlerpMidpointAndClamping) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_TRUE(Same(mid, Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_NEAR(Quaternion::Angle(a, mid), 45.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(mid, b), 45.0f, 1e-3f);

    struct Case {
        float t, expectedDegrees;
    };
    // The quarter point is what tells Slerp from a normalised straight blend. Slerp turns at an
    // even speed and gives 22.5 degrees, while the blend would give about 21.6; at the midpoint
    // both give 45. Values of t outside 0..1 stop at the ends.
    const Case cases[] = {{0, 0}, {0.25f, 22.5f}, {1, 90}, {-0.5f, 0}, {1.5f, 90}, {7, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t);
        EXPECT_TRUE(
            Same(Quaternion::Slerp(a, b, c.t), Quaternion::AngleAxis(c.expectedDegrees, Vector3::up())));
    }
    // Without the limit the turn continues at the same rate: 1.5 times 90 is 135, and -0.5 times
    // 90 is -45.
    EXPECT_TRUE(Same(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::AngleAxis(135, Vector3::up())));
    EXPECT_TRUE(Same(Quaternion::SlerpUnclamped(a, b, -0.5f), Quaternion::AngleAxis(-45, Vector3::up())));
    // Shortest path: -b is the same rotation, so the midpoint is the same rotation.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Negated(b), 0.5f), mid));
    // Nearly equal rotations take the linear path without dividing by ~0.
    const Quaternion near = Quaternion::AngleAxis(1e-3f, Vector3::right());
    const Quaternion blended = Quaternion::Slerp(a, near, 0.5f);
    // The blend is checked for unit length as well, because the comparison with the identity that
    // follows cannot show a turn this small.
    EXPECT_TRUE(IsUnit(blended));
    EXPECT_TRUE(Same(blended, a));
    EXPECT_TRUE(Same(Quaternion::Slerp(b, b, 0.3f), b));
}

TEST(MathQuaternion, LerpIsNormalisedAndClamped) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::AngleAxis(90, Vector3::up());
    // At the midpoint the blend agrees with Slerp by symmetry.
    EXPECT_TRUE(Same(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    // A straight mix of two unit quaternions is too short, about 0.94 at this t, so the result has
    // to be scaled back to length 1.
    EXPECT_TRUE(IsUnit(Quaternion::Lerp(a, b, 0.3f)));
    EXPECT_TRUE(Same(Quaternion::Lerp(a, b, 2), b));
    EXPECT_TRUE(Same(Quaternion::Lerp(a, b, -1), a));
    // The negated end lies on the far side, with a negative dot product. Mixing without flipping
    // its sign first would take the long way round and end at -135 degrees instead of 45.
    EXPECT_TRUE(
        SameRotation(Quaternion::Lerp(a, Negated(b), 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
}

TEST(MathQuaternion, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::up());
    // The limit is an angle in degrees, not a fraction as in Slerp: 30 out of 90 gives a third of
    // the turn. A limit equal to or above the remaining angle lands on the target without passing
    // it. Equal rotations have no angle to divide by and stay as they are, and a limit of 0 does
    // not move.
    EXPECT_TRUE(Same(Quaternion::RotateTowards(from, to, 30), Quaternion::AngleAxis(30, Vector3::up())));
    EXPECT_TRUE(Same(Quaternion::RotateTowards(from, to, 90), to));
    EXPECT_TRUE(Same(Quaternion::RotateTowards(from, to, 200), to));
    EXPECT_TRUE(Same(Quaternion::RotateTowards(to, to, 5), to));
    EXPECT_TRUE(Same(Quaternion::RotateTowards(from, to, 0), from));
}

TEST(MathQuaternion, AngleAndEqualityConventions) {
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(90, Vector3::up())), 90.0f,
                1e-3f);
    // A turn of 270 one way is 90 the other way, and Angle reports the shorter, so results run
    // from 0 to 180.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(270, Vector3::up())), 90.0f,
                1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(180, Vector3::up())), 180.0f,
                1e-3f);
    // Exactly 0 needs a cut-off near a dot product of 1. One float step below 1 would otherwise
    // come out as about 0.04 degrees, because the arc cosine is very steep there.
    EXPECT_EQ(Quaternion::Angle(q, q), 0.0f);
    EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0.0f);                                       // same rotation
    EXPECT_EQ(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, Vector3::up())), 0.0f);  // below 1e-6
    // operator== compares the signed dot product: -q is the same rotation but not equal.
    EXPECT_TRUE(q == q);
    EXPECT_FALSE(q == Negated(q));
    EXPECT_TRUE(q != Negated(q));
    EXPECT_TRUE(Same(Negated(q) * Vector3::forward(), q * Vector3::forward()));
    EXPECT_TRUE(q == q * Quaternion::AngleAxis(0.1f, Vector3::up()));   // dot ~1 - 3.8e-7
    EXPECT_FALSE(q == q * Quaternion::AngleAxis(0.2f, Vector3::up()));  // dot ~1 - 1.5e-6
}

TEST(MathQuaternion, InverseAndNormalized) {
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_TRUE(Same(q * Quaternion::Inverse(q), Quaternion::identity()));
    EXPECT_TRUE(Same(Quaternion::Inverse(q) * q, Quaternion::identity()));
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Same(Quaternion::Inverse(q) * (q * v), v));

    // Doubling the parts makes the squared length 4. Turning a vector by the plain product would
    // then stretch it four times, so the squared length has to be divided out.
    const Quaternion scaled(2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w);
    EXPECT_TRUE(Same(scaled * v, q * v));  // a non-unit quaternion still only rotates
    EXPECT_TRUE(Same(scaled.normalized(), q));
    const Quaternion inverse = Quaternion::Inverse(scaled);
    // This is the w part of inverse times scaled, which is 1 for a true inverse. Flipping the
    // signs of x, y and z without dividing by the squared length would give 4.
    EXPECT_NEAR(inverse.w * scaled.w - inverse.x * scaled.x - inverse.y * scaled.y - inverse.z * scaled.z,
                1.0f, 1e-6f);
    // With no usable length there is no rotation to recover, and the identity stands in. 1e-9 is
    // already too short for that, while a length of 3 is scaled normally.
    EXPECT_TRUE(Same(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity()));
    EXPECT_TRUE(Same(Quaternion(0, 1e-9f, 0, 0).normalized(), Quaternion::identity()));
    EXPECT_TRUE(Same(Quaternion(0, 3, 0, 0).normalized(), Quaternion(0, 1, 0, 0)));
    EXPECT_TRUE(Same(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion::identity()));
    // A zero quaternion leaves a vector unchanged instead of collapsing it to the origin or giving
    // NaN.
    EXPECT_TRUE(Same(Quaternion(0, 0, 0, 0) * v, v));
}

TEST(MathQuaternion, ToStringUsesFiveDecimals) {
    EXPECT_EQ(Quaternion::identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    EXPECT_EQ(Quaternion(0.5f, -0.25f, 0.125f, 0.8f).ToString(), "(0.50000, -0.25000, 0.12500, 0.80000)");
}

// ---- colours ---------------------------------------------------------------------------------

TEST(MathColor, TryParseHtmlAcceptsSixAndEightHexDigits) {
    struct Case {
        const char* text;
        Color expected;
    };
    // Digits go in pairs, red, green, blue and then alpha, in either case of letters. Bytes are
    // divided by 255, so 80 in hex is 128 / 255, about 0.502 and not one half.
    const Case cases[] = {
        {"#FF8000", {1, 128 / 255.0f, 0, 1}},
        {"#ff8000", {1, 128 / 255.0f, 0, 1}},
        {"#aBcDeF", {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
        {"#00000000", {0, 0, 0, 0}},
        {"#FFFFFF80", {1, 1, 1, 128 / 255.0f}},
        {"#12345678", {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0x78 / 255.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Alpha starts at 0, so a text with six digits has to set it to 1 by itself.
        Color out = Color::clear();
        ASSERT_TRUE(Color::TryParseHtml(c.text, out));
        EXPECT_TRUE(Same(out, c.expected));
    }
}

TEST(MathColor, TryParseHtmlRejectsEverythingElseAndLeavesOutAlone) {
    // Wrong lengths and a missing '#' are joined by forms that general number parsers would
    // accept: a sign, a leading space, or 0x. The last entry holds a zero byte, so its length of 7
    // is passed explicitly; otherwise the string would end after "#FF". Its literal is split
    // because the digits that follow would otherwise be read as part of the octal escape.
    const std::string bad[] = {
        "",
        "#",
        "FF8000",
        "FF800080",
        "#FF800",
        "#FF80000",
        "#FF8000800",
        "#GG0000",
        "#FF 000",
        "#FF8000 ",
        " #FF8000",
        "#+F8000",
        "#-F8000",
        "#0x8000",
        "##FF8000",
        "#FF80\xc3\xa9",
        "red",
        "#FF8000ZZ",
        std::string("#FF\0"
                    "000",
                    7),
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE("'" + text + "'");
        Color out(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(Color::TryParseHtml(text, out));
        // Compared exactly, since nothing may be written before the whole text is accepted.
        // "#FF8000ZZ" has three good pairs before the bad one, and red must still be 0.1.
        EXPECT_EQ(out.r, 0.1f);
        EXPECT_EQ(out.g, 0.2f);
        EXPECT_EQ(out.b, 0.3f);
        EXPECT_EQ(out.a, 0.4f);
    }
}

TEST(MathColor, BytesLerpEqualityAndText) {
    EXPECT_TRUE(Same(Color::FromBytes(255, 0, 51), {1, 0, 0.2f, 1}));
    EXPECT_EQ(Color::FromBytes(255, 255, 255, 255).a, 1.0f);
    EXPECT_TRUE(Same(Color::FromBytes(0, 0, 0, 0), Color::clear()));
    EXPECT_TRUE(Same(Color::Lerp(Color::black(), Color::white(), 0.5f), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Same(Color::Lerp(Color::black(), Color::white(), 3), Color::white()));
    // Gray is 0.5 per channel, so twice the way from black reaches 1, while alpha is 1 at both
    // ends and stays there.
    EXPECT_TRUE(Same(Color::LerpUnclamped(Color::black(), Color::gray(), 2), Color::white()));
    EXPECT_TRUE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f + 5e-6f, 0.5f, 0.5f));
    EXPECT_FALSE(Color(0.5f, 0.5f, 0.5f) == Color(0.5f + 2e-5f, 0.5f, 0.5f));
    // Alpha takes part in the comparison: these two differ in nothing else.
    EXPECT_TRUE(Color::red() != Color(1, 0, 0, 0.5f));
    // 0.0625 is exact in binary and lies halfway between 0.062 and 0.063; the tie goes to the even
    // digit.
    EXPECT_EQ(Color(1, 0.5f, 0.25f, 0.0625f).ToString(), "RGBA(1.000, 0.500, 0.250, 0.062)");
    EXPECT_EQ(Color::yellow().ToString(), "RGBA(1.000, 0.922, 0.016, 1.000)");
}

// ---- gradients -------------------------------------------------------------------------------

Gradient RedToBlue() {
    Gradient g;
    // Alpha keys are written as alpha, then time, so alpha falls from 1 at time 0 to 0 at time 1.
    // Colour keys span just 0.2 to 0.8, which lets a test see that the two lists are evaluated
    // independently.
    g.SetKeys({{Color::red(), 0.2f}, {Color::blue(), 0.8f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    return g;
}

TEST(MathGradient, BlendInterpolatesBetweenKeysAndHoldsOutside) {
    const Gradient g = RedToBlue();
    struct Case {
        float t;
        Color expected;
    };
    // At 0.65 the colour is (0.65 - 0.2) / 0.6 = 0.75 of the way to blue, while alpha is 1 - 0.65
    // = 0.35. Before 0.2 and after 0.8 the nearest colour holds although alpha still moves. NaN is
    // treated like time 0.
    const Case cases[] = {
        {-5, {1, 0, 0, 1}},  // clamped to 0, before the first colour key
        {0, {1, 0, 0, 1}},
        {0.1f, {1, 0, 0, 0.9f}},  // colour held, alpha interpolating
        {0.2f, {1, 0, 0, 0.8f}},
        {0.5f, {0.5f, 0, 0.5f, 0.5f}},
        {0.65f, {0.25f, 0, 0.75f, 0.35f}},
        {0.8f, {0, 0, 1, 0.2f}},
        {0.9f, {0, 0, 1, 0.1f}},
        {1, {0, 0, 1, 0}},
        {5, {0, 0, 1, 0}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t);
        const Color actual = g.Evaluate(c.t);
        // The channels are checked one by one to 1e-6, tighter than the tolerance of Same.
        EXPECT_NEAR(actual.r, c.expected.r, 1e-6f);
        EXPECT_NEAR(actual.g, c.expected.g, 1e-6f);
        EXPECT_NEAR(actual.b, c.expected.b, 1e-6f);
        EXPECT_NEAR(actual.a, c.expected.a, 1e-6f);
    }
}

TEST(MathGradient, FixedTakesTheFirstKeyAtOrAfterT) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.SetKeys({{Color::red(), 0.25f}, {Color::blue(), 0.75f}, {Color::green(), 1.0f}},
              {{0.2f, 0.5f}, {0.6f, 0.9f}});
    struct Case {
        float t;
        Color expected;
    };
    // Nothing is mixed, and colour and alpha are looked up separately. At 0.3 the next colour key
    // is blue at 0.75 and the next alpha key is 0.2 at 0.5. At 0.6 the colour is still blue but
    // alpha has moved on to the key at 0.9, with value 0.6. A time equal to a key takes that key,
    // and past the last one its value holds, as alpha does at 0.95.
    const Case cases[] = {
        {0, {1, 0, 0, 0.2f}},     {0.1f, {1, 0, 0, 0.2f}}, {0.25f, {1, 0, 0, 0.2f}}, {0.3f, {0, 0, 1, 0.2f}},
        {0.5f, {0, 0, 1, 0.2f}},  {0.6f, {0, 0, 1, 0.6f}}, {0.75f, {0, 0, 1, 0.6f}}, {0.8f, {0, 1, 0, 0.6f}},
        {0.95f, {0, 1, 0, 0.6f}}, {1, {0, 1, 0, 0.6f}},    {2, {0, 1, 0, 0.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t);
        EXPECT_TRUE(Same(g.Evaluate(c.t), c.expected));
    }
}

TEST(MathGradient, SetKeysSortsStablyByTime) {
    Gradient unsorted;
    unsorted.SetKeys({{Color::blue(), 0.8f}, {Color::green(), 0.5f}, {Color::red(), 0.2f}},
                     {{0.0f, 1.0f}, {1.0f, 0.0f}});
    // The same keys given in time order serve as the reference, so evaluation must not depend on
    // the order of the call.
    const Gradient sorted = [] {
        Gradient g;
        g.SetKeys({{Color::red(), 0.2f}, {Color::green(), 0.5f}, {Color::blue(), 0.8f}},
                  {{1.0f, 0.0f}, {0.0f, 1.0f}});
        return g;
    }();
    ASSERT_EQ(unsorted.colorKeys().size(), 3u);
    EXPECT_EQ(unsorted.colorKeys()[0].time, 0.2f);
    EXPECT_EQ(unsorted.colorKeys()[1].time, 0.5f);
    EXPECT_EQ(unsorted.colorKeys()[2].time, 0.8f);
    EXPECT_EQ(unsorted.alphaKeys()[0].time, 0.0f);
    EXPECT_EQ(unsorted.alphaKeys()[0].alpha, 1.0f);
    for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.6f, 0.8f, 1.0f}) {
        SCOPED_TRACE(::testing::Message() << "t " << t);
        EXPECT_TRUE(Same(unsorted.Evaluate(t), sorted.Evaluate(t)));
    }

    // Equal times keep their given order, so a key pair at one time makes a hard step.
    Gradient step;
    // Up to 0.5 the colour runs from black to the first key there, red; after it, from the second,
    // white, to blue. So 0.25 gives half red, and 0.75 gives halfway from white to blue, (0.5,
    // 0.5, 1). At exactly 0.5 the first key wins. A sort that swapped equal times would reverse
    // the step.
    step.SetKeys(
        {{Color::blue(), 1.0f}, {Color::red(), 0.5f}, {Color::black(), 0.0f}, {Color::white(), 0.5f}}, {});
    ASSERT_EQ(step.colorKeys().size(), 4u);
    EXPECT_TRUE(Same(step.colorKeys()[1].color, Color::red()));
    EXPECT_TRUE(Same(step.colorKeys()[2].color, Color::white()));
    EXPECT_TRUE(Same(step.Evaluate(0.25f), {0.5f, 0, 0, 1}));
    EXPECT_TRUE(Same(step.Evaluate(0.5f), Color::red()));
    EXPECT_TRUE(Same(step.Evaluate(0.75f), {0.5f, 0.5f, 1, 1}));
}

TEST(MathGradient, MissingKeysAreOpaqueWhite) {
    Gradient empty;
    EXPECT_TRUE(Same(empty.Evaluate(0.5f), Color::white()));
    empty.mode = GradientMode::Fixed;
    EXPECT_TRUE(Same(empty.Evaluate(0.5f), Color::white()));

    // The lists fall back separately: without alpha keys the alpha is 1, and without colour keys
    // the colour is white, while the list that is present is still interpolated.
    Gradient colourOnly;
    colourOnly.SetKeys({{Color::red(), 0.0f}, {Color::blue(), 1.0f}}, {});
    EXPECT_TRUE(Same(colourOnly.Evaluate(0.5f), {0.5f, 0, 0.5f, 1}));

    Gradient alphaOnly;
    alphaOnly.SetKeys({}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
    EXPECT_TRUE(Same(alphaOnly.Evaluate(0.25f), {1, 1, 1, 0.25f}));

    // One key has no neighbour to mix with, so its value holds over the full range, both before
    // and after its own time.
    Gradient single;
    single.SetKeys({{Color::gray(), 0.4f}}, {{0.3f, 0.6f}});
    for (float t : {0.0f, 0.4f, 0.6f, 1.0f}) EXPECT_TRUE(Same(single.Evaluate(t), {0.5f, 0.5f, 0.5f, 0.3f}));
}

// ---- rects -----------------------------------------------------------------------------------

TEST(MathRect, ContainsIncludesMinimumAndExcludesMaximumEdges) {
    struct Case {
        Vector2 point;
        bool expected;
    };
    // The lower edges belong to the rectangle and the upper ones do not, so two rectangles side by
    // side do not both claim a point on their shared edge. The float just below 10 is still
    // inside, which rules out a tolerance at the edge.
    const Case cases[] = {
        {{0, 0}, true},           {{5, 2.5f}, true},     {{9.999f, 4.999f}, true},
        {{10, 0}, false},         {{0, 5}, false},       {{10, 5}, false},
        {{-0.001f, 0}, false},    {{0, -0.001f}, false}, {{Ulps(10, -1), 0}, true},
        {{0, Ulps(5, -1)}, true},
    };
    // The same area given with negative sizes behaves the same.
    const Rect rects[] = {{0, 0, 10, 5}, {10, 5, -10, -5}, Rect::MinMaxRect(0, 0, 10, 5)};
    // Width and height may be negative: starting at (10, 5) with size (-10, -5) covers 0 to 10 and
    // 0 to 5. The edges are sorted before the test, so the included side is the smaller coordinate
    // and not the starting corner.
    for (const Rect& r : rects)
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "rect " << r.x << "," << r.y << " " << r.width << "x"
                                              << r.height << " point " << c.point.ToString());
            EXPECT_EQ(r.Contains(c.point), c.expected);
        }
    // With no size the lower and upper edges coincide, and the excluded upper edge wins even at
    // its own corner.
    EXPECT_FALSE(Rect(1, 1, 0, 0).Contains({1, 1}));  // empty
}

TEST(MathRect, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));      // inside
    EXPECT_TRUE(r.Overlaps({-5, -5, 30, 30}));  // around
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5}));    // touching the right edge
    EXPECT_FALSE(r.Overlaps({0, -5, 5, 5}));    // touching the bottom edge
    EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
    // From x = 15 with width -10 the rectangle spans 5 to 15, so it shares 5 to 10 with the first.
    EXPECT_TRUE(r.Overlaps({15, 5, -10, 2}));  // negative width reaching back in
}

TEST(MathRect, DerivedValues) {
    const Rect r = Rect::MinMaxRect(1, 2, 5, 8);
    // The arguments are corners while the constructor takes a size, so 5 - 1 = 4 and 8 - 2 = 6.
    EXPECT_EQ(r, Rect(1, 2, 4, 6));
    EXPECT_TRUE(Same(r.center(), {3, 5}));
    EXPECT_TRUE(Same(r.min(), {1, 2}));
    EXPECT_TRUE(Same(r.max(), {5, 8}));
    EXPECT_TRUE(Same(r.size(), {4, 6}));
    // The same area given from its far corner. xMin is 5 - 4 = 1 although x is 5, and yMax is the
    // starting y of 8.
    const Rect flipped(5, 8, -4, -6);
    EXPECT_EQ(flipped.xMin(), 1.0f);
    EXPECT_EQ(flipped.yMax(), 8.0f);
}

}  // namespace
