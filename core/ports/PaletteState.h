#pragma once
// The requested visibility of a slide-up palette (the character palette, the scene-creator drawer).
#include "engine/base/Json.h"

enum class State { NA = -1, Hidden = 0, Visible = 1 };
ENGINE_ENUM_NAMES(State, {State::NA, "NA"}, {State::Hidden, "Hidden"}, {State::Visible, "Visible"})
