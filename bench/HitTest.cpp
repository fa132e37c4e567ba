// A finger coming down: the input system's OverlappingListeners, the point query on the touch layer
// and the lookup of each hit collider's movable object, then the scroller. Over a pile of 10 objects
// (every one offered, as when none takes the pointer) and over an empty point of the room.
#include "BenchRoom.h"

namespace {

using namespace bench;

int Listeners(BenchRoom& room, Vector2 point) {
    int offered = 0;
    room.system->InputSystem()->OverlappingListeners(point, [&](IObject*) { return ++offered, true; });
    return offered;
}

void BM_HitTestPile(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    room.Pile("hit", 16, 10);
    Vector2 point{16.05f, kPileY + 0.05f};
    int offered = 0;
    for (auto _ : state) benchmark::DoNotOptimize(offered = Listeners(room, point));
    state.counters["offered"] = offered;
}
BENCHMARK(BM_HitTestPile)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_HitTestEmpty(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    Vector2 point = room.EmptyPoint();
    int offered = 0;
    for (auto _ : state) benchmark::DoNotOptimize(offered = Listeners(room, point));
    state.counters["offered"] = offered;
}
BENCHMARK(BM_HitTestEmpty)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
