#pragma once
// Scenes of the build: a list of (index, name, pack, file) loaded by name or index, alone (Single: every
// other scene but the persistent one goes) or beside the loaded ones (Additive), at once or as an
// operation whose scene appears on a later frame. Scenes of retrieved scene packs load by name too.
//
//   build.json: {"scenes": [{"index": 0, "name": "Home", "pack": "demo", "file": "scenes/home.json"}]}
//   (an empty pack names the built-in resources)
#include "engine/scene/Routine.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

struct BuildScene {
    int index = -1;
    std::string name;
    std::string pack;
    std::string file;
};

class SceneManager {
public:
    static void SetBuildList(std::vector<BuildScene> scenes);
    // Scenes read from one build list; the rest are left out with a log line.
    static constexpr size_t MaxBuildScenes = 10000;
    // Reads build.json; false (and a log line) when it is missing or broken, the list then unchanged.
    static bool LoadBuildList(const std::filesystem::path& file);
    static const std::vector<BuildScene>& BuildList();
    // True when the build list or a retrieved pack (an entry of type "scene") names that scene; logs nothing.
    static bool CanLoadScene(std::string_view name);

    // Loads at once; the new scene's objects are awake on return. In Single mode the other scenes' objects
    // go at the end of the frame. Null and a log line for a scene the build does not know.
    static Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads the file on the next frame; the scene appears, wakes and the operation is done on a frame after,
    // once allowSceneActivation holds (until then progress stays at 0.9). Null for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads on the next frame; null for a scene that is not loaded and for the persistent scene.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    // False when the scene is not loaded.
    static bool SetActiveScene(Scene* scene);
    // First loaded scene of that name, or null.
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes, the persistent one and scenes on their way out not counted.
    static int SceneCount();
    static Scene* GetSceneAt(int index);

    // Called with each scene once it has loaded and woken; answers an id for RemoveSceneLoaded.
    static int OnSceneLoaded(std::function<void(Scene*)> callback);
    static void RemoveSceneLoaded(int id);

    // Forgets the build list and the callbacks (tests).
    static void Reset();
};

} // namespace engine
