/*
 * Checks the easing curves by two routes: picked by EaseType through Ease and GetEasingFunction,
 * and called directly as Easing functions. One shared table of types drives the sweeps over end
 * values and over names, while worked midpoints pin the shape of single curves. Bounce gets exact
 * checks where it meets the ground, and a type outside the table is checked for its fallback and
 * its log line.
 */
#include "engine/base/Easing.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// The sweeps below see only what is listed here, so a type left out goes unchecked without a
// failure.
constexpr EaseType kAll[] = {
    EaseType::Linear,        EaseType::EaseInQuad,     EaseType::EaseOutQuad,      EaseType::EaseInOutQuad,
    EaseType::EaseInCubic,   EaseType::EaseOutCubic,   EaseType::EaseInOutCubic,   EaseType::EaseInQuart,
    EaseType::EaseOutQuart,  EaseType::EaseInOutQuart, EaseType::EaseInQuint,      EaseType::EaseOutQuint,
    EaseType::EaseInOutQuint, EaseType::EaseInSine,    EaseType::EaseOutSine,      EaseType::EaseInOutSine,
    EaseType::EaseInExpo,    EaseType::EaseOutExpo,    EaseType::EaseInOutExpo,    EaseType::EaseInCirc,
    EaseType::EaseOutCirc,   EaseType::EaseInOutCirc,  EaseType::EaseInBounce,     EaseType::EaseOutBounce,
    EaseType::EaseInOutBounce, EaseType::EaseInBack,   EaseType::EaseOutBack,      EaseType::EaseInOutBack,
    EaseType::EaseInElastic, EaseType::EaseOutElastic, EaseType::EaseInOutElastic, EaseType::Spring,
    EaseType::Punch,
};

} // namespace

TEST(Easing, EveryCurveRunsFromStartToEnd) {
    for (EaseType type : kAll) {
        // Punch comes back to start at progress 1, so the checks against end cannot hold for it.
        if (type == EaseType::Punch) continue;
        SCOPED_TRACE(EaseTypeName(type));
        // The last pair runs downwards, which catches a curve that takes end to be the larger
        // value.
        for (auto [start, end] : {std::pair{0.0f, 1.0f}, std::pair{-3.0f, 7.5f}, std::pair{10.0f, 2.0f}}) {
            EXPECT_FLOAT_EQ(Ease(type, start, end, 0), start);
            EXPECT_FLOAT_EQ(Ease(type, start, end, 1), end);
            // Progress outside 0..1 is held at the ends.
            EXPECT_FLOAT_EQ(Ease(type, start, end, -0.5f), start);
            EXPECT_FLOAT_EQ(Ease(type, start, end, 1.5f), end);
            float mid = Ease(type, start, end, 0.5f);
            // Finite is as much as can be asked here, since the value halfway differs from curve
            // to curve.
            EXPECT_TRUE(std::isfinite(mid));
        }
    }
}

TEST(Easing, PunchSwingsOutAndReturnsToStart) {
    // The ends are compared exactly, though just before the end the swing need only be within 0.01
    // of start.
    EXPECT_EQ(Easing::Punch(2, 5, 0), 2);
    EXPECT_EQ(Easing::Punch(2, 5, 1), 2);
    EXPECT_GT(Easing::Punch(2, 5, 0.07f), 3);
    EXPECT_NEAR(Easing::Punch(2, 5, 0.99f), 2, 0.01f);
}

