#pragma once
// Interim template lookup of the game executable until the shell's asset loader takes its place:
// templates by guid or path in the catalogues of the retrieved content packs, in retrieval order. A
// guid is only looked up in the catalogues, never turned into a path.
#include "core/CoreAssets.h"

#include "engine/content/ContentPack.h"

namespace isles {

class InterimAssets : public CoreAssets {
public:
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string& guid) override {
        for (const auto& pack : engine::ContentPacks::Loaded()) {
            const engine::ContentPack::Entry* entry = pack->FindByGuid(guid);
            if (entry && entry->type == "prefab") return pack->LoadAsset<engine::Prefab>(entry->path);
        }
        return nullptr;
    }

    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string& path) override {
        for (const auto& pack : engine::ContentPacks::Loaded()) {
            const engine::ContentPack::Entry* entry = pack->FindByPath(path);
            if (entry && entry->type == "prefab") return pack->LoadAsset<engine::Prefab>(entry->path);
        }
        return nullptr;
    }

    std::shared_ptr<MergerScriptable> MergerDataAsset() override { return nullptr; }
};

} // namespace isles
