// Entering a room of N saved objects behind the loading screen, as the game does it: the room file
// (N plain objects with pictures) is read and rebuilt by the interactive system's LoadAll in whole
// headless frames drawn at 1280 x 720 (two frames a record, one a settled object), under an opaque
// full-screen loading screen; one operation is the whole load, from its start to its last frame.
//   BM_EnterRoom                the objects on the room's grid, which grows wider with N (as in the
//                               other programs), so the number of objects near any point stays the same
//   BM_EnterRoomInView          every object inside the camera's view, overlapping: a pile that grows
//                               denser with N, as a room heaped with balls
//   BM_EnterRoomUncoveredInView the same under a loading screen a pixel short of the screen's right
//                               edge, so every frame draws the room rebuilt so far, as every frame did
//                               before the renderer left out what an opaque overlay covers
// `frames` is the frames a load took, `per_object_us` the time per saved object and `x_per_object`
// that time over the previous (smaller) N's of the same benchmark: 1 when the cost grows in proportion
// to the records.
#include "BenchRoom.h"

#include "core/ports/CoreAssets.h"
#include "core/ports/CoreStorage.h"

#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

#include <cstdlib>
#include <map>

namespace {

using namespace bench;

constexpr const char* kGuid = "bench-object";

class MemoryStorage : public CoreStorage {
public:
    std::shared_ptr<ReadOperation> Read(const std::string&, const std::string& defaultText) override {
        auto read = std::make_shared<ReadOperation>();
        read->text = text.empty() ? defaultText : text;
        read->fromWritable = !text.empty();
        read->Complete();
        return read;
    }
    bool Write(const std::string&, std::string_view) override { return true; }
    bool WriteBytes(const std::string&, std::span<const std::uint8_t>) override { return true; }
    bool Rename(const std::string&, const std::string&) override { return false; }
    std::string text;
};

class OneTemplate : public CoreAssets {
public:
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string&) override { return prefab; }
    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string&) override { return prefab; }
    std::shared_ptr<MergerScriptable> MergerDataAsset() override { return nullptr; }
    std::shared_ptr<engine::Prefab> prefab;
};

// The room emptied of its objects, with their records as its room file, a template of the same
// object (collider, picture) and the loading screen over it.
struct EnteredRoom {
    BenchRoom* room = nullptr;
    MemoryStorage storage;
    OneTemplate assets;
    engine::UiImage* cover = nullptr;
};

EnteredRoom& Prepare(int objects, bool inView) {
    static EnteredRoom entered;
    static int built = -1;
    static bool builtInView = false;
    if (!engine::RenderSystem::IsInitialised()) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        if (!engine::RenderSystem::Init(1280, 720, true, "bench")) std::abort();
    }
    if (built != objects || builtInView != inView || LastRoom().get() != entered.room) {
        BenchRoom& room = SharedRoom({objects, true, inView});
        entered.room = &room;
        for (IObject* o : room.objects) o->SetGUID(kGuid);
        room.system->sceneId = "Bench";
        entered.storage.text = engine::json::Dump(room.system->ExportJSON());
        engine::SpriteRenderer* picture = room.objects.front()->GetComponent<engine::SpriteRenderer>();
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("object");
        root->AddComponent<engine::BoxCollider2D>();
        root->AddComponent<engine::SpriteRenderer>()->sprite = picture->sprite;
        root->AddComponent<IOSimple>()->SetGUID(kGuid);
        entered.assets.prefab = std::make_shared<engine::Prefab>(root);
        for (IObject* o : room.objects) engine::World::DestroyImmediate(o->GetSceneObject());
        room.objects.clear();
        // The game's loading screen: an overlay canvas in front of everything, one plain panel over the screen.
        engine::SceneObject* screen = engine::SceneObject::Create("LoadingScreen");
        auto* canvas = screen->AddComponent<engine::Canvas>();
        canvas->sortingOrder = 100;
        engine::SceneObject* panel = engine::SceneObject::Create("Panel");
        panel->GetTransform()->SetParent(screen->GetTransform(), false);
        auto* rect = panel->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->pivot = {0, 0}; // a smaller panel keeps its left edge
        rect->sizeDelta = {0, 0};
        entered.cover = panel->AddComponent<engine::UiImage>();
        entered.cover->color = engine::Color{0.25f, 0.45f, 0.85f, 1};
        engine::Engine::Step(kDt);
        built = objects;
        builtInView = inView;
    }
    CoreStorage::SetInstance(&entered.storage);
    CoreAssets::SetInstance(&entered.assets);
    return entered;
}

// The per-object time of the previous N of each benchmark, for x_per_object.
std::map<std::string, double>& PreviousPerObject() {
    static std::map<std::string, double> seconds;
    return seconds;
}

void Enter(benchmark::State& state, const std::string& key, bool inView, bool covered) {
    const int objects = static_cast<int>(state.range(0));
    EnteredRoom& entered = Prepare(objects, inView);
    entered.cover->GetRectTransform()->sizeDelta = {covered ? 0.0f : -1.0f, 0};
    InteractiveSystem* system = entered.room->system;
    using clock = std::chrono::steady_clock;
    double spent = 0;
    int frames = 0;
    for (auto _ : state) {
        auto start = clock::now();
        engine::RoutineHandle load = system->StartRoutine(system->LoadAll(engine::Json::object()), "LoadAll");
        frames = 0;
        while (load.IsRunning()) {
            engine::Engine::Step(kDt);
            ++frames;
        }
        spent += std::chrono::duration<double>(clock::now() - start).count();
        state.PauseTiming();
        std::vector<engine::SceneObject*> rebuilt;
        for (IOSimple* o : system->GetSceneObject()->GetComponentsInChildren<IOSimple>(true))
            if (o->GetSceneObject()->Name() == "object") rebuilt.push_back(o->GetSceneObject());
        if (rebuilt.size() != size_t(objects)) state.SkipWithError("the room did not rebuild every record");
        for (engine::SceneObject* o : rebuilt) engine::World::DestroyImmediate(o);
        engine::Engine::Step(kDt);
        engine::AnalyticsService::Clear();
        state.ResumeTiming();
    }
    const double perObject = spent / double(state.iterations()) / objects;
    state.counters["frames"] = frames;
    state.counters["seconds"] = spent / double(state.iterations());
    state.counters["per_object_us"] = perObject * 1e6;
    auto& previous = PreviousPerObject()[key];
    if (previous > 0) state.counters["x_per_object"] = perObject / previous;
    previous = perObject;
    CoreStorage::SetInstance(nullptr);
    CoreAssets::SetInstance(nullptr);
}

void BM_EnterRoom(benchmark::State& state) { Enter(state, "grid", false, true); }
BENCHMARK(BM_EnterRoom)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("N")->Unit(benchmark::kMillisecond);

void BM_EnterRoomInView(benchmark::State& state) { Enter(state, "in view", true, true); }
BENCHMARK(BM_EnterRoomInView)->Arg(100)->Arg(1000)->Arg(10000)->ArgName("N")->Unit(benchmark::kMillisecond);

// N = 10,000 would take a quarter of an hour (the time grows with the square of N).
void BM_EnterRoomUncoveredInView(benchmark::State& state) { Enter(state, "uncovered in view", true, false); }
BENCHMARK(BM_EnterRoomUncoveredInView)->Arg(100)->Arg(1000)->ArgName("N")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
