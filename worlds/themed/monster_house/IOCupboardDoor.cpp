/*
 * Runs a cupboard's door in two steps: a tap switches the open and closed looks immediately, while
 * a routine applies the state itself after a wait. UpdateState picks that wait from isDoorOpen,
 * which OnTap and FromJSON renew only after the base class has run, so during the base step it
 * still tells how the door stood before. The small inner door keeps to the base class's step and
 * resets its state after each tap.
 */
#include "worlds/themed/monster_house/IOCupboardDoor.h"

#include "worlds/themed/monster_house/DoorShape.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOCupboardDoor, "MonsterHouse::IOCupboardDoor", MonsterHouse_IOCupboardDoor,
                      ENGINE_FIELD(openDoorTouchCollider) ENGINE_FIELD(isDoorOpen) ENGINE_FIELD(openDoor)
                          ENGINE_FIELD(closeDoor) ENGINE_FIELD(delay))
ENGINE_REGISTER_NAMED(IOCupboardIndividualDoor, "MonsterHouse::IOCupboardIndividualDoor",
                      MonsterHouse_IOCupboardIndividualDoor)

void IOCupboardDoor::Init() {
    IOSimpleTap::Init();
    if (totalStates != 2)
        engine::Log::Error("Total States only 2 supported for this object but " + std::to_string(totalStates) +
                           " states are supplied.");
    closeDoorTouchCollider = DoorShape::KeepClosedShape(*this);
}

bool IOCupboardDoor::OnTap(engine::Vector2 worldPos, int pointerId) {
    // A tap while a closing waits counts from the closed state, so the looks and the state agree.
    if (totalStates > 0) currentState %= totalStates;
    IOSimpleTap::OnTap(worldPos, pointerId);
    isDoorOpen = currentState == 1;
    ShowLooks();
    return true;
}

void IOCupboardDoor::ShowLooks() {
    if (engine::SceneObject* open = openDoor.Get()) open->SetActive(isDoorOpen);
    if (engine::SceneObject* closed = closeDoor.Get()) closed->SetActive(!isDoorOpen);
}

void IOCupboardDoor::FromJSON(const engine::Json& node) {
    const engine::Json& state = engine::json::Get(node, "state");
    const bool restored = !state.is_null() && !engine::json::AsString(state).empty();
    IOSimpleTap::FromJSON(node);
    // With a missing, null or empty state, the door keeps the looks it has.
    if (!restored) return;
    // A cupboard saved open must not show its shut doors over what stands inside.
    isDoorOpen = (totalStates > 0 ? currentState % totalStates : currentState) == 1;
    ShowLooks();
}

void IOCupboardDoor::UpdateState() { StartRoutine(Apply(isDoorOpen ? delay : 0)); }

engine::Routine IOCupboardDoor::Apply(float wait) {
    // Even without a delay the routine gives up one frame, so Init has stored the closed touch
    // shape before the first state asks for it.
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    else co_await engine::WaitForNextFrame();
    // The state is read after the wait, so a closing overtaken by a new opening applies the open
    // state. This call also wraps the count, 2 becoming 0, which the comparisons below rely on.
    UpdateStateExt();
    if (currentState == 1) DoorShape::Take(*this, openDoorTouchCollider.Get());
    else if (currentState == 0) DoorShape::Take(*this, closeDoorTouchCollider.Get());
}

void IOCupboardDoor::UpdateStateExt() {
    if (totalStates > 0) currentState %= totalStates;
    // State objects take precedence: when there are some, the animator is left alone.
    if (!States.empty()) {
        for (size_t i = 0; i < States.size(); ++i)
            if (engine::SceneObject* s = States[i].Get()) s->SetActive(static_cast<int>(i) == currentState);
        // The remainder of a negative count stays negative, and the sound list may be shorter than
        // the states, so both ends are checked before indexing.
        const bool hasEntry = currentState >= 0 && currentState < static_cast<int>(taptapSounds.size());
        if (!hasEntry) {
            engine::Log::Warning(GetSceneObject()->Name() + ": no tap sound for state " + std::to_string(currentState));
            return;
        }
        if (taptapSounds[currentState].Key.empty()) return;
        InteractiveSystem* system = GetISystem();
        if (SoundManager* audio = system ? system->Audio() : nullptr)
            audio->PlayOneShot(taptapSounds[currentState].Key, 1);
        return;
    }
    engine::Animator* a = animator.Get();
    if (!a) return;
    const std::string animState = "anim" + std::to_string(currentState);
    if (currentState >= 0 && currentState < static_cast<int>(tapTriggers.size())) {
        // An empty trigger falls back to the state's name: state 1 plays "anim1", just as a state
        // past the end of the list does.
        if (tapTriggers[currentState].empty()) a->Play(animState);
        else a->SetTrigger(tapTriggers[currentState]);
    } else {
        a->Play(animState);
    }
}

bool IOCupboardIndividualDoor::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (currentState == 0) {
        engine::Transform* parent = GetTransform()->Parent();
        engine::Transform* grand = parent ? parent->Parent() : nullptr;
        if (IObject* cupboard = grand ? grand->GetSceneObject()->GetComponent<IObject>() : nullptr)
            if (engine::Collider2D* touch = cupboard->TouchCollider()) touch->SetEnabled(true);
    }
    IOSimpleTap::OnTap(worldPos, pointerId);
    // Back to 0 so that the next tap again starts from the closed state, wakes the cupboard's
    // touch collider and replays the opening.
    currentState = 0;
    return true;
}

} // namespace MonsterHouse
