#include "app/Game.h"

#include "app/ScenePlay.h"

#include "shell/assets/AssetLoader.h"
#include "shell/flow/GameManager_2.h"
#include "shell/flow/SceneBuilder.h"
#include "shell/flow/SceneListing.h"
#include "shell/storage/ShellStorage.h"
#include "shell/assets/CustomAssetManager.h"
#include "shell/data/ZD_JSONHelper.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Clock.h"
#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/World.h"

#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#ifndef ISLES_APP_VERSION
#define ISLES_APP_VERSION "1.0"
#endif
#ifndef ISLES_DEFAULT_CONTENT
#define ISLES_DEFAULT_CONTENT "content"
#endif

namespace isles {
namespace {

// The scene `--scene` starts in, skipping the start-up videos.
const char* kHomeScene = "HomeScreen";

struct Options {
    bool headless = false;
    std::string data;
    std::string content = ISLES_DEFAULT_CONTENT;
    int width = 1280;
    int height = 720;
    std::string scene;
    std::optional<engine::Json> config;
    std::string script;
    int frames = 120;
    bool framesGiven = false;
    std::string shot;
    bool listEntities = false;
    bool verbose = false;
    std::string device;
    std::optional<engine::DateTime> clock;
};

const char* kUsage =
    "usage: isles [--headless] [--data DIR] [--content DIR] [--size WxH] [--scene NAME] [--config JSON]\n"
    "             [--script FILE] [--frames N] [--shot FILE.png] [--list-entities] [--verbose]\n"
    "             [--device FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n";

// "YYYY-MM-DD HH:MM:SS" exactly; none for anything else.
std::optional<engine::DateTime> ParseClock(const std::string& text) {
    engine::DateTime t;
    int used = 0;
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &used) != 6 ||
        used != 19 || !engine::DateTime::IsValid(t.year, t.month, t.day) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
        t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "isles: %s needs %s\n", a.c_str(), what);
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--list-entities") o.listEntities = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--data") { auto v = value("a folder"); if (!v) return std::nullopt; o.data = *v; }
        else if (a == "--content") { auto v = value("a folder"); if (!v) return std::nullopt; o.content = *v; }
        else if (a == "--scene") { auto v = value("a scene name"); if (!v) return std::nullopt; o.scene = *v; }
        else if (a == "--config") {
            auto v = value("a JSON object");
            if (!v) return std::nullopt;
            o.config = engine::json::Parse(*v);
            if (!o.config || !o.config->is_object()) {
                std::fprintf(stderr, "isles: --config needs a JSON object, e.g. '{\"playMode\": true, \"sceneId\": \"Room\"}'\n");
                return std::nullopt;
            }
        }
        else if (a == "--script") { auto v = value("a file"); if (!v) return std::nullopt; o.script = *v; }
        else if (a == "--shot") { auto v = value("a file"); if (!v) return std::nullopt; o.shot = *v; }
        else if (a == "--device") { auto v = value("a file"); if (!v) return std::nullopt; o.device = *v; }
        else if (a == "--clock") {
            auto v = value("a date and time");
            o.clock = v ? ParseClock(*v) : std::nullopt;
            if (!o.clock) { std::fprintf(stderr, "isles: --clock needs \"YYYY-MM-DD HH:MM:SS\"\n"); return std::nullopt; }
        }
        else if (a == "--frames") {
            auto v = value("a number");
            auto n = v ? engine::NumberText::ParseInt(*v) : std::nullopt;
            if (!n || *n < 0) { std::fprintf(stderr, "isles: --frames needs a whole number\n"); return std::nullopt; }
            o.frames = *n;
            o.framesGiven = true;
        } else if (a == "--size") {
            auto v = value("WxH");
            if (!v) return std::nullopt;
            auto x = v->find('x');
            auto w = x == std::string::npos ? std::nullopt : engine::NumberText::ParseInt(v->substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : engine::NumberText::ParseInt(v->substr(x + 1));
            if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) {
                std::fprintf(stderr, "isles: --size needs WxH, e.g. 1280x720\n");
                return std::nullopt;
            }
            o.width = *w;
            o.height = *h;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "isles: unknown option %s\n%s", a.c_str(), kUsage);
            return std::nullopt;
        }
    }
    if (o.config && o.scene.empty()) {
        std::fprintf(stderr, "isles: --config goes with --scene NAME, the scene it configures\n");
        return std::nullopt;
    }
    return o;
}

