#pragma once
// A character without an outfit slot: it refuses every outfit, a grown-up's or a baby's.
#include "characters/entity/CharacterBehaviour.h"

class NakedCharacterBehaviour : public CharacterBehaviour {
    ENGINE_COMPONENT(NakedCharacterBehaviour, CharacterBehaviour)
public:
    // The character's set-up, unchanged.
    void Init() override { CharacterBehaviour::Init(); }
    // False for BODY_WEAR and BABY_BODY_WEAR; anything else as the character.
    bool OnHandleInteractee(IObject* interactee) override;
};
