// One frame of dragging an object through the room: the drag event through the interactive
// system's entry point and the input system (the held object's OnPointerDrag and the edge-scroll
// check), then the held object's follow step, which moves it towards the finger and runs OnMoved and
// its hover search (GetCastedInteractors). The object is held over a pile of 10 or 100 movable
// objects that do not take the hover, so every frame searches the whole pile, the dearest case.
#include "BenchRoom.h"

namespace {

using namespace bench;

void BM_DragFrame(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    int under = static_cast<int>(state.range(1));
    int pointerId = under == 10 ? 0 : 1;
    float x = under == 10 ? 8 : 12;
    room.Pile("drag" + std::to_string(under), x, under);
    // Nearer the camera than the pile, so the press picks it.
    IOSimple* held = room.Single("held" + std::to_string(under), {x, kPileY, -1});
    engine::PointerEventData& finger = *[&] {
        engine::PointerEventData* data = engine::Input::GetPointer(pointerId);
        if (!data || !held->IsSelected()) {
            engine::Input::InjectPointerDown(pointerId, room.ScreenOf({x, kPileY}));
            engine::Engine::Step(kDt);
            data = engine::Input::GetPointer(pointerId);
        }
        return data;
    }();
    if (!held->IsSelected()) {
        state.SkipWithError("the press did not pick the object");
        return;
    }
    int interactors = 0;
    held->GetCastedInteractors([&](IEntity*) { return ++interactors, true; });

    // The finger sways over the pile, so the object keeps moving without leaving it.
    int frame = 0;
    for (auto _ : state) {
        Vector2 to = room.ScreenOf({x + ((frame++ & 8) ? 0.2f : -0.2f), kPileY});
        finger.delta = to - finger.position;
        finger.position = to;
        room.system->OnDrag(finger);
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
