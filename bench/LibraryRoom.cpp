// Rooms of N library objects, built from the demo pack's templates the way a library room is loaded
// (each template instantiated under the system, its entities joined, the whole room released once,
// farthest first), over the core's room set-up: the system with its sound player, camera, scroller and
// input system, the main ground, the back wall and its shelves.
//   BM_LibraryUpdate / BM_LibraryFrame   the system's frame update with nobody touching, and a whole
//                                        Engine::Step around it without drawing
//   BM_DropIntoBasket / BM_DropOnGround  one OnReleased of a held food over 15 or 50 library entities
//                                        that refuse it, then a basket or the main ground takes it
//   BM_LibraryFrameBesideFloor           the whole frame beside a floor of one virtual call on every
//                                        behaviour of the room (x_floor), with the heap allocations
//                                        the frames made (allocs_per_frame), and those of the frames
//                                        that made and destroyed no object (allocs_per_steady_frame)
//   BM_WriteRoom / BM_WriteRoomDump      ExportJSON and its compact text; nlohmann-json's dump of the
//                                        same document, with the ratio in the row (x_dump)
//   BM_LibraryFootprint                  heap bytes, live heap blocks and allocations that building a
//                                        room takes, per library object
// The templates are read from the build's content folder beside this program.
#include "BenchRoom.h"
#include "RawFrame.h"

#include "core/sound/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/content/ContentPack.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Routine.h"
#include "objects/containers/IOBasket.h"
#include "objects/taps/IOSimpleTap.h"
#include "objects/ambient/Stars.h"
#include "objects/ambient/TimeClock.h"
#include "objects/drone/IOFly.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <new>

