/*
 * Reads and writes the typed entries of a scene configuration. Getters go through GetText, except
 * GetNextSceneType, which looks at the raw JSON value; setters go through Replace and store text,
 * enums by member name. FillConfigWorld has to run before the core's ConfigWorld can read worlds
 * through this class.
 */
#include "shell/data/ZD_JSONHelper.h"

#include "core/ports/ConfigWorld.h"

std::optional<std::string> ZD_JSONHelper::GetText(const engine::Json& configData, const std::string& key) {
    const engine::Json& value = engine::json::Get(configData, key);
    if (value.is_null()) return std::nullopt;
    // An object or array comes back as its JSON text, so a caller gets text for whatever non-null
    // value the key holds.
    if (value.is_structured()) return engine::json::Dump(value);
    return engine::json::AsString(value);
}

void ZD_JSONHelper::Replace(engine::Json& configData, const std::string& key, std::string value) {
    // A null configuration becomes an object here; so does an array or plain text, whose content
    // is lost.
    if (!configData.is_object()) configData = engine::Json::object();
    configData.erase(key);
    engine::json::AppendNew(configData, key, std::move(value));
}

std::optional<std::string> ZD_JSONHelper::GetSceneIDName(const engine::Json& configData) {
    return GetText(configData, sceneId);
}

void ZD_JSONHelper::SetSceneIDName(engine::Json& configData, const std::string& newValue) {
    Replace(configData, sceneId, newValue);
}

IslandNames ZD_JSONHelper::GetWorldName(const engine::Json& configData) {
    std::optional<std::string> text = GetText(configData, worldName);
    if (!text) return IslandNames::None;
    // The text "Atlantis" names no member and gives None, the same answer as a missing key.
    return engine::json::EnumFromName<IslandNames>(*text).value_or(IslandNames::None);
}

void ZD_JSONHelper::SetWorldName(engine::Json& configData, IslandNames newValue) {
    // Setting None stores the text "None" and does not remove the key.
    Replace(configData, worldName, std::string(engine::json::EnumName(newValue)));
}

std::optional<std::string> ZD_JSONHelper::GetBundleName(const engine::Json& configData) {
    return GetText(configData, bundleName);
}

void ZD_JSONHelper::SetBundleName(engine::Json& configData, const std::string& newValue) {
    Replace(configData, bundleName, newValue);
}

GameManager_2::SceneType ZD_JSONHelper::GetNextSceneType(const engine::Json& configData) {
    const engine::Json& value = engine::json::Get(configData, nextSceneType);
    // The type must be stored as a string: the number 1 gives NONE, although GAME_SCENE has that
    // value.
    if (!value.is_string()) return GameManager_2::SceneType::NONE;
    const std::string& text = value.get_ref<const std::string&>();
    if (text == "GAME_SCENE") return GameManager_2::SceneType::GAME_SCENE;
    if (text == "SCENE_SELECTION") return GameManager_2::SceneType::SCENE_SELECTION;
    return GameManager_2::SceneType::NONE;
}

void ZD_JSONHelper::SetNextSceneType(engine::Json& configData, GameManager_2::SceneType sceneType) {
    Replace(configData, nextSceneType, std::string(engine::json::EnumName(sceneType)));
}

void ZD_JSONHelper::FillConfigWorld() {
    // The reader answers "None", not an empty text, for a missing or unknown world.
    ConfigWorld::SetReader([](const engine::Json& configData) {
        return std::string(engine::json::EnumName(GetWorldName(configData)));
    });
}
