#pragma once
// Which guid list of a world entry the character palette shows. Stored nowhere.
#include "engine/base/Json.h"

enum class CharacterType { ADULT = 0, KID = 1, BABY = 2, PET = 3 };
ENGINE_ENUM_NAMES(CharacterType, {CharacterType::ADULT, "ADULT"}, {CharacterType::KID, "KID"},
                  {CharacterType::BABY, "BABY"}, {CharacterType::PET, "PET"})
