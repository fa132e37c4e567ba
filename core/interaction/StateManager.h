#pragma once
// Switches an entity between its named states. The owner (a component on the same scene object that
// is a StateManagerDelegate) names the states; each is the IState on the child of "States" with that
// name. Every switch exits the current state and enters the new one.
#include "core/interaction/IState.h"

#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

class StateManagerDelegate {
public:
    virtual ~StateManagerDelegate() = default;
    // The state names, in state-index order.
    virtual std::vector<std::string> GetStates() = 0;
    // Makes a state component on sceneObject (for the owner's own use; the manager never calls it).
    virtual IState* AddStateComponent(engine::SceneObject* sceneObject) = 0;
};

class StateManager : public engine::Behaviour {
    ENGINE_COMPONENT(StateManager, engine::Behaviour)
public:
    // Finds the owner and the states, then initialises each state in index order.
    void Init();
    // Runs Init when the owner has not been found yet; always true.
    bool Ready();
    // The manager's id: its scene object's name followed by its instance id, made at first read.
    const std::string& UID();
    // Switches to the state of that name; a name not among the states leaves no state current.
    void SetState(const std::string& name);
    // Exits the current state and enters the one at index (none for a bad index); nothing when it
    // is already current.
    void SetState(int index);
    // The state at index, or none.
    IState* GetState(int index) const;
    // Fills IStates from the children of "States", by the owner's state names.
    void InitIStates();
    // Switches to the entry after currentStateIndex in toggleStates (the first when it is last or
    // absent; the last occurrence decides) and answers that index.
    int ToggleStates(const std::vector<int>& toggleStates);

    // The owner found by Init, or none (also once it is destroyed).
    StateManagerDelegate* Target() const { return targetComponent ? target : nullptr; }
    // The owner's state names; none without an owner.
    std::vector<std::string> StateNames() const;

    std::string uid;
    engine::Ref<IState> currentState;
    int currentStateIndex = 0; // where ToggleStates starts; switches leave it alone
    std::vector<engine::Ref<IState>> IStates;

private:
    StateManagerDelegate* target = nullptr;
    engine::Ref<engine::Component> targetComponent; // the owner as a component, to notice its end
};
