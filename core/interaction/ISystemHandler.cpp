/*
 * Carries out a mode switch as one routine: the old mode's exit finishes before the new one's
 * entry starts, and entities are collected only after both.
 */
#include "core/interaction/ISystemHandler.h"

#include "core/interaction/IEntity.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace {
void CollectEntities(engine::Transform* t, const engine::Transform* skip, std::vector<engine::Ref<IEntity>>& out) {
    // The walk starts at t's children, so an entity on t itself is not collected.
    for (engine::Transform* child : t->Children()) {
        if (child == skip) continue;
        if (IEntity* entity = child->GetSceneObject()->GetComponent<IEntity>()) out.emplace_back(entity);
        CollectEntities(child, skip, out);
    }
}
} // namespace

engine::Routine ISystemHandler::SwitchTo(ISystemHandler* next) {
    co_await OnExit(next);
    if (!next) co_return;
    co_await next->OnEnter(this);
    InteractiveSystem* system = iSystem.Get();
    if (!system) co_return;
    engine::Camera* camera = system->Camera();
    // Handles: a preparation may destroy or add entities while the list is walked.
    std::vector<engine::Ref<IEntity>> entities;
    // Without a camera skip is null, which matches no child, so the whole tree is walked.
    CollectEntities(system->GetTransform(), camera ? camera->GetTransform() : nullptr, entities);
    for (const auto& e : entities)
        if (IEntity* entity = e.Get()) next->InitIEntity(entity);
}
