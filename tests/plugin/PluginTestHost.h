#pragma once
// A behaviour that hosts the plug-in's routines in tests, as the game manager does in the game.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace plugintest {

class Host : public engine::Behaviour {
    ENGINE_COMPONENT(Host, engine::Behaviour)
};

} // namespace plugintest
