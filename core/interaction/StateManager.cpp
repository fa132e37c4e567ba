/*
 * Switches an object between named states, each an IState on a direct child of the object's
 * "States" child. A StateManagerDelegate on the same object supplies the names, and a name's
 * position in that list is the state's index. Init finds the delegate, fills IStates in that order
 * and initialises each state with its owner. Selection by name and toggling both end in
 * SetState(int), which runs the exit and enter callbacks, so Init has to come before any switch.
 */
#include "core/interaction/StateManager.h"

#include "core/interaction/IObject.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

ENGINE_REGISTER(StateManager, ENGINE_FIELD(uid) ENGINE_FIELD(currentState) ENGINE_FIELD(currentStateIndex)
                                  ENGINE_FIELD(IStates))

namespace {
engine::Transform* DirectChild(engine::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->Children())
        if (child->GetSceneObject()->Name() == name) return child;
    return nullptr;
}
} // namespace

void StateManager::Init() {
    target = GetComponent<StateManagerDelegate>();
    targetComponent = dynamic_cast<engine::Component*>(target);
    if (!target) {
        engine::LogLine(engine::LogLevel::Warning) << "StateManager: " << GetSceneObject()->Name()
                                                   << " has no owner that names its states";
        IStates.clear();
        return;
    }
    InitIStates();
    // Null when the delegate is not an IObject; the states are still initialised, with a null
    // owner.
    auto* owner = dynamic_cast<IObject*>(targetComponent.Get());
    for (const engine::Ref<IState>& state : IStates)
        if (IState* s = state.Get()) s->OnInit(owner, true);
}

bool StateManager::Ready() {
    if (!Target()) Init();
    return true;
}

const std::string& StateManager::UID() {
    if (uid.empty()) uid = GetSceneObject()->Name() + std::to_string(GetInstanceID());
    return uid;
}

void StateManager::SetState(const std::string& name) {
    std::vector<std::string> names = StateNames();
    auto it = std::find(names.begin(), names.end(), name);
    SetState(it == names.end() ? -1 : static_cast<int>(it - names.begin()));
}

// An index outside the list selects no state: the current one is exited and currentState becomes
// null. Both callbacks run while currentState still holds the old state. Asking for the current
// state again does nothing.
void StateManager::SetState(int index) {
    IState* next = GetState(index);
    IState* previous = currentState.Get();
    if (next == previous) return;
    if (previous) previous->OnExit(next, true);
    if (next) next->OnEnter(previous, true);
    currentState = next;
}

IState* StateManager::GetState(int index) const {
    if (index < 0 || index >= static_cast<int>(IStates.size())) return nullptr;
    return IStates[index].Get();
}

void StateManager::InitIStates() {
    std::vector<std::string> names = StateNames();
    IStates.assign(names.size(), nullptr);
    engine::Transform* states = DirectChild(GetTransform(), "States");
    if (!states) {
        engine::LogLine(engine::LogLevel::Warning) << "StateManager: " << GetSceneObject()->Name() << " has no \"States\" child";
        return;
    }
    // A name without a matching child keeps a null slot, so later indices still line up with the
    // names.
    for (size_t i = 0; i < names.size(); ++i) {
        engine::Transform* child = DirectChild(states, names[i]);
        IState* state = child ? child->GetSceneObject()->GetComponent<IState>() : nullptr;
        if (!state)
            engine::LogLine(engine::LogLevel::Warning) << "StateManager: " << GetSceneObject()->Name() << " has no state \""
                                                       << names[i] << "\"";
        IStates[i] = state;
    }
}

int StateManager::ToggleStates(const std::vector<int>& toggleStates) {
    if (toggleStates.empty()) return -1;
    // Picks the entry after the one equal to currentStateIndex, wrapping to the front: for {2, 5,
    // 7}, 5 gives 7 and 7 gives 2. Without a match the front entry is used.
    int index = toggleStates.front();
    for (size_t i = 0; i < toggleStates.size(); ++i)
        if (toggleStates[i] == currentStateIndex)
            index = i + 1 < toggleStates.size() ? toggleStates[i + 1] : toggleStates.front();
    SetState(index);
    return index;
}

std::vector<std::string> StateManager::StateNames() const {
    StateManagerDelegate* owner = Target();
    return owner ? owner->GetStates() : std::vector<std::string>{};
}
