#pragma once
// The gifts of the daily reward calendar: daily gift templates (entry 0 is never drawn) and weekly
// ones, each list with its parallel template guids. A JSON data asset of a content pack whose
// templates are paths inside the same pack:
//
//   {"rewardItems": ["prefabs/none.json", "prefabs/ball.json"], "rewardItemsGUIDs": ["", "demo-ball"],
//    "weeklyRewardList": ["prefabs/kite.json"], "weeklyRewardGUIDs": ["demo-kite"]}
//
// A template that cannot be loaded stays an empty entry (logged), so the indices keep their meaning.
#include "shell/assets/DataAssetWithPreBuild.h"

#include "engine/base/Json.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/Prefab.h"

#include <memory>
#include <string>
#include <vector>

class RewardList : public DataAssetWithPreBuild {
public:
    static std::shared_ptr<RewardList> FromJson(const engine::Json& doc, const std::shared_ptr<engine::ContentPack>& pack,
                                                const std::string& file = "reward list");

    std::vector<std::shared_ptr<engine::Prefab>> rewardItems;
    std::vector<std::string> rewardItemsGUIDs;
    std::vector<std::shared_ptr<engine::Prefab>> weeklyRewardList;
    std::vector<std::string> weeklyRewardGUIDs;
};
