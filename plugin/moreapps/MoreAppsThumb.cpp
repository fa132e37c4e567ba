#include "plugin/moreapps/MoreAppsThumb.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Log.h"

#include <filesystem>
#include <system_error>

namespace OvraPlugin::Modules::MoreApps::Thumbs {

MoreAppsThumb::MoreAppsThumb() {
    std::error_code ec;
    std::filesystem::path folder = engine::DataPaths::PersistentDataPath() / "MoreApps";
    std::filesystem::create_directories(folder, ec);
    if (ec) engine::LogLine(engine::LogLevel::Warning) << "MoreAppsThumb: cannot make " << folder.string() << ": " << ec.message();
}

void MoreAppsThumb::DisplayMoreAppsThumb_Scroll(engine::SceneObject* content, engine::SceneObject* contentCanvas,
                                                 int sceneBuildIndex) {
    (void)content;
    (void)contentCanvas;
    engine::LogLine(engine::LogLevel::Info) << "MoreAppsThumb: no strip for scene " << sceneBuildIndex;
}

} // namespace OvraPlugin::Modules::MoreApps::Thumbs
