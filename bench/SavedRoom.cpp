// Saving and rebuilding a room of N plain objects, each beside nlohmann-json doing the plain part of
// the same work on the same document, with the ratio printed in the row (x_dump, x_parse):
//   BM_SaveRoom      ExportJSON and SaveAll into storage held in memory; baseline: dumping the document
//   BM_RebuildRoom   what the room load does without its frame waits: parse, GenerateIObject and
//                    FromJSON per record, the settling release farthest first; baseline: parsing the text
#include "BenchRoom.h"

#include "core/ports/CoreAssets.h"
#include "core/ports/CoreStorage.h"

#include <chrono>

namespace {

using namespace bench;

// One text stands for the whole store. Paths are ignored, so each write replaces the previous one
// and a read under any name gives back the latest.
class MemoryStorage : public CoreStorage {
public:
    std::shared_ptr<ReadOperation> Read(const std::string&, const std::string& defaultText) override {
        auto read = std::make_shared<ReadOperation>();
        // An empty text counts as nothing saved and yields the caller's default. The operation is
        // completed before it is handed back, so nobody has to wait for it.
        read->text = text.empty() ? defaultText : text;
        read->Complete();
        return read;
    }
    bool Write(const std::string&, std::string_view written) override {
        text.assign(written);
        return true;
    }
    bool WriteBytes(const std::string&, std::span<const std::uint8_t> bytes) override {
        text.assign(bytes.begin(), bytes.end());
        return true;
    }
    // Refuses, and leaves the text as it was: it is kept without a name, so there is nothing to
    // move.
    bool Rename(const std::string&, const std::string&) override { return false; }
    std::string text;
};

// Answers any guid or path with the same prefab, so a lookup costs next to nothing in the timed
// loops.
class OneTemplate : public CoreAssets {
public:
    std::shared_ptr<engine::Prefab> LoadTemplateByGUID(const std::string& guid) override { return prefab; }
    std::shared_ptr<engine::Prefab> LoadTemplateByPath(const std::string& path) override { return prefab; }
    std::shared_ptr<MergerScriptable> MergerDataAsset() override { return nullptr; }
    std::shared_ptr<engine::Prefab> prefab;
};

constexpr const char* kGuid = "bench-object";

// The shared room with every object saved under one template guid, the storage and the template.
BenchRoom& SavedRoom(int objects, MemoryStorage& storage, OneTemplate& assets) {
    BenchRoom& room = SharedRoom({objects});
    for (IObject* o : room.objects) o->SetGUID(kGuid);
    room.system->sceneId = "Bench";
    // Both setters get the address of a local in the calling benchmark. That is why each benchmark
    // sets them back to nullptr before it returns; otherwise the pointers would outlive the
    // objects.
    CoreStorage::SetInstance(&storage);
    CoreAssets::SetInstance(&assets);
    // Skipped when the prefab is already there with a living root. The template's component
    // carries the same guid as the room's objects.
    if (!assets.prefab || !assets.prefab->Root()) {
        engine::SceneObject* root = engine::SceneObject::CreateTemplate("object");
        root->AddComponent<engine::BoxCollider2D>();
        root->AddComponent<IOSimple>()->SetGUID(kGuid);
        assets.prefab = std::make_shared<engine::Prefab>(root);
    }
    return room;
}

void BM_SaveRoom(benchmark::State& state) {
    MemoryStorage storage;
    OneTemplate assets;
    BenchRoom& room = SavedRoom(static_cast<int>(state.range(0)), storage, assets);
    using clock = std::chrono::steady_clock;
    // Timed by hand beside the framework's own clock, because the ratio below needs the total
    // inside this function.
    double spent = 0;
    for (auto _ : state) {
        auto start = clock::now();
        room.system->SaveAll(room.system->ExportJSON());
        spent += std::chrono::duration<double, std::nano>(clock::now() - start).count();
    }
    engine::Json document = room.system->ExportJSON();
    double dump = NanosPerCall([&] { benchmark::DoNotOptimize(document.dump()); });
    // Mean nanoseconds of one save over those of one dump: 3,000,000 ns in 1000 iterations is 3000
    // ns, and with a dump of 1500 ns x_dump is 2.
    state.counters["x_dump"] = spent / double(state.iterations()) / dump;
    state.counters["bytes"] = double(storage.text.size());
    PerItem(state, "per_object", static_cast<int>(state.range(0)));
    CoreStorage::SetInstance(nullptr);
    CoreAssets::SetInstance(nullptr);
}
BENCHMARK(BM_SaveRoom)->Arg(100)->Arg(1000)->ArgName("N")->Unit(benchmark::kMicrosecond);

// The document is exported once, before the loop, so only the dump is timed. DoNotOptimize keeps
// the unused string from being optimised away.
void BM_DumpBaseline(benchmark::State& state) {
    MemoryStorage storage;
    OneTemplate assets;
    BenchRoom& room = SavedRoom(static_cast<int>(state.range(0)), storage, assets);
    engine::Json document = room.system->ExportJSON();
    for (auto _ : state) benchmark::DoNotOptimize(document.dump());
    CoreStorage::SetInstance(nullptr);
    CoreAssets::SetInstance(nullptr);
}
BENCHMARK(BM_DumpBaseline)->Arg(100)->Arg(1000)->ArgName("N")->Unit(benchmark::kMicrosecond);

// The copies are built while the room's own objects are still there, so with N = 1000 up to 2000
// objects exist during the timed part. Only the copies are destroyed between iterations.
void BM_RebuildRoom(benchmark::State& state) {
    MemoryStorage storage;
    OneTemplate assets;
    BenchRoom& room = SavedRoom(static_cast<int>(state.range(0)), storage, assets);
    InteractiveSystem* system = room.system;
    std::string text = engine::json::Dump(system->ExportJSON());
    std::vector<engine::Ref<IObject>> rebuilt;
    using clock = std::chrono::steady_clock;
    double spent = 0;
    for (auto _ : state) {
        auto start = clock::now();
        engine::Json sceneData = *engine::json::Parse(text);
        for (const engine::Json& record : sceneData["items"]) {
            IObject* object = system->GenerateIObject(record);
            // A record that gives no object is skipped, so the sort and the release below never
            // meet a null.
            if (!object) continue;
            object->FromJSON(record);
            rebuilt.emplace_back(object);
        }
        // Every object is created and loaded before the first release. The sort is stable, so
        // objects that compare equal keep the order of their records and each iteration releases
        // in the same order.
        std::stable_sort(rebuilt.begin(), rebuilt.end(),
                         [](const engine::Ref<IObject>& a, const engine::Ref<IObject>& b) { return a->CompareTo(b) < 0; });
        for (const auto& o : rebuilt) o->OnReleased();
        spent += std::chrono::duration<double, std::nano>(clock::now() - start).count();
        // The clean-up stays off both clocks: spent has already been added up, and the framework's
        // timer is paused.
        state.PauseTiming();
        for (const auto& o : rebuilt) engine::World::DestroyImmediate(o->GetSceneObject());
        // Without this the next iteration would sort and release the destroyed objects again.
        rebuilt.clear();
        engine::AnalyticsService::Clear();
        state.ResumeTiming();
    }
    double parse = NanosPerCall([&] { benchmark::DoNotOptimize(engine::Json::parse(text)); });
    state.counters["x_parse"] = spent / double(state.iterations()) / parse;
    PerItem(state, "per_object", static_cast<int>(state.range(0)));
    CoreStorage::SetInstance(nullptr);
    CoreAssets::SetInstance(nullptr);
}

BENCHMARK(BM_RebuildRoom)->Arg(100)->Arg(1000)->ArgName("N")->Unit(benchmark::kMicrosecond);

// Each parsed document is a temporary, so the time includes freeing it as well as building it.
void BM_ParseBaseline(benchmark::State& state) {
    MemoryStorage storage;
    OneTemplate assets;
    BenchRoom& room = SavedRoom(static_cast<int>(state.range(0)), storage, assets);
    std::string text = engine::json::Dump(room.system->ExportJSON());
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(text));
    CoreStorage::SetInstance(nullptr);
    CoreAssets::SetInstance(nullptr);
}
BENCHMARK(BM_ParseBaseline)->Arg(100)->Arg(1000)->ArgName("N")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::Main(argc, argv); }
