#include "core/ID.h"
#include "core/IFilter.h"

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
    EXPECT_EQ(filter.interactors.size(), 3u);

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

} // namespace
