// A whole headless frame with drawing at 1280 x 720: N movable objects with sprites, all inside the
// camera's view and overlapping, drawn by the software renderer into an offscreen surface. Also the
// drawing alone (RenderSystem::RenderFrame), without the rest of the frame, beside SDL_RenderCopyF
// drawing the same pictures at the same places; the demo room's frame beside the same picture
// drawn with plain SDL calls; and a frame of one full-screen panel of one colour (a dialog's backdrop)
// beside SDL_RenderFillRectF filling the same panel.
#include "BenchRoom.h"
#include "RawFrame.h"

#include "engine/content/ContentPack.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace bench;

BenchRoom& DrawnRoom(int objects) {
    if (!engine::RenderSystem::IsInitialised()) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!engine::RenderSystem::Init(1280, 720, true, "bench")) std::abort();
    }
    return SharedRoom({objects, true, true});
}

void BM_HeadlessFrame(benchmark::State& state) {
    BenchRoom& room = DrawnRoom(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::Engine::Step(kDt);
    PerItem(state, "per_sprite", room.options.objects);
}
BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawOnly(benchmark::State& state) {
    BenchRoom& room = DrawnRoom(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::RenderSystem::RenderFrame();
    PerItem(state, "per_sprite", room.options.objects);
}
BENCHMARK(BM_DrawOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

std::vector<engine::SpriteRenderer*> AllSprites() { return engine::World::FindObjectsOfType<engine::SpriteRenderer>(); }

// The drawing alone, then SDL_RenderCopyF drawing the same pictures: "x_raw" is the ratio.
void BM_DrawBesideRaw(benchmark::State& state) {
    BenchRoom& room = DrawnRoom(static_cast<int>(state.range(0)));
    RawFrame raw(1280, 720);
    raw.TakeSprites(AllSprites(), *room.camera);
    Beside(state, "ours", "raw", [] { engine::RenderSystem::RenderFrame(); }, [&] { raw.Draw(); });
    state.counters["pictures"] = double(raw.Count());
}
BENCHMARK(BM_DrawBesideRaw)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The demo room (the content the build makes beside this program), a whole headless frame, beside
// its pictures drawn with plain SDL calls.
void BM_DemoRoomBesideRaw(benchmark::State& state) {
    LastRoom().reset();
    engine::Engine::Reset();
    DrawnRoom(0);
    LastRoom().reset();
    std::filesystem::path content = std::filesystem::canonical("/proc/self/exe").parent_path() / "content";
    engine::ContentPacks::SetRoot(content / "packs");
    engine::Resources::SetRoot(content / "resources");
    engine::Screen::SetSize(1280, 720);
    if (!engine::SceneManager::LoadBuildList(content / "build.json") || !engine::SceneManager::LoadScene("Room")) {
        state.SkipWithError("no demo content beside the program");
        return;
    }
    for (int i = 0; i < 60; ++i) engine::Engine::Step(kDt); // landings settle
    engine::Camera* camera = engine::Camera::AllCameras().empty() ? nullptr : engine::Camera::AllCameras().front();
    if (!camera) {
        state.SkipWithError("the demo room has no camera");
        return;
    }
    RawFrame raw(1280, 720);
    raw.TakeSprites(AllSprites(), *camera);
    Beside(state, "ours", "raw", [] { engine::Engine::Step(kDt); }, [&] { raw.Draw(); });
    state.counters["pictures"] = double(raw.Count());
    engine::Engine::Reset();
}
BENCHMARK(BM_DemoRoomBesideRaw)->Unit(benchmark::kMillisecond);

// A frame whose only picture is a full-screen panel of one translucent colour on a canvas, as under
// the consent dialog, then SDL's software renderer clearing a surface of the same size and filling the
// same panel with SDL_RenderFillRectF: "x_fill" is the ratio.
void BM_PanelBesideFillRect(benchmark::State& state) {
    LastRoom().reset();
    engine::Engine::Reset();
    DrawnRoom(0);
    LastRoom().reset();
    engine::Engine::Reset();
    const engine::Color shade(0.1f, 0.12f, 0.2f, 0.6f);
    engine::SceneObject* canvasObject = engine::SceneObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = engine::SceneObject::Create("Backdrop");
    panel->GetTransform()->SetParent(canvasObject->GetTransform(), false);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    panel->AddComponent<engine::UiImage>()->color = shade;
    engine::Engine::Step(kDt);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* raw = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!raw) {
        state.SkipWithError("no software renderer");
        return;
    }
    SDL_SetRenderDrawBlendMode(raw, SDL_BLENDMODE_BLEND);
    auto byte = [](float c) { return Uint8(std::lround(c * 255)); };
    const SDL_FRect whole{0, 0, 1280, 720};
    Beside(state, "ours", "fill", [] { engine::RenderSystem::RenderFrame(); }, [&] {
        SDL_SetRenderDrawColor(raw, 0, 0, 0, 255);
        SDL_RenderClear(raw);
        SDL_SetRenderDrawColor(raw, byte(shade.r), byte(shade.g), byte(shade.b), byte(shade.a));
        SDL_RenderFillRectF(raw, &whole);
        SDL_RenderFlush(raw);
    });
    SDL_DestroyRenderer(raw);
    SDL_FreeSurface(surface);
    engine::Engine::Reset();
}
BENCHMARK(BM_PanelBesideFillRect)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
