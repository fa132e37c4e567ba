// One frame with nobody touching: the interactive system's frame update alone (every movable
// object's IUpdate, the scroller, the camera), and the engine's whole frame around it, without drawing;
// the whole frame beside the system's own update and beside a loop of one virtual call per component.
#include "BenchRoom.h"
#include "RawFrame.h"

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

// The whole frame, then the interactive system's update alone: "x_update" is the ratio.
void BM_EngineFrameBesideUpdate(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    Beside(state, "frame", "update", [] { engine::Engine::Step(kDt); }, [&] { room.system->Update(); });
}
BENCHMARK(BM_EngineFrameBesideUpdate)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline of a frame loop: one virtual call on every component of the room, in creation order.
struct Ticked {
    virtual ~Ticked() = default;
    virtual void Tick(int& sum) { ++sum; }
};
struct TickedComponent : Ticked {
    void Tick(int& sum) override { sum += 2; }
};

void BM_EngineFrameBesideVirtualCalls(benchmark::State& state) {
    SharedRoom({static_cast<int>(state.range(0))});
    size_t components = 0;
    for (engine::SceneObject* o : engine::World::AllObjects()) components += o->GetComponents<engine::Component>().size();
    std::vector<std::unique_ptr<Ticked>> loop;
    for (size_t i = 0; i < components; ++i)
        loop.push_back(i % 3 ? std::make_unique<TickedComponent>() : std::make_unique<Ticked>());
    int sum = 0;
    Beside(state, "frame", "virtual", [] { engine::Engine::Step(kDt); }, [&] {
        for (auto& t : loop) t->Tick(sum);
        benchmark::DoNotOptimize(sum);
    });
    state.counters["components"] = double(components);
}
BENCHMARK(BM_EngineFrameBesideVirtualCalls)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
