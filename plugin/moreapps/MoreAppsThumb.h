#pragma once
// Cross-promotion of the maker's other apps. Made by the plug-in manager's start; making it prepares
// the "MoreApps" cache folder in the persistent data folder.
namespace engine {
class SceneObject;
}

namespace OvraPlugin::Modules::MoreApps::Thumbs {

class MoreAppsThumb {
public:
    MoreAppsThumb();
    // Fills the scrolling strip (`content` inside `contentCanvas`) for the scene of that build index.
    // Until the strip is built it only logs that nothing is shown.
    void DisplayMoreAppsThumb_Scroll(engine::SceneObject* content, engine::SceneObject* contentCanvas,
                                     int sceneBuildIndex);
};

} // namespace OvraPlugin::Modules::MoreApps::Thumbs
