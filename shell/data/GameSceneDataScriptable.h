#pragma once
// The scene catalogue: the worlds with their content packs, level-select scenes and scenes, the home
// scene's name, and one flat list of game scenes in the order that next and previous walk. A JSON data
// asset of a content pack (fields by name, worlds by member name):
//
//   {"homeSceneName": "Home", "worldSelectionScene": "WorldSelection",
//    "scenesData": [{"islandName": "UnderwaterTown", "bundleName": "demo", "levelSelectScene": "Levels",
//                    "sceneName": [{"sceneName": "Room"}]}],
//    "gameScenesData": [{"islandName": "UnderwaterTown", "sceneID": "Room", "sceneName": "Room"}]}
#include "shell/data/IslandNames.h"

#include "engine/base/Json.h"
#include "engine/scene/Reflection.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SceneNameRecord {
    std::string sceneName;

    std::string ToString() const;
    ENGINE_STRUCT_FIELDS(SceneNameRecord, ENGINE_FIELD(sceneName))
};

struct SceneNamesWithIsland {
    IslandNames islandName = IslandNames::None;
    std::string bundleName;
    std::string levelSelectScene;
    std::vector<SceneNameRecord> sceneName;

    // "sceneName " and the records' texts in brackets, comma separated.
    std::string ToString() const;
    ENGINE_STRUCT_FIELDS(SceneNamesWithIsland, ENGINE_FIELD(islandName) ENGINE_FIELD(bundleName)
                                                   ENGINE_FIELD(levelSelectScene) ENGINE_FIELD(sceneName))
};

struct GameSceneData {
    IslandNames islandName = IslandNames::None;
    std::string sceneID;   // the saved-state id
    std::string sceneName; // the scene's name for loading

    std::string ToString() const;
    ENGINE_STRUCT_FIELDS(GameSceneData, ENGINE_FIELD(islandName) ENGINE_FIELD(sceneID) ENGINE_FIELD(sceneName))
};

class GameSceneDataScriptable {
public:
    // The catalogue of a document; fields it lacks stay empty.
    static std::shared_ptr<GameSceneDataScriptable> FromJson(const engine::Json& doc, const std::string& file = "scene catalogue");

    // The record after the first one matching both texts exactly, wrapping to the first; a miss (a
    // missing text never matches) gives the first. None, with a log line, when the list is empty.
    std::optional<GameSceneData> GetNextGameSceneData(const std::optional<std::string>& sceneID,
                                                      const std::optional<std::string>& sceneName) const;
    // The record before the match, wrapping to the last; a miss gives the last. None when empty.
    std::optional<GameSceneData> GetPreviousGameSceneData(const std::optional<std::string>& sceneID,
                                                          const std::optional<std::string>& sceneName) const;

    std::vector<SceneNamesWithIsland> scenesData;
    IslandNames lastVisitIsland = IslandNames::None; // kept for the run, never stored
    std::string homeSceneName;
    std::string worldSelectionScene;
    std::vector<GameSceneData> gameScenesData;

private:
    int IndexOf(const std::optional<std::string>& sceneID, const std::optional<std::string>& sceneName) const;
};
