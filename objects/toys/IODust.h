#pragma once
// Marks a dust template; it has no fields and does nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

class IODust : public engine::Behaviour {
    ENGINE_COMPONENT(IODust, engine::Behaviour)
};