bool PumpEvents() {
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        engine::Input::ProcessSdlEvent(e);
    }
    return !quit;
}

} // namespace

int RunGame(int argc, char** argv) {
    auto parsed = ParseOptions(argc, argv);
    if (!parsed) return 2;
    Options o = *parsed;
    engine::Log::SetVerbose(o.verbose);

    std::optional<engine::InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = engine::InputScript::Load(o.script, error);
        if (!script) {
            std::fprintf(stderr, "isles: %s: %s\n", o.script.c_str(), error.c_str());
            return 3;
        }
    }

    if (o.headless) {
        // No display and no sound card are needed offscreen.
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    if (!o.data.empty()) engine::DataPaths::SetPersistentDataPath(o.data);
    std::filesystem::path content = o.content;
    engine::DataPaths::SetStreamingAssetsPath(content / "streaming");
    engine::ContentPacks::SetRoot(content / "packs");
    engine::Resources::SetRoot(content / "resources");

    engine::Screen::SetSize(o.width, o.height);
    if (!engine::RenderSystem::Init(o.width, o.height, o.headless, "Isles")) {
        if (o.headless) {
            std::fprintf(stderr, "isles: could not make the offscreen screen\n");
            return 4;
        }
        std::fprintf(stderr, "isles: no window could be opened; running headless\n");
        o.headless = true;
        if (!engine::RenderSystem::Init(o.width, o.height, true, "Isles")) return 4;
    }
    // The app's version is the build's; a device file may set another (tests of the rate-us prompt).
    engine::Device::Settings().appVersion = ISLES_APP_VERSION;
    // Facts of the device are read once the video driver runs.
    if (!o.device.empty()) {
        std::string error;
        if (!engine::Device::Load(o.device, error)) {
            std::fprintf(stderr, "isles: --device %s: %s\n", o.device.c_str(), error.c_str());
            engine::RenderSystem::Shutdown();
            return 7;
        }
        engine::Log::Info("isles: device settings from " + o.device);
    }
    engine::Device::SetWindowed(!o.headless);
    engine::Device::SetLogToFile(true);
    // A headless run's date and time follow its frames from a fixed start, so runs repeat exactly.
    if (o.clock) engine::Clock::Set(*o.clock);
    else if (o.headless) engine::Clock::Set(engine::Clock::Now());
    engine::Log::Info("isles: clock at " + engine::Clock::Now().ToString());
    engine::AudioSystem::Init(!o.headless);
    engine::Time::SetTargetFrameRate(60);

    if (!engine::SceneManager::LoadBuildList(content / "build.json"))
        engine::Log::Warning("isles: no build list in " + content.string());
    // Every analytics event of the run lands in analytics.jsonl in the data folder.
    engine::AnalyticsService::SetLogToFile(true);
    // The room reads its world ("UnderwaterTown" brings bubbles) through the shell's configuration keys.
    ZD_JSONHelper::FillConfigWorld();
    // A plain run starts at build scene 0 and walks the start-up videos to the home scene; `--scene`
    // starts at the home scene itself. The home scene brings the game manager (which starts the
    // plug-in), the scene builder and the asset loader, kept for the run.
    const bool startUp = o.scene.empty();
    // Rooms are read and written through the shell's storage; its reads run on the loader, so it is
    // wired as soon as the home scene has brought one, however late that is.
    std::optional<ShellStorage> storage;
    auto wireShell = [&storage] {
        if (storage || !AssetLoader::instance) return;
        storage.emplace(AssetLoader::instance.Get());
        CoreStorage::SetInstance(&*storage);
        engine::Log::Info("isles: the home scene is up");
    };
    // Every way out from here, a failed start included, stops the engine and its systems in this order,
    // while the shell's storage still stands (leaving objects may write through it).
    struct Teardown {
        ~Teardown() {
            engine::WebRequest::CancelAll();
            engine::Preferences::Save();
            engine::Engine::Reset();
            CoreStorage::SetInstance(nullptr);
            CoreAssets::SetInstance(nullptr);
            engine::AudioSystem::Shutdown();
            engine::TextRenderer::Shutdown();
            engine::RenderSystem::Shutdown();
        }
    } teardown;
    // Removed on every way out, so no later load calls into this frame's lambda.
    struct LoadedListener {
        int id;
        ~LoadedListener() { engine::SceneManager::RemoveSceneLoaded(id); }
    } loadedListener{engine::SceneManager::OnSceneLoaded([&wireShell](engine::Scene*) { wireShell(); })};
    engine::Scene* first = startUp ? engine::SceneManager::LoadScene(0) : engine::SceneManager::LoadScene(kHomeScene);
    if (!first) {
        std::fprintf(stderr, "isles: the build's first scene could not be loaded\n");
        return 5;
    }
    if (!startUp && (!SceneBuilder::Instance() || !GameManager_2::instance || !AssetLoader::instance)) {
        std::fprintf(stderr, "isles: the home scene with the game manager and scene builder could not be loaded\n");
        return 5;
    }
    wireShell();
    engine::Engine::Step(1.0f / 60.0f); // the first scene's first frame
    if (!o.scene.empty()) {
        if (!SceneBuilder::CanLoadScene(o.scene)) {
            std::fprintf(stderr, "isles: the build has no scene \"%s\"\n", o.scene.c_str());
            return 5;
        }
        GameManager_2::LoadScene(o.scene, o.config ? *o.config : SceneRequestConfig(o.scene, GameManager_2::instance->GameSceneData()));
    }

    const float dt = 1.0f / 60.0f;
    int status = 0;
    if (o.listEntities) {
        // Let the load end, then settle (the landing motions take about half a second), before measuring.
        // A run from build scene 0 first waits (a minute of frames at most) for the videos to reach home.
        for (int i = 0; i < 3600 && !SceneBuilder::Instance() && !engine::Engine::QuitRequested(); ++i)
            engine::Engine::Step(dt);
        for (int i = 0; i < 100000 && SceneBuilder::Instance() && SceneBuilder::Instance()->IsSceneLoading(); ++i)
            engine::Engine::Step(dt);
        for (int i = 0; i < 45; ++i) engine::Engine::Step(dt);
        std::cout << SceneListing::Text(engine::SceneManager::GetActiveScene()) << std::flush;
    }
    if (script) {
        engine::ScriptPlayer player(std::move(*script));
        player.screenshot = [](const std::string& file) { return engine::RenderSystem::SaveScreenshot(file); };
        player.listing = [](const std::string& file) {
            return engine::Files::WriteTextAtomic(file, SceneListing::Text(engine::SceneManager::GetActiveScene()));
        };
        while (!player.Finished() && !player.QuitReached() && !engine::Engine::QuitRequested()) {
            if (!o.headless && !PumpEvents()) break;
            player.Tick();
        }
        if (player.FailedShots() > 0 || player.FailedLists() > 0) status = 6;
    } else if (o.headless) {
        for (int i = 0; i < o.frames && !engine::Engine::QuitRequested(); ++i) engine::Engine::Step(dt);
    } else {
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        int frames = 0;
        while (!engine::Engine::QuitRequested() && PumpEvents()) {
            Uint64 now = SDL_GetPerformanceCounter();
            double elapsed = (now - last) / freq;
            last = now;
            engine::Engine::Step(static_cast<float>(elapsed > 0.1 ? 0.1 : elapsed));
            if (o.framesGiven && ++frames >= o.frames) break;
            double spent = (SDL_GetPerformanceCounter() - now) / freq;
            if (spent < dt) SDL_Delay(static_cast<Uint32>((dt - spent) * 1000));
        }
    }

    if (!o.shot.empty()) {
        if (engine::RenderSystem::SaveScreenshot(o.shot)) std::printf("isles: screenshot written to %s\n", o.shot.c_str());
        else status = 6;
    }
    engine::SceneManager::RemoveSceneLoaded(loadedListener.id);
    // However the run ends (the exit dialog, the window, the script), leaving the scene saves its room.
    if (SceneBuilder* b = SceneBuilder::Instance()) b->EndPlay(dt);
    engine::Log::Info("isles: clock ran to " + engine::Clock::Now().ToString());
    return status;
}

} // namespace isles
