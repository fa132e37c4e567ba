// A character's hands and mouth: what a hand takes and how it holds it, the holding pose, hiding what
// it holds during a special animation, the hand's record, and what the mouth eats.
#include "CharacterScene.h"

#include "characters/entity/CharacterHand.h"
#include "characters/entity/CharacterMouth.h"
#include "characters/entity/PetBehaviour.h"

#include "objects/food/IOEatable.h"
#include "objects/seats/IEBed.h"
#include "objects/taps/RestPoint.h"

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

using engine::Vector3;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class HandsAndMouthTest : public chartest::CharacterScene {
protected:
    struct Body {
        CharacterBehaviour* character;
        CharacterHand* left;
        CharacterHand* right;
        CharacterMouth* mouth;
    };

    // A character whose rig has both fists (turned by fistAngle) and the two holding layers, with a
    // hand on each and a mouth that shows an "Eating" object.
    Body AddBody(const std::string& name, Vector3 at, float fistAngle = 0) {
        Body body{};
        // The callback holds body by reference and fills in the hands and the mouth, so those
        // pointers are null until AddCharacter has run it.
        body.character = AddCharacter(name, at, [&](CharacterBehaviour* c) {
            engine::Transform* rig = c->GetTransform()->Find("Rig");
            auto controller = rig->GetSceneObject()->GetComponent<engine::Animator>()->controller;
            // The two layers are added left first because the Hold states below address them by
            // the layer constants, which have to match the order of adding. A weight of 0 keeps a
            // layer without effect until its hand blends it in.
            controller->AddLayer("LeftHand", 0);
            controller->AddLayer("RightHand", 0);
            controller->AddState("Hold", 1, true, CharacterBehaviour::LEFT_HAND_ANIM_LAYER);
            controller->AddState("Hold", 1, true, CharacterBehaviour::RIGHT_HAND_ANIM_LAYER);
            for (bool left : {true, false}) {
                engine::Transform* t = rig;
                std::string path = left ? CharacterHand::LEFT_FIST : CharacterHand::RIGHT_FIST;
                path = path.substr(4); // below "Rig/"
                // Takes one path segment at a time and makes just the bones that are not there
                // yet, so fists with a common beginning hang below the same bones. For "A/B" the
                // first round cuts at 1 and goes on from 2; the second finds no slash, min turns
                // that into 3, and from = 4 ends the loop.
                for (size_t from = 0; from <= path.size();) {
                    size_t to = std::min(path.find('/', from), path.size());
                    std::string bone = path.substr(from, to - from);
                    engine::Transform* found = t->Find(bone);
                    t = found ? found : Make(bone, t)->GetTransform();
                    from = to + 1;
                }
                t->SetLocalPosition({left ? -0.6f : 0.6f, 1, 0});
                t->SetLocalRotation(engine::Quaternion::FromEulerZ(fistAngle));
                // The hand is a child of the character, not of the fist, and reaches the fist only
                // by following it, so a test has to step before it reads the hand's position.
                auto* hand = MakeEntity<CharacterHand>(left ? "LeftHand" : "RightHand", c->GetTransform(), {}, {0.4f, 0.4f});
                hand->isLeftHand = left;
                (left ? body.left : body.right) = hand;
            }
            body.mouth = MakeEntity<CharacterMouth>("Mouth", c->GetTransform(), {0, 1.7f, 0}, {0.3f, 0.2f});
            body.mouth->eatingAnimation = Make("Eating", body.mouth->GetTransform());
        });
        return body;
    }

    // With respawnable off, eaten food does not come back, which the mouth test checks through a
    // Ref.
    IOEatable* AddFood(const std::string& name, Vector3 at) {
        return Add<IOEatable>(name, at, {0.5f, 0.5f}, [](IOEatable* food) { food->respawnable = false; });
    }

    // A cup whose rest point and angle are those given.
    droptest::Cup* AddHeldCup(const std::string& name, Vector3 at, engine::Vector2 rest, float degrees) {
        return Add<droptest::Cup>(name, at, {0.5f, 0.5f}, [&](droptest::Cup* cup) {
            auto* marker = cup->GetSceneObject()->AddComponent<RestPoint>();
            marker->restPoint = rest;
            marker->rotationInDegrees = degrees;
        });
    }

    // A turn by a about z has z = sin(a/2) and w = cos(a/2), so twice the arctangent gives a back:
    // for 30 degrees, 0.259 and 0.966 give 15, doubled to 30. The last factor turns radians into
    // degrees. It holds only for turns about z.
    static float ZDegrees(engine::Quaternion q) { return 2 * std::atan2(q.z, q.w) * 57.2957795f; }
    std::vector<std::string> Placed() {
        std::vector<std::string> placed;
        for (const std::string& e : Events())
            if (e.starts_with("Placed_On_Character")) placed.push_back(e);
        return placed;
    }
};

