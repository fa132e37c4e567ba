// One release resolution (OnReleased): the hover target, then every overlapping entity in
// resolution order, then the main ground, which takes the object. The object is dropped over a pile
// of 10 or 50 entities that all refuse it, so each is offered it every time: movable objects (each
// brings three colliders into the overlap query, which reports 50 at most) or fixed props (one
// collider each).
#include "BenchRoom.h"

namespace {

using namespace bench;

void Release(benchmark::State& state, IObject* object, float x) {
    int interactors = 0;
    object->GetCastedInteractors([&](IEntity*) { return ++interactors, true; });
    engine::Transform* t = object->GetTransform();
    for (auto _ : state) {
        // Back where the finger let go, at the depth of a held object: the ground changed its depth.
        t->SetPosition({x, kPileY, InteractiveSystem::DRAG_Z_ORDER});
        object->OnReleased();
    }
    engine::AnalyticsService::Clear();
    state.counters["interactors"] = interactors;
}

void BM_ReleaseOverObjects(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int overlaps = static_cast<int>(state.range(1));
    float x = overlaps == 10 ? 20 : 24;
    room.Pile("objects" + std::to_string(overlaps), x, overlaps);
    Release(state, room.Single("dropped" + std::to_string(overlaps), {x, kPileY, 0}), x);
}
BENCHMARK(BM_ReleaseOverObjects)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

void BM_ReleaseOverProps(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int overlaps = static_cast<int>(state.range(1));
    float x = overlaps == 10 ? 28 : 32;
    room.PropPile("props" + std::to_string(overlaps), x, overlaps);
    Release(state, room.Single("droppedOnProps" + std::to_string(overlaps), {x, kPileY, 0}), x);
}
BENCHMARK(BM_ReleaseOverProps)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
