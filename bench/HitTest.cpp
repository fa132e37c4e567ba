// A finger coming down: the point query on the touch layer and the lookup of each hit collider's
// movable object, over a pile of 10 objects and over an empty point of the room.
#include "BenchRoom.h"

#include "core/Layer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

// The objects under the point in the order the input system offers them; the first that takes the
// pointer stops the walk, so visit answers false for it.
int Listeners(InteractiveSystem* system, Vector2 point) {
    static const std::uint32_t mask = 1u << engine::LayerMask::NameToLayer(Layer::TOUCHABLE_9);
    int found = 0;
    for (engine::Collider2D* c : engine::Physics2D::OverlapPointAll(point, mask)) {
        auto it = system->touchColliders.find(c->GetInstanceID());
        if (it != system->touchColliders.end() && it->second) ++found;
    }
    return found;
}

void BM_HitTestPile(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    room.Pile("hit", room.MidX(), 10);
    Vector2 point{room.MidX() + 0.05f, kPileY + 0.05f};
    int found = 0;
    for (auto _ : state) benchmark::DoNotOptimize(found = Listeners(room.system, point));
    state.counters["hits"] = found;
}
BENCHMARK(BM_HitTestPile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HitTestEmpty(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    Vector2 point = room.EmptyPoint();
    int found = 0;
    for (auto _ : state) benchmark::DoNotOptimize(found = Listeners(room.system, point));
    state.counters["hits"] = found;
}
BENCHMARK(BM_HitTestEmpty)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
