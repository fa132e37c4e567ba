#pragma once
// The typed keys of a scene configuration (the small JSON object every change of scene carries) with
// their getters and setters. Reading never adds a key; every setter removes its key before adding it,
// so a key written again moves to the end of the object's key order.
#include "shell/flow/GameManager_2.h" // the next scene's type is the manager's
#include "shell/data/IslandNames.h"

#include "core/ports/SceneConfig.h"

#include "engine/base/Json.h"

#include <optional>
#include <string>

class ZD_JSONHelper {
public:
    // The keys as the core's SceneConfig spells them.
    static inline const std::string& sceneId = SceneConfig::kSceneId;
    static inline const std::string& worldName = SceneConfig::kWorldName;
    static inline const std::string& bundleName = SceneConfig::kBundleName;
    static inline const std::string& nextSceneType = SceneConfig::kNextSceneType;

    // A key as text: none when missing or JSON null, else the value's text form.
    static std::optional<std::string> GetText(const engine::Json& configData, const std::string& key);

    static std::optional<std::string> GetSceneIDName(const engine::Json& configData);
    static void SetSceneIDName(engine::Json& configData, const std::string& newValue);
    // The member named exactly by "worldName"; None when missing or not a member name.
    static IslandNames GetWorldName(const engine::Json& configData);
    static void SetWorldName(engine::Json& configData, IslandNames newValue);
    static std::optional<std::string> GetBundleName(const engine::Json& configData);
    static void SetBundleName(engine::Json& configData, const std::string& newValue);
    // GAME_SCENE or SCENE_SELECTION only for those JSON strings; NONE for anything else.
    static GameManager_2::SceneType GetNextSceneType(const engine::Json& configData);
    static void SetNextSceneType(engine::Json& configData, GameManager_2::SceneType sceneType);

    // Points the core's view of a configuration's world at GetWorldName.
    static void FillConfigWorld();

private:
    static void Replace(engine::Json& configData, const std::string& key, std::string value);
};
