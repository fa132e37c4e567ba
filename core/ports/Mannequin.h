#pragma once
// What the characters fill: the preview figure that dragged clothes show; the play-mode handler keeps
// the template's component.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

class Mannequin : public engine::Behaviour {
    ENGINE_COMPONENT(Mannequin, engine::Behaviour)
};
