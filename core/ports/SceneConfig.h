#pragma once
// A scene configuration: the small JSON object every change of scene carries (the scene stack keeps it,
// the builder hands it to the new scene's interactive system). Its keys are spelt here only, and Read
// takes it into typed fields once, as leniently as scripted and saved configurations need (a mode is on
// for true, 1 or "true").
#include "engine/base/Json.h"

#include <string>

struct SceneConfig {
    static inline const std::string kSceneId = "sceneId";
    static inline const std::string kPlayMode = "playMode";
    static inline const std::string kCreateMode = "createMode";
    static inline const std::string kBundleName = "bundleName";
    static inline const std::string kWorldName = "worldName";
    static inline const std::string kNextSceneType = "nextSceneType";
    static inline const std::string kExport = "export";
    static inline const std::string kShowInterstitial = "showInterstitial";
    static inline const std::string kCharacterCreator = "CharacterCreator";
    // The next scene type of a game scene, as the shell's scene types are written.
    static inline const std::string kGameScene = "GAME_SCENE";

    // "sceneId" as written (not trimmed); empty when missing.
    std::string sceneId;
    bool playMode = false;
    bool createMode = false;
    // "export" is there (any value but null): the room is opened to be exported.
    bool exportScene = false;
    // "nextSceneType" when it is a JSON string; else empty.
    std::string nextSceneType;

    static SceneConfig Read(const engine::Json& configData);
    bool IsGameScene() const { return nextSceneType == kGameScene; }
};