// Every heap block made through operator new is counted, so the benchmarks can say what a frame and
// a room allocate.
namespace {
std::atomic<long long> allocations{0};
std::atomic<long long> frees{0};
void* CountedAlloc(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void CountedFree(void* p) {
    if (!p) return;
    frees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
} // namespace
void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = std::max(std::size_t(align), sizeof(void*));
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }

namespace {

using namespace bench;

constexpr float kCellWidth = 5;                        // one library object per cell; the widest is 4.4
constexpr float kRowY[] = {1.5f, 4.0f};                // two rows on the main ground
constexpr int kLibraryRows = sizeof(kRowY) / sizeof(kRowY[0]);
constexpr float kDropY = kPileY;                        // piles and drops stand above the wall
// The overlap query reports the IObject::COLLIDER_BUFFER nearest colliders at most, and a library object
// brings several: behind 15 refusers the basket is among them; behind 50 it is not, and the main ground
// takes the food (basket_took says).
constexpr int kRefusers = 50;
constexpr int kRefusersBeforeBasket = 15;
// A food whose filter takes baskets: the fruits keep only their templates' filters.
constexpr const char* kHeldFood = "prefabs/kitchen_bread.json";
constexpr float kSettleSeconds = 16;                    // bubbles live up to 15 s: their number is steady after

class LibraryRoom;

// What to do with one object of a kind once the whole room has been released.
using Finish = std::function<void(LibraryRoom&, IObject*)>;
// Scenery a room file places by hand (no template of its own): made in code at a cell.
using Scenery = std::function<void(LibraryRoom&, Vector3)>;

struct Kind {
    const char* name;
    int per100;       // objects of the kind in every 100 of the room
    const char* path; // its template in the demo pack
    Finish finish;    // none: left as the template makes it
    Scenery scenery;  // made instead of a template
};

Finish Taps(int count) {
    return [count](LibraryRoom&, IObject* o) {
        for (int i = 0; i < count; ++i) o->OnTap({o->Position().x, o->Position().y}, 0);
    };
}
Finish Holding(const char* path, int count);
Scenery FlightController();
Scenery WallClock();
Scenery StarSky();

// The room's mix, 100 in all.
const std::vector<Kind>& Mix() {
    static const std::vector<Kind> mix = {
        {"lamp", 10, "prefabs/floor_lamp.json", Taps(2)},         // bright: its hum loops
        {"radio", 10, "prefabs/radio.json", Taps(1)},             // on its animator's first tune
        {"cupboard door", 6, "prefabs/cupboard.json", nullptr},
        {"toy chest", 6, "prefabs/toy_chest.json", nullptr},      // two slots of two blocks each
        {"chair", 8, "prefabs/bedroom_chair.json", nullptr},
        {"bed", 5, "prefabs/bed.json", nullptr},
        {"chopping pad", 5, "prefabs/kitchen_counter.json", nullptr},
        {"basket", 6, "prefabs/toy_basket.json", Holding("prefabs/block_small.json", 3)},
        {"plate", 6, "prefabs/kitchen_platter.json", Holding("prefabs/kitchen_carrot.json", 3)},
        {"apple", 8, "prefabs/kitchen_apple.json", nullptr},
        {"bread", 8, "prefabs/kitchen_bread.json", nullptr},
        {"glass", 8, "prefabs/juicebar_glass.json", nullptr},
        {"magnifying glass", 5, "prefabs/magnifying_glass.json", nullptr},
        {"bubble machine", 1, "prefabs/bubble_machine.json", Taps(1)}, // blowing
        {"toy car", 3, "prefabs/garden_toy_car.json", nullptr},
        {"drone", 1, "prefabs/drone.json", nullptr},
        {"drone controller", 1, nullptr, nullptr, FlightController()},
        {"clock", 1, nullptr, nullptr, WallClock()},
        {"star sky", 1, nullptr, nullptr, StarSky()},            // fading in, then twinkling
        {"drawing board", 1, "prefabs/chalk_board.json", nullptr},
    };
    return mix;
}

// The kinds the drop piles are made of: library objects that refuse a food.
const char* const kRefuserPaths[] = {"prefabs/floor_lamp.json", "prefabs/radio.json", "prefabs/magnifying_glass.json",
                                     "prefabs/juicebar_glass.json"};

std::filesystem::path PacksFolder() {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("content/packs") : self.parent_path() / "content" / "packs";
}

class LibraryRoom {
public:
    explicit LibraryRoom(int objects) : objects(objects) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        FreshEngine();
        engine::ContentPacks::Reset();
        engine::ContentPacks::SetRoot(PacksFolder());
        pack = engine::ContentPacks::RetrieveNow("demo");
        if (!pack) {
            engine::Log::Error("LibraryRoom: no demo pack under " + PacksFolder().string() + "; build demo_content first");
            return;
        }

        int columns = (objects + kLibraryRows - 1) / kLibraryRows;
        width = std::max(columns * kCellWidth, kMinRoomWidth);
        root = engine::SceneObject::Create("Room");
        auto* roomBox = root->AddComponent<engine::BoxCollider2D>();
        roomBox->SetSize({width, kDropY + 4});
        roomBox->SetOffset({width / 2, (kDropY + 4) / 2});
        system = root->AddComponent<InteractiveSystem>();
        system->sceneId = "LibraryBench";
        MakeCamera();
        scroller = BuildRoomFixtures(root, system, width);

