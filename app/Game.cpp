#include "app/Game.h"

#include "app/Options.h"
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

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#ifndef ISLES_APP_VERSION
#define ISLES_APP_VERSION "1.0"
#endif

namespace isles {
namespace {

// The scene `--scene` starts in, skipping the start-up videos.
const char* kHomeScene = "HomeScreen";

bool PumpEvents() {
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) quit = true;
        engine::Input::ProcessSdlEvent(e);
    }
    return !quit;
}

// The platform under the game: drivers, folders, the screen, the device's facts, the clock, sound and the
// build list. Answers 0, or the exit status of what failed (having shut down what it started).
int StartPlatform(Options& o) {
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
    if (o.renderer) engine::Renderer2D::SetRendererChoice(*o.renderer);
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
    return 0;
}

// Stops the engine and its systems in this order, on every way out of a started run (a failed start
// included), while the shell's storage still stands: leaving objects may write through it.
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
};

// The core's storage, filled by the shell's as soon as the home scene has brought the asset loader that
// its reads run on, however late that is.
class ShellWiring {
public:
    void Wire() {
        if (storage || !AssetLoader::instance) return;
        storage.emplace(AssetLoader::instance.Get());
        CoreStorage::SetInstance(&*storage);
        engine::Log::Info("isles: the home scene is up");
    }

private:
    std::optional<ShellStorage> storage;
};

// Wires the shell after every scene load; removed on every way out, so no later load calls into a
// finished run.
struct WireOnLoad {
    explicit WireOnLoad(ShellWiring& wiring)
        : id(engine::SceneManager::OnSceneLoaded([&wiring](engine::Scene*) { wiring.Wire(); })) {}
    ~WireOnLoad() { engine::SceneManager::RemoveSceneLoaded(id); }
    int id;
};

// A plain run starts at build scene 0 and walks the start-up videos to the home scene; `--scene` starts
// at the home scene itself, then asks the game manager for the named scene. The home scene brings the
// game manager (which starts the plug-in), the scene builder and the asset loader, kept for the run.
// Answers 0, or the exit status of what failed.
int OpenFirstScenes(const Options& o, ShellWiring& wiring) {
    const bool startUp = o.scene.empty();
    engine::Scene* first = startUp ? engine::SceneManager::LoadScene(0) : engine::SceneManager::LoadScene(kHomeScene);
    if (!first) {
        std::fprintf(stderr, "isles: the build's first scene could not be loaded\n");
        return 5;
    }
    if (!startUp && (!SceneBuilder::Instance() || !GameManager_2::instance || !AssetLoader::instance)) {
        std::fprintf(stderr, "isles: the home scene with the game manager and scene builder could not be loaded\n");
        return 5;
    }
    wiring.Wire();
    engine::Engine::Step(1.0f / 60.0f); // the first scene's first frame
    if (!o.scene.empty()) {
        if (!SceneBuilder::CanLoadScene(o.scene)) {
            std::fprintf(stderr, "isles: the build has no scene \"%s\"\n", o.scene.c_str());
            return 5;
        }
        GameManager_2::LoadScene(o.scene, o.config ? *o.config : SceneRequestConfig(o.scene, GameManager_2::instance->GameSceneData()));
    }
    return 0;
}

// The run itself: the listing, then the script, a headless run of frames or the window's loop; last the
// screenshot. Answers the exit status.
int RunLoops(const Options& o, std::optional<engine::InputScript>& script) {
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
        const Uint64 start = last;
        const std::clock_t cpuStart = std::clock();
        int frames = 0;
        // Frames are paced to fixed deadlines, so a sleep that wakes late shortens the next one
        // instead of slowing the whole run below the target rate.
        const Uint64 frameTicks = static_cast<Uint64>(dt * freq);
        Uint64 deadline = last + frameTicks;
        while (!engine::Engine::QuitRequested() && PumpEvents()) {
            Uint64 now = SDL_GetPerformanceCounter();
            double elapsed = (now - last) / freq;
            last = now;
            engine::Engine::Step(static_cast<float>(elapsed > 0.1 ? 0.1 : elapsed));
            ++frames;
            if (o.framesGiven && frames >= o.frames) break;
            Uint64 after = SDL_GetPerformanceCounter();
            if (after < deadline) SDL_Delay(static_cast<Uint32>((deadline - after) * 1000 / freq));
            // A frame that overran its deadline starts the count afresh: no burst to catch up.
            deadline = std::max(deadline + frameTicks, after);
        }
        // How the window kept up, and which renderer drew it: the way to check a machine.
        double seconds = (SDL_GetPerformanceCounter() - start) / freq;
        double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        const engine::Renderer2D* r = engine::RenderSystem::Renderer();
        if (frames > 0 && seconds > 0 && r) {
            char line[320];
            std::snprintf(line, sizeof line, "isles: %d frames in %.1f s, %.1f fps, %.1f ms of CPU a frame, drawn by SDL's '%s' renderer (%s)",
                          frames, seconds, frames / seconds, cpu * 1000 / frames, r->RendererName().c_str(),
                          r->RendererReason().c_str());
            if (o.framesGiven) std::printf("%s\n", line);
            else engine::Log::Info(line);
        }
    }

    if (!o.shot.empty()) {
        if (engine::RenderSystem::SaveScreenshot(o.shot)) std::printf("isles: screenshot written to %s\n", o.shot.c_str());
        else status = 6;
    }
    return status;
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

    if (int failed = StartPlatform(o)) return failed;
    // The room reads its world ("UnderwaterTown" brings bubbles) through the shell's configuration keys.
    ZD_JSONHelper::FillConfigWorld();
    // Declared in this order, so the engine stops while the shell's storage stands, and the listener goes
    // before both.
    ShellWiring wiring;
    Teardown teardown;
    WireOnLoad wireOnLoad(wiring);
    if (int failed = OpenFirstScenes(o, wiring)) return failed;

    const int status = RunLoops(o, script);
    engine::SceneManager::RemoveSceneLoaded(wireOnLoad.id);
    // However the run ends (the exit dialog, the window, the script), leaving the scene saves its room.
    if (SceneBuilder* b = SceneBuilder::Instance()) b->EndPlay(1.0f / 60.0f);
    engine::Log::Info("isles: clock ran to " + engine::Clock::Now().ToString());
    return status;
}

} // namespace isles
