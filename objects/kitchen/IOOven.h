#pragma once
// The oven: a tap opens and closes its door; a raw food dropped into the open oven (alone or on a
// plate) shuts the door and cooks; after the cooking animation the cooked form comes out on a new plate
// and the door opens. While it presents that plate, taps do nothing.
#include "core/interaction/IObject.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"

#include <memory>
#include <vector>

class IOEatableAdvanced;
class IOPlateSimple;

class IOOven : public IObject {
    ENGINE_COMPONENT(IOOven, IObject)
public:
    // An oven stands where it is built: it is tapped, never dragged.
    IOOven() { isStatic = true; }
    // Kind OVEN, main collider off, the animator and the closed touch box taken.
    void Init() override;
    // Takes a raw food, or the first food of a plate (the plate and the rest destroyed), while empty.
    bool OnHandleInteractee(IObject* interactee) override;
    // The cooked product arriving gets a new plate.
    void OnChildAttached(IEntity* child) override;
    // A food leaving switches the touch box back on; a plate leaving ends the presenting.
    void OnChildRemoved(IEntity* child) override;
    // TryPlayAnimation; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;

    // Steps the door and, when it closes on a raw food, cooks it.
    void TryPlayAnimation();
    // Timed routine: sec seconds, then TryPlayAnimation.
    engine::Routine Wait(float sec);
    // True when an advanced food lies directly in the oven.
    bool IsEatablePresent() const;
    // The first plate lying directly in the oven, or none.
    IOPlateSimple* getPlate() const;
    using IObject::SetTouchCollider;
    // Sets the touch box's offset and size.
    void SetTouchCollider(engine::Vector2 offset, engine::Vector2 size);
    void EnableTouchCollider(bool status);
    // The open touch box; the main collider and the still picture on, or the animation shown.
    void SetAllActive(bool status);

    engine::Vector3 holdPoint;
    std::vector<engine::Ref<engine::SceneObject>> states;
    engine::Ref<engine::SceneObject> animObject;
    engine::Ref<engine::SceneObject> stillObject;
    std::shared_ptr<engine::Prefab> platePrefab;
    int currentState = 0;
    engine::Vector2 openColliderOffset;
    engine::Vector2 openColliderSize{1, 1};
    engine::Vector2 closeColliderOffset;
    engine::Vector2 closeColliderSize{1, 1};
    engine::Ref<IOEatableAdvanced> eatable;
    engine::Ref<engine::Animator> anim;
    bool created = false;

private:
    // The raw advanced food lying directly in the oven, or none.
    IOEatableAdvanced* RawFoodInside() const;
};
