/*
 * Loads the scene catalogue from JSON and steps through its game scenes as a ring. Both neighbour
 * lookups rest on IndexOf, whose -1 for an unknown scene is carried into their arithmetic instead
 * of being handled apart.
 */
#include "shell/data/GameSceneDataScriptable.h"

#include "shell/assets/DataAssetWithPreBuild.h"

#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"

namespace {

const bool registered [[maybe_unused]] = RegisterDataAssetLoader<GameSceneDataScriptable>("scene catalogue");

} // namespace

std::string SceneNameRecord::ToString() const { return "sceneName " + sceneName; }

std::string SceneNamesWithIsland::ToString() const {
    std::string list;
    // The separator goes before each record but the first, so A and B give "sceneName [sceneName
    // A, sceneName B]".
    for (const SceneNameRecord& record : sceneName) list += (list.empty() ? "" : ", ") + record.ToString();
    return "sceneName [" + list + "]";
}

std::string GameSceneData::ToString() const { return "sceneID: " + sceneID + " ; sceneName " + sceneName; }

std::shared_ptr<GameSceneDataScriptable> GameSceneDataScriptable::FromJson(const engine::Json& doc, const std::string& file) {
    auto asset = std::make_shared<GameSceneDataScriptable>();
    DataAssetReadContext ctx("scene catalogue " + file);
    ctx.Read(asset->scenesData, doc, "scenesData");
    ctx.Read(asset->homeSceneName, doc, "homeSceneName");
    ctx.Read(asset->worldSelectionScene, doc, "worldSelectionScene");
    ctx.Read(asset->gameScenesData, doc, "gameScenesData");
    return asset;
}

// Both id and name must match the same entry, and a missing one matches nothing. If a pair is
// listed twice, the first entry answers.
int GameSceneDataScriptable::IndexOf(const std::optional<std::string>& sceneID,
                                     const std::optional<std::string>& sceneName) const {
    if (!sceneID || !sceneName) return -1;
    for (size_t i = 0; i < gameScenesData.size(); ++i)
        if (gameScenesData[i].sceneID == *sceneID && gameScenesData[i].sceneName == *sceneName) return static_cast<int>(i);
    return -1;
}

std::optional<GameSceneData> GameSceneDataScriptable::GetNextGameSceneData(const std::optional<std::string>& sceneID,
                                                                           const std::optional<std::string>& sceneName) const {
    if (gameScenesData.empty()) {
        engine::Log::Warning("GameSceneDataScriptable: no game scenes listed, no next scene");
        return std::nullopt;
    }
    // With three scenes, index 2 becomes 3 and wraps to 0. An unknown scene gives -1 + 1 = 0, so
    // it leads to the first one; the sum is not negative, which the cast relies on.
    size_t next = static_cast<size_t>(IndexOf(sceneID, sceneName) + 1);
    return gameScenesData[next < gameScenesData.size() ? next : 0];
}

std::optional<GameSceneData> GameSceneDataScriptable::GetPreviousGameSceneData(
    const std::optional<std::string>& sceneID, const std::optional<std::string>& sceneName) const {
    if (gameScenesData.empty()) {
        engine::Log::Warning("GameSceneDataScriptable: no game scenes listed, no previous scene");
        return std::nullopt;
    }
    // This stays a signed int because it can fall below zero: the first scene gives -1 and an
    // unknown one -2, and both lead to the last entry.
    int previous = IndexOf(sceneID, sceneName) - 1;
    return gameScenesData[previous >= 0 ? static_cast<size_t>(previous) : gameScenesData.size() - 1];
}
