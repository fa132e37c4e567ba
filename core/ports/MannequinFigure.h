#pragma once
// What the characters fill: the preview figure that dragged clothes show; the play-mode handler keeps
// the template's component. The characters' Mannequin derives from it.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

class MannequinFigure : public engine::Behaviour {
    ENGINE_COMPONENT(MannequinFigure, engine::Behaviour)
};
