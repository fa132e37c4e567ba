#pragma once
// Rooms built in code for the benchmarks, set up as the interactive system's creation sets up a
// scene: the system on the root with the room's box, a camera under it, the camera scroller and the
// input system; the main ground, a back wall with shelves across it, and N plain movable objects
// (IOSimple) on a grid over them with a fixed pitch, so the room grows wider with N while the number
// of objects near any point stays the same. Piles of overlapping objects (or props) stand in a row
// above the grid, in the camera's view, where nothing else lies.
//
// A room is costly to build at N = 10,000 and Google Benchmark calls a benchmark function several
// times, so SharedRoom keeps the last room and rebuilds only when asked for another kind.
#include "core/ground/IEGroundSurface.h"
#include "core/ground/IEMainGround.h"
#include "core/ground/IEWall.h"
#include "core/interaction/IInputSystem.h"
#include "core/interaction/IOScrollingObject.h"
#include "core/interaction/IOSimple.h"
#include "core/interaction/InteractiveSystem.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Random.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/services/AnalyticsService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

using engine::Vector2;
using engine::Vector3;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kRows = 8;            // grid rows; columns grow with N
constexpr float kSpacing = 2;       // grid pitch in world units; objects are 1 x 1, so gaps stay empty
constexpr float kGridTop = kRows * kSpacing;
constexpr float kPileY = kGridTop + 3.5f; // the pile row, above the grid and the wall
constexpr float kMinRoomWidth = 40;
// Screen pixels per world unit at 1280 x 720; the pictures are made at that size, as the game's are,
// so they are drawn unscaled.
constexpr int kPixelsPerUnit = 32;
constexpr float kViewHeight = 720.0f / kPixelsPerUnit;
constexpr float kViewWidth = 1280.0f / kPixelsPerUnit;

// A fixed entity that takes nothing dropped on it (a prop): its kind is in no release filter.
class BenchProp : public IEntity {
    ENGINE_COMPONENT(BenchProp, IEntity)
public:
    void Init() override { id = ID::SIMPLE; }
};
ENGINE_REGISTER(BenchProp)

struct RoomOptions {
    int objects = 100;
    bool sprites = false;  // a sprite renderer on every object
    bool onScreen = false; // every object inside the camera's view, overlapping (drawing benchmarks)
    bool operator==(const RoomOptions&) const = default;
};

// A fresh engine with a fixed seed and a 1280 x 720 screen; data folders in a folder of this run, since
// nothing the benchmarks do is meant to reach the user's folders.
inline void FreshEngine() {
    static const bool once = [] {
        auto base = std::filesystem::temp_directory_path() / ("isles-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(base);
        engine::DataPaths::SetPersistentDataPath(base);
        engine::DataPaths::SetStreamingAssetsPath(base);
        return true;
    }();
    (void)once;
    engine::Engine::Reset();
    engine::Random::Seed(12345);
    engine::Screen::SetSize(1280, 720);
}

// A child of parent (else of root) at a local position.
inline engine::SceneObject* MakeChild(engine::SceneObject* root, const std::string& name, Vector3 at,
                                      engine::Transform* parent = nullptr) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform()->SetParent(parent ? parent : root->GetTransform(), false);
    o->GetTransform()->SetLocalPosition(at);
    return o;
}

// The camera at the room's left end, showing the grid and the pile row, as the system takes it.
inline engine::Camera* MakeRoomCamera(engine::SceneObject* root, InteractiveSystem* system) {
    engine::SceneObject* o = MakeChild(root, "Main Camera", {kViewWidth / 2, kGridTop / 2 + 4, -50});
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->orthographicSize = kViewHeight / 2;
    system->SetCamera(camera);
    system->cameraSize = {kViewWidth, kViewHeight};
    system->cameraPosition = o->GetTransform()->LocalPosition();
    system->multilevelCameraTracks = {system->cameraPosition.y};
    return camera;
}

