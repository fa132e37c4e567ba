#pragma once
// What the plug-in takes from the game's content: the localisation table and the dialog templates.
// Sits on the game manager's object, which lives for the whole run.
#include "engine/content/TextAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string_view>

namespace OvraPlugin {

class PluginResources : public engine::Behaviour {
    ENGINE_COMPONENT(PluginResources, engine::Behaviour)
public:
    std::shared_ptr<engine::TextAsset> Localization;
    std::shared_ptr<engine::Prefab> RateUsDialog;
    std::shared_ptr<engine::Prefab> ParentalGate;
    std::shared_ptr<engine::Prefab> parentalGateAge;
    std::shared_ptr<engine::Prefab> Feedback;
    std::shared_ptr<engine::Prefab> RateUsStar;

    // Each dialog template the content left unset comes from the built-in resource of its name
    // ("RateUsStar", "RateUsDialog", "ParentalGateAge", "Feedback"), so a scene names only what it changes.
    void FillDefaults();

    // The object at that path of child names below this one, or none.
    engine::SceneObject* GetGameObject(std::string_view name) const;
    // That child's component of kind T, or none when there is no such child.
    template <typename T> T* GetComponent(std::string_view name) const {
        engine::SceneObject* child = GetGameObject(name);
        return child ? child->GetComponent<T>() : nullptr;
    }
};

} // namespace OvraPlugin
