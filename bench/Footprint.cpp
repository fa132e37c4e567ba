// What a room costs in memory: the heap bytes and allocations that building a room of N plain
// movable objects takes, per object (glibc's own counters, read before and after).
#include "BenchRoom.h"

#include <malloc.h>

namespace {

using namespace bench;

void BM_RoomFootprint(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    double bytes = 0;
    for (auto _ : state) {
        LastRoom().reset();
        engine::Engine::Reset();
        malloc_trim(0);
        size_t before = mallinfo2().uordblks;
        auto room = std::make_unique<BenchRoom>(RoomOptions{n});
        size_t after = mallinfo2().uordblks;
        bytes = double(after) - double(before);
        state.PauseTiming();
        room.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_object"] = bytes / n;
}
BENCHMARK(BM_RoomFootprint)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
