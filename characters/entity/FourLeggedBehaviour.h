#pragma once
// A four-legged creature (kind FOUR_LEGGED), a palette object that characters ride and feed: its back
// seats each carry one character and its mouth eats food. A finger held still on it for 1.5 s makes it
// play its trick "exercise_1" (a short tap too, 1.5 s after the finger came down); a drag first cancels
// it. Let go on a chair it stands there in "Idle". A thing released over it above its feet drops just
// below them, a toy car too, but not a character. It saves the plain object record.
#include "characters/palette/PaletteObject.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Routine.h"

#include <vector>

class FourLeggedBehaviour;

// A part of a creature that things are dropped on (a back seat, the mouth).
class FourLeggedPart : public IEntity {
    ENGINE_COMPONENT(FourLeggedPart, IEntity)
public:
    // Remembers the creature and joins its interaction system (the first time this runs Init).
    virtual void ReInitialize(FourLeggedBehaviour* owner);
    FourLeggedBehaviour* Creature() const { return fourLegged.Get(); }

protected:
    engine::Ref<FourLeggedBehaviour> fourLegged;
};

class FourLeggedBehaviour : public PaletteObject {
    ENGINE_COMPONENT(FourLeggedBehaviour, PaletteObject)
public:
    // Seconds a finger rests on the creature before the trick.
    static constexpr float HOLD_TIME = 1.5f;

    // Kind FOUR_LEGGED, its release filter, the parts found when the template lists none.
    void Init() override;
    // The registration, then every part re-initialised with this creature.
    void OnRegistered() override;
    // Drops a thing above its feet to 0.1 below them at the ground's depth there; not a character, not
    // one already below its feet, nothing while in the palette.
    bool OnObstructInteractee(IObject* interactee) override;
    // Without a parent and a system yet, it and whatever its seats carry join the system above it.
    void SetParent(IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
    // Follows the finger, then the parts' updates.
    void IUpdate() override;
    // Starts the hold timer (a running one is stopped first), then the pick-up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override;
    // A drag cancels the trick.
    IObject* OnPointerDrag(engine::Vector2 worldPoint, int pointerId) override;
    // Offered to interactor; a chair that takes it makes it play "Idle".
    bool OnHandleInteractor(IEntity* interactor) override;
    // "character drop" / "character pick up", by key: silent until the scene has loaded those clips.
    void PlayGroundHitSound() override;
    void PlayPickSound() override;

    using PaletteObject::FromJSON;
    using PaletteObject::ToJSON;
    // A record of its own that nothing writes: an empty object.
    engine::Json ToJSON(bool withParts) { return engine::Json::object(); }
    // Reads nothing.
    void FromJSON(const engine::Json& node, bool withParts) {}

    // Timed routine: OnHold once the finger has rested HOLD_TIME, unless a drag came first.
    engine::Routine Timer();
    // The trick: "exercise_1".
    void OnHold();

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<FourLeggedPart>> parts;
    engine::Json partsData;
    engine::RoutineHandle timeCoroutine;
    float time = 0;
    bool dragged = false;
};

// A back seat (kind FOUR_LEGGED_BACKSEAT): one character sits on it at its origin, upright, and the
// creature plays AnimStateAfterSitting. Its record is {"child": the rider's template guid}.
class FourLeggedBackSeat : public FourLeggedPart {
    ENGINE_COMPONENT(FourLeggedBackSeat, FourLeggedPart)
public:
    void Init() override;
    // Seats one character (kind CHARACTER only: no baby, no object); refused while taken.
    bool OnHandleInteractee(IObject* interactee) override;
    // A seat blocks nothing.
    bool OnObstructInteractee(IObject* interactee) override { return false; }
    // The rider got off: upright and full size again, the seat free.
    void OnChildRemoved(IEntity* child) override;
    // {"child": the rider's template guid}; node unchanged when empty.
    engine::Json ToJSON(engine::Json node) override;
    // Rebuilds the rider of "child" from its template and seats it at once; nothing for an unknown guid.
    void FromJSON(const engine::Json& node) override;

    IObject* Rider() const { return child.Get(); }

    engine::Ref<IObject> child;
    std::string AnimStateAfterSitting;
    bool callingFromJSON = false;
};

// A creature's mouth (kind FOUR_LEGGED_MOUTH): eats any food (no bed test), shows the eating object
// for 1 s, plays the eating sound and the creature's AnimStateOnEating, and hands the food to the trash.
class FourLeggedMouth : public FourLeggedPart {
    ENGINE_COMPONENT(FourLeggedMouth, FourLeggedPart)
public:
    // Kind FOUR_LEGGED_MOUTH; the eating sound resolved when none is set; the eating object hidden.
    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;

    std::shared_ptr<engine::AudioClip> eatingClip;
    std::string eatingSound;
    engine::Ref<engine::SceneObject> eatingAnimation;
    std::string AnimStateOnEating;
};
