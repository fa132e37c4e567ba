/*
 * Lets a mouth take food, show the eating and pass the food on to the scene's trash. Init resolves
 * the sound through Eating::Prepare, and OnHandleInteractee later hands the results to
 * Eating::ShowFor1s and Eating::Eat. The Eating functions work on any entity passed to them and
 * keep no state of their own.
 */
#include "characters/entity/CharacterMouth.h"

#include "characters/entity/CharacterBehaviour.h"

#include "objects/food/IOEatable.h"

#include "core/combine/TrashSystem.h"
#include "core/interaction/InteractiveSystem.h"
#include "core/ports/PaletteItem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(CharacterMouth, ENGINE_FIELD(eatingClip) ENGINE_FIELD(eatingSound) ENGINE_FIELD(DefaultEatingSound)
                                    ENGINE_FIELD(eatingAnimation) ENGINE_FIELD(eatingState))

namespace Eating {

engine::Routine ShowFor1s(engine::Ref<engine::SceneObject> what) {
    if (!what) co_return;
    what->SetActive(true);
    co_await engine::WaitForSeconds(1);
    // Tested again after the wait, as the object may be gone by then.
    if (what) what->SetActive(false);
}

void Prepare(IEntity& part, engine::Ref<engine::SceneObject>& animation, std::shared_ptr<engine::AudioClip>& clip,
             std::string& key, const std::string& defaultKey) {
    if (engine::SceneObject* shown = animation.Get()) shown->SetActive(false);
    // A clip set beforehand also leaves key as it was; only without one are both looked up.
    if (clip) return;
    InteractiveSystem* system = part.GetISystem();
    SoundManager* audio = system ? system->Audio() : nullptr;
    if (!audio) return;
    key = audio->GetAudioKey(key, defaultKey);
    clip = audio->GetAudioClip(key);
}

bool Eat(IEntity& part, IObject& food, const std::shared_ptr<engine::AudioClip>& clip, const std::string& key) {
    InteractiveSystem* system = part.GetISystem();
    TrashSystem* trash = system ? system->Trash.Get() : nullptr;
    if (!trash) {
        engine::Log::Warning(part.GetSceneObject()->Name() + ": no trash in the scene to eat " + food.GetSceneObject()->Name());
        return false;
    }
    if (SoundManager* audio = system->Audio()) {
        // The key comes first, and the clip plays only when the key is empty.
        if (!key.empty()) audio->PlayOneShot(key, 1);
        else if (clip) audio->PlayOneShot(clip, 1);
    }
    trash->Dump(&food);
    return true;
}

} // namespace Eating

void CharacterMouth::Init() {
    id = ID::CHARACTER_MOUTH;
    Eating::Prepare(*this, eatingAnimation, eatingClip, eatingSound, DefaultEatingSound);
}

bool CharacterMouth::IsInBed() const {
    // A linked character answers by its current bed alone. Without the link, the nearest
    // ICharacter at or above the mouth is looked up: a CharacterBehaviour is asked the same
    // question, and another figure counts as in bed when its parent has the id BED. With no figure
    // at all the answer is false.
    if (CharacterBehaviour* owner = character.Get()) return owner->currentBed() != nullptr;
    auto* figure = dynamic_cast<IEntity*>(GetComponentInParent<ICharacter>(true));
    if (auto* owner = dynamic_cast<CharacterBehaviour*>(figure)) return owner->currentBed() != nullptr;
    IEntity* holder = figure ? figure->Parent() : nullptr;
    return holder && holder->id == ID::BED;
}

bool CharacterMouth::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatable*>(interactee);
    if (!food || IsInBed()) return false;
    // Checked before the eating object and animation start, so food that cannot be dumped is
    // refused without any show of eating.
    if (!GetISystem() || !GetISystem()->Trash) {
        engine::Log::Warning("CharacterMouth: no trash in the scene to eat " + food->GetSceneObject()->Name());
        return false;
    }
    StartRoutine(Eating::ShowFor1s(eatingAnimation));
    // The state is optional: a figure without an animator, or without this state, still eats.
    if (auto* animator = GetComponentInParent<engine::Animator>(true); animator && animator->HasState(eatingState, -1))
        animator->Play(eatingState);
    return Eating::Eat(*this, *food, eatingClip, eatingSound);
}