        // Kinds in the order of the mix, repeated every 100, so any stretch of the room holds the mix.
        std::vector<const Kind*> order;
        for (const Kind& kind : Mix())
            for (int i = 0; i < kind.per100; ++i) order.push_back(&kind);
        std::vector<std::pair<const Kind*, IObject*>> made;
        for (int i = 0; i < objects; ++i) {
            const Kind* kind = order[i % order.size()];
            int c = i / kLibraryRows, r = i % kLibraryRows;
            const Vector3 at{(c + 0.5f) * kCellWidth, kRowY[r], 1 + r * 0.1f};
            if (kind->scenery) kind->scenery(*this, at);
            else if (IObject* o = Make(kind->path, at)) made.emplace_back(kind, o);
        }
        scroller->Init();
        system->SetInputSystem(std::make_unique<IInputSystem>(system));
        engine::Physics2D::SyncTransforms();
        engine::Engine::Step(kDt); // Start runs once
        // What the room load does last: every object released, farthest first.
        std::vector<engine::Ref<IObject>> released;
        for (auto& [kind, o] : made) released.emplace_back(o);
        std::stable_sort(released.begin(), released.end(),
                         [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) { return a->CompareTo(b) < 0; });
        for (const auto& o : released)
            if (o) o->OnReleased();
        for (auto& [kind, o] : made)
            if (kind->finish) kind->finish(*this, o);
        for (int f = 0; f < int(kSettleSeconds / kDt); ++f) engine::Engine::Step(kDt);
        engine::AnalyticsService::Clear();
        entities = int(root->GetComponentsInChildren<IEntity>(false).size());
    }
    ~LibraryRoom() {
        engine::ContentPacks::Reset();
        engine::Engine::Reset();
        engine::AnalyticsService::Clear();
    }
    LibraryRoom(const LibraryRoom&) = delete;
    LibraryRoom& operator=(const LibraryRoom&) = delete;

    // One object from its template at `at`, under the system, its entities joined as the load joins them.
    IObject* Make(const std::string& path, Vector3 at) {
        std::shared_ptr<engine::Prefab>& prefab = templates[path];
        if (!prefab) prefab = pack->LoadAsset<engine::Prefab>(path);
        IObject* original = prefab ? prefab->GetComponent<IObject>() : nullptr;
        if (!original) {
            engine::Log::Error("LibraryRoom: " + path + " makes no movable object");
            return nullptr;
        }
        IObject* o = engine::World::Instantiate(original, at, engine::Quaternion::Identity(), root->GetTransform());
        o->GetSceneObject()->SetName(original->GetSceneObject()->Name());
        for (IEntity* e : o->GetComponentsInChildren<IEntity>(false)) e->SetISystem(system);
        return o;
    }

    // count objects of the refusing kinds stacked on one spot at x along the drop row, nearest the
    // camera last; the same pile again for the same key.
    void Pile(const std::string& key, float x, int count) {
        auto& pile = piles[key];
        if (!pile.empty()) return;
        for (int i = 0; i < count; ++i)
            pile.push_back(Make(kRefuserPaths[i % std::size(kRefuserPaths)],
                                {x + 0.02f * (i % 7), kDropY + 0.03f * (i % 5), 0.5f - 0.01f * i}));
        engine::Physics2D::SyncTransforms();
    }
    // The object of that name made once from path at `at`.
    IObject* Single(const std::string& name, const std::string& path, Vector3 at) {
        IObject*& o = singles[name];
        if (!o) {
            o = Make(path, at);
            engine::Physics2D::SyncTransforms();
        }
        return o;
    }

    int objects;
    int entities = 0;
    float width = 0;
    std::shared_ptr<engine::ContentPack> pack;
    engine::SceneObject* root = nullptr;
    InteractiveSystem* system = nullptr;
    IOScrollingObject* scroller = nullptr;

    engine::SceneObject* MakeChild(const std::string& name, Vector3 at, engine::Transform* parent = nullptr) {
        return bench::MakeChild(root, name, at, parent);
    }

private:
    // The core's camera, and the scene's sound player.
    void MakeCamera() {
        MakeRoomCamera(root, system);
        // The system made its sound player when it woke, without the audio source a scene gives it.
        if (SoundManager* player = system->Audio()) {
            player->GetSceneObject()->AddComponent<engine::AudioSource>();
            player->Init();
        }
    }

    std::map<std::string, std::shared_ptr<engine::Prefab>> templates;
    std::map<std::string, std::vector<IObject*>> piles;
    std::map<std::string, IObject*> singles;
};

Finish Holding(const char* path, int count) {
    return [path, count](LibraryRoom& room, IObject* holder) {
        Vector3 at = holder->Position();
        for (int i = 0; i < count; ++i) {
            IObject* o = room.Make(path, {at.x - 0.5f + 0.5f * i, at.y + 0.3f, InteractiveSystem::DRAG_Z_ORDER});
            if (!o) return;
            engine::Physics2D::SyncTransforms();
            o->OnReleased();
        }
    };
}

// The scene's flight controller with nothing flying: its arrows are not pressed.
Scenery FlightController() {
    return [](LibraryRoom& room, Vector3 at) {
        engine::SceneObject* o = room.MakeChild("FlightController", at);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.2f, 0.2f});
        auto* fly = o->AddComponent<IOFly>();
        fly->SetIsStatic(true);
        fly->SetISystem(room.system);
    };
}

