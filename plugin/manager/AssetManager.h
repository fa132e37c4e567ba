#pragma once
// Content packs downloaded from a base link into "DownloadedAssetBundles" in the persistent data
// folder, and loaded from there. A pack's file is one JSON object, {"catalogue": {the pack's
// catalogue.json}, "files": {"path in the pack": "text of the file"}}; loading it unpacks it beside
// itself and opens the pack. A pack name that is not a plain file name is refused, and a failed
// download writes nothing.
//
//   AssetManager packs(host + "/packs/");
//   StartRoutine(packs.DownloadOrLoadContentPack("toys"));   // then packs.assetBundle
#include "engine/content/ContentPack.h"
#include "engine/scene/Routine.h"
#include "engine/services/WebRequest.h"
#include "engine/ui/UiEvents.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace OvraPlugin {

class AssetManager {
public:
    explicit AssetManager(std::string uri);

    // Ends with the pack in assetBundle (unchanged when it could be neither loaded nor downloaded).
    engine::Routine DownloadOrLoadContentPack(std::string assetBundleName);
    // Whether the storage folder holds that file; a missing folder is made and answers false.
    bool IsBundlePresent(const std::string& bundleName);
    template <typename T> std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        return assetBundle ? assetBundle->LoadAsset<T>(assetName) : nullptr;
    }
    // The paths of the pack's assets; empty without a pack.
    std::vector<std::string> GetAssetNames() const;
    void UnloadAssets();
    // Loads the pack's first scene when the pack holds scenes.
    std::shared_ptr<engine::AsyncOperation> LoadSceneFromBundle();

    std::string uri;
    std::shared_ptr<engine::ContentPack> assetBundle;
    std::shared_ptr<engine::WebRequest> bundleRequest;
    std::filesystem::path localStoragePath;
    engine::UiEvent<int> downloadProgress;

private:
    // Unpacks the pack file and opens it; none (logged) when it is not a pack file.
    std::shared_ptr<engine::ContentPack> LoadPackFile(const std::string& name);
};

} // namespace OvraPlugin
