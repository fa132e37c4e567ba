/*
 * Turns a scene name or build index into a file entry, reads its document and builds the objects
 * in a new World scene. An immediate load runs these steps in one call, while an asynchronous one
 * spreads them over tasks posted to the main thread. Both end in Activate, which also removes the
 * other scenes in Single mode and runs the loaded callbacks. The build list, the callbacks and the
 * handles of scenes on their way out share one state that no lock guards, so calls belong on the
 * main thread.
 */
#include "engine/content/SceneManager.h"

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneFile.h"
#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <optional>
#include <set>

namespace engine {
namespace {

struct ManagerState {
    std::vector<BuildScene> build;
    std::vector<std::pair<int, std::function<void(Scene*)>>> loadedCallbacks;
    int nextCallbackId = 1;
    std::set<int> unloading; // handles of scenes whose objects go at the end of the frame
};

// Built on first use, so it is ready even when another file's static initializer calls in.
ManagerState& M() {
    static ManagerState state;
    return state;
}

// A scene of the build by name, else a scene of a retrieved pack listed with type "scene".
std::optional<BuildScene> Find(std::string_view name) {
    // The build list is searched first, so it wins over a pack scene of the same name; among
    // duplicates the first one counts.
    for (const auto& b : M().build)
        if (b.name == name) return b;
    // Pack scenes get index -1 and are not looked at by the index lookup, so they can be loaded by
    // name only.
    for (const auto& pack : ContentPacks::Loaded())
        for (const auto& e : pack->Entries())
            if (e.type == "scene" && e.name == name) return BuildScene{-1, e.name, pack->Name(), e.path};
    return std::nullopt;
}

std::optional<BuildScene> Resolve(std::string_view name) {
    std::optional<BuildScene> found = Find(name);
    if (!found) LogLine(LogLevel::Warning) << "SceneManager: no scene named \"" << name << "\" in the build";
    return found;
}

// Compares the entry's own index, not its position: an entry with index 5 at the head of the list
// is found by 5, not by 0.
std::optional<BuildScene> Resolve(int buildIndex) {
    for (const auto& b : M().build)
        if (b.index == buildIndex) return b;
    LogLine(LogLevel::Warning) << "SceneManager: no scene with build index " << buildIndex;
    return std::nullopt;
}

// World still lists a scene until its posted unload runs; the handle in unloading hides it from
// queries and from a second unload in the meantime.
bool Counted(const Scene* s) {
    return s->IsLoaded() && !World::IsPersistentScene(s) && !M().unloading.count(s->Handle());
}

// Posted tasks keep a handle and look the scene up again here, since a pointer could dangle by the
// time they run. Null means the scene is already gone.
Scene* FindByHandle(int handle) {
    for (Scene* s : World::Scenes())
        if (s->Handle() == handle) return s;
    return nullptr;
}

struct SceneSource {
    std::shared_ptr<ContentPack> pack;
    Json document = Json{{"objects", Json::array()}}; // a file that cannot be read gives an empty scene
};

SceneSource ReadSource(const BuildScene& entry) {
    SceneSource source;
    source.pack = entry.pack.empty() ? Resources::Pack() : ContentPacks::RetrieveNow(entry.pack);
    if (!source.pack) {
        LogLine(LogLevel::Warning) << "SceneManager: scene \"" << entry.name << "\" is in no pack named \""
                                   << entry.pack << "\"";
        // The load goes on with a null pack and the empty default document, so the caller still
        // gets a scene, only without objects.
        return source;
    }
    if (auto doc = SceneFile::ReadDocument(source.pack, entry.file)) source.document = std::move(*doc);
    return source;
}

void UnloadNow(int handle) {
    // Erased before the lookup, so the mark goes away even when the scene was already unloaded by
    // other means.
    M().unloading.erase(handle);
    if (Scene* s = FindByHandle(handle)) World::UnloadScene(s);
}

void NotifyLoaded(Scene* scene) {
    // Works on a copy because a callback may add or remove callbacks. One added now first hears of
    // the next scene; one removed now is still called this time.
    auto callbacks = M().loadedCallbacks;
    for (auto& entry : callbacks) {
        auto& cb = entry.second; // clang cannot capture a structured binding
        SafeCall("scene loaded callback", nullptr, [&cb, scene] { cb(scene); });
    }
}

// Makes the scene and its objects. Single mode: the others go first when deferOthers is false (between
// frames), else their objects go at the end of this frame (a behaviour of theirs may be running).
Scene* Activate(const BuildScene& entry, const SceneSource& source, LoadSceneMode mode, bool deferOthers) {
    // Collected before the new scene exists, so that it cannot end up in its own list of scenes to
    // remove.
    std::vector<Scene*> others;
    if (mode == LoadSceneMode::Single)
        for (Scene* s : World::Scenes())
            if (Counted(s)) others.push_back(s);
    if (!deferOthers)
        for (Scene* s : others) World::UnloadScene(s);

    // Pack "demo" with file "scenes/home.json" gives "demo/scenes/home.json"; an empty pack gives
    // "resources/scenes/home.json".
    std::string path = (entry.pack.empty() ? std::string("resources") : entry.pack) + "/" + entry.file;
    Scene* scene = World::CreateScene(entry.name, entry.index, path);
    // Must come before Instantiate, which wakes the objects: code that runs there then already
    // finds the new scene active.
    if (mode == LoadSceneMode::Single) World::SetActiveScene(scene);
    SceneFile::Instantiate(source.document, source.pack, entry.file, scene);

    if (deferOthers)
        for (Scene* s : others) {
            int handle = s->Handle();
            // Marked only after Instantiate: objects waking there still see the old scenes
            // counted, the loaded callbacks below no longer do.
            M().unloading.insert(handle);
            for (SceneObject* root : s->RootObjects()) World::Destroy(root);
            Engine::PostToMainThread([handle] { UnloadNow(handle); });
        }
    // Read before the callbacks run, as the scene pointer may be invalid after them.
    int handle = scene->Handle();
    NotifyLoaded(scene);
    return FindByHandle(handle); // a callback may have unloaded it
}

// State of one asynchronous load, kept alive by the posted task that holds it. source stays empty
// until the file has been read, which is how Pump tells its first run from later ones.
struct PendingLoad {
    BuildScene entry;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;
    std::optional<SceneSource> source;
};

// Runs as a posted task and posts itself again until done: the first run reads the file, later
// runs wait for allowSceneActivation, the last one activates. An unreadable file still completes
// the operation, with an empty scene.
void Pump(const std::shared_ptr<PendingLoad>& load) {
    if (!load->source) {
        load->source = ReadSource(load->entry);
        load->op->SetProgress(0.9f);
        Engine::PostToMainThread([load] { Pump(load); });
        return;
    }
    if (!load->op->allowSceneActivation) {
        Engine::PostToMainThread([load] { Pump(load); });
        return;
    }
    // As a posted task this runs outside any behaviour, so the other scenes can be unloaded at
    // once. Complete follows the loaded callbacks.
    Activate(load->entry, *load->source, load->mode, false);
    load->op->Complete();
}

std::shared_ptr<AsyncOperation> StartLoad(std::optional<BuildScene> entry, LoadSceneMode mode) {
    if (!entry) return nullptr;
    auto load = std::make_shared<PendingLoad>();
    load->entry = std::move(*entry);
    load->mode = mode;
    load->op = std::make_shared<AsyncOperation>();
    Engine::PostToMainThread([load] { Pump(load); });
    return load->op;
}

Scene* LoadNow(std::optional<BuildScene> entry, LoadSceneMode mode) {
    if (!entry) return nullptr;
    // The caller may be a behaviour in one of the old scenes, hence the deferred removal.
    return Activate(*entry, ReadSource(*entry), mode, true);
}

} // namespace

void SceneManager::SetBuildList(std::vector<BuildScene> scenes) { M().build = std::move(scenes); }

bool SceneManager::LoadBuildList(const std::filesystem::path& file) {
    auto text = Files::ReadText(file);
    auto doc = text ? json::Parse(*text) : std::nullopt;
    // The root may be the array itself or an object holding it under "scenes". list is only a
    // pointer, so doc has to outlive the loop below.
    const Json* list = doc ? (doc->is_array() ? &*doc : &json::Get(*doc, "scenes")) : nullptr;
    if (!list || !list->is_array()) {
        LogLine(LogLevel::Warning) << "SceneManager: " << file.string() << " is no build list";
        return false;
    }
    std::vector<BuildScene> scenes;
    size_t count = list->size();
    if (count > MaxBuildScenes) {
        LogLine(LogLevel::Warning) << "SceneManager: " << file.string() << ": " << count << " scenes; only the first "
                                   << MaxBuildScenes << " are read";
        count = MaxBuildScenes;
    }
    for (size_t i = 0; i < count; ++i) {
        const Json& e = (*list)[i];
        // A missing index falls back to the position in the file, skipped entries included: the
        // third entry gets 2 even if the second was left out.
        BuildScene b{json::AsInt(json::Get(e, "index"), static_cast<int>(i)), json::AsString(json::Get(e, "name")),
                     json::AsString(json::Get(e, "pack")), json::AsString(json::Get(e, "file"))};
        // An empty pack is no error, as ReadSource then takes the built-in resources.
        if (b.name.empty() || b.file.empty()) {
            LogLine(LogLevel::Warning) << "SceneManager: " << file.string() << ": scene " << i
                                       << " has no name or file";
            continue;
        }
        scenes.push_back(std::move(b));
    }
    SetBuildList(std::move(scenes));
    return true;
}

const std::vector<BuildScene>& SceneManager::BuildList() { return M().build; }

// Uses Find instead of Resolve to stay silent. The file itself is not opened, so true does not
// promise that it can be read.
bool SceneManager::CanLoadScene(std::string_view name) { return !name.empty() && Find(name).has_value(); }

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return LoadNow(Resolve(name), mode); }
Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return LoadNow(Resolve(buildIndex), mode); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return StartLoad(Resolve(name), mode);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    return StartLoad(Resolve(buildIndex), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto scenes = World::Scenes();
    // The pointer is looked up in World's list before Counted reads through it, so a stale pointer
    // is turned down without being dereferenced.
    if (!scene || std::find(scenes.begin(), scenes.end(), scene) == scenes.end() || !Counted(scene)) {
        Log::Warning("SceneManager: UnloadSceneAsync of a scene that is not loaded");
        return nullptr;
    }
    int handle = scene->Handle();
    // Takes effect at once: the scene drops out of SceneCount and GetSceneAt now, though its
    // objects stay until the posted task runs.
    M().unloading.insert(handle);
    auto op = std::make_shared<AsyncOperation>();
    Engine::PostToMainThread([handle, op] {
        UnloadNow(handle);
        op->Complete();
    });
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        LogLine(LogLevel::Warning) << "SceneManager: no loaded scene named \"" << name << "\" to unload";
        return nullptr;
    }
    return UnloadSceneAsync(scene);
}

