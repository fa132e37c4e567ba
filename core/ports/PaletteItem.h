#pragma once
// What the characters fill: the movable objects the character palette holds and places in scenes, and
// what marks a character. The characters' own classes (PaletteObject, CharacterBehaviour) derive from
// these; the core, the shell and the object library see only these. Tests put recording fakes in their place.
#include "core/interaction/IObject.h" // the characters are movable objects themselves

#include <string>

// A movable object that the character palette holds and places in scenes: characters, pets, creatures.
class PaletteItem : public IObject {
    ENGINE_COMPONENT(PaletteItem, IObject)
public:
    // The guid under which the palette and the placement tabs keep this object.
    virtual std::string PreferredGuid() const = 0;
    // True while the object sits in a palette page rather than in the scene.
    virtual bool InPalette() const { return false; }
};

// A character, babies included: a component that is one marks its scene object as a character.
class ICharacter {
public:
    virtual ~ICharacter() = default;
    // The name of the current state ("Stand", "Sit-Lady", "Sleep", ...), empty before it has one.
    virtual std::string CurrentStateName() const = 0;
    // The character's scene object carries one, else none.
    static ICharacter* Of(const engine::SceneObject* sceneObject);
};