// A wall clock whose label its repeating timer rewrites.
Scenery WallClock() {
    return [](LibraryRoom& room, Vector3 at) {
        engine::SceneObject* o = room.MakeChild("WallClock", at);
        auto* clock = o->AddComponent<TimeClock>();
        clock->label = room.MakeChild("Label", {}, o->GetTransform())->AddComponent<engine::UiText>();
    };
}

// A window sky of eight stars over the cell, faded in.
Scenery StarSky() {
    return [](LibraryRoom& room, Vector3 at) {
        engine::SceneObject* o = room.MakeChild("Stars", at);
        auto* stars = o->AddComponent<Stars>();
        stars->star = room.pack->LoadAsset<engine::Prefab>("prefabs/night_star.json");
        stars->maxCount = 8;
        stars->minValues = {at.x - 2, at.y + 4};
        stars->maxValues = {at.x + 2, at.y + 6};
        stars->timeBetweenSpawn = 0.3f;
        stars->FadeInStars();
    };
}

std::unique_ptr<LibraryRoom>& LastLibraryRoom() {
    static std::unique_ptr<LibraryRoom> room;
    return room;
}

LibraryRoom& SharedLibraryRoom(int objects) {
    auto& room = LastLibraryRoom();
    if (!room || room->objects != objects) {
        room.reset();
        room = std::make_unique<LibraryRoom>(objects);
    }
    return *room;
}

// Skips the benchmark when the room could not be built.
bool Ready(benchmark::State& state, LibraryRoom& room) {
    if (room.system) return true;
    state.SkipWithError("no demo pack beside the program");
    return false;
}

void Counters(benchmark::State& state, const LibraryRoom& room) {
    PerItem(state, "per_object", room.objects);
    state.counters["entities"] = room.entities;
}

void BM_LibraryUpdate(benchmark::State& state) {
    LibraryRoom& room = SharedLibraryRoom(static_cast<int>(state.range(0)));
    if (!Ready(state, room)) return;
    for (auto _ : state) room.system->Update();
    Counters(state, room);
}
BENCHMARK(BM_LibraryUpdate)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("N")->Unit(benchmark::kMicrosecond);

void BM_LibraryFrame(benchmark::State& state) {
    LibraryRoom& room = SharedLibraryRoom(static_cast<int>(state.range(0)));
    if (!Ready(state, room)) return;
    for (auto _ : state) engine::Engine::Step(kDt);
    Counters(state, room);
    // What the frame carries besides the system's walk: bubbles live on routines, lamps and radios on
    // animators and sources.
    state.counters["routines"] = engine::Routines::RunningCount();
    state.counters["animators"] = double(room.root->GetComponentsInChildren<engine::Animator>(false).size());
}
BENCHMARK(BM_LibraryFrame)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("N")->Unit(benchmark::kMicrosecond);

// The floor of a frame: one virtual call per behaviour of the room, on small objects of their own in
// a vector, as bench_FrameUpdate's floor is made. The frame beside it says what the engine costs above
// calling each behaviour once.
struct Ticked {
    virtual ~Ticked() = default;
    virtual void Tick(int& sum) { ++sum; }
};
struct TickedBehaviour : Ticked {
    void Tick(int& sum) override { sum += 2; }
};

