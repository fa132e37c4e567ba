/*
 * Checks the records that describe a motion: an easing function, a step, an optional wait, a
 * finish callback and a sound flag. The factory functions hand out a fresh record for each call,
 * which callers may then change.
 */
#include "core/util/LerpFunction.h"

#include <gtest/gtest.h>

namespace {

TEST(LerpFunctionTest, GetLerpFunctionKeepsItsValuesWithoutSoundOrCallback) {
    auto plain = LerpFunction::GetLerpFunction(engine::Easing::EaseOutQuad, 0.1f);
    // Compares function addresses, so the record must hold the very easing it was given, not a
    // wrapper around it.
    EXPECT_EQ(plain->function, &engine::Easing::EaseOutQuad);
    EXPECT_FLOAT_EQ(plain->step, 0.1f);
    EXPECT_FALSE(plain->wait.has_value());
    EXPECT_FALSE(plain->OnFinish);
    EXPECT_FALSE(plain->playGroundHitSound);

    auto paced = LerpFunction::GetLerpFunction(engine::Easing::Linear, 0.5f, engine::WaitForSeconds(0.2f));
    ASSERT_TRUE(paced->wait.has_value());
    EXPECT_EQ(paced->wait->kind, engine::Wait::Kind::Seconds);
    EXPECT_FLOAT_EQ(paced->wait->seconds, 0.2f);
}

TEST(LerpFunctionTest, EachCallMakesANewRecord) {
    auto a = LerpFunction::GetGroundHitFunction();
    auto b = LerpFunction::GetGroundHitFunction();
    // The callback is set on one record only. If the factory shared a single record, b would get
    // it too and run another motion's callback.
    a->OnFinish = [](IObject*) {};
    EXPECT_NE(a, b);
    EXPECT_FALSE(b->OnFinish);
}

TEST(LerpFunctionTest, GroundHitRecordBouncesEveryFrameWithTheLandingSound) {
    auto record = LerpFunction::GetGroundHitFunction();
    EXPECT_EQ(record->function, &engine::Easing::EaseOutBounce);
    EXPECT_FLOAT_EQ(record->step, 0.03f);
    EXPECT_FALSE(record->wait.has_value());
    EXPECT_TRUE(record->playGroundHitSound);
    // The first ground contact, where the landing sound plays, lies inside the motion.
    EXPECT_FLOAT_EQ(record->function(0, 1, engine::Easing::BounceFirstContact), 1.0f);
}

} // namespace
