#include "shell/assets/CustomAssetManager.h"

#include "shell/assets/AssetLoader.h"
#include "shell/storage/StorageManager.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <set>

ENGINE_REGISTER(CustomAssetManager)

namespace {
// Guids being rebuilt: a saved file whose "PrefabGuid" leads back to itself must not recurse forever.
std::set<std::string>& Rebuilding() {
    static std::set<std::string> guids;
    return guids;
}

// The outermost guid of the chain being rebuilt, for the one log line of a refused chain.
std::string& ChainStart() {
    static std::string guid;
    return guid;
}

std::shared_ptr<engine::Prefab> TemplateOfLoader(const std::string& templateGuid) {
    AssetLoader* loader = AssetLoader::instance.Get();
    if (templateGuid.empty() || !loader) return nullptr;
    return loader->LoadAssetByGUID<engine::Prefab>(templateGuid);
}
} // namespace

void CustomAssetManager::Awake() {
    if (CustomAssetManager* live = instance.Get(); live && live != this) {
        engine::World::Destroy(GetSceneObject());
        return;
    }
    instance = this;
}

void CustomAssetManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

bool CustomAssetManager::SaveCustomizable(ICustomizable* customizable) {
    if (!customizable) return false;
    ICustomizable::CustomizableData saved = customizable->GetCustomizableData();
    if (!saved.data.is_object()) {
        engine::LogLine(engine::LogLevel::Warning)
            << "CustomAssetManager: " << saved.customizedGuid << " gave no JSON object; nothing saved";
        return false;
    }
    saved.data["PrefabGuid"] = saved.templateGuid;
    return StorageManager::Write(saved.customizedGuid, engine::json::Dump(saved.data));
}

void CustomAssetManager::DestroyCustomizable(const std::string& customizedGuid) {
    StorageManager::Delete(customizedGuid);
}

ICustomizable* CustomAssetManager::CustomizableOf(const engine::SceneObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->Components())
        if (auto* customizable = dynamic_cast<ICustomizable*>(component.get())) return customizable;
    return nullptr;
}

std::shared_ptr<engine::Prefab> CustomAssetManager::PackagedTemplate(const std::string& text, engine::Json& node) {
    if (text.empty()) return nullptr;
    auto parsed = engine::json::Parse(text);
    if (!parsed || !parsed->is_object()) return nullptr;
    node = std::move(*parsed);
    return TemplateOfLoader(engine::json::AsString(engine::json::Get(node, "PrefabGuid")));
}

std::shared_ptr<engine::Prefab> CustomAssetManager::LoadCustomTemplate(const std::string& guid) {
    if (guid.empty()) return nullptr;
    // Each custom asset that names another is one more nesting of this call: a long chain of saved
    // files would overflow the stack. Refused here, once, and every level above gets none.
    if (Rebuilding().size() >= size_t(kMaxCustomChain)) {
        engine::LogLine(engine::LogLevel::Warning)
            << "CustomAssetManager: " << ChainStart() << " leads through more than " << kMaxCustomChain
            << " custom assets (refused at " << guid << "); it is not rebuilt";
        return nullptr;
    }
    if (Rebuilding().empty()) ChainStart() = guid;
    if (!Rebuilding().insert(guid).second) {
        engine::LogLine(engine::LogLevel::Warning) << "CustomAssetManager: " << guid << " is rebuilt from itself";
        return nullptr;
    }
    engine::Json node;
    std::shared_ptr<engine::Prefab> packaged = PackagedTemplate(StorageManager::ReadNow(guid, ""), node);
    Rebuilding().erase(guid);
    // Checked on the packaged template, so a template that cannot take the customisation leaves nothing.
    if (!packaged || !CustomizableOf(packaged->Root())) return nullptr;
    engine::SceneObject* copy = engine::World::InstantiateTemplate(packaged->Root());
    if (!copy) return nullptr;
    auto rebuilt = std::make_shared<engine::Prefab>(copy);
    CustomizableOf(copy)->SetCustomizableData(guid, node);
    return rebuilt;
}