void BM_LibraryFrameBesideFloor(benchmark::State& state) {
    LibraryRoom& room = SharedLibraryRoom(static_cast<int>(state.range(0)));
    if (!Ready(state, room)) return;
    size_t behaviours = 0;
    for (engine::SceneObject* o : engine::World::AllObjects())
        if (!o->IsTemplate()) behaviours += o->GetComponents<engine::Behaviour>().size();
    std::vector<std::unique_ptr<Ticked>> loop;
    for (size_t i = 0; i < behaviours; ++i)
        loop.push_back(i % 3 ? std::make_unique<TickedBehaviour>() : std::make_unique<Ticked>());
    // Heap allocations per frame, and whether the frame made or destroyed an object (a bubble blown or
    // burst, a star): a frame that did neither is a steady one.
    std::vector<std::pair<long long, bool>> perFrame;
    perFrame.reserve(1 << 16);
    int sum = 0;
    Beside(
        state, "frame", "floor",
        [&] {
            long long before = allocations.load(std::memory_order_relaxed);
            int objects = engine::World::ObjectCount(), nextId = engine::Object::PeekNextInstanceId();
            engine::Engine::Step(kDt);
            bool steady = objects == engine::World::ObjectCount() && nextId == engine::Object::PeekNextInstanceId();
            if (perFrame.size() < perFrame.capacity())
                perFrame.emplace_back(allocations.load(std::memory_order_relaxed) - before, steady);
        },
        [&] {
            for (auto& t : loop) t->Tick(sum);
            benchmark::DoNotOptimize(sum);
        });
    long long total = 0, steadyAllocs = 0, steadyFrames = 0;
    for (auto [frameAllocs, steady] : perFrame) {
        total += frameAllocs;
        if (steady) {
            ++steadyFrames;
            steadyAllocs += frameAllocs;
        }
    }
    double frames = double(std::max<std::size_t>(perFrame.size(), 1));
    state.counters["allocs_per_frame"] = double(total) / frames;
    state.counters["steady_frames"] = double(steadyFrames) / frames; // the share that made and destroyed nothing
    state.counters["allocs_per_steady_frame"] = steadyFrames ? double(steadyAllocs) / double(steadyFrames) : 0.0;
    state.counters["behaviours"] = double(behaviours);
    Counters(state, room);
}
BENCHMARK(BM_LibraryFrameBesideFloor)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("N")->Unit(benchmark::kMicrosecond);

// The held food and the pile it is dropped over; interactors counts the entities offered it.
IObject* DropSetUp(benchmark::State& state, LibraryRoom& room, const std::string& key, float x, int refusers) {
    room.Pile(key, x, refusers);
    IObject* food = room.Single(key + "_food", kHeldFood, {x, kDropY, InteractiveSystem::DRAG_Z_ORDER});
    if (!food) {
        state.SkipWithError("no food template");
        return nullptr;
    }
    int interactors = 0;
    food->GetCastedInteractors([&](IEntity*) { return ++interactors, true; });
    state.counters["interactors"] = interactors;
    return food;
}