TEST_F(HandsAndMouthTest, AHandFollowsItsFistAndHoldsOneThingWhileTheCharacterTakesThings) {
    Body body = AddBody("mum", {0, 0, 0}, 20);
    body.right->rotationalOffset = 10;
    // Init comes after the offset is set. The fist is turned by 20 and the offset adds 10, hence
    // the 30 expected below.
    body.right->Init();
    ASSERT_NE(body.right->followHand.Get(), nullptr);
    Step();
    EXPECT_NEAR(body.right->GetTransform()->Position().x, 0.6f, 1e-4f);
    EXPECT_NEAR(body.right->GetTransform()->Position().y, 1, 1e-4f);
    EXPECT_NEAR(ZDegrees(body.right->GetTransform()->Rotation()), 30, 1e-3f) << "the fist's turn, then the offset";

    droptest::Cup* first = AddCup("first", {0.6f, 1, 0});
    droptest::Cup* second = AddCup("second", {0.6f, 1, 0});
    EXPECT_TRUE(body.right->OnHandleInteractee(first));
    EXPECT_FALSE(body.right->OnHandleInteractee(second)) << "a full hand";
    // The left hand is still free, so the refusal comes from the switched-off collider; the same
    // cup is taken as soon as the collider is on again.
    body.character->InteracteeCollider()->SetEnabled(false);
    EXPECT_FALSE(body.left->OnHandleInteractee(second)) << "the character's interactee collider is off";
    body.character->InteracteeCollider()->SetEnabled(true);
    EXPECT_TRUE(body.left->OnHandleInteractee(second));
    EXPECT_THAT(Placed(), ElementsAre("Placed_On_Character Entity=R_Hand Object=first",
                                      "Placed_On_Character Entity=L_Hand Object=second"));

    engine::Ref<droptest::Cup> gone(first);
    // The cup is destroyed while the right hand holds it. Held must then give null and not the
    // address of the dead cup, or the hand would go on refusing things as full.
    engine::World::Destroy(first->GetSceneObject());
    Step();
    EXPECT_FALSE(gone);
    EXPECT_EQ(body.right->Held(), nullptr) << "a destroyed held thing leaves the hand free";
    EXPECT_TRUE(body.right->OnHandleInteractee(AddCup("third", {0.6f, 1, 0})));
}

TEST_F(HandsAndMouthTest, AThingIsHeldAtMinusItsRestPointTurnedByItsAngleMirroredOnTheLeft) {
    Body body = AddBody("mum", {0, 0, 0});
    droptest::Cup* inRight = AddHeldCup("right cup", {3, 0, 0}, {0.2f, -0.1f}, 30);
    droptest::Cup* inLeft = AddHeldCup("left cup", {-3, 0, 0}, {0.2f, -0.1f}, 30);
    // Halved before the hand takes it, so that the easing back to 1 can be seen.
    inRight->SetLocalScale({0.5f, 0.5f, 1});
    ASSERT_TRUE(body.right->OnHandleInteractee(inRight));
    ASSERT_TRUE(body.left->OnHandleInteractee(inLeft));
    // The cups are given a second to ease into place before their pose is read.
    StepSeconds(1);
    for (droptest::Cup* cup : {inRight, inLeft}) {
        EXPECT_EQ(cup->GetTransform()->Parent(), (cup == inRight ? body.right : body.left)->GetTransform());
        // Both hands put the cup at the negated rest point, so (0.2, -0.1) becomes (-0.2, 0.1).
        // Only the angle is mirrored on the left, from 30 to -30; the position is the same in both
        // hands.
        EXPECT_NEAR(cup->LocalPosition().x, -0.2f, 1e-4f);
        EXPECT_NEAR(cup->LocalPosition().y, 0.1f, 1e-4f);
        EXPECT_NEAR(cup->LocalPosition().z, 0, 1e-4f);
    }
    EXPECT_NEAR(ZDegrees(inRight->LocalRotation()), 30, 1e-3f);
    EXPECT_NEAR(ZDegrees(inLeft->LocalRotation()), -30, 1e-3f);
    EXPECT_NEAR(inRight->LocalScale().x, 1, 1e-4f) << "eased to full size";

    inRight->OnSelected(); // picked out of the hand
    EXPECT_EQ(body.right->Held(), nullptr);
    // Leaving the hand also undoes the turn, so the cup is upright again.
    EXPECT_NEAR(ZDegrees(inRight->LocalRotation()), 0, 1e-3f);
}