Scene* SceneManager::GetActiveScene() { return World::ActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    auto scenes = World::Scenes();
    if (!scene || std::find(scenes.begin(), scenes.end(), scene) == scenes.end() || !Counted(scene)) return false;
    World::SetActiveScene(scene);
    return World::ActiveScene() == scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (Scene* s : World::Scenes())
        if (Counted(s) && s->Name() == name) return s;
    return nullptr;
}

int SceneManager::SceneCount() {
    auto scenes = World::Scenes();
    return static_cast<int>(std::count_if(scenes.begin(), scenes.end(), Counted));
}

Scene* SceneManager::GetSceneAt(int index) {
    int i = 0;
    // i advances only on counted scenes. With the persistent scene, A, B on its way out, and C,
    // index 1 gives C. A negative or too large index gives null, and positions shift as scenes go.
    for (Scene* s : World::Scenes())
        if (Counted(s) && i++ == index) return s;
    return nullptr;
}

int SceneManager::OnSceneLoaded(std::function<void(Scene*)> callback) {
    int id = M().nextCallbackId++;
    M().loadedCallbacks.emplace_back(id, std::move(callback));
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
    auto& list = M().loadedCallbacks;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }), list.end());
}

// nextCallbackId is left as it is, so an id handed out before the reset cannot remove a callback
// registered after it.
void SceneManager::Reset() {
    auto& state = M();
    state.build.clear();
    state.loadedCallbacks.clear();
    state.unloading.clear();
}

} // namespace engine
