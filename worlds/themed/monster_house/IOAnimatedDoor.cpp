/*
 * Runs a tap door whose touch shape, slot colliders and look follow currentState. A tap changes
 * the state and the look; IUpdate then notices the new state, swaps the touch shape at once and
 * switches the slots when the state history says it is due. Init has to come first, since it keeps
 * the closed shape that IUpdate puts back. The door's sounds are played through registered
 * messages.
 */
#include "worlds/themed/monster_house/IOAnimatedDoor.h"

#include "worlds/themed/monster_house/DoorShape.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/base/Time.h"
#include "engine/scene/Messages.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOAnimatedDoor, "MonsterHouse::IOAnimatedDoor", MonsterHouse_IOAnimatedDoor,
                      ENGINE_FIELD(playAnotherAnimation) ENGINE_FIELD(anotherAnim) ENGINE_FIELD(Slots)
                          ENGINE_FIELD(openDoorTouchCollider) ENGINE_FIELD(closeDuration) ENGINE_FIELD(openDuration)
                              ENGINE_FIELD(openDoorSound) ENGINE_FIELD(closeDoorSound) ENGINE_FIELD(idleAnimObj)
                                  ENGINE_FIELD(stillObj) ENGINE_FIELD(obstructHandle))
ENGINE_MESSAGES(IOAnimatedDoor, ENGINE_MESSAGE(PlayDoorOpenSound) ENGINE_MESSAGE(PlayDoorCloseSound)
                                    ENGINE_MESSAGE(PlayIdleAnimationSound))

void IOAnimatedDoor::Init() {
    IOSimpleTap::Init();
    // Copied before IUpdate can give the collider its open shape; null when the touch collider is
    // no polygon, and the shape swap then does nothing.
    closeDoorTouchCollider = DoorShape::KeepClosedShape(*this);
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    // The defaults are filled in before the lookups below, so that these have a name to work with.
    if (closeDoorSound.empty()) closeDoorSound = DefaultClose;
    if (openDoorSound.empty()) openDoorSound = DefaultOpen;
    closeDoorSound = audio ? audio->GetAudioKey(closeDoorSound, DefaultClose) : "";
    openDoorSound = audio ? audio->GetAudioKey(openDoorSound, DefaultOpen) : "";
}

bool IOAnimatedDoor::OnObstructInteractee(IObject* interactee) {
    // An open door stops nothing, nor does a shut one stop an object whose bottom is below its
    // own; equal bottoms count as stopped. The object lands one unit less in z, so a door at 5
    // puts it at 4.
    if (!interactee || currentState == 1 || interactee->Bottom() < Bottom()) return false;
    interactee->DropTo(Bottom(), GetTransform()->Position().z - 1);
    return true;
}

void IOAnimatedDoor::IUpdate() {
    if (currentState == 0 || currentState == 1) {
        // shapeShown remembers the last state handled, so the outline is copied once per change
        // and not at each update. States other than 0 and 1 keep the present shape.
        if (shapeShown != currentState) {
            DoorShape::Take(*this, currentState == 1 ? openDoorTouchCollider.Get() : closeDoorTouchCollider.Get());
            shapeShown = currentState;
        }
    }
    const double now = engine::Time::TimeSinceStart();
    // The state is noted before the history is asked, so a change made since the last update is
    // counted. An empty answer means that the slots stay as they are.
    history.Note(currentState, now);
    if (std::optional<bool> on = history.Due(now, openDuration, closeDuration)) SwitchSlots(*on);
    // Given the longer of the two durations, so that the slower change is still covered: 0.5 and
    // 1.2 give 1.2.
    history.Forget(now, std::max(openDuration, closeDuration));
    IOSimpleTap::IUpdate();
}

// Switches each slot's own collider and the touch, main and interactee colliders of the objects in
// it, so that what lies inside changes together with the slot.
void IOAnimatedDoor::SwitchSlots(bool on) {
    for (const auto& slot : Slots) {
        engine::SceneObject* s = slot.Get();
        if (!s) continue;
        if (auto* own = s->GetComponent<engine::Collider2D>()) own->SetEnabled(on);
        for (IObject* object : s->GetComponentsInChildren<IObject>(false))
            for (engine::Collider2D* c : {object->TouchCollider(), static_cast<engine::Collider2D*>(object->MainCollider()),
                                          object->InteracteeCollider()})
                if (c) c->SetEnabled(on);
    }
    // The door's main collider follows the slots only when no obstructHandle is set; otherwise it
    // is left alone.
    if (!obstructHandle)
        if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(on);
}

bool IOAnimatedDoor::OnTap(engine::Vector2 worldPos, int pointerId) {
    // The base tap goes first, as the look below is chosen from the state it leaves.
    IOSimpleTap::OnTap(worldPos, pointerId);
    // Plays at each tap, whether the door opens or shuts.
    if (playAnotherAnimation)
        if (engine::Animator* other = anotherAnim.Get()) other->Play("anim0");
    if (!idleAnimObj || !stillObj) return true;
    // A reopening within closeDuration must not bring the closed look back over the open door.
    StopRoutine(lookChange);
    // Opening changes the look at once, while closing waits for closeDuration. With 1 second, a
    // door shut at 10 changes at 11, and a tap at 10.4 cancels that change.
    if (currentState != 0) {
        ShowLook(true);
    } else {
        lookChange = LateExec([this] { ShowLook(false); }, engine::WaitForSeconds(closeDuration));
    }
    return true;
}

// The two objects are opposites: the idle one shows on a shut door, the still one on an open door.
void IOAnimatedDoor::ShowLook(bool open) {
    if (engine::SceneObject* idle = idleAnimObj.Get()) idle->SetActive(!open);
    if (engine::SceneObject* still = stillObj.Get()) still->SetActive(open);
}

void IOAnimatedDoor::FromJSON(const engine::Json& node) {
    IOSimpleTap::FromJSON(node);
    // A restored door takes its look without the closing delay, as no closing is being played.
    // Both objects are needed, as in OnTap.
    if (idleAnimObj && stillObj) ShowLook(currentState != 0);
}

// The system and its sound manager are looked up at each call; without either, or without a key,
// nothing plays.
void IOAnimatedDoor::PlayKey(const std::string& key) {
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (audio && !key.empty()) audio->PlayOneShot(audio->GetAudioClip(key));
}

void IOAnimatedDoor::PlayDoorOpenSound() { PlayKey(openDoorSound); }
void IOAnimatedDoor::PlayDoorCloseSound() { PlayKey(closeDoorSound); }

} // namespace MonsterHouse
