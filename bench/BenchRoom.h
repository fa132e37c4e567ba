#pragma once
// Rooms built in code for the benchmarks: an interactive system on the root, the main ground, a back
// wall and shelves, and N plain movable objects (IOSimple) spread over them on a grid with a fixed spacing, so the room grows
// wider with N while the number of objects near any point stays the same. Piles of overlapping
// objects are added beside the grid, above it, where nothing else lies.
//
// A room is costly to build at N = 10,000, and Google Benchmark calls a benchmark function several
// times, so SharedRoom keeps the last room and rebuilds only when asked for another one.
#include "core/IEGroundSurface.h"
#include "core/IEMainGround.h"
#include "core/IEWall.h"
#include "core/IOSimple.h"
#include "core/InteractiveSystem.h"

#include "engine/AnalyticsService.h"
#include "engine/Camera.h"
#include "engine/DataPaths.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/World.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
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
constexpr int kRows = 10;          // grid rows; columns grow with N
constexpr float kSpacing = 2;      // grid pitch in world units; objects are 1 x 1, so gaps stay empty
constexpr float kRoomHeight = kRows * kSpacing;
constexpr float kPileY = kRoomHeight + 6; // piles stand above the grid, out of its way
// Screen pixels per world unit at 1280 x 720; the pictures are made at that size, as the game's are,
// so they are drawn unscaled.
constexpr int kPixelsPerUnit = 32;

// A fixed entity that takes nothing dropped on it (a prop): its kind is in no release filter.
class BenchProp : public IEntity {
    ENGINE_COMPONENT(BenchProp, IEntity)
public:
    void Init() override { id = ID::SIMPLE; }
};
ENGINE_REGISTER(BenchProp)

// Drives the interactive system's per-frame work: every registered movable object's IUpdate in key
// order, as the system's frame update does.
class BenchFrameDriver : public engine::Behaviour {
    ENGINE_COMPONENT(BenchFrameDriver, engine::Behaviour)
public:
    void Update() override {
        if (!system) return;
        for (auto it = system->iObjects.begin(); it != system->iObjects.end();) {
            int key = it->first;
            if (IObject* object = it->second.Get()) object->IUpdate();
            it = system->iObjects.upper_bound(key);
        }
    }
    InteractiveSystem* system = nullptr;
};
ENGINE_REGISTER(BenchFrameDriver)

// The touch input as held objects see it: one finger the benchmark moves by hand.
class BenchPointer : public IPointerInput {
public:
    Vector2 GetCurrentWorldPosition(int pointerId) override { return finger; }
    void AutoScroll() override {}
    Vector2 finger;
};

struct RoomOptions {
    int objects = 100;
    bool sprites = false;        // a sprite renderer on every object
    bool onScreen = false;       // every object inside the camera's view, overlapping (drawing benchmarks)
    bool operator==(const RoomOptions&) const = default;
};

class BenchRoom {
public:
    explicit BenchRoom(RoomOptions options) : options(options) {
        static const bool once = [] {
            // Nothing the benchmarks do is meant to reach the user's folders.
            auto base = std::filesystem::temp_directory_path() / ("isles-bench-" + std::to_string(::getpid()));
            std::filesystem::create_directories(base);
            engine::DataPaths::SetPersistentDataPath(base);
            engine::DataPaths::SetStreamingAssetsPath(base);
            return true;
        }();
        (void)once;
        engine::Engine::Reset();
        engine::Random::Seed(12345);
        root = engine::SceneObject::Create("Room");
        system = root->AddComponent<InteractiveSystem>();
        system->SetPointerInput(&pointer);
        auto* driver = root->AddComponent<BenchFrameDriver>();
        driver->system = system;

        columns = (options.objects + kRows - 1) / kRows;
        width = columns * kSpacing;
        // The camera sees the room's full height (plus a margin) at 1280 x 720, kPixelsPerUnit to a unit.
        float viewH = 720.0f / kPixelsPerUnit, viewW = 1280.0f / kPixelsPerUnit;
        if (options.onScreen) width = viewW;

        // Under the system, where the main ground looks for it.
        camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->GetSceneObject()->SetTag("MainCamera");
        camera->GetTransform()->SetParent(root->GetTransform(), false);
        camera->orthographicSize = viewH / 2;
        camera->GetTransform()->SetPosition({viewW / 2 - 1, kRoomHeight / 2, -50});

        BuildFixtures();
        if (options.sprites) MakeSprite();
        for (int i = 0; i < options.objects; ++i) {
            int c = i / kRows, r = i % kRows;
            Vector3 at{(c + 0.5f) * kSpacing, (r + 0.5f) * kSpacing, 1 + r * 0.1f};
            if (options.onScreen)
                at = {engine::Random::Range(0.0f, viewW - 2), engine::Random::Range(0.0f, kRoomHeight),
                      engine::Random::Range(1.0f, 2.0f)};
            objects.push_back(AddObject("object" + std::to_string(i), at));
        }
        engine::Physics2D::SyncTransforms();
        // Start runs once: the first frame is not what is measured.
        engine::Engine::Step(kDt);
        engine::AnalyticsService::Clear();
    }
    ~BenchRoom() { engine::Engine::Reset(); }
    BenchRoom(const BenchRoom&) = delete;
    BenchRoom& operator=(const BenchRoom&) = delete;

