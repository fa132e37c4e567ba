// One frame of dragging an object through the room: the drag event, then the follow step that moves
// the object towards the finger, which runs OnMoved and its hover search (GetCastedInteractors).
// The object is held over a pile of 10 or 100 movable objects; nothing in the pile takes the hover,
// so every frame searches the whole pile, the dearest case.
#include "BenchRoom.h"

#include <benchmark/benchmark.h>

namespace {

using namespace bench;

void BM_DragFrame(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int under = static_cast<int>(state.range(1));
    float x = room.MidX() + (under == 10 ? -4 : 4);
    room.Pile("drag" + std::to_string(under), x, under);
    const std::string name = "held" + std::to_string(under);
    IObject* held = nullptr;
    for (IObject* o : room.objects)
        if (o->GetSceneObject()->Name() == name) held = o;
    if (!held) {
        held = room.AddObject(name, {x, kPileY, 0});
        room.objects.push_back(held);
        room.pointer.finger = {x, kPileY};
        held->OnPointerDown(room.pointer.finger, 0);
    }
    int interactors = 0;
    held->GetCastedInteractors([&](IEntity*) { return ++interactors, true; });

    // The finger sways over the pile, so the object keeps moving without leaving it.
    int frame = 0;
    for (auto _ : state) {
        room.pointer.finger = {x + ((frame++ & 8) ? 0.2f : -0.2f), kPileY};
        held->OnPointerDrag(room.pointer.finger, 0);
        held->IUpdate();
    }
    state.counters["interactors"] = interactors;
}
BENCHMARK(BM_DragFrame)
    ->ArgsProduct({{100, 1000, 10000}, {10, 100}})
    ->ArgNames({"N", "under"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
