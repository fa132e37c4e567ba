#include "app/ScenePlay.h"

#include "shell/GameManager_2.h"
#include "shell/GameSceneDataScriptable.h"
#include "shell/ZD_JSONHelper.h"

#include "core/InteractiveSystem.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace isles {
namespace {
InteractiveSystem* FindSystem(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::SceneObject* root : scene->RootObjects())
        if (auto* system = root->GetComponentInChildren<InteractiveSystem>(false)) return system;
    return nullptr;
}

} // namespace

engine::Json SceneRequestConfig(const std::string& sceneName, const GameSceneDataScriptable* catalogue) {
    engine::Json config = {{"playMode", true}, {ZD_JSONHelper::sceneId, sceneName}};
    ZD_JSONHelper::SetNextSceneType(config, GameManager_2::SceneType::GAME_SCENE);
    if (!catalogue) return config;
    for (const GameSceneData& record : catalogue->gameScenesData) {
        if (record.sceneName != sceneName) continue;
        ZD_JSONHelper::SetWorldName(config, record.islandName);
        for (const auto& world : catalogue->scenesData)
            if (world.islandName == record.islandName && !world.bundleName.empty())
                ZD_JSONHelper::SetBundleName(config, world.bundleName);
        break;
    }
    return config;
}

void ListEntities(engine::Scene* scene, std::ostream& out) {
    InteractiveSystem* system = FindSystem(scene);
    engine::Camera* camera = system ? system->Camera() : nullptr;
    if (!system || !camera) {
        engine::Log::Warning("list-entities: the first scene has no interactive system with a camera");
        return;
    }
    const float height = float(engine::Screen::Height());
    for (const auto& [key, ref] : system->iEntities) {
        IEntity* entity = ref.Get();
        if (!entity || !entity->MainCollider()) continue;
        engine::Bounds b = entity->MainCollider()->GetBounds();
        engine::Vector3 lo = camera->WorldToScreenPoint(b.min());
        engine::Vector3 hi = camera->WorldToScreenPoint(b.max());
        float left = std::min(lo.x, hi.x), right = std::max(lo.x, hi.x);
        float top = height - std::max(lo.y, hi.y), bottom = height - std::min(lo.y, hi.y);
        engine::Json line = {
            {"name", entity->GetSceneObject()->Name()},
            {"class", entity->GetType().name},
            {"id", entity->id},
            {"rect", {std::lround(left), std::lround(top), std::lround(right - left), std::lround(bottom - top)}},
        };
        out << engine::json::Dump(line) << "\n";
    }
    out.flush();
}

} // namespace isles
