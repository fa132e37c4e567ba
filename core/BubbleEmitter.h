#pragma once
// The bubble emitter of an underwater scene: one bubble at a point. The engine's particle renderer
// takes this place; until then tests and content derive from it.
#include "engine/Math.h"
#include "engine/Reflection.h"

class BubbleEmitter : public engine::Behaviour {
    ENGINE_COMPONENT(BubbleEmitter, engine::Behaviour)
public:
    // Emits one bubble at the world position.
    virtual void EmitAt(engine::Vector3 position) = 0;
};