void BM_DropIntoBasket(benchmark::State& state) {
    LibraryRoom& room = SharedLibraryRoom(static_cast<int>(state.range(0)));
    if (!Ready(state, room)) return;
    const int refusers = static_cast<int>(state.range(1));
    const float x = refusers == kRefusers ? 20 : 26;
    // Behind the pile, so it is offered the food after every refusing entity.
    IObject* behind = room.Single("dropBasket" + std::to_string(refusers), "prefabs/toy_basket.json", {x, kDropY, 0.8f});
    auto* basket = behind ? behind->GetComponent<IOBasket>() : nullptr;
    IObject* food = DropSetUp(state, room, "basketPile" + std::to_string(refusers), x, refusers);
    if (!basket || !food) {
        if (!basket) state.SkipWithError("no basket template");
        return;
    }
    engine::Transform* t = food->GetTransform();
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // Picked out of the basket again, back where the finger let go.
        food->SetParent(nullptr);
        t->SetPosition({x, kDropY, InteractiveSystem::DRAG_Z_ORDER});
        auto start = clock::now();
        food->OnReleased();
        state.SetIterationTime(std::chrono::duration<double>(clock::now() - start).count());
    }
    // 0 where the pile hides the basket from the query: the main ground took the food instead.
    state.counters["basket_took"] = !basket->Child.empty() && basket->Child.back().Get() == food;
    engine::AnalyticsService::Clear();
}
BENCHMARK(BM_DropIntoBasket)
    ->ArgsProduct({{100, 1000, 10000}, {kRefusersBeforeBasket, kRefusers}})
    ->ArgNames({"N", "refusers"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_DropOnGround(benchmark::State& state) {
    LibraryRoom& room = SharedLibraryRoom(static_cast<int>(state.range(0)));
    if (!Ready(state, room)) return;
    const int refusers = static_cast<int>(state.range(1));
    const float x = refusers == kRefusers ? 32 : 38;
    IObject* food = DropSetUp(state, room, "groundPile" + std::to_string(refusers), x, refusers);
    if (!food) return;
    engine::Transform* t = food->GetTransform();
    for (auto _ : state) {
        // Back where the finger let go, at the depth of a held object: the ground changed its depth.
        t->SetPosition({x, kDropY, InteractiveSystem::DRAG_Z_ORDER});
        food->OnReleased();
    }
    if (food->GetTransform()->Parent() != room.root->GetTransform()) state.SkipWithError("something took the food");
    engine::AnalyticsService::Clear();
}
BENCHMARK(BM_DropOnGround)
    ->ArgsProduct({{100, 1000, 10000}, {kRefusersBeforeBasket, kRefusers}})
    ->ArgNames({"N", "refusers"})
    ->Unit(benchmark::kMicrosecond);

void BM_WriteRoom(benchmark::State& state) {
    LibraryRoom& room = SharedLibraryRoom(static_cast<int>(state.range(0)));
    if (!Ready(state, room)) return;
    size_t bytes = 0;
    using clock = std::chrono::steady_clock;
    double spent = 0;
    for (auto _ : state) {
        auto start = clock::now();
        std::string text = engine::json::Dump(room.system->ExportJSON());
        spent += std::chrono::duration<double, std::nano>(clock::now() - start).count();
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    engine::Json document = room.system->ExportJSON();
    double dump = NanosPerCall([&] { benchmark::DoNotOptimize(document.dump()); });
    state.counters["x_dump"] = spent / double(state.iterations()) / dump;
    state.counters["bytes"] = double(bytes);
    state.counters["records"] = double(document["items"].size());
    Counters(state, room);
}
BENCHMARK(BM_WriteRoom)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("N")->Unit(benchmark::kMicrosecond);

void BM_WriteRoomDump(benchmark::State& state) {
    LibraryRoom& room = SharedLibraryRoom(static_cast<int>(state.range(0)));
    if (!Ready(state, room)) return;
    engine::Json document = room.system->ExportJSON();
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
    Counters(state, room);
}
BENCHMARK(BM_WriteRoomDump)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("N")->Unit(benchmark::kMicrosecond);

// What building a room costs per library object: heap bytes in use (glibc's count), heap blocks still
// held and allocations made, from an empty engine to the settled room. The demo pack and its templates
// are loaded in the room too, a share of every object.
void BM_LibraryFootprint(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    double bytes = 0, blocks = 0, made = 0;
    for (auto _ : state) {
        LastLibraryRoom().reset();
        engine::Engine::Reset();
        malloc_trim(0);
        size_t before = mallinfo2().uordblks;
        long long madeBefore = allocations.load(), freedBefore = frees.load();
        LastLibraryRoom() = std::make_unique<LibraryRoom>(n);
        bytes = double(mallinfo2().uordblks) - double(before);
        made = double(allocations.load() - madeBefore);
        blocks = made - double(frees.load() - freedBefore);
    }
    state.counters["bytes_per_object"] = bytes / n;
    state.counters["blocks_per_object"] = blocks / n;
    state.counters["allocs_per_object"] = made / n;
}
BENCHMARK(BM_LibraryFootprint)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    int rc = bench::Main(argc, argv);
    LastLibraryRoom().reset();
    return rc;
}
