#pragma once
// Cross-promotion of the maker's other apps. Made by the plug-in manager's start; making it prepares
// the "MoreApps" cache folder in the persistent data folder.
namespace OvraPlugin::Modules::MoreApps::Thumbs {

class MoreAppsThumb {
public:
    MoreAppsThumb();
};

} // namespace OvraPlugin::Modules::MoreApps::Thumbs
