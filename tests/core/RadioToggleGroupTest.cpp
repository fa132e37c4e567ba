/*
 * Checks that a RadioToggleGroup keeps exactly one of its toggles on, whether the choice comes
 * from the start, a preset or a tap. Each test builds a group through MakeGroup, flips toggles
 * with SetIsOn as a tap would, then compares States and currentOn.
 */
#include "core/util/RadioToggleGroup.h"

#include "support/HeadlessFixture.h"

#include <gmock/gmock.h>

namespace {

class RadioToggleGroupTest : public testsupport::HeadlessTest {
protected:
    // The group wakes with its toggles already set, as from content.
    RadioToggleGroup* MakeGroup(int count, int presetOn = -1) {
        engine::SceneObject* object = Make("group");
        // Inactive while it is being filled, so the group first wakes at SetActive(true) below and
        // finds its complete list and any preset.
        object->SetActive(false);
        group = object->AddComponent<RadioToggleGroup>();
        for (int i = 0; i < count; ++i) {
            toggles.push_back(Make("toggle" + std::to_string(i))->AddComponent<engine::UiToggle>());
            group->toggles.emplace_back(toggles.back());
        }
        // A negative presetOn leaves every toggle untouched, so the group must choose for itself.
        // Otherwise the toggle's flag and currentOn are set together, so that they agree on
        // waking.
        if (presetOn >= 0) {
            toggles[presetOn]->isOn = true;
            group->currentOn = toggles[presetOn];
        }
        object->SetActive(true);
        return group;
    }
    // Values follow creation order, so position i in the result is toggle i.
    std::vector<bool> States() const {
        std::vector<bool> states;
        for (auto* t : toggles) states.push_back(t->IsOn());
        return states;
    }
    RadioToggleGroup* group = nullptr;
    std::vector<engine::UiToggle*> toggles;
};

TEST_F(RadioToggleGroupTest, StartsWithTheFirstToggleOn) {
    MakeGroup(3);
    EXPECT_THAT(States(), testing::ElementsAre(true, false, false));
    EXPECT_EQ(group->currentOn.Get(), toggles[0]);
}

TEST_F(RadioToggleGroupTest, TappingAnotherMovesTheChoiceAndTappingItAgainKeepsIt) {
    MakeGroup(3);
    toggles[1]->SetIsOn(true);
    EXPECT_THAT(States(), testing::ElementsAre(false, true, false));
    EXPECT_EQ(group->currentOn.Get(), toggles[1]);

    // A tap on the current toggle switches it off; the group switches it straight back on.
    toggles[1]->SetIsOn(false);
    EXPECT_THAT(States(), testing::ElementsAre(false, true, false));
    EXPECT_EQ(group->currentOn.Get(), toggles[1]);
}

TEST_F(RadioToggleGroupTest, APresetToggleStaysCurrent) {
    MakeGroup(3, 2);
    EXPECT_THAT(States(), testing::ElementsAre(false, false, true));
    toggles[0]->SetIsOn(true);
    EXPECT_THAT(States(), testing::ElementsAre(true, false, false));
}

TEST_F(RadioToggleGroupTest, AnEmptyGroupDoesNothing) {
    // With a count of 0 there is no first toggle to fall back on, so waking must cope with an
    // empty list and leave currentOn unset.
    MakeGroup(0);
    EXPECT_FALSE(group->currentOn);
}

} // namespace
