/*
 * Checks the helpers that search a transform tree, create missing children, gather components and
 * carry local values through JSON, along with the dotted analytics name. SetUp builds the same
 * small tree for each test, with the name "cup" at three places and one branch inactive. The
 * pointer a search returns therefore shows both the order it took and whether it entered inactive
 * objects.
 */
#include "core/util/ComponentExtension.h"
#include "core/util/TransformExtension.h"

#include "engine/base/Log.h"
#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

using engine::Transform;
using engine::Vector3;

namespace {

class Tag : public engine::Behaviour {
    ENGINE_COMPONENT(Tag, engine::Behaviour)
public:
    int value = 0;
};
ENGINE_REGISTER(Tag, ENGINE_FIELD(value))

class SpecialTag : public Tag {
    // Adds nothing to Tag; it shows that a requested subtype is really the one created, and that a
    // search for it passes over plain Tags.
    ENGINE_COMPONENT(SpecialTag, Tag)
};
ENGINE_REGISTER(SpecialTag)

class TransformExtensionTest : public testsupport::HeadlessTest {
protected:
    // room
    //   shelf
    //     cup
    //   box (inactive)
    //     cup
    //       lid
    //   cup
    void SetUp() override {
        HeadlessTest::SetUp();
        room = Make("room")->GetTransform();
        shelf = Make("shelf", room)->GetTransform();
        shelfCup = Make("cup", shelf)->GetTransform();
        box = Make("box", room)->GetTransform();
        boxCup = Make("cup", box)->GetTransform();
        lid = Make("lid", boxCup)->GetTransform();
        roomCup = Make("cup", room)->GetTransform();
        box->GetSceneObject()->SetActive(false);
    }
    Transform *room, *shelf, *shelfCup, *box, *boxCup, *lid, *roomCup;
};

TEST_F(TransformExtensionTest, FindDeepChildPrefersADirectChildThenSearchesDepthFirst) {
    // The direct child wins although it comes last under room; a plain depth-first search would
    // meet the shelf's cup first.
    EXPECT_EQ(TransformExtension::FindDeepChild(room, "cup"), roomCup);
    EXPECT_EQ(TransformExtension::FindDeepChild(room, "lid"), lid);
    // A slash makes the name a path, which picks out one cup among the three.
    EXPECT_EQ(TransformExtension::FindDeepChild(room, "box/cup"), boxCup);
    EXPECT_EQ(TransformExtension::FindDeepChild(room, "nothing"), nullptr);
}

TEST_F(TransformExtensionTest, FindAllDeepChildrenTakesOnePerLevelParentLevelFirst) {
    // roomCup leads because room's own children are looked at before the levels below; the other
    // two follow in the child order of shelf and box.
    EXPECT_THAT(TransformExtension::FindAllDeepChildren(room, "cup"), testing::ElementsAre(roomCup, shelfCup, boxCup));
}

TEST_F(TransformExtensionTest, FindByHierarchyWalksInactiveBranchesAndStopsAtAGap) {
    std::vector<std::string> path{"box", "cup", "lid"};
    EXPECT_EQ(TransformExtension::FindByHierarchy(room, path), lid);
    std::vector<std::string> gap{"box", "missing", "lid"};
    // lid does exist further down, but the walk ends at the first name that is no child of the
    // current step.
    EXPECT_EQ(TransformExtension::FindByHierarchy(room, gap), nullptr);
    EXPECT_EQ(TransformExtension::FindChildIncludingInactive(room, "box"), box);
}

TEST_F(TransformExtensionTest, FetchComponentInChildMakesOnlyWhatIsMissing) {
    Tag* tag = nullptr;
    // A missing child is made at the parent's origin and given the component.
    room->SetPosition({5, 6, 7});
    EXPECT_TRUE(TransformExtension::FetchComponentInChild(room, "Audio", tag));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetTransform()->Parent(), room);
    // A child left at the world origin would read (-5, -6, -7) here, since room was moved.
    EXPECT_EQ(tag->GetTransform()->LocalPosition(), Vector3(0, 0, 0));

    // Present with the component: found, nothing added.
    Tag* again = nullptr;
    // The result tells whether anything had to be made, so a second fetch answers false.
    EXPECT_FALSE(TransformExtension::FetchComponentInChild(room, "Audio", again));
    EXPECT_EQ(again, tag);
    EXPECT_EQ(tag->GetSceneObject()->GetComponents<Tag>().size(), 1u);
    // shelf, box and cup from SetUp, plus the one new Audio child.
    EXPECT_EQ(room->ChildCount(), 4);

