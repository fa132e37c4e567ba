#pragma once
// The monster house's music corner: a gramophone (IOGramophone) and a separate disc holder
// (IOCDHolder) that drives a gramophone, each taking one disc (IOGramophoneCD). With isInstrument set
// and sparkles (particles) given, a disc in place starts the gramophone's playing look: "anim1", the
// sparkles and the disc drawn in front (sorting order 6); taking it out stops it ("anim0"). Both keep
// their disc in their record, so it comes back playing.
#include "worlds/themed/monster_house/HeldObjects.h"

#include "objects/taps/IOSimpleTap.h"

#include "core/interaction/IOSimple.h"

#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace MonsterHouse {

class IOGramophoneCD : public IOSimple {
    ENGINE_COMPONENT(IOGramophoneCD, IOSimple)
public:
    // The plain object's set-up, kind GRAMOPHONE_CD, its sprite at sorting order 0, CD_HOLDER added
    // to the filter.
    void Init() override;
    // A tap on a disc changes nothing; it is taken.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override { return true; }
    // The key "disk".
    void PlayPickSound() override;

    engine::Ref<engine::SpriteRenderer> cd_sprite; // its own sprite when unset
};

// What the gramophone and the holder share: one disc at holdPoint and the playing look.
struct DiscSeat {
    // Refuses while a disc (any held object) lies in receiver, or anything but a disc; else takes it.
    static bool Take(IObject& receiver, IObject* interactee, engine::Ref<IOGramophoneCD>& cd,
                     engine::Animator* anim, engine::SceneObject* particles, bool isInstrument,
                     engine::Vector3 holdPoint);
    // The playing look stops when the disc leaves.
    static void Left(IEntity* child, IOGramophoneCD* cd, engine::Animator* anim, engine::SceneObject* particles,
                     bool isInstrument);
};

class IOGramophone : public IOSimpleTap {
    ENGINE_COMPONENT(IOGramophone, IOSimpleTap)
public:
    // Not the tap-state set-up (its fields work as the template sets them): kind CD_HOLDER, its own
    // animator, static, an empty filter, the sparkles hidden.
    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnChildRemoved(IEntity* child) override;
    // The tap-state step; true.
    bool OnTap(engine::Vector2 worldPos, int pointerId) override;
    void OnRegistered() override;
    // The tap-state record ("state") and the disc under "children".
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json& node) override;
    // Animation events name it; nothing to do.
    void playMusic() {}

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> particles;
    bool isInstrument = false;
    engine::Ref<IOGramophoneCD> cd;
    engine::Vector3 holdPoint;

private:
    HeldObjects held;
};

class IOCDHolder : public IOSimple {
    ENGINE_COMPONENT(IOCDHolder, IOSimple)
public:
    // Not the plain object's set-up: kind CD_HOLDER, the animator of its gramophone, static, an empty
    // filter, the sparkles hidden.
    void Init() override;
    bool OnHandleInteractee(IObject* interactee) override;
    void OnChildRemoved(IEntity* child) override;
    // Never picked up.
    IObject* OnPointerDown(engine::Vector2 worldPoint, int pointerId) override { return nullptr; }
    void OnRegistered() override;
    // The plain record and the disc under "children".
    engine::Json ToJSON(engine::Json node) override;
    void FromJSON(const engine::Json& node) override;
    void playMusic() {}

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SceneObject> particles;
    bool isInstrument = false;
    engine::Ref<IOGramophoneCD> cd;
    engine::Vector3 holdPoint;
    engine::Ref<IOGramophone> gramaphone;

private:
    HeldObjects held;
};

} // namespace MonsterHouse
