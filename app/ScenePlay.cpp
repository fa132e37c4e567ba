#include "app/ScenePlay.h"

#include "core/InteractiveSystem.h"

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Reflection.h"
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

bool StartScenePlay(engine::Scene* scene) {
    InteractiveSystem* system = FindSystem(scene);
    if (!system) return false;
    system->gameplay.iSystem = system;
    system->creator.iSystem = system;
    system->SetISystemHandler(&system->gameplay);
    system->StartRoutine(system->FetchAll(), "FetchAll");
    system->StartRoutine(system->StartIObjects(), "StartIObjects");
    return true;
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
