#include "characters/entity/CharacterMouth.h"

#include "objects/food/IOEatable.h"

#include "core/interaction/InteractiveSystem.h"
#include "core/ports/PaletteItem.h"
#include "core/combine/TrashSystem.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"

ENGINE_REGISTER(CharacterMouth, ENGINE_FIELD(eatingSound) ENGINE_FIELD(DefaultEatingSound) ENGINE_FIELD(eatingState))

void CharacterMouth::Init() {
    id = ID::CHARACTER_MOUTH;
    if (InteractiveSystem* system = GetISystem(); system && system->Audio())
        eatingSound = system->Audio()->GetAudioKey(eatingSound, DefaultEatingSound);
}

bool CharacterMouth::IsInBed() const {
    auto* figure = dynamic_cast<IEntity*>(GetComponentInParent<ICharacter>(true));
    IEntity* holder = figure ? figure->Parent() : nullptr;
    return holder && holder->id == ID::BED;
}

bool CharacterMouth::OnHandleInteractee(IObject* interactee) {
    auto* food = dynamic_cast<IOEatable*>(interactee);
    if (!food || IsInBed()) return false;
    InteractiveSystem* system = GetISystem();
    TrashSystem* trash = system ? system->Trash.Get() : nullptr;
    if (!trash) {
        engine::Log::Warning("CharacterMouth: no trash in the scene to eat " + food->GetSceneObject()->Name());
        return false;
    }
    if (auto* animator = GetComponentInParent<engine::Animator>(true); animator && animator->HasState(eatingState, -1))
        animator->Play(eatingState);
    if (SoundManager* audio = system->Audio()) audio->PlayOneShot(eatingSound, 1);
    trash->Dump(food);
    return true;
}