TEST_F(HandsAndMouthTest, TheHoldingPoseBlendsInOverFiveFramesAndDropsAtOnce) {
    Body body = AddBody("mum", {0, 0, 0});
    engine::Animator* animator = body.character->animator.Get();
    const int layer = CharacterBehaviour::RIGHT_HAND_ANIM_LAYER;
    Step();
    ASSERT_FLOAT_EQ(animator->GetLayerWeight(layer), 0);
    droptest::Cup* cup = AddCup("cup", {0.6f, 1, 0});
    ASSERT_TRUE(body.right->OnHandleInteractee(cup));
    std::vector<float> weights;
    // Each step adds a fifth, so the weight reaches 1 after five steps; the sixth shows that it
    // stops there.
    for (int i = 0; i < 6; ++i) {
        Step();
        // Rounded to hundredths, since repeated adding can leave small float errors and
        // ElementsAre compares exactly.
        weights.push_back(std::round(animator->GetLayerWeight(layer) * 100) / 100);
    }
    EXPECT_THAT(weights, ElementsAre(0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(CharacterBehaviour::LEFT_HAND_ANIM_LAYER), 0) << "the other hand";
    cup->OnSelected();
    Step();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(layer), 0);
    EXPECT_FLOAT_EQ(body.right->LayerWeight(), 0);
}

TEST_F(HandsAndMouthTest, ASpecialAnimationHidesWhatTheHandHoldsWithAPoofAndItComesBackAfter) {
    EnterPlayMode();
    engine::SceneObject* poof = engine::SceneObject::CreateTemplate("Poof");
    poof->AddComponent<engine::ParticleSystem>();
    picker->poofEffect = std::make_shared<engine::Prefab>(poof);
    Body body = AddBody("mum", {0, 0, 0});
    droptest::Cup* cup = AddCup("cup", {0.6f, 1, 0});
    ASSERT_TRUE(body.right->OnHandleInteractee(cup));
    // Counts the running effects by their particle systems. The template is not among them, as the
    // count of 0 further down shows.
    auto poofs = [] { return engine::World::FindObjectsOfType<engine::ParticleSystem>().size(); };
    Events();

    Current(body.character)->SetAnimation("Dance_Hop");
    EXPECT_FALSE(cup->GetSceneObject()->ActiveSelf()) << "hidden";
    EXPECT_EQ(cup->GetTransform()->Parent(), body.right->GetTransform()) << "still below the hand";
    EXPECT_FALSE(body.right->MainCollider()->Enabled()) << "the hand takes nothing meanwhile";
    droptest::Cup* other = AddCup("other", {0.6f, 1, 0}, {ID::CHARACTER_HAND});
    other->OnReleased();
    EXPECT_NE(other->GetTransform()->Parent(), body.right->GetTransform()) << "dropped on the hand, it passes";
    EXPECT_EQ(poofs(), 1u);
    EXPECT_TRUE(body.character->ToJSON(engine::Json())["parts"].contains("RightHand")) << "saved as if held";
    // No ordinary animation lies between the dance and the fight, so the hand has to know that it
    // is hiding its thing already; a second poof would make the count 2.
    Current(body.character)->SetAnimation("Fight_Punch");
    EXPECT_EQ(poofs(), 1u) << "one special animation after another hides nothing twice";
    StepSeconds(1.2f);
    EXPECT_EQ(poofs(), 0u) << "the poof lasts a second";

    size_t before = Placed().size();
    // Idle is not a special animation, so it brings the cup back, with a poof of its own. The
    // first poof had run out before, so the count is 1 again and not 2.
    Current(body.character)->SetAnimation("Idle");
    EXPECT_TRUE(cup->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(body.right->MainCollider()->Enabled());
    EXPECT_EQ(body.right->Held(), cup);
    EXPECT_EQ(poofs(), 1u);
    EXPECT_EQ(Placed().size(), before + 1) << "placed again";
}

TEST_F(HandsAndMouthTest, ADanceRestoredRightAfterRegistrationKeepsPlayingWithTheHeldThingHidden) {
    EnterPlayMode();
    Body body = AddBody("mum", {0, 0, 0}, 0);
    // As the rigs' controllers: the idle trigger leads from any state to "Idle".
    body.character->animator->controller->AddTransition("Any", "Idle").conditions.push_back({"idle"});
    droptest::Cup* cup = AddCup("cup", {0.6f, 1, 0});
    ASSERT_TRUE(body.right->OnHandleInteractee(cup));
    body.character->OnCharacterResume(); // "Stand" entered afresh: its idle trigger waits
    body.character->animator->SetTrigger("idle");
    // The record asks for Dance_Hop inside the Stand state while the idle trigger is still
    // waiting. If that trigger survived the restoring, the transition to Idle would fire in the
    // steps that follow and end the dance.
    body.character->PlaceInsideScene({{"pos_x", "0"}, {"pos_y", "0"}, {"pos_z", "0"},
                                      {"CharacterState", {{"name", "Stand"}, {"animation", "Dance_Hop"}}}});
    Step(3);
    EXPECT_TRUE(Playing(body.character, "Dance_Hop")) << "not ended by the waiting idle trigger";
    EXPECT_FALSE(cup->GetSceneObject()->ActiveSelf());
}

TEST_F(HandsAndMouthTest, TheHandsRecordRebuildsTheHeldThingAndLeavesPalettePetsOut) {
    droptest::Cup* original = nullptr;
    // The hand's record names the held thing by its guid, so the template registered here is what
    // FromJSON builds the new cup from. The cup held below gets the same guid for that reason.
    assets.byGuid["cup-guid"] = [&] {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("Cup");
        root->AddComponent<engine::BoxCollider2D>();
        original = root->AddComponent<droptest::Cup>();
        original->SetGUID("cup-guid");
        root->AddComponent<RestPoint>()->restPoint = {0.1f, 0.1f};
        return std::make_shared<engine::Prefab>(root);
    }();
    Body saved = AddBody("saved", {0, 0, 0});
    droptest::Cup* cup = AddCup("Cup", {0.6f, 1, 0});
    cup->SetGUID("cup-guid");
    ASSERT_TRUE(saved.right->OnHandleInteractee(cup));
    auto* pet = Add<PetBehaviour>("pet", {-0.6f, 1, 0});
    ASSERT_TRUE(saved.left->OnHandleInteractee(pet));
    engine::Json parts = saved.character->ToJSON(engine::Json())["parts"];
    EXPECT_EQ(engine::json::AsString(parts["RightHand"]["child"]["guid"]), "cup-guid");
    EXPECT_FALSE(parts.contains("LeftHand")) << "the placement puts the pet back";

    Body back = AddBody("back", {5, 0, 0});
    // This character never took a cup: the hand is filled from the record alone, with a new object
    // made from the template.
    back.right->FromJSON(parts["RightHand"]);
    IObject* rebuilt = back.right->Held();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->GetSceneObject()->Name(), "Cup");
    EXPECT_EQ(rebuilt->GetISystem(), system);
    // No step has run since FromJSON, so a restored thing goes straight to minus its rest point,
    // 0.1 to -0.1, without easing.
    EXPECT_NEAR(rebuilt->LocalPosition().x, -0.1f, 1e-4f) << "placed at once";
    EXPECT_NEAR(rebuilt->LocalPosition().y, -0.1f, 1e-4f);

    engine::LogCapture log;
    // A guid without a template leaves the hand empty and logs the guid together with the whole
    // record. A null record also leaves it empty.
    engine::Json unknown = {{"child", {{"guid", "no-such-guid"}}}};
    back.left->FromJSON(unknown);
    EXPECT_EQ(back.left->Held(), nullptr);
    EXPECT_TRUE(log.Contains("no-such-guid Not found \n JSON : " + engine::json::Dump(unknown)));
    back.left->FromJSON(engine::Json());
    EXPECT_EQ(back.left->Held(), nullptr);
}

