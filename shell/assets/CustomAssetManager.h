#pragma once
// The child's customised objects: each is saved as the JSON file named by its customised guid in the
// writable storage, with "PrefabGuid" naming the packaged template it is rebuilt from. The asset
// loader asks it for every guid that no catalogue lists.
#include "shell/assets/ICustomizable.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class CustomAssetManager : public engine::Behaviour {
    ENGINE_COMPONENT(CustomAssetManager, engine::Behaviour)
public:
    // Claims `instance`; a second live manager destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    void Init() {}

    // Writes the customisable's node with "PrefabGuid" set to its template guid under its customised
    // guid, replacing an older file. False when there is nothing to write or the write fails.
    [[nodiscard]] bool SaveCustomizable(ICustomizable* customizable);
    // Deletes the file of that customised guid.
    void DestroyCustomizable(const std::string& customizedGuid);

    // The rebuilt object as a template outside every scene, customised with the saved node: callers copy
    // it as they copy a packaged template, and it goes when the last handle does. None when the file is
    // missing or empty, names no template, or the template is not customisable. For a component kind T
    // the handle points at the copy's T and keeps the template alive.
    template <typename T> std::shared_ptr<T> LoadCustomAsset(const std::string& guid);
    // Starts LoadCustomAssetCoroutine on this manager.
    template <typename T> void LoadCustomAssetAsync(const std::string& guid, std::function<void(T*)> onAssetLoaded);
    // Reads the file through the asynchronous read (so the read-only defaults count too), makes a live copy
    // of its template in the current scene, customises it when it is customisable, and hands it over as
    // its T (engine::SceneObject for the object itself), or none when nothing was made.
    template <typename T>
    engine::Routine LoadCustomAssetCoroutine(std::string guid, std::function<void(T*)> onAssetLoaded);

    // The first customisable component on the object, or none.
    static ICustomizable* CustomizableOf(const engine::SceneObject* object);

    static inline engine::Ref<CustomAssetManager> instance;

    // Custom assets one rebuild follows at most: a custom asset names a catalogued template, or another
    // custom asset a few deep; a longer chain (or a loop) is refused with a log line and gives none.
    static constexpr int kMaxCustomChain = 8;

private:
    // The customised template of that guid, or none.
    std::shared_ptr<engine::Prefab> LoadCustomTemplate(const std::string& guid);
    // The saved node and the packaged template of an asynchronous read's text; none when either is missing.
    static std::shared_ptr<engine::Prefab> PackagedTemplate(const std::string& text, engine::Json& node);

    template <typename T> static T* KindOf(engine::SceneObject* object) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) return object;
        else return object ? object->GetComponent<T>() : nullptr;
    }
};

template <typename T> std::shared_ptr<T> CustomAssetManager::LoadCustomAsset(const std::string& guid) {
    if constexpr (std::is_same_v<T, engine::Prefab>) {
        return LoadCustomTemplate(guid);
    } else if constexpr (std::is_base_of_v<engine::Component, T>) {
        std::shared_ptr<engine::Prefab> prefab = LoadCustomTemplate(guid);
        T* component = prefab ? prefab->GetComponent<T>() : nullptr;
        return component ? std::shared_ptr<T>(prefab, component) : nullptr;
    } else {
        return nullptr; // only scene objects are customised
    }
}

template <typename T>
void CustomAssetManager::LoadCustomAssetAsync(const std::string& guid, std::function<void(T*)> onAssetLoaded) {
    StartRoutine(LoadCustomAssetCoroutine<T>(guid, std::move(onAssetLoaded)), "LoadCustomAssetCoroutine");
}

template <typename T>
engine::Routine CustomAssetManager::LoadCustomAssetCoroutine(std::string guid, std::function<void(T*)> onAssetLoaded) {
    auto read = StorageManager::Read(guid);
    co_await read->Read();
    T* result = nullptr;
    engine::Json node;
    std::shared_ptr<engine::Prefab> prefab = PackagedTemplate(read->data, node);
    // A template without the asked kind makes no copy, so none is left behind.
    if (prefab && KindOf<T>(prefab->Root())) {
        engine::SceneObject* copy = engine::World::Instantiate(prefab->Root());
        if (ICustomizable* customizable = CustomizableOf(copy)) customizable->SetCustomizableData(guid, node);
        result = KindOf<T>(copy);
    }
    if (onAssetLoaded) onAssetLoaded(result);
}
