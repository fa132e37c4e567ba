// A whole headless frame with drawing at 1280 x 720: N movable objects with sprites, all inside the
// camera's view and overlapping, drawn by the software renderer into an offscreen surface. Also the
// drawing alone (RenderSystem::RenderFrame), without the rest of the frame.
#include "BenchRoom.h"

#include "engine/render/RenderSystem.h"

#include <cstdlib>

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

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