TEST_F(HandsAndMouthTest, TheMouthEatsFoodButNotInBedNorACup) {
    clips.insert("eating");
    Body body = AddBody("kid", {0, 0, 0});
    EXPECT_EQ(body.mouth->id, ID::CHARACTER_MOUTH);
    EXPECT_FALSE(body.mouth->eatingAnimation->ActiveSelf()) << "hidden until it eats";
    auto* bed = Add<IEBed>("bed", {0, 0, 0}, {3, 1});
    // The bed reaches the character as an interactor. The carrot refused while the character lies
    // in it is the one eaten later, once OnSelected has taken the character out.
    ASSERT_TRUE(body.character->OnHandleInteractor(bed));
    IOEatable* carrot = AddFood("carrot", {0, 1.7f, 0});
    EXPECT_FALSE(body.mouth->OnHandleInteractee(carrot)) << "in bed";
    body.character->OnSelected();
    EXPECT_FALSE(body.mouth->OnHandleInteractee(AddCup("cup", {0, 1.7f, 0})));

    // Neither refusal has played a sound, so the one clip heard next belongs to the meal.
    EXPECT_THAT(Played(), IsEmpty());
    engine::Ref<IOEatable> food(carrot);
    EXPECT_TRUE(body.mouth->OnHandleInteractee(carrot));
    EXPECT_THAT(Played(), ElementsAre("eating"));
    EXPECT_TRUE(body.mouth->eatingAnimation->ActiveSelf());
    StepSeconds(1.1f);
    EXPECT_FALSE(body.mouth->eatingAnimation->ActiveSelf()) << "shown for a second";
    EXPECT_FALSE(food) << "the trash had it go for good";
}

} // namespace
