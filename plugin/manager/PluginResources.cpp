/*
 * Completes the dialog templates that content left empty, finds child objects by path, and
 * registers the fields with the engine's reflection.
 */
#include "plugin/manager/PluginResources.h"

#include "engine/content/Resources.h"
#include "engine/scene/Reflection.h"

namespace OvraPlugin {

void PluginResources::FillDefaults() {
    // Each pair holds the member's address, so the load lands in the field itself. ParentalGate
    // and Localization are not in the list and stay as content set them; a repeated call loads
    // only what is still empty.
    for (auto [field, path] : {std::pair{&RateUsStar, "RateUsStar"}, {&RateUsDialog, "RateUsDialog"},
                               {&parentalGateAge, "ParentalGateAge"}, {&Feedback, "Feedback"}})
        if (!*field) *field = engine::Resources::Load<engine::Prefab>(path);
}

engine::SceneObject* PluginResources::GetGameObject(std::string_view name) const {
    engine::Transform* found = GetTransform() ? GetTransform()->Find(name) : nullptr;
    return found ? found->GetSceneObject() : nullptr;
}

} // namespace OvraPlugin

ENGINE_REGISTER_NAMED(OvraPlugin::PluginResources, "OvraPlugin::PluginResources", OvraPlugin_PluginResources,
                      ENGINE_FIELD(Localization) ENGINE_FIELD(RateUsDialog) ENGINE_FIELD(ParentalGate)
                          ENGINE_FIELD(parentalGateAge) ENGINE_FIELD(Feedback) ENGINE_FIELD(RateUsStar))
