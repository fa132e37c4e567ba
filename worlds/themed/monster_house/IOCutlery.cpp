#include "worlds/themed/monster_house/IOCutlery.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

namespace MonsterHouse {

ENGINE_REGISTER_NAMED(IOCutlery, "MonsterHouse::IOCutlery", MonsterHouse_IOCutlery)

namespace {
const std::string kPickSound = "cutlery pick up";

void TurnZ(engine::Transform* t, float degrees) { t->SetRotation(t->Rotation() * engine::Quaternion::FromEulerZ(degrees)); }
} // namespace

IObject* IOCutlery::OnPointerDown(engine::Vector2 worldPoint, int pointerId) {
    // Turned only for the finger it takes: a refused press (a second finger) would leave it tipped
    // for good, as no release of that finger comes to it.
    const bool free = !IsSelected();
    if (free) TurnZ(GetTransform(), HELD_TURN);
    IObject* taken = IOSimple::OnPointerDown(worldPoint, pointerId);
    if (free && !taken) TurnZ(GetTransform(), -HELD_TURN);
    if (free) turned = taken != nullptr;
    return taken;
}

IObject* IOCutlery::OnPointerUp(engine::Vector2 worldPoint, int pointerId) {
    if (turned && pointerId == draggingPointerId) {
        TurnZ(GetTransform(), -HELD_TURN);
        turned = false;
    }
    return IOSimple::OnPointerUp(worldPoint, pointerId);
}

void IOCutlery::PlayPickSound() {
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot(audio->GetAudioClip(kPickSound), 1);
}

} // namespace MonsterHouse