    // Present without it: added, of the given type.
    Tag* special = nullptr;
    // The type argument overrides the Tag implied by the pointer, which is why the next check
    // needs a cast.
    EXPECT_TRUE(TransformExtension::FetchComponentInChild(room, "shelf", special, &SpecialTag::StaticType()));
    EXPECT_NE(dynamic_cast<SpecialTag*>(special), nullptr);
    EXPECT_EQ(special->GetTransform(), shelf);
}

TEST_F(TransformExtensionTest, ComponentSearchesUpAndDownIncludeInactiveObjects) {
    Tag* onRoom = room->GetSceneObject()->AddComponent<Tag>();
    Tag* onBoxCup = boxCup->GetSceneObject()->AddComponent<Tag>();
    Tag* onShelfCup = shelfCup->GetSceneObject()->AddComponent<Tag>();
    Tag* onLid = lid->GetSceneObject()->AddComponent<Tag>();
    // The upward search begins with the object itself, so lid's own Tag is found before the one on
    // its parent.
    EXPECT_EQ(TransformExtension::GetComponentInParentRecursivly<Tag>(lid), onLid);
    // box has no Tag of its own, so the search climbs to room.
    EXPECT_EQ(TransformExtension::GetComponentInParentRecursivly<Tag>(box), onRoom);
    EXPECT_EQ(TransformExtension::GetComponentInParentRecursivly<SpecialTag>(lid), nullptr);

    std::vector<Tag*> all;
    TransformExtension::GetComponentsInChildren<Tag>(room, {}, all);
    // onRoom is absent: the downward search starts with the children of the given transform, then
    // goes depth first, through the inactive box as well.
    EXPECT_THAT(all, testing::ElementsAre(onShelfCup, onBoxCup, onLid));

    // An excluded branch is left out with everything below it; the list is appended to.
    std::vector<Tag*> some{onRoom};
    Transform* exclude[] = {box};
    TransformExtension::GetComponentsInChildren<Tag>(room, exclude, some);
    // onRoom is here only because the list already held it; leaving out box drops the Tags on its
    // cup and on lid.
    EXPECT_THAT(some, testing::ElementsAre(onRoom, onShelfCup));
}

TEST_F(TransformExtensionTest, JsonRoundTripsLocalValues) {
    shelf->SetLocalPosition({1.5f, -2, 3});
    shelf->SetLocalScale({2, 2, 1});
    shelf->SetLocalEulerAngles({0, 0, 90});
    engine::Json node = TransformExtension::ToJSON(shelf);
    EXPECT_EQ(node["localPosition"], engine::Json::parse("[1.5, -2.0, 3.0]"));
    EXPECT_EQ(node["localScale"], engine::Json::parse("[2.0, 2.0, 1.0]"));
    // The rotation is written as four quaternion components, not as the three Euler angles set
    // above.
    ASSERT_EQ(node["localRotation"].size(), 4u);

    // Given an existing node, ToJSON keeps the keys already in it.
    engine::Json kept = TransformExtension::ToJSON(shelf, engine::Json{{"name", "shelf"}});
    EXPECT_EQ(kept["name"], "shelf");

    TransformExtension::FromJSON(roomCup, node);
    EXPECT_EQ(roomCup->LocalPosition(), shelf->LocalPosition());
    EXPECT_EQ(roomCup->LocalScale(), shelf->LocalScale());
    EXPECT_EQ(roomCup->LocalRotation(), shelf->LocalRotation());

    // Missing keys keep what the transform has.
    TransformExtension::FromJSON(roomCup, engine::Json{{"localScale", {3, 3, 3}}});
    EXPECT_EQ(roomCup->LocalPosition(), Vector3(1.5f, -2, 3));
    EXPECT_EQ(roomCup->LocalScale(), Vector3(3, 3, 3));
}

TEST_F(TransformExtensionTest, AnalyticsNameJoinsTheAncestorsRootFirst) {
    Tag* cup = lid->GetSceneObject()->AddComponent<Tag>();
    EXPECT_EQ(ComponentExtension::GetAnalyticsName(cup), "room.box.cup.lid");
    // An object without a parent gives its bare name, with no dot.
    EXPECT_EQ(ComponentExtension::GetAnalyticsName(room->GetSceneObject()->AddComponent<Tag>()), "room");
}

} // namespace
