// One release resolution (OnReleased): the hover target, then every overlapping entity in
// resolution order, then the floor, which takes the object. The object is dropped over a pile of 10
// or 50 entities that all refuse it, so the whole pile is offered it each time: movable objects
// (each brings three colliders into the overlap query) or fixed props (one collider each).
#include "BenchRoom.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

IObject* Dropped(BenchRoom& room, const std::string& name, float x) {
    for (IObject* o : room.objects)
        if (o->GetSceneObject()->Name() == name) return o;
    IObject* o = room.AddObject(name, {x, kPileY, 0});
    room.objects.push_back(o);
    return o;
}

void Release(benchmark::State& state, BenchRoom& room, IObject* object, float x) {
    int interactors = 0;
    object->GetCastedInteractors([&](IEntity*) { return ++interactors, true; });
    engine::Transform* t = object->GetTransform();
    for (auto _ : state) {
        // Back where the finger let go: the floor moved it in the last pass.
        t->SetPosition({x, kPileY, -45});
        object->OnReleased();
    }
    engine::AnalyticsService::Clear();
    state.counters["interactors"] = interactors;
}

void BM_ReleaseOverObjects(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int overlaps = static_cast<int>(state.range(1));
    float x = room.MidX() + (overlaps == 10 ? -8 : 8);
    room.Pile("objects" + std::to_string(overlaps), x, overlaps);
    Release(state, room, Dropped(room, "dropped" + std::to_string(overlaps), x), x);
}
BENCHMARK(BM_ReleaseOverObjects)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

void BM_ReleaseOverProps(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int overlaps = static_cast<int>(state.range(1));
    float x = room.MidX() + (overlaps == 10 ? -12 : 12);
    room.FixturePile("props" + std::to_string(overlaps), x, overlaps);
    Release(state, room, Dropped(room, "droppedOnProps" + std::to_string(overlaps), x), x);
}
BENCHMARK(BM_ReleaseOverProps)
    ->ArgsProduct({{100, 1000, 10000}, {10, 50}})
    ->ArgNames({"N", "overlaps"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
