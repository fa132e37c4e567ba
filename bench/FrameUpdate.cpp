// One frame with nobody touching: the interactive system's frame update alone (every movable
// object's IUpdate), and the engine's whole frame around it without drawing.
#include "BenchRoom.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

void PerObject(benchmark::State& state, int objects) {
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InteractiveUpdate(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    auto* driver = room.root->GetComponent<BenchFrameDriver>();
    for (auto _ : state) driver->Update();
    PerObject(state, room.options.objects);
}
BENCHMARK(BM_InteractiveUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    for (auto _ : state) engine::Engine::Step(kDt);
    PerObject(state, room.options.objects);
}
BENCHMARK(BM_EngineFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