    // A registered movable object of the given size centred at `at`.
    IOSimple* AddObject(const std::string& name, Vector3 at, Vector2 size = {1, 1}) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetParent(root->GetTransform(), false);
        o->GetTransform()->SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        if (sprite) o->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
        auto* object = o->AddComponent<IOSimple>();
        object->SetISystem(system);
        return object;
    }

    // count movable objects stacked on one spot (each a little offset, so the pile is untidy), at x
    // along the pile row, nearest the camera last; the same pile again for the same key.
    const std::vector<IObject*>& Pile(const std::string& key, float x, int count, Vector2 size = {1, 1}) {
        auto& pile = objectPiles[key];
        if (!pile.empty()) return pile;
        for (int i = 0; i < count; ++i) {
            float dx = 0.02f * (i % 7), dy = 0.03f * (i % 5);
            pile.push_back(AddObject("pile" + std::to_string(piles) + "_" + std::to_string(i),
                                     {x + dx, kPileY + dy, 0.5f - 0.01f * i}, size));
        }
        ++piles;
        engine::Physics2D::SyncTransforms();
        return pile;
    }

    // count fixed entities (no touch collider) stacked on one spot at x along the pile row; the same
    // pile again for the same key.
    const std::vector<IEntity*>& FixturePile(const std::string& key, float x, int count, Vector2 size = {1, 1}) {
        auto& pile = fixturePiles[key];
        if (!pile.empty()) return pile;
        for (int i = 0; i < count; ++i) {
            float dx = 0.02f * (i % 7), dy = 0.03f * (i % 5);
            auto* prop = AddFixture<BenchProp>("prop" + std::to_string(piles) + "_" + std::to_string(i),
                                               {x + dx, kPileY + dy, 0.5f - 0.01f * i}, size);
            prop->SetISystem(system);
            pile.push_back(prop);
        }
        ++piles;
        engine::Physics2D::SyncTransforms();
        return pile;
    }

    // A world point between grid cells: no object's collider holds it.
    Vector2 EmptyPoint() const { return {kSpacing * (columns / 2), kSpacing * (kRows / 2)}; }
    // The middle of the room along x.
    float MidX() const { return width / 2; }

    RoomOptions options;
    engine::SceneObject* root = nullptr;
    InteractiveSystem* system = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<IObject*> objects;
    BenchPointer pointer;
    int columns = 0;
    float width = 0;

private:
    template <typename T> T* AddFixture(const std::string& name, Vector3 at, Vector2 size) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->GetTransform()->SetParent(root->GetTransform(), false);
        o->GetTransform()->SetLocalPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o->AddComponent<T>();
    }

    // The main ground along the bottom of the whole room, the back wall above it and a shelf every ten
    // units across the wall; each takes its size before it joins the system (their Init reads it).
    void BuildFixtures() {
        float w = std::max(width, 40.0f);
        root->AddComponent<engine::BoxCollider2D>()->SetSize({w, kRoomHeight + 10});
        root->GetComponent<engine::BoxCollider2D>()->SetOffset({w / 2, kRoomHeight / 2});
        auto* ground = AddFixture<IEMainGround>("Ground", {w / 2, 3, 60}, {w, 6});
        ground->width = w;
        ground->height = 6;
        ground->SetISystem(system);
        system->mainGround = ground;
        auto* wall = AddFixture<IEWall>("Wall", {w / 2, 13, 70}, {w, 14});
        wall->width = w;
        wall->height = 14;
        wall->SetISystem(system);
        for (float x = 5; x < w; x += 10)
            AddFixture<IEGroundSurface>("Shelf" + std::to_string(int(x)), {x, 11, 50}, {4, 0.4f})->SetISystem(system);
    }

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
    int piles = 0;
    std::map<std::string, std::vector<IObject*>> objectPiles;
    std::map<std::string, std::vector<IEntity*>> fixturePiles;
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
