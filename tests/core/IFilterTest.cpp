#include "core/interaction/ID.h"
#include "core/interaction/IFilter.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(IFilterTest, NewFilterMatchesNothing) {
    IFilter filter;
    EXPECT_TRUE(filter.IsEmpty());
    for (int id : {0, ID::GROUND, ID::EMPTY, ID::TRASH, -999}) EXPECT_FALSE(filter.IsMatch(id)) << id;
}

TEST(IFilterTest, AddRemoveAndResetFollowSetRules) {
    IFilter filter;
    // The plain object's list repeats ids; repeats change nothing.
    filter.AddInteractors({ID::DELETE, ID::GROUND, ID::BASKET, ID::BASKET, ID::DELETE});
    EXPECT_TRUE(filter.IsMatch(ID::DELETE));
    EXPECT_TRUE(filter.IsMatch(ID::BASKET));
    EXPECT_FALSE(filter.IsMatch(ID::WALL));
    EXPECT_EQ(filter.Interactors(), (std::vector<int>{ID::GROUND, ID::BASKET, ID::DELETE}));

    // Added twice, removed once: gone.
    filter.RemoveInteractors({ID::BASKET});
    EXPECT_FALSE(filter.IsMatch(ID::BASKET));
    // Ids never added are ignored.
    filter.RemoveInteractors({ID::CHAIR, 12345});
    EXPECT_TRUE(filter.IsMatch(ID::GROUND));

    filter.Reset();
    EXPECT_TRUE(filter.IsEmpty());
    EXPECT_FALSE(filter.IsMatch(ID::GROUND));
}

TEST(IFilterTest, TakesArraysAndVectors) {
    static constexpr std::array<int, 2> kBase{ID::GROUND, ID::WALL};
    std::vector<int> extra{ID::TOILET};
    IFilter filter;
    filter.AddInteractors(kBase);
    filter.AddInteractors(extra);
    filter.RemoveInteractors(std::vector<int>{ID::WALL});
    EXPECT_TRUE(filter.IsMatch(ID::GROUND));
    EXPECT_TRUE(filter.IsMatch(ID::TOILET));
    EXPECT_FALSE(filter.IsMatch(ID::WALL));
}

// Ids that no kind constant names (content may carry any number) follow the same set rules.
TEST(IFilterTest, IdsOutsideTheKindTableMatchLikeKnownOnes) {
    IFilter filter;
    filter.AddInteractors({12345, -7, ID::APPLE, 0, 12345, 5004, ID::CHARACTER_PALETTE});
    for (int id : {12345, -7, ID::APPLE, 0, 5004, ID::CHARACTER_PALETTE}) EXPECT_TRUE(filter.IsMatch(id)) << id;
    for (int id : {12346, -8, 1, 5002, 2, -999}) EXPECT_FALSE(filter.IsMatch(id)) << id;
    EXPECT_EQ(filter.Interactors(), (std::vector<int>{-7, 0, ID::CHARACTER_PALETTE, ID::APPLE, 5004, 12345}));

    filter.RemoveInteractors({12345, ID::APPLE, 0, 99999});
    EXPECT_FALSE(filter.IsMatch(12345));
    EXPECT_FALSE(filter.IsMatch(ID::APPLE));
    EXPECT_EQ(filter.Interactors(), (std::vector<int>{-7, ID::CHARACTER_PALETTE, 5004}));
    filter.RemoveInteractors({-7, 5004, ID::CHARACTER_PALETTE});
    EXPECT_TRUE(filter.IsEmpty());
}

} // namespace
