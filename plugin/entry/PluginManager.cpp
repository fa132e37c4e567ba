#include "plugin/entry/PluginManager.h"

#include "plugin/native/DesktopPanels.h"

#include "core/ports/IGameManager.h"

#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"

namespace OvraPlugin::Core {

PluginManager::~PluginManager() {
    // Instance is never cleared while its manager lives; a manager that goes (tests) leaves no dangling one.
    if (instance == this) instance = nullptr;
}

void PluginManager::Init(engine::Behaviour* host, PluginResources* resources) {
    if (IsReady) return;
    // Before the localisation table is read, which reads it through Instance()->Resources.
    instance = this;
    Resources = resources;
    if (resources) resources->FillDefaults();
    Host = host;
    // The desktop's adverts stand-in needs no run-time support of its own.
    if (adManager) {
        if (host) host->StartRoutine(adManager->Init());
        else engine::Log::Warning("PluginManager: no host; the adverts module does not start");
    }
    if (analyticsManager) {
        if (host) host->StartRoutine(analyticsManager->Init());
        else engine::Log::Warning("PluginManager: no host; the analytics module does not start");
    }
    Localization = std::make_unique<Modules::Localization::LocalizationManager>();
    UI = std::make_unique<UI::UIManager>();
    // On the desktop the phone's native alert and web view are drawn as panels of the game.
    Native::DesktopPanels::Create();
    PlayerInfo = ::PlayerInfo::GetPlayerInfo();
    WebView = std::make_unique<WebView::WebViewManager>();
    MoreAppsThumb = std::make_unique<Modules::MoreApps::Thumbs::MoreAppsThumb>();

    std::string version = engine::Device::AppVersion();
    if (auto number = engine::NumberText::ParseDouble(version)) {
        if (*number != 1.0) {
            engine::SceneObject* prompt = engine::SceneObject::Create("LovingTheGame");
            LovingTheGame = prompt->AddComponent<UI::RateUs::LovingTheGame>();
            engine::World::DontDestroyOnLoad(prompt);
        }
    } else {
        engine::LogLine(engine::LogLevel::Error) << "PluginManager: the app's version '" << version
                                                 << "' is not a number; no rate-us prompt";
    }
    IsReady = true;
}

engine::Behaviour* PluginManager::RoutineHost() const {
    if (IGameManager* manager = IGameManager::Instance())
        if (engine::Behaviour* behaviour = manager->RoutineHost()) return behaviour;
    return Host.Get();
}

engine::Canvas* PluginManager::FetchCanvas() { return engine::World::FindObjectOfType<engine::Canvas>(); }

} // namespace OvraPlugin::Core
