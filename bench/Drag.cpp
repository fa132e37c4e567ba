// One frame of dragging an object through the room: the drag event through the interactive
// system's entry point and the input system (the held object's OnPointerDrag and the edge-scroll
// check), then the held object's follow step, which moves it towards the finger and runs OnMoved and
// its hover search (GetCastedInteractors). The object is held over a pile of 10 or 100 movable
// objects that do not take the hover, so every frame searches the whole pile, the dearest case.
#include "BenchRoom.h"

#include <chrono>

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

// A drag as the game runs it, in whole engine frames: the finger moves and the frame runs (input,
// every update, the held object's follow step), beside the same frame with nobody touching, so
// "finger_extra_us" is what a held finger adds to a frame.
void BM_DragWholeFrame(benchmark::State& state) {
    BenchRoom& room = SharedRoom({static_cast<int>(state.range(0))});
    constexpr int kPointer = 7;
    float x = 36;
    room.Pile("whole", x, 10);
    IOSimple* held = room.Single("heldWhole", {x, kPileY, -1});
    engine::Engine::Step(kDt);
    using Clock = std::chrono::steady_clock;
    Clock::duration touched{}, untouched{};
    int frame = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine::Engine::Step(kDt); // nobody touching
        auto t1 = Clock::now();
        engine::Input::InjectPointerDown(kPointer, room.ScreenOf({x, kPileY}));
        engine::Engine::Step(kDt);
        for (int i = 0; i < 4; ++i) {
            Vector2 to = room.ScreenOf({x + ((frame++ & 1) ? 0.2f : -0.2f), kPileY});
            auto m0 = Clock::now();
            engine::Input::InjectPointerMove(kPointer, to);
            engine::Engine::Step(kDt);
            touched += Clock::now() - m0;
        }
        engine::Input::InjectPointerUp(kPointer, room.ScreenOf({x, kPileY}));
        engine::Engine::Step(kDt);
        untouched += (t1 - t0) * 4;
    }
    if (!held->IsAlive()) state.SkipWithError("the held object went away");
    double frames = 4.0 * double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    double touchedUs = std::chrono::duration<double, std::micro>(touched).count() / frames;
    double untouchedUs = std::chrono::duration<double, std::micro>(untouched).count() / frames;
    state.counters["drag_frame_us"] = touchedUs;
    state.counters["idle_frame_us"] = untouchedUs;
    state.counters["finger_extra_us"] = touchedUs - untouchedUs;
}
BENCHMARK(BM_DragWholeFrame)->Arg(100)->Arg(1000)->Arg(10000)->ArgNames({"N"})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
