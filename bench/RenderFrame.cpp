// A whole headless frame with drawing at 1280 x 720: N movable objects with sprites, all inside the
// camera's view and overlapping, drawn by the software renderer into an offscreen surface. Also the
// drawing alone (RenderSystem::RenderFrame), without the rest of the frame.
#include "BenchRoom.h"

#include "engine/RenderSystem.h"

#include <benchmark/benchmark.h>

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

void PerSprite(benchmark::State& state, int objects) {
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["per_sprite"] =
        benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HeadlessFrame(benchmark::State& state) {
    BenchRoom& room = DrawnRoom(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::Engine::Step(kDt);
    PerSprite(state, room.options.objects);
}
BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawOnly(benchmark::State& state) {
    BenchRoom& room = DrawnRoom(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::RenderSystem::RenderFrame();
    PerSprite(state, room.options.objects);
}
BENCHMARK(BM_DrawOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
