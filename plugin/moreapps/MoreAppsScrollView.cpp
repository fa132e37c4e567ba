/*
 * Connects a scene to the plug-in manager's thumbnail object at scene start; the downloading and
 * building happen there.
 */
#include "plugin/moreapps/MoreAppsScrollView.h"

#include "plugin/manager/PluginManager.h"

#include "engine/base/Log.h"

namespace OvraPlugin::Modules::MoreApps::Thumbs {

void MoreAppsScrollView::Start() {
    auto* plugin = Core::PluginManager::Instance();
    // contentCanvas is not tested because the strip can do without it: the routine checks it
    // before each use.
    if (!plugin || !plugin->MoreAppsThumb || !content) {
        engine::Log::Warning("MoreAppsScrollView: no plug-in or no content; the strip stays empty");
        return;
    }
    // Returns before icons are ready, since the strip is filled by a routine that may first wait
    // for downloads.
    plugin->MoreAppsThumb->DisplayMoreAppsThumb_Scroll(content.Get(), contentCanvas.Get(), sceneBuildIndex);
}

} // namespace OvraPlugin::Modules::MoreApps::Thumbs

ENGINE_REGISTER_NAMED(OvraPlugin::Modules::MoreApps::Thumbs::MoreAppsScrollView,
                      "OvraPlugin::Modules::MoreApps::Thumbs::MoreAppsScrollView",
                      OvraPlugin_Modules_MoreApps_Thumbs_MoreAppsScrollView,
                      ENGINE_FIELD(content) ENGINE_FIELD(contentCanvas) ENGINE_FIELD(sceneBuildIndex))
