#pragma once
// A baby (kind BABY_CHARACTER): a small character with the character's states, drops, taps and
// records, but no hands, no mouth and no wear or skin set-up; a character's hand can carry it, and a
// bed (which takes characters only) refuses it. Put back standing by its scene's placement, it is let
// go where it stands a frame later, so one saved in a hand lands in that hand again.
#include "characters/entity/CharacterBehaviour.h"

class BabyCharacterBehaviour : public CharacterBehaviour {
    ENGINE_COMPONENT(BabyCharacterBehaviour, CharacterBehaviour)
public:
    // Instead of the character's: kind BABY_CHARACTER, the rig's animator, the sorting group, no
    // parts, the baby's release filter, "Stand" with a random idle phase.
    void Init() override;
    // The character's placement; standing, released where it stands a frame later.
    void PlaceInsideScene(const engine::Json& node) override;
};
