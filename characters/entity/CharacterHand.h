#pragma once
// A character's hand (kind CHARACTER_HAND): it follows its fist bone every frame and holds one object,
// which the object's own release filter lets in. Holding blends the hand's animator layer in over five
// frames; an empty hand drops it at once. During a special animation the held object is hidden (with a
// poof) and the hand takes nothing; it comes back when the animation ends. Its record under the
// character's "parts" is {"child": the held object's record}; palette objects (babies, pets) are left
// out, since their placement brings them back.
#include "characters/entity/CharacterPart.h"

#include "core/interaction/IOSimple.h"

#include "engine/base/Math.h"
#include "engine/scene/Routine.h"

class CharacterHand : public CharacterPart {
    ENGINE_COMPONENT(CharacterHand, CharacterPart)
public:
    static constexpr const char* LEFT_FIST =
        "Rig/Body_Transform/Body_Anim/Left_Front_UpperHand_Transform/LUHand_Anim/LLHand_Transform/LLHand_Anim/LFIST_Transform";
    static constexpr const char* RIGHT_FIST =
        "Rig/Body_Transform/Body_Anim/Right_Front_UpperHand_Transform/RUHand_Anim/RLHand_Transform/RLHand_Anim/RFIST_Transform";
    // The layer weight gained each frame while holding.
    static constexpr float WEIGHT_STEP = 0.2f;

    // Kind CHARACTER_HAND, the fist to follow, the constant turn added to the fist's.
    void Init() override;
    // The part's step; the layer's current weight read back; the glove picture of this side cleared.
    void ReInitialize(CharacterBehaviour* owner) override;
    // On the fist, turned by the offset; the holding layer blends in while holding, off when empty.
    void IEUpdate() override;
    // Holds one object at minus its rest point, turned by its rest angle (negated on the left), and
    // sends "Placed_On_Character". Refused while full or while the character's interactee collider is off.
    bool OnHandleInteractee(IObject* interactee) override;
    // The held object left: it is upright and full size again and the hand is free.
    void OnChildRemoved(IEntity* child) override;
    // {"child": the held (or hidden) object's record}; node unchanged when empty or holding a palette object.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds "child" from its template and holds it at once; an unknown guid is logged and the hand stays empty.
    void FromJSON(const engine::Json& node) override;
    // A nearby plain object is of no interest to a hand.
    virtual bool OnNearbyInteractee(IOSimple* interactee) { return false; }

    // false: the hand's collider off and the held object hidden below it (with a poof); true: the
    // collider on and a hidden object held again (with a poof and the event).
    void SetActiveChild(bool status);
    // Timed routine: a copy of the animation picker's poof effect at the hand for 1 s.
    engine::Routine PlayPoofEffect();

    bool IsLeftHand() const { return isLeftHand; }
    IObject* Held() const { return child.Get(); }
    IObject* Hidden() const { return hiddenChild.Get(); }
    float LayerWeight() const { return layerWeight; }

    bool isLeftHand = false;
    float rotationalOffset = 0; // degrees about z, added to the fist's rotation
    engine::Quaternion rotationalOffsetQuaternion = engine::Quaternion::Identity();
    engine::Ref<engine::Transform> followHand;
    engine::Ref<IObject> child;
    engine::Ref<IObject> hiddenChild;
    float layerWeight = 0;
    bool callingFromJSON = false;

private:
    int Layer() const;
    void SetLayerWeight(float weight);
};
