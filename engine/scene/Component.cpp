/*
 * Gives the two base types their reflection records and keeps a behaviour's cached active flag in
 * step with its enabled flag, its life and its scene object. SetEnabled refreshes that flag before
 * it runs the enable or disable callback, so the callback already sees the new state.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

const TypeInfo& Component::StaticType() {
    static const TypeInfo* info = DefineType<Component>("Component", nullptr, nullptr);
    return *info;
}
const TypeInfo& Component::GetType() const { return StaticType(); }

Transform* Component::GetTransform() const { return owner ? owner->GetTransform() : nullptr; }
const std::string& Component::Tag() const { return owner->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

const TypeInfo& Behaviour::StaticType() {
    // Asking for the base's record here registers Component before Behaviour, whichever type is
    // used first.
    static const TypeInfo* info = DefineType<Behaviour>("Behaviour", &Component::StaticType(), nullptr);
    return *info;
}
const TypeInfo& Behaviour::GetType() const { return StaticType(); }

Behaviour::~Behaviour() { StopAllRoutines(); }

void Behaviour::RefreshActiveAndEnabled() {
    bool now = enabled && IsAlive() && GetSceneObject() && GetSceneObject()->ActiveInHierarchy();
    if (now == activeAndEnabled) return;
    activeAndEnabled = now;
    // The frame's walk over the routines reads the flag from each routine, beside its wait.
    if (routines) TellRoutinesActive();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    RefreshActiveAndEnabled();
    // Before waking, or under an inactive object, only the flags change: no enable or disable
    // callback runs from here.
    if (!IsAwake() || !GetSceneObject()->ActiveInHierarchy()) return;
    if (value) World::CallEnable(this);
    else World::CallDisable(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    return Routines::Start(this, std::move(routine), std::move(name));
}

} // namespace engine
