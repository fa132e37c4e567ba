/*
 * Turns a tap into a change of scene, either back out through the game manager or into the
 * configured scene. An entrance passes its checks before anything changes, then sends the event,
 * steps the holder and starts the load, in that order. The loading, opening and going-back helpers
 * are protected, so that a derived entrance can use them with another trigger.
 */
#include "objects/hidden/HiddenScene.h"

#include "objects/taps/IOSimpleTap.h"

#include "shell/flow/GameManager_2.h"
#include "shell/flow/SceneBuilder.h"

#include "core/util/Analytics.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

ENGINE_REGISTER(HiddenScene, ENGINE_FIELD(sceneName) ENGINE_FIELD(sceneID) ENGINE_FIELD(bundleName)
                                 ENGINE_FIELD(_islandName) ENGINE_FIELD(parentObj) ENGINE_FIELD(isHiddenScene))

void HiddenScene::Init() { isStatic = true; }

bool HiddenScene::SceneLoading() {
    SceneBuilder* builder = SceneBuilder::Instance();
    // Without a builder this says false, and CanOpen is what then refuses the tap.
    return builder && builder->IsSceneLoading();
}

// The first failed check ends the test, so one refused attempt logs one reason.
bool HiddenScene::CanOpen() const {
    const std::string& name = GetSceneObject()->Name();
    if (sceneName.empty()) {
        engine::Log::Error("HiddenScene " + name + ": no scene to open");
        return false;
    }
    if (!SceneBuilder::CanLoadScene(sceneName)) {
        engine::Log::Error("HiddenScene " + name + ": the build has no scene \"" + sceneName + "\"");
        return false;
    }
    if (!GameManager_2::instance || !SceneBuilder::Instance()) {
        engine::Log::Error("HiddenScene " + name + ": no game manager to open \"" + sceneName + "\"");
        return false;
    }
    return true;
}

void HiddenScene::GoBack() {
    if (GameManager_2* manager = GameManager_2::instance) manager->OnBack();
    else engine::Log::Warning("HiddenScene: no game manager to go back with");
}

IOSimpleTap* HiddenScene::HolderTap() const {
    engine::SceneObject* holder = parentObj.Get();
    if (!holder) return nullptr;
    // A tap object on the holder itself wins over those of its children. With none at all the
    // entrance still opens, and no furniture is stepped.
    if (auto* own = holder->GetComponent<IOSimpleTap>()) return own;
    return holder->GetComponentInChildren<IOSimpleTap>(true);
}

bool HiddenScene::OnTap(engine::Vector2 worldPos, int pointerId) {
    // Id 0 and negative ids pass; a second finger with id 1 does not.
    if (pointerId > 0) return false;
    // Handled before the checks below, so an exit needs no sceneName.
    if (isHiddenScene) {
        GoBack();
        return false;
    }
    // Each further tap would step the holder on again while the builder drops the second load.
    if (SceneLoading() || !CanOpen()) return false;
    const std::string island(engine::json::EnumName(islandName()));
    // The island is part of the event's name: for City it is "CityScenes Opened".
    Analytics::Builder(island + "Scenes Opened").Add("Scene Name", sceneName).Send();
    engine::Json config = HiddenSceneConfiguration(island, sceneID, bundleName);
    if (IOSimpleTap* holder = HolderTap()) {
        // Done before the load is requested, so the room is left with the new state: 1 becomes 2,
        // and the saturated add keeps the largest int from wrapping to a negative state.
        holder->currentState = engine::Mathf::AddSaturated(holder->currentState, 1);
        holder->UpdateState();
    }
    GameManager_2::LoadScene(sceneName, std::move(config));
    return true;
}
