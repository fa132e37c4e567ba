/*
 * Loads the table once at construction and answers lookups from it. LoadData cuts the text into
 * lines and builds one parsed table for the language and one for English, shared when they are the
 * same. The typed getters differ only in the column and value type they hand to Get, which
 * searches both tables in turn.
 */
#include "plugin/localization/LocalizationManager.h"

#include "plugin/entry/PluginManager.h"

#include "engine/base/Log.h"
#include "engine/services/Device.h"

#include <cctype>
#include <exception>
#include <vector>

namespace OvraPlugin::Modules::Localization {
namespace {
// Null when the manager, its resources or the table is absent; the constructor then stays not
// ready.
const engine::TextAsset* TableOfInstance() {
    Core::PluginManager* manager = Core::PluginManager::Instance();
    PluginResources* resources = manager ? manager->Resources.Get() : nullptr;
    return resources ? resources->Localization.get() : nullptr;
}
} // namespace

LocalizationManager::LocalizationManager() : LocalizationManager(TableOfInstance()) {}

LocalizationManager::LocalizationManager(const engine::TextAsset* table, const std::string& language) {
    if (!table) {
        engine::Log::Warning("LocalizationManager: no localisation table; every text is its default");
        return;
    }
    try {
        LoadData(*table, language);
        // Set last, because Get tests this flag before it touches either table.
        isReady = true;
    } catch (const std::exception& e) {
        // The first table may already be in place when building the second one throws, so both are
        // dropped.
        localizationData_2.reset();
        defLocalizationData.reset();
        engine::LogLine(engine::LogLevel::Error) << "LocalizationManager: table '" << table->Name()
                                                 << "' not read: " << e.what();
    }
}

void LocalizationManager::LoadData(const engine::TextAsset& table, std::string language) {
    if (language == "Unknown") language = engine::Device::Language();
    std::vector<std::string> lines;
    const std::string& text = table.Text();
    size_t start = 0;
    for (;;) {
        // Text ending in a line feed yields a last empty line, which the parser skips for want of
        // an id.
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    localizationData_2 = std::make_shared<LocalizationData>(lines, language);
    defLocalizationData = language == "English" ? localizationData_2 : std::make_shared<LocalizationData>(lines, "English");
}

std::string LocalizationManager::GetText(std::string_view id, std::string defValue) const {
    // The empty default marks "found in neither table". A "####" in the first table ends the
    // search there, so the caller's default is used even if English has a text.
    std::string text = Get<std::string>(id, std::string(), "Text");
    return text.empty() || text == "####" ? defValue : text;
}

std::shared_ptr<engine::Font> LocalizationManager::GetFont(std::string_view id,
                                                           std::shared_ptr<engine::Font> defValue) const {
    return Get<std::shared_ptr<engine::Font>>(id, std::move(defValue), "Font");
}

std::shared_ptr<engine::Sprite> LocalizationManager::GetSprite(std::string_view id,
                                                               std::shared_ptr<engine::Sprite> defValue) const {
    return Get<std::shared_ptr<engine::Sprite>>(id, std::move(defValue), "Sprite");
}

// Ids are trimmed the same way when the table is parsed, so " yes " finds "yes".
std::string LocalizationManager::TrimmedId(std::string_view id) {
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.front()))) id.remove_prefix(1);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.remove_suffix(1);
    return std::string(id);
}

} // namespace OvraPlugin::Modules::Localization
