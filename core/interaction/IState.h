#pragma once
// One named pose or behaviour of an entity (standing, seated, asleep), a component on its own child
// of the owner's "States" object. The StateManager initialises the states and switches between them;
// the base does nothing on any call.
#include "engine/base/Json.h"
#include "engine/scene/Reflection.h"

class IObject;

class IState : public engine::Behaviour {
    ENGINE_COMPONENT(IState, engine::Behaviour)
public:
    // The manager initialises the state; parent is the owner when it is a movable object, else none.
    virtual void OnInit(IObject* parent, bool isPlaying) {}
    // The state becomes current; prevState is the state left (none at the first switch).
    virtual void OnEnter(IState* prevState, bool isPlaying) {}
    // The state stops being current; nextState is the one entered (none when none is).
    virtual void OnExit(IState* nextState, bool isPlaying) {}
    // The owner resets the state.
    virtual void OnReset() {}
    // {"name": the state object's name}; subclasses add their keys after it.
    virtual engine::Json ToJSON();
    virtual void FromJSON(const engine::Json& node) {}
    // The owner passes a tap to the current state.
    virtual void OnTap() {}
};
