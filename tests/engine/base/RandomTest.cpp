/*
 * Checks the random generator for repeatable sequences, range limits and rough spread. The
 * generator is one shared static state, so each test seeds it before drawing and its results
 * depend on the order of the draws after that.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

using engine::Random;

namespace {

// Reseeds on every call, so two calls in one comparison are independent of which runs first.
std::vector<float> Draw(std::uint32_t seed, int count) {
    Random::Seed(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Value());
    return values;
}

} // namespace

TEST(Random, SameSeedRepeatsTheSequence) {
    EXPECT_EQ(Draw(42, 50), Draw(42, 50));
    EXPECT_NE(Draw(42, 50), Draw(43, 50));
    // Pinned values: the sequence for a seed must not change between builds or platforms.
    Random::Seed(7);
    // Int and float draws advance the same sequence, so adding, removing or reordering one shifts
    // every pinned value after it.
    EXPECT_EQ(Random::Range(0, 1000), 296);
    EXPECT_EQ(Random::Range(0, 1000), 978);
    EXPECT_EQ(Random::Range(0, 1000), 409);
    EXPECT_EQ(Random::Value(), 0.887363434f);
    EXPECT_EQ(Random::Range(-1.0f, 1.0f), -0.707007408f);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random::Seed(1);
    for (int i = 0; i < 2000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float r = Random::Range(-0.01f, 0.1f);
        ASSERT_GE(r, -0.01f);
        ASSERT_LE(r, 0.1f);
        float reversed = Random::Range(5.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, IntRangeExcludesMaxAndCoversTheRest) {
    Random::Seed(2);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values -2, -1, 0, 1 and 2 must all turn up; 3 is excluded.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(Random::Range(4, 4), 4);
    // An empty or reversed int range returns its first argument, unlike the float version, which
    // accepts reversed bounds.
    EXPECT_EQ(Random::Range(4, -10), 4);
    // The span is 4294967295, too large for an int, so a plain signed subtraction would overflow.
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(Random, InsideUnitCircleStaysInsideAndSpreads) {
    Random::Seed(3);
    int left = 0;
    for (int i = 0; i < 1000; ++i) {
        engine::Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        if (p.x < 0) ++left;
    }
    // About half of the 1000 points, 500, should fall on the left; the fixed seed makes the count
    // repeatable.
    EXPECT_GT(left, 400);
    EXPECT_LT(left, 600);
}
