#pragma once
// A body part of a character that things are dropped on (hands, the mouth): an entity of its own on a
// descendant of the character, re-initialised by it at every registration and updated by it each frame.
#include "core/interaction/IEntity.h"

class CharacterBehaviour;

class CharacterPart : public IEntity {
    ENGINE_COMPONENT(CharacterPart, IEntity)
public:
    // Remembers the character and joins its interaction system (the first time this runs Init).
    virtual void ReInitialize(CharacterBehaviour* owner);

    CharacterBehaviour* Character() const;

protected:
    engine::Ref<CharacterBehaviour> character;
};
