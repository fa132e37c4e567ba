#include "engine/base/IdOrderedList.h"
#include "engine/base/SmallVector.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using engine::IdOrderedList;
using engine::SmallVector;
using testing::ElementsAre;

namespace {

struct Item {
    int id;
    int GetInstanceID() const { return id; }
};

std::vector<int> Visit(IdOrderedList<Item>& list) {
    std::vector<int> seen;
    list.ForEach([&](Item* i) { seen.push_back(i->id); });
    return seen;
}

} // namespace

// A pass behaves as a walk over a copy of a map keyed by id: removed ones are skipped, added ones wait
// for the next pass, one removed and added again keeps its place.
TEST(IdOrderedListTest, APassWalksWhatWasListedWhenItBegan) {
    Item a{1}, b{2}, c{3}, d{4}, late{0};
    IdOrderedList<Item> list;
    for (Item* i : {&c, &a, &d}) list.Add(i);
    list.Add(&a); // twice is once
    EXPECT_THAT(Visit(list), ElementsAre(1, 3, 4));

    std::vector<int> seen;
    list.ForEach([&](Item* i) {
        seen.push_back(i->id);
        if (i == &a) {
            list.Remove(&d); // later in this pass: skipped
            list.Add(&b);    // new: next pass
            list.Add(&late); // a smaller id, also new: next pass
            list.Remove(&c);
            list.Add(&c); // removed and back: keeps its place
        }
    });
    EXPECT_THAT(seen, ElementsAre(1, 3));
    EXPECT_THAT(Visit(list), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(list.Size(), 4u);
    EXPECT_TRUE(list.Contains(&b));
    EXPECT_FALSE(list.Contains(&d));

    // Added and removed within one pass: never visited.
    seen.clear();
    list.ForEach([&](Item* i) {
        seen.push_back(i->id);
        if (i == &late) {
            list.Add(&d);
            list.Remove(&d);
        }
        // A pass inside a pass sees the same list and leaves the holes to the outer one.
        if (i == &b) EXPECT_THAT(Visit(list), ElementsAre(0, 1, 2, 3));
    });
    EXPECT_THAT(seen, ElementsAre(0, 1, 2, 3));
    EXPECT_THAT(Visit(list), ElementsAre(0, 1, 2, 3));
}

TEST(SmallVectorTest, KeepsItsElementsWhetherInsideOrOnTheHeap) {
    SmallVector<std::string, 2> v;
    const std::string tail(40, 'x'); // longer than a string keeps inside itself
    for (int i = 0; i < 5; ++i) v.push_back(std::to_string(i) + tail);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[4], "4" + tail);
    EXPECT_EQ(v.back(), "4" + tail);

    SmallVector<std::string, 2> moved(std::move(v));
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(moved[0], "0" + tail);
    moved.resize(1);
    EXPECT_EQ(moved.size(), 1u);
    moved.resize(3);
    EXPECT_EQ(moved[2], "");

    SmallVector<std::unique_ptr<int>, 2> inside;
    inside.push_back(std::make_unique<int>(7));
    SmallVector<std::unique_ptr<int>, 2> other;
    other = std::move(inside);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(*other[0], 7);
    other.clear();
    EXPECT_TRUE(other.empty());
}
