/*
 * Gives each world a number for code and an exact text for stored documents.
 */
#pragma once
// The worlds of the game, stored in scene configurations and catalogues by member name.
#include "engine/base/Json.h"

// None lies at -1, outside the 0 to 11 of the real worlds, and doubles as the answer for a text
// that names no world.
enum class IslandNames {
    None = -1,
    MonsterTown = 0,
    AnimalTown = 1,
    StoneAgeTown = 2,
    PrincessTown = 3,
    PirateTown = 4,
    UnderwaterTown = 5,
    MagicalWorld = 6,
    Space = 7,
    City = 8,
    CharacterCreator = 9,
    SceneCreator = 10,
    Airport = 11,
};
// A new member needs its pair here too. Changing a text cuts off documents stored with the old
// one: GetWorldName then reads None from them.
ENGINE_ENUM_NAMES(IslandNames, {IslandNames::None, "None"}, {IslandNames::MonsterTown, "MonsterTown"},
                  {IslandNames::AnimalTown, "AnimalTown"}, {IslandNames::StoneAgeTown, "StoneAgeTown"},
                  {IslandNames::PrincessTown, "PrincessTown"}, {IslandNames::PirateTown, "PirateTown"},
                  {IslandNames::UnderwaterTown, "UnderwaterTown"}, {IslandNames::MagicalWorld, "MagicalWorld"},
                  {IslandNames::Space, "Space"}, {IslandNames::City, "City"},
                  {IslandNames::CharacterCreator, "CharacterCreator"}, {IslandNames::SceneCreator, "SceneCreator"},
                  {IslandNames::Airport, "Airport"})