template <typename T> T* AddFixture(engine::SceneObject* root, const std::string& name, Vector3 at, Vector2 size) {
    engine::SceneObject* o = MakeChild(root, name, at);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o->AddComponent<T>();
}

// The main ground along the bottom of the whole room, the back wall above it with a shelf every ten
// units, and the scroller over all of it, which it returns. Grounds and walls take their size before
// they join the system (their Init reads it).
inline IOScrollingObject* BuildRoomFixtures(engine::SceneObject* root, InteractiveSystem* system, float width) {
    auto* ground = AddFixture<IEMainGround>(root, "Ground", {width / 2, 3, 60}, {width, 6});
    ground->width = width;
    ground->height = 6;
    ground->SetISystem(system);
    system->mainGround = ground;
    auto* wall = AddFixture<IEWall>(root, "Wall", {width / 2, 11.5f, 70}, {width, 11});
    wall->width = width;
    wall->height = 11;
    wall->SetISystem(system);
    for (float x = 5; x < width; x += 10)
        AddFixture<IEGroundSurface>(root, "Shelf" + std::to_string(int(x)), {x, 11, 50}, {4, 0.4f})->SetISystem(system);
    auto* scroller = AddFixture<IOScrollingObject>(root, "ScrollingObject", {0, 0, 100}, {1, 1});
    system->scrollingListner = scroller;
    scroller->SetISystem(system);
    return scroller;
}

// Nanoseconds per call of work, over enough calls to take about 20 ms.
template <typename F> double NanosPerCall(F&& work) {
    using clock = std::chrono::steady_clock;
    int calls = 0;
    auto start = clock::now();
    while (clock::now() - start < std::chrono::milliseconds(20) || calls < 3) {
        work();
        ++calls;
    }
    return std::chrono::duration<double, std::nano>(clock::now() - start).count() / calls;
}

class BenchRoom {
public:
    explicit BenchRoom(RoomOptions options) : options(options) {
        FreshEngine();

        columns = (options.objects + kRows - 1) / kRows;
        width = std::max(options.onScreen ? kViewWidth : columns * kSpacing, kMinRoomWidth);
        root = engine::SceneObject::Create("Room");
        auto* roomBox = root->AddComponent<engine::BoxCollider2D>();
        roomBox->SetSize({width, kPileY + 4});
        roomBox->SetOffset({width / 2, (kPileY + 4) / 2});
        system = root->AddComponent<InteractiveSystem>();
        camera = MakeRoomCamera(root, system);
        scroller = BuildRoomFixtures(root, system, width);
        if (options.sprites) MakeSprite();
        for (int i = 0; i < options.objects; ++i) {
            int c = i / kRows, r = i % kRows;
            Vector3 at{(c + 0.5f) * kSpacing, (r + 0.5f) * kSpacing, 1 + r * 0.1f};
            if (options.onScreen)
                at = {engine::Random::Range(0.5f, kViewWidth - 0.5f), engine::Random::Range(1.0f, kViewHeight - 1),
                      engine::Random::Range(1.0f, 2.0f)};
            objects.push_back(AddObject("object" + std::to_string(i), at));
        }
        // What the creation step does last: the scroller takes the room's limits, then touches start.
        scroller->Init();
        system->SetInputSystem(std::make_unique<IInputSystem>(system));
        engine::Physics2D::SyncTransforms();
        // Start runs once: the first frame is not what is measured.
        engine::Engine::Step(kDt);
        engine::AnalyticsService::Clear();
    }
    ~BenchRoom() {
        engine::Engine::Reset();
        engine::AnalyticsService::Clear();
    }
    BenchRoom(const BenchRoom&) = delete;
    BenchRoom& operator=(const BenchRoom&) = delete;

    // A registered plain movable object, one unit square, centred at `at`.
    IOSimple* AddObject(const std::string& name, Vector3 at) {
        engine::SceneObject* o = MakeChild(root, name, at);
        o->AddComponent<engine::BoxCollider2D>();
        if (sprite) o->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
        auto* object = o->AddComponent<IOSimple>();
        object->SetISystem(system);
        return object;
    }

