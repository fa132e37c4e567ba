// One frame with nobody touching: the interactive system's frame update alone (every movable
// object's IUpdate, the scroller, the camera), and the engine's whole frame around it, without drawing.
#include "BenchRoom.h"

namespace {

using namespace bench;

void BM_InteractiveUpdate(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    for (auto _ : state) room.system->Update();
    PerItem(state, "per_object", room.options.objects);
}
BENCHMARK(BM_InteractiveUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    for (auto _ : state) engine::Engine::Step(kDt);
    PerItem(state, "per_object", room.options.objects);
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
