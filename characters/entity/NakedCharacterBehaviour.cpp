/*
 * Turns away both kinds of outfit before the character's own handling; anything else, null
 * included, goes on to it.
 */
#include "characters/entity/NakedCharacterBehaviour.h"

ENGINE_REGISTER(NakedCharacterBehaviour)

bool NakedCharacterBehaviour::OnHandleInteractee(IObject* interactee) {
    if (interactee && (interactee->id == ID::BODY_WEAR || interactee->id == ID::BABY_BODY_WEAR)) return false;
    return CharacterBehaviour::OnHandleInteractee(interactee);
}
