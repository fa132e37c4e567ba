#pragma once
// A character's mouth (kind CHARACTER_MOUTH): it eats food dropped on it, unless its character lies in
// a bed. Eating shows the eating object for 1 s, plays the figure's eating state when its animator has
// one, plays the eating sound and hands the food to the scene's trash. Glasses drink from it by
// hovering. It also serves the stand-in figures of the kitchen and the juice bar, which are no
// characters: for them "in bed" means lying on a bed.
#include "characters/entity/CharacterPart.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/Routine.h"

#include <memory>
#include <string>

class CharacterMouth : public CharacterPart {
    ENGINE_COMPONENT(CharacterMouth, CharacterPart)
public:
    // Kind CHARACTER_MOUTH; the eating sound resolved (key "eating" by default) when the template sets
    // no clip; the eating object hidden.
    void Init() override;
    // Eats a food: true. Anything else, or any food while the figure is in bed: false.
    bool OnHandleInteractee(IObject* interactee) override;
    // Nothing: the mouth opens with the eating object only.
    virtual void OpenMouth(IObject* interactee) {}
    // True when the character has a current bed, or (a stand-in figure) lies on a bed.
    bool IsInBed() const;

    // The eating sound: the template's clip, else the sound player's clip of the key eatingSound.
    std::shared_ptr<engine::AudioClip> eatingClip;
    std::string eatingSound;
    std::string DefaultEatingSound = "eating";
    // Shown while eating.
    engine::Ref<engine::SceneObject> eatingAnimation;
    // The figure's animator state that shows it eating.
    std::string eatingState = "Eat";
};

namespace Eating {
// Timed routine: shows what for 1 s (several at once hide it when the first ends); nothing without one.
engine::Routine ShowFor1s(engine::Ref<engine::SceneObject> what);
// The eating object hidden and the clip resolved: the given one, else the sound player's of key, else
// of the default key (the key itself is resolved in place for those that play by key).
void Prepare(IEntity& part, engine::Ref<engine::SceneObject>& animation, std::shared_ptr<engine::AudioClip>& clip,
             std::string& key, const std::string& defaultKey);
// The clip once at volume 1, else the key; then the food into the scene's trash. False (logged) without a trash.
bool Eat(IEntity& part, IObject& food, const std::shared_ptr<engine::AudioClip>& clip, const std::string& key);
} // namespace Eating
