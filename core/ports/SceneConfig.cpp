/*
 * Turns a scene's JSON configuration into typed fields in one pass, so later code needs no key
 * lookups.
 */
#include "core/ports/SceneConfig.h"

SceneConfig SceneConfig::Read(const engine::Json& configData) {
    using engine::json::Get;
    SceneConfig config;
    config.sceneId = engine::json::AsString(Get(configData, kSceneId));
    config.playMode = engine::json::IsTrueLenient(Get(configData, kPlayMode));
    config.createMode = engine::json::IsTrueLenient(Get(configData, kCreateMode));
    // Presence counts, not truth: "export": false still sets exportScene.
    config.exportScene = !Get(configData, kExport).is_null();
    const engine::Json& type = Get(configData, kNextSceneType);
    // A value of another type, such as 3, leaves the field empty, so IsGameScene then answers
    // false.
    if (type.is_string()) config.nextSceneType = type.get<std::string>();
    return config;
}
