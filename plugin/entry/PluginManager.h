#pragma once
// The service plug-in's one entry point. The game's start (later the game manager) makes it with its
// two modules and calls Init once with a host behaviour, on which the modules' start-up routines run,
// and the content's PluginResources; everything else reaches the plug-in through Instance():
//   PluginManager::Instance()->Localization->GetText("yes", "Yes");
#include "plugin/ads/AdManager.h"
#include "plugin/analytics/AnalyticsManager.h"
#include "plugin/localization/LocalizationManager.h"
#include "plugin/manager/PlayerInfo.h"
#include "plugin/manager/PluginResources.h"
#include "plugin/moreapps/MoreAppsThumb.h"
#include "plugin/native/WebViewManager.h"
#include "plugin/ui/LovingTheGame.h"
#include "plugin/ui/UIManager.h"

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiEvents.h"

#include <memory>
#include <string_view>

namespace engine {
class Canvas;
}

namespace OvraPlugin::Core {

class PluginManager {
public:
    PluginManager() = default;
    ~PluginManager();
    PluginManager(const PluginManager&) = delete;
    PluginManager& operator=(const PluginManager&) = delete;

    // The manager whose Init ran; none before.
    static PluginManager* Instance() { return instance; }

    // Starts the plug-in once; later calls do nothing.
    void Init(engine::Behaviour* host, PluginResources* resources);
    // The first UI canvas of the loaded scenes, or none.
    static engine::Canvas* FetchCanvas();
    // The plug-in's utilities log through here; their lines are dropped.
    static void Log(std::string_view message) {}

    // The game manager's behaviour for routines that outlive scenes, else the behaviour Init was given.
    engine::Behaviour* RoutineHost() const;

    engine::Ref<PluginResources> Resources;
    engine::Ref<engine::Behaviour> Host;
    bool IsReady = false;
    std::shared_ptr<Modules::Ads::AdManager> adManager;
    std::shared_ptr<Modules::Analytics::AnalyticsManager> analyticsManager;
    Modules::Ads::AdManager* AdManager() const { return adManager.get(); }
    Modules::Analytics::AnalyticsManager* AnalyticsManager() const { return analyticsManager.get(); }

    std::unique_ptr<UI::UIManager> UI;
    ::PlayerInfo* PlayerInfo = nullptr;
    std::unique_ptr<WebView::WebViewManager> WebView;
    std::unique_ptr<Modules::MoreApps::Thumbs::MoreAppsThumb> MoreAppsThumb;
    std::unique_ptr<Modules::Localization::LocalizationManager> Localization;
    // Handlers get the web view's close status; nothing raises it yet.
    engine::UiEvent<bool> webViewClosed;
    // The rate-us prompt; none when Init made none or once its object is gone.
    engine::Ref<UI::RateUs::LovingTheGame> LovingTheGame;

private:
    static inline PluginManager* instance = nullptr;
};

} // namespace OvraPlugin::Core
