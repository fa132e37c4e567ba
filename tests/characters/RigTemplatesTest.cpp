// The demo pack's character rigs: the bones, renderers and anchors the character code will look for,
// their sprite meshes bound to every bone they name, and controllers whose idle starts at "offset".
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Instantiates the demo pack's rig prefabs in the fixture's world and checks them by path, by name
// and by what their animators do. Each test gets a rig through Instance and stops if it is null,
// then reaches into it with Find for a full path or Named for a bare name. The mesh and idle tests
// also run frames, because deformed vertices and the animator's time only mean something once the
// animation has advanced. Problems the engine merely logs are caught by a LogCapture that has to
// exist before the first rig is loaded.
class RigTemplatesTest : public testsupport::DemoPackTest {
protected:
    SceneObject* Instance(const std::string& path) {
        std::shared_ptr<Prefab> prefab = pack->LoadAsset<Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        // A failed load is recorded by EXPECT and comes back as nullptr, since gtest's ASSERT
        // macros cannot be used in a function that returns a value. Callers must therefore assert
        // the result before using it.
        return prefab ? World::Instantiate(prefab->Root()) : nullptr;
    }
    static Transform* Find(SceneObject* root, const std::string& path) { return root->GetTransform()->Find(path); }
};

// Find needs every step of this path, so renaming or inserting a node along the arm breaks the
// fist checks and the glove checks that append to it.
const char* kLeftFist = "Rig/Body_Transform/Body_Anim/Left_Front_UpperHand_Transform/LUHand_Anim/LLHand_Transform/LLHand_Anim/LFIST_Transform";
const char* kRightFist = "Rig/Body_Transform/Body_Anim/Right_Front_UpperHand_Transform/RUHand_Anim/RLHand_Transform/RLHand_Anim/RFIST_Transform";

// Every object of that name at or below root.
SceneObject* Named(SceneObject* root, const std::string& name) {
    // The walk is depth first with an explicit stack and stops at the first match. Children are
    // pushed in order and popped from the back, so when two objects share a name, the one under
    // the later sibling is returned.
    std::vector<Transform*> stack{root->GetTransform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        if (t->GetSceneObject()->Name() == name) return t->GetSceneObject();
        for (int i = 0; i < t->ChildCount(); ++i) stack.push_back(t->GetChild(i));
    }
    return nullptr;
}

} // namespace

TEST_F(RigTemplatesTest, HumanRigsHaveTheFistsGlovesRenderersAndAnchorsTheCharactersUse) {
    const std::vector<std::string> sprites = {
        "RSBlade", "RUHand", "RLHand", "RGLOVE_Switchable", "LSBlade", "LUHand", "LLHand", "LGLOVE_Switchable",
        "shirt", "lowerBody", "RULeg", "RLLeg", "LULeg", "LLLeg", "RFoot", "LFoot", "head", "RFirst", "LFirst",
        "REar", "LEar", "hairWear", "hairWearBack", "eyeball_anim", "eyelid_anim", "eyebrow", "nose", "mouth",
        "beard", "headWear", "eyeWear"};
    for (const char* path : {"prefabs/rig_grownup.json", "prefabs/rig_child.json"}) {
        SCOPED_TRACE(path);
        SceneObject* rig = Instance(path);
        ASSERT_TRUE(rig);
        // This one is an ASSERT because the glove paths below are built on the two fists.
        ASSERT_TRUE(Find(rig, kLeftFist) && Find(rig, kRightFist)) << "the hands follow these fists";
        EXPECT_TRUE(Find(rig, std::string(kLeftFist) + "/LFIST_Anim/LGLOVE_Switchable"));
        EXPECT_TRUE(Find(rig, std::string(kRightFist) + "/RFIST_Anim/RGLOVE_Switchable"));
        for (const std::string& name : sprites) {
            SceneObject* o = Named(rig, name);
            EXPECT_TRUE(o && o->GetComponent<SpriteRenderer>()) << name;
        }
        for (const char* name : {"cape", "drape"}) {
            SceneObject* o = Named(rig, name);
            EXPECT_TRUE(o && o->GetComponent<SpriteMeshRenderer>()) << name;
        }
        // The loop above demands that the headWear renderer exists; this line demands that its
        // sprite is empty.
        EXPECT_FALSE(Named(rig, "headWear")->GetComponent<SpriteRenderer>()->sprite) << "an anchor shows nothing";
    }
    SceneObject* child = Instance("prefabs/rig_child.json");
    ASSERT_TRUE(child);
    EXPECT_FLOAT_EQ(Find(child, "Rig")->LocalScale().x, 0.8f);
}