TEST(Easing, KnownMidpoints) {
    struct Case { EasingFunction function; float t, expected; };
    // Each expected value follows from the formula: EaseInOutQuad at 0.75 is 1 - 2 * 0.25^2 =
    // 0.875, EaseOutQuart at 0.5 is 1 - 0.5^4 = 0.9375, and EaseInExpo at 0.9 is 2^(10 * -0.1) =
    // 0.5.
    const Case cases[] = {
        {Easing::Linear, 0.25f, 0.25f},        {Easing::EaseInQuad, 0.5f, 0.25f},
        {Easing::EaseOutQuad, 0.5f, 0.75f},    {Easing::EaseInOutQuad, 0.75f, 0.875f},
        {Easing::EaseInCubic, 0.5f, 0.125f},   {Easing::EaseInOutCubic, 0.25f, 0.0625f},
        {Easing::EaseOutQuart, 0.5f, 0.9375f}, {Easing::EaseInQuint, 0.5f, 0.03125f},
        {Easing::EaseInOutSine, 0.5f, 0.5f},   {Easing::EaseOutSine, 1 / 3.0f, 0.5f},
        {Easing::EaseInExpo, 0.9f, 0.5f},      {Easing::EaseOutCirc, 0.5f, std::sqrt(0.75f)},
        {Easing::EaseInOutBounce, 0.5f, 0.5f}, {Easing::EaseInOutElastic, 0.5f, 0.5f},
        // Back undershoots below start before rising.
        {Easing::EaseInBack, 0.3f, 0.09f * (2.70158f * 0.3f - 1.70158f)},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.function(0, 1, c.t), c.expected, 1e-5f) << c.t;
    // Back and spring overshoot end before settling.
    EXPECT_GT(Easing::EaseOutBack(0, 1, 0.7f), 1);
    EXPECT_GT(Easing::Spring(0, 1, 0.6f), 1);
}

TEST(Easing, OutBounceFirstLandsAtOneOverTwoPointSevenFive) {
    EXPECT_EQ(Easing::EaseOutBounce(0, 1, Easing::BounceFirstContact), 1.0f);
    EXPECT_EQ(Easing::EaseOutBounce(3, 8, Easing::BounceFirstContact), 8.0f);
    // Landing must give end itself. Computing start + (end - start) in float rounds 1000.001 to
    // about 1000.00098 and would return about 0.00098 instead of 0.001.
    EXPECT_EQ(Easing::EaseOutBounce(-1000, 0.001f, Easing::BounceFirstContact), 0.001f);
    // Rising before, off the ground just after.
    EXPECT_LT(Easing::EaseOutBounce(0, 1, std::nextafter(Easing::BounceFirstContact, 0.0f)), 1.0f);
    EXPECT_LT(Easing::EaseOutBounce(0, 1, 0.4f), 1.0f);
    // This lies in the second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75.
    EXPECT_NEAR(Easing::EaseOutBounce(0, 1, 0.5f), 0.765625f, 1e-6f);
    EXPECT_NEAR(Easing::EaseOutBounce(0, 1, 2 / 2.75f), 1.0f, 1e-6f);
    // EaseInBounce is the mirror, 1 - out(1 - t), so the landing of the one is a touch of start in
    // the other.
    EXPECT_NEAR(Easing::EaseInBounce(0, 1, 1 - Easing::BounceFirstContact), 0.0f, 1e-6f);
}

TEST(Easing, NamesAndFunctionsMatchTypes) {
    for (EaseType type : kAll) {
        SCOPED_TRACE(EaseTypeName(type));
        EXPECT_EQ(EaseTypeFromName(EaseTypeName(type)), type);
        // Exact equality is meant: both routes must reach the same curve.
        EXPECT_EQ(Ease(type, 0, 10, 0.3f), GetEasingFunction(type)(0, 10, 0.3f));
    }
    EXPECT_EQ(GetEasingFunction(EaseType::EaseOutBounce), &Easing::EaseOutBounce);
    EXPECT_EQ(GetEasingFunction(EaseType::Spring), &Easing::Spring);
    EXPECT_STREQ(EaseTypeName(EaseType::EaseInOutCirc), "EaseInOutCirc");
    EXPECT_EQ(EaseTypeFromName("easeOutCirc"), EaseType::EaseOutCirc);
    // An unknown name gives no value, unlike an unknown type, which falls back to Linear.
    EXPECT_FALSE(EaseTypeFromName("EaseOutWobble").has_value());
    EXPECT_FALSE(EaseTypeFromName("").has_value());
}

TEST(Easing, UnknownTypeFallsBackToLinearWithWarning) {
    LogCapture log;
    auto bogus = static_cast<EaseType>(999);
    EXPECT_EQ(GetEasingFunction(bogus), &Easing::Linear);
    EXPECT_EQ(Ease(bogus, 0, 4, 0.5f), 2);
    EXPECT_STREQ(EaseTypeName(bogus), "Linear");
    EXPECT_TRUE(log.Contains("unknown ease type"));
}
