#pragma once
// Stand-in for the characters' mouth until the hands and mouth come: a part of kind CHARACTER_MOUTH
// on a figure or a character. It eats food dropped on it unless its figure lies in a bed: the
// figure's eating animation, the eating clip, and the food handed to the scene's trash.
#include "characters/entity/CharacterPart.h"

#include <string>

class CharacterMouth : public CharacterPart {
    ENGINE_COMPONENT(CharacterMouth, CharacterPart)
public:
    // Kind CHARACTER_MOUTH and the eating key resolved ("eating" by default).
    void Init() override;
    // Eats a food: true. Anything else, or any food while the figure is in bed: false.
    bool OnHandleInteractee(IObject* interactee) override;
    // True when the figure this mouth belongs to lies on a bed.
    bool IsInBed() const;

    std::string eatingSound;
    std::string DefaultEatingSound = "eating";
    // The figure's animator state that shows it eating.
    std::string eatingState = "Eat";
};
