/*
 * Opens the box on its first tap: sound, puff, then a copy of the gift template placed in the
 * scene under the interactive system. The opened flag ties the parts together, since it blocks a
 * second opening and stops the box from being saved while it waits to be destroyed.
 */
#include "objects/toys/NewGift.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/sound/SoundManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

ENGINE_REGISTER(NewGift, ENGINE_FIELD(PoofAnim) ENGINE_FIELD(gift) ENGINE_FIELD(taptapSounds))

void NewGift::Init() {
    IOSimple::Init();
    id = ID::GIFT_BOX;
    InteractiveSystem* system = GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    for (AudioObject& entry : taptapSounds) entry.Key = audio ? audio->GetAudioKey(entry.Key, "") : "";
}

bool NewGift::OnTap(engine::Vector2 worldPos, int pointerId) {
    if (opened) return false;
    // Set before anything else, because the box stays in the scene for another 0.3 s and can be
    // tapped again.
    opened = true;
    InteractiveSystem* system = GetISystem();
    if (SoundManager* audio = system ? system->Audio() : nullptr; audio && !taptapSounds.empty())
        audio->PlayOneShot(taptapSounds[0].Key, 1);
    if (engine::Animator* puff = PoofAnim ? PoofAnim->GetComponent<engine::Animator>() : nullptr) puff->Play("anim0");
    IObject* original = gift ? gift->GetComponent<IObject>() : nullptr;
    // A missing surprise is only logged; the box still counts as opened and goes away.
    if (!original || !system) {
        engine::Log::Warning(GetSceneObject()->Name() + ": the gift holds no surprise (no movable-object template or system)");
    } else {
        const engine::Vector3 at = GetTransform()->Position();
        IObject* surprise = engine::World::Instantiate(original, engine::Vector3{at.x, at.y, at.z + 1},
                                                       engine::Quaternion::Identity(), system->GetTransform());
        if (surprise) {
            surprise->GetSceneObject()->SetName(original->GetSceneObject()->Name());
            // Makes the surprise active even if its template is stored inactive.
            surprise->GetSceneObject()->SetActive(true);
            surprise->SetISystem();
        }
    }
    engine::Destroy(GetSceneObject(), 0.3f);
    return false;
}
