#pragma once
// The root of a selection scene's items: before its first frame it hands every world and scene item
// below it the interactive system among its parents, so the items join that system's registries.
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

class InteractiveSystem;

class WorldSelectionScreen : public engine::Behaviour {
    ENGINE_COMPONENT(WorldSelectionScreen, engine::Behaviour)
public:
    // iSystem := the system among the parents; then SetISystem on every active item below.
    void Start() override;

    engine::Ref<InteractiveSystem> iSystem;
};
