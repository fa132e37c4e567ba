/*
 * Builds a dotted path by walking up the parents and prepending each name: Button under Panel
 * under Root gives "Root.Panel.Button"; null gives an empty string.
 */
#include "core/util/ComponentExtension.h"

#include "engine/scene/SceneObject.h"

std::string ComponentExtension::GetAnalyticsName(const engine::Component* component) {
    if (!component) return {};
    const engine::Transform* self = component->GetTransform();
    if (!self) return {};
    std::string name = self->GetSceneObject()->Name();
    for (const engine::Transform* t = self->Parent(); t; t = t->Parent()) name = t->GetSceneObject()->Name() + "." + name;
    return name;
}
