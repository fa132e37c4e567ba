// The demo's character templates: what the character needs of them is there and wired (the rig's
// animator, the five state objects with their shapes, the markers seats and beds read, the fists' bones).
#include "characters/entity/CharacterBehaviour.h"
#include "characters/entity/CharacterState.h"
#include "objects/taps/RestPoint.h"

#include "support/HeadlessFixture.h"

#include "engine/content/ContentPack.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

class CharacterTemplatesTest : public testsupport::DemoPackTest {};

// Loads each template from the demo pack into the active scene and walks its tree. Pieces that
// later lines dereference are checked with ASSERT, which ends the test there; the others use
// EXPECT, so one run can report several of them.
TEST_F(CharacterTemplatesTest, EachCharacterCarriesItsRigStatesShapesAndMarkers) {
    struct Case {
        const char* path;
        const char* guid;
        bool child;
    };
    const Case cases[] = {
        {"prefabs/character_mum.json", "demo-character-mum", false},
        {"prefabs/character_dad.json", "demo-character-dad", false},
        {"prefabs/character_kid.json", "demo-character-kid", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto roots = engine::SceneFile::Instantiate(pack, c.path, engine::World::ActiveScene());
        ASSERT_EQ(roots.size(), 1u);
        engine::SceneObject* o = roots[0];
        auto* character = o->GetComponent<CharacterBehaviour>();
        ASSERT_TRUE(character);
        EXPECT_EQ(character->PrefabGuid(), c.guid);
        EXPECT_TRUE(o->GetComponent<StateManager>() && o->GetComponent<engine::SortingGroup>());
        EXPECT_TRUE(o->GetComponent<RestPoint>() && o->GetComponent<SleepPoint>());

        engine::Transform* rig = o->GetTransform()->Find("Rig");
        ASSERT_TRUE(rig);
        // Checks both directions: a child's rig must be below 1 in x, and an adult's must be 1 or
        // more.
        EXPECT_EQ(rig->LocalScale().x < 1, c.child) << "a child's rig is narrower";
        auto* animator = rig->GetSceneObject()->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator && animator->controller);
        EXPECT_TRUE(animator->HasState("Idle"));
        // The full paths matter, since renaming or moving any bone along the way makes the lookup
        // fail even if the glove itself is still there.
        for (const char* fist : {"Rig/Body_Transform/Body_Anim/Left_Front_UpperHand_Transform/LUHand_Anim/LLHand_Transform/"
                                 "LLHand_Anim/LFIST_Transform/LFIST_Anim/LGLOVE_Switchable",
                                 "Rig/Body_Transform/Body_Anim/Right_Front_UpperHand_Transform/RUHand_Anim/RLHand_Transform/"
                                 "RLHand_Anim/RFIST_Transform/RFIST_Anim/RGLOVE_Switchable"})
            EXPECT_TRUE(o->GetTransform()->Find(fist)) << fist;

        for (const char* name : {"Stand", "Sit", "Sleep", "Trampoline", "Sit-Lady"}) {
            SCOPED_TRACE(name);
            engine::Transform* stateObject = o->GetTransform()->Find(std::string("States/") + name);
            ASSERT_TRUE(stateObject);
            auto* state = stateObject->GetSceneObject()->GetComponent<CharacterState>();
            ASSERT_TRUE(state);
            // Compares two truths, so it fails both when Sleep lacks the sleep class and when
            // another state has it.
            EXPECT_EQ(dynamic_cast<CharacterStateSleep*>(state) != nullptr, std::string(name) == "Sleep");
            // No touch shape is asked of the sleep state, so the checks below do not apply to it.
            if (std::string(name) == "Sleep") continue;
            ASSERT_TRUE(state->touchCollider);
            EXPECT_FALSE(state->touchCollider->Enabled()) << "a shape to copy, never hit itself";
        }
        // Removed at once, so the next template is loaded into a scene without this character.
        engine::World::DestroyImmediate(o);
    }
}

} // namespace
