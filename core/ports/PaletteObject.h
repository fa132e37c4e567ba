#pragma once
// What the characters fill: the movable objects the character palette holds and places in scenes, and
// the character entity itself. Tests put recording fakes in their place.
#include "core/interaction/IObject.h" // the characters are movable objects themselves

#include <string>

// A movable object that the character palette holds and places in scenes: characters, pets, creatures.
class PaletteObject : public IObject {
    ENGINE_COMPONENT(PaletteObject, IObject)
public:
    // The guid under which the palette and the placement tabs keep this object.
    virtual std::string PreferredGuid() const = 0;
};

// The character entity (kind CHARACTER).
class CharacterBehaviour : public PaletteObject {
    ENGINE_COMPONENT(CharacterBehaviour, PaletteObject)
};
