/*
 * Turns a pack's JSON document into a RewardList. A loader registered during static initialisation
 * parses the text and hands the object to FromJson, which fills the template lists through
 * ReadTemplates and the guid lists through ReadTexts. A text that is no JSON object gives no list
 * at all, while a bad entry inside one costs only that entry.
 */
#include "shell/screens/RewardList.h"

#include "engine/base/Log.h"

namespace {

// Each JSON entry yields exactly one element, null when it is not a string, there is no pack or
// the load fails. A missing key is silently an empty list; a value of another type is logged
// first.
std::vector<std::shared_ptr<engine::Prefab>> ReadTemplates(const engine::Json& doc, const char* key,
                                                           const std::shared_ptr<engine::ContentPack>& pack,
                                                           const std::string& file) {
    std::vector<std::shared_ptr<engine::Prefab>> out;
    const engine::Json& list = engine::json::Get(doc, key);
    if (list.is_null()) return out;
    if (!list.is_array()) {
        engine::LogLine(engine::LogLevel::Warning) << file << ": \"" << key << "\" is not a list";
        return out;
    }
    for (const engine::Json& entry : list) {
        std::shared_ptr<engine::Prefab> prefab;
        if (entry.is_string() && pack) prefab = pack->LoadAsset<engine::Prefab>(entry.get<std::string>());
        // The entry is pushed only afterwards, so out.size() is still its index: a bad second
        // entry is logged as entry 1.
        if (!prefab)
            engine::LogLine(engine::LogLevel::Warning) << file << ": \"" << key << "\" entry " << out.size()
                                                       << " is not a template of the pack";
        out.push_back(std::move(prefab));
    }
    return out;
}

std::vector<std::string> ReadTexts(const engine::Json& doc, const char* key) {
    std::vector<std::string> out;
    const engine::Json& list = engine::json::Get(doc, key);
    if (!list.is_array()) return out;
    for (const engine::Json& entry : list) out.push_back(engine::json::AsString(entry));
    return out;
}

// The variable exists for its initialiser, which registers the loader as a side effect.
const bool registered [[maybe_unused]] = [] {
    engine::AssetLoaders::Register<RewardList>(
        [](const engine::LoadRequest& r) -> std::shared_ptr<RewardList> {
            auto doc = engine::json::Parse(r.Text());
            if (!doc || !doc->is_object()) {
                engine::LogLine(engine::LogLevel::Warning) << "reward list " << r.path << ": not a JSON object";
                return nullptr;
            }
            return RewardList::FromJson(*doc, r.pack, "reward list " + r.path);
        },
        {".json"});
    return true;
}();

} // namespace

std::shared_ptr<RewardList> RewardList::FromJson(const engine::Json& doc, const std::shared_ptr<engine::ContentPack>& pack,
                                                 const std::string& file) {
    auto list = std::make_shared<RewardList>();
    list->rewardItems = ReadTemplates(doc, "rewardItems", pack, file);
    list->rewardItemsGUIDs = ReadTexts(doc, "rewardItemsGUIDs");
    list->weeklyRewardList = ReadTemplates(doc, "weeklyRewardList", pack, file);
    list->weeklyRewardGUIDs = ReadTexts(doc, "weeklyRewardGUIDs");
    if (list->rewardItems.size() < 2)
        engine::LogLine(engine::LogLevel::Warning) << file << ": fewer than two daily gifts; entry 0 is never given";
    return list;
}