TEST_F(RigTemplatesTest, EverySpriteMeshFindsEveryBoneItNamesAndBends) {
    LogCapture log;
    for (const char* path : {"prefabs/rig_grownup.json", "prefabs/rig_child.json", "prefabs/rig_baby.json",
                             "prefabs/rig_pet.json", "prefabs/rig_creature.json"}) {
        SCOPED_TRACE(path);
        SceneObject* rig = Instance(path);
        ASSERT_TRUE(rig);
        std::vector<SpriteMeshRenderer*> meshes = rig->GetComponentsInChildren<SpriteMeshRenderer>();
        // With no meshes the loops below would have nothing to check and the rig would pass
        // unnoticed.
        ASSERT_FALSE(meshes.empty());
        std::vector<std::vector<Vector3>> before;
        // A frame runs before the baseline is read, so the later comparison is between two moments
        // of the idle.
        Step();
        for (SpriteMeshRenderer* m : meshes) {
            ASSERT_TRUE(m->spriteMesh) << m->GetSceneObject()->Name();
            EXPECT_EQ(m->DeformedVertices().size(), m->spriteMesh->Vertices().size());
            // The vertices are copied, so later deformation cannot alter the baseline. Index i in
            // before matches index i in meshes.
            before.push_back(m->DeformedVertices());
        }
        StepSeconds(0.5f);
        for (size_t i = 0; i < meshes.size(); ++i) {
            // Keeps the largest shift of a single vertex: shifts of 0, 0.004 and 0.02 give 0.02,
            // which passes.
            float moved = 0;
            for (size_t v = 0; v < before[i].size(); ++v)
                moved = std::max(moved, Vector3::Distance(before[i][v], meshes[i]->DeformedVertices()[v]));
            EXPECT_GT(moved, 0.01f) << meshes[i]->GetSceneObject()->Name() << " bends as the idle plays";
        }
    }
    EXPECT_FALSE(log.Contains("has no bone")) << "every bone of every mesh is in its rig";
    // The trailing space matters: it keeps text containing "SpriteMeshRenderer" from matching.
    EXPECT_FALSE(log.Contains("SpriteMesh ")) << "every mesh loads";
}

TEST_F(RigTemplatesTest, ControllersStartTheirIdleAtTheOffsetSetBeforeTheFirstFrame) {
    struct Case {
        const char* path;
        std::vector<std::string> triggers;
    } cases[] = {
        {"prefabs/rig_grownup.json", {"idle", "idle2", "sit", "sit-lady", "sleep-right", "sleep-left"}},
        {"prefabs/rig_child.json", {"idle", "idle2", "sit", "sit-lady", "sleep-right", "sleep-left"}},
        {"prefabs/rig_baby.json", {"idle", "idle2", "sit", "sit-lady", "sleep-right", "sleep-left"}},
        {"prefabs/rig_pet.json", {}},
        {"prefabs/rig_creature.json", {}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SceneObject* rig = Instance(c.path);
        ASSERT_TRUE(rig);
        auto* animator = Find(rig, "Rig")->GetSceneObject()->GetComponent<Animator>();
        ASSERT_TRUE(animator && animator->controller);
        animator->SetFloat("offset", 0.5f); // as the character's initialisation does
        Step(1, 0.01f);
        AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
        ASSERT_TRUE(info.IsName("Idle"));
        // One frame of 0.01 s is added to the offset as a fraction of the clip. For a 2 s clip
        // that is 0.5 + 0.005 = 0.505; an ignored offset would give about 0.005.
        EXPECT_NEAR(info.normalizedTime, 0.5f + 0.01f / info.length, 1e-4f);
        for (const std::string& trigger : c.triggers) animator->ResetTrigger(trigger); // logs one it lacks
    }
    EXPECT_FALSE(log.Contains("no parameter")) << "every trigger the character states set is there";
}

TEST_F(RigTemplatesTest, HumanControllersHoldTheHandLayersAndTheSpecialAnimationsByCategory) {
    SceneObject* rig = Instance("prefabs/rig_grownup.json");
    ASSERT_TRUE(rig);
    auto* animator = Find(rig, "Rig")->GetSceneObject()->GetComponent<Animator>();
    ASSERT_EQ(animator->LayerCount(), 3);
    for (int layer : {1, 2}) {
        EXPECT_TRUE(animator->HasState("Hold", layer));
        EXPECT_EQ(animator->GetLayerWeight(layer), 0) << "the hands weigh their layers in";
    }
    const auto& states = animator->controller->layers[0].states;
    // A special is recognised by a dot in its clip's name, not in its state's name, so every state
    // on this layer needs a clip. A name with two dots still counts once.
    int specials = 0;
    for (const AnimatorState& s : states)
        if (s.clip->name.find('.') != std::string::npos) ++specials;
    EXPECT_EQ(specials, 6) << "one special animation in each of the six categories";
    for (const char* state : {"Idle", "idle_2", "Sit", "Sit-Lady", "Sleep_Right", "Sleep_Left", "Dance_Hop"})
        EXPECT_TRUE(animator->HasState(state, 0)) << state;
    SceneObject* creature = Instance("prefabs/rig_creature.json");
    ASSERT_TRUE(creature);
    EXPECT_TRUE(Find(creature, "Rig")->GetSceneObject()->GetComponent<Animator>()->HasState("exercise_1", 0));
    EXPECT_TRUE(Named(creature, "BackSeat") && Named(creature, "Mouth"));
}
