/*
 * Builds the plug-in on one object: the host behaviour, the resources component and then the
 * manager, which Init ties to both. The object belongs to the engine's world, the manager to the
 * caller.
 */
#include "app/PluginStart.h"

#include "engine/base/Log.h"
#include "engine/content/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace isles {
namespace {
// Runs the plug-in's routines, as the game manager will.
class PluginHost : public engine::Behaviour {
    ENGINE_COMPONENT(PluginHost, engine::Behaviour)
};
} // namespace
} // namespace isles

ENGINE_REGISTER_NAMED(isles::PluginHost, "isles::PluginHost", isles_PluginHost)

namespace isles {

std::unique_ptr<OvraPlugin::Core::PluginManager> StartPlugin() {
    engine::SceneObject* object = engine::SceneObject::Create("PluginManager");
    // Keeps the host, and the resources parented under it, through later scene loads.
    engine::World::DontDestroyOnLoad(object);
    auto* host = object->AddComponent<PluginHost>();

    OvraPlugin::PluginResources* resources = nullptr;
    if (auto prefab = engine::Resources::Load<engine::Prefab>("PluginResources"); prefab && prefab->Root()) {
        engine::SceneObject* copy = engine::World::Instantiate(prefab->Root(), object->GetTransform());
        resources = copy ? copy->GetComponent<OvraPlugin::PluginResources>() : nullptr;
    }
    // Reached when the prefab is missing, has no root, or its copy lacks the component; an empty
    // component then stands in, so Init still gets one.
    if (!resources) {
        engine::Log::Warning("isles: no PluginResources in the built-in resources; the plug-in starts without a table");
        resources = object->AddComponent<OvraPlugin::PluginResources>();
    }

    auto manager = std::make_unique<OvraPlugin::Core::PluginManager>();
    // Both modules are set before Init runs, so it finds them in place.
    manager->adManager = std::make_shared<OvraPlugin::Modules::Ads::AdManager>();
    manager->analyticsManager = std::make_shared<OvraPlugin::Modules::Analytics::AnalyticsManager>();
    manager->Init(host, resources);
    return manager;
}

} // namespace isles
