/*
 * Toggles the animator's speed between 0 and 1 on each tap, with a click whose key Init resolves
 * once.
 */
#include "objects/toys/IOCyclicAnim.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

ENGINE_REGISTER(IOCyclicAnim, ENGINE_FIELD(pause) ENGINE_FIELD(tapSound))

void IOCyclicAnim::Init() {
    IOSimple::Init();
    animator = GetSceneObject()->GetComponent<engine::Animator>();
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    tapSound = audio ? audio->GetAudioKey(tapSound, defaultTapSound) : "";
}

bool IOCyclicAnim::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (engine::Animator* a = animator.Get()) {
        // pause tells what this tap will do, not the present state: from the default true, the
        // first tap sets speed 0, the second 1.
        a->speed = pause ? 0.0f : 1.0f;
        InteractiveSystem* system = GetISystem();
        if (SoundManager* audio = system ? system->Audio() : nullptr) audio->PlayOneShot(tapSound, 1);
        pause = !pause;
    }
    return true;
}
