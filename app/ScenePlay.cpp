#include "app/ScenePlay.h"

#include "core/IGameManager.h"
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

// Until the shell's game manager exists: going back from the one scene ends the run, whose end
// leaves the scene and saves it.
class ScenePlayManager : public IGameManager {
public:
    void ShowBackButton(bool show) override {}
    void OnBack() override {
        engine::Log::Info("isles: back from the scene; the run ends");
        engine::Engine::RequestQuit();
    }
};
ScenePlayManager& Manager() {
    static ScenePlayManager manager;
    return manager;
}

// The scene being played: its system, its load and the back key's listener.
struct Play {
    engine::Ref<InteractiveSystem> system;
    engine::RoutineHandle loading;
    int backListener = 0;
};
Play& Current() {
    static Play play;
    return play;
}
} // namespace

bool StartScenePlay(engine::Scene* scene, const engine::Json& configData) {
    InteractiveSystem* system = FindSystem(scene);
    if (!system) return false;
    Play& play = Current();
    play.system = system;
    IGameManager::SetInstance(&Manager());
    play.loading = system->StartRoutine(system->OnSceneLoaded(configData), "OnSceneLoaded");
    if (play.backListener) engine::Input::OnBack().Remove(play.backListener);
    play.backListener = engine::Input::OnBack().Add([] {
        if (InteractiveSystem* s = Current().system.Get()) s->OnBackButton();
    });
    return true;
}

engine::Json DefaultSceneConfig(const engine::Scene* scene) {
    return {{"playMode", true}, {"sceneId", scene ? scene->Name() : std::string()}};
}

bool ScenePlayLoading() { return Current().loading.IsRunning(); }

void EndScenePlay(float dt, int maxFrames) {
    Play& play = Current();
    if (play.backListener) engine::Input::OnBack().Remove(play.backListener);
    play.backListener = 0;
    if (IGameManager::Instance() == &Manager()) IGameManager::SetInstance(nullptr);
    if (!play.system) return;
    // Saving before the load has rebuilt every saved object would drop the rest from the room file.
    for (int i = 0; i < maxFrames && play.loading.IsRunning(); ++i) engine::Engine::Step(dt);
    if (play.loading.IsRunning()) {
        engine::Log::Error("isles: the scene is still loading; the room is not saved");
        play = Play{};
        return;
    }
    InteractiveSystem* system = play.system.Get();
    if (!system) {
        play = Play{};
        return;
    }
    engine::RoutineHandle unload = system->StartRoutine(system->OnSceneUnload(), "OnSceneUnload");
    for (int i = 0; i < maxFrames && unload.IsRunning(); ++i) engine::Engine::Step(dt);
    if (unload.IsRunning()) engine::Log::Warning("isles: the scene's unload did not finish");
    play = Play{};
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