    // count movable objects stacked on one spot at x along the pile row (each a little offset, so the
    // pile is untidy), nearest the camera last; the same pile again for the same key.
    const std::vector<IObject*>& Pile(const std::string& key, float x, int count) {
        auto& pile = objectPiles[key];
        if (!pile.empty()) return pile;
        for (int i = 0; i < count; ++i) pile.push_back(AddObject(key + "_" + std::to_string(i), PileSpot(x, i)));
        engine::Physics2D::SyncTransforms();
        return pile;
    }

    // The same with fixed props (one collider each, no touch collider).
    const std::vector<IEntity*>& PropPile(const std::string& key, float x, int count) {
        auto& pile = propPiles[key];
        if (!pile.empty()) return pile;
        for (int i = 0; i < count; ++i) {
            auto* prop = MakeChild(root, key + "_" + std::to_string(i), PileSpot(x, i))->AddComponent<BenchProp>();
            prop->GetSceneObject()->AddComponent<engine::BoxCollider2D>();
            prop->SetISystem(system);
            pile.push_back(prop);
        }
        engine::Physics2D::SyncTransforms();
        return pile;
    }

    // The object of that name among those the benchmarks added, made at `at` the first time.
    IOSimple* Single(const std::string& name, Vector3 at) {
        IOSimple*& o = singles[name];
        if (!o) o = AddObject(name, at);
        return o;
    }

    // A world point between grid cells, in the camera's view: no object's collider holds it.
    Vector2 EmptyPoint() const { return {10 * kSpacing, 4 * kSpacing}; }
    // Screen pixels of a world point, as the camera stands now.
    Vector2 ScreenOf(Vector2 world) const {
        Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    RoomOptions options;
    engine::SceneObject* root = nullptr;
    InteractiveSystem* system = nullptr;
    engine::Camera* camera = nullptr;
    IOScrollingObject* scroller = nullptr;
    std::vector<IObject*> objects;
    int columns = 0;
    float width = 0;

private:
    static Vector3 PileSpot(float x, int i) { return {x + 0.02f * (i % 7), kPileY + 0.03f * (i % 5), 0.5f - 0.01f * i}; }

    // One picture for every object, a unit across: a light square with a dark rim and transparent corners.
    void MakeSprite() {
        constexpr int n = kPixelsPerUnit;
        auto t = std::make_shared<engine::Texture>(n, n, "bench");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                bool corner = (x < 2 || x >= n - 2) && (y < 2 || y >= n - 2);
                bool rim = x < 3 || y < 3 || x >= n - 3 || y >= n - 3;
                t->SetPixel(x, y, corner ? engine::Color32(0, 0, 0, 0)
                                         : rim ? engine::Color32(40, 40, 40) : engine::Color32(230, 200, 120));
            }
        sprite = engine::Sprite::Create(t, engine::Rect(0, 0, n, n), {0.5f, 0.5f}, n);
    }

    std::shared_ptr<engine::Sprite> sprite;
    std::map<std::string, std::vector<IObject*>> objectPiles;
    std::map<std::string, std::vector<IEntity*>> propPiles;
    std::map<std::string, IOSimple*> singles;
};

inline std::unique_ptr<BenchRoom>& LastRoom() {
    static std::unique_ptr<BenchRoom> room;
    return room;
}

// The last room built, rebuilt only when the options differ.
inline BenchRoom& SharedRoom(RoomOptions options) {
    auto& room = LastRoom();
    if (!room || !(room->options == options)) {
        room.reset();
        room = std::make_unique<BenchRoom>(options);
    }
    return *room;
}

// Time per object (or sprite) next to the time per operation.
inline void PerItem(benchmark::State& state, const char* name, int items) {
    state.SetItemsProcessed(state.iterations() * items);
    state.counters[name] =
        benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The benchmark programs' main: runs the benchmarks, then frees the last room while the engine's
// own statics still live.
inline int Main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    LastRoom().reset();
    return 0;
}

} // namespace bench
