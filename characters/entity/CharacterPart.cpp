/*
 * Binds a part to its character and to that character's interaction system; a null owner hands on
 * null for both.
 */
#include "characters/entity/CharacterPart.h"

#include "characters/entity/CharacterBehaviour.h"

ENGINE_REGISTER(CharacterPart)

void CharacterPart::ReInitialize(CharacterBehaviour* owner) {
    character = owner;
    SetISystem(owner ? owner->GetISystem() : nullptr);
}

CharacterBehaviour* CharacterPart::Character() const { return character.Get(); }
