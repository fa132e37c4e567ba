#pragma once
// Localised texts, fonts and sprites from the one table of the plug-in's resources: the system
// language's block first, then English, then the caller's default. A missing or malformed table leaves
// the manager not ready, and every lookup answers its default.
//   PluginManager::Instance()->Localization->GetText("yes", "Yes");
#include "plugin/localization/LocalizationData.h"

#include "engine/content/TextAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace OvraPlugin::Modules::Localization {

using OvraPlugin::Localization::CSV::LocalizationData;

class LocalizationManager {
public:
    // Reads the table of PluginManager::Instance()->Resources in the system language.
    LocalizationManager();
    // Reads this table (none: not ready) in that language ("Unknown": the system language).
    explicit LocalizationManager(const engine::TextAsset* table, const std::string& language = "Unknown");

    // Builds the language's table and, unless it is English, the English one; throws on a malformed table.
    void LoadData(const engine::TextAsset& table, std::string language);

    // The value of kind T stored for the id (trimmed of white space) in the column: the system language's,
    // else English's, else defValue.
    template <typename T> T Get(std::string_view id, T defValue, const std::string& column) const {
        if (!isReady) return defValue;
        std::string key = TrimmedId(id);
        for (const LocalizationData* table : {localizationData_2.get(), defLocalizationData.get()})
            if (auto found = Find<T>(table, key, column)) return *found;
        return defValue;
    }
    // The "Text" value; defValue also when it is the marker "####".
    std::string GetText(std::string_view id, std::string defValue) const;
    std::shared_ptr<engine::Font> GetFont(std::string_view id, std::shared_ptr<engine::Font> defValue) const;
    std::shared_ptr<engine::Sprite> GetSprite(std::string_view id, std::shared_ptr<engine::Sprite> defValue) const;

    bool IsReady() const { return isReady; }

    std::shared_ptr<LocalizationData> localizationData_2; // the system language's
    std::shared_ptr<LocalizationData> defLocalizationData; // English's; the same table when the language is English

private:
    static std::string TrimmedId(std::string_view id);
    template <typename T>
    static std::optional<T> Find(const LocalizationData* table, const std::string& id, const std::string& column) {
        if (!table) return std::nullopt;
        auto kind = table->data.find(column);
        if (kind == table->data.end()) return std::nullopt;
        auto entry = kind->second.find(id);
        if (entry == kind->second.end()) return std::nullopt;
        const T* value = std::get_if<T>(&entry->second);
        if (!value) return std::nullopt;
        if constexpr (std::is_same_v<T, std::string>) {
            if (value->empty()) return std::nullopt;
        } else {
            if (!*value) return std::nullopt;
        }
        return *value;
    }

    bool isReady = false;
};

} // namespace OvraPlugin::Modules::Localization
