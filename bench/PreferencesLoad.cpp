// Reading a preference file of many entries the way a start of the game does: the whole file parsed
// and every entry read. Beside it, nlohmann-json's own parse of the same text into its ordered
// document, whose key lookups grow with the object (its ratio shows what the engine's reader saves),
// and a save after one change.
#include "engine/base/DataPaths.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/base/Preferences.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::Preferences;

std::string PrefsText(int entries) {
    std::string text = "{\n";
    for (int i = 0; i < entries; ++i)
        text += "  \"key_" + std::to_string(i) + "\": {\"int\": " + std::to_string(i) + "}" + (i + 1 < entries ? ",\n" : "\n");
    return text + "}";
}

fs::path Folder(int entries) {
    fs::path folder = fs::temp_directory_path() / ("isles-bench-prefs-" + std::to_string(::getpid()) + "-" +
                                                   std::to_string(entries));
    engine::Files::WriteTextAtomic(folder / "prefs.json", PrefsText(entries));
    return folder;
}

void BM_PreferencesLoad(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    fs::path folder = Folder(entries);
    engine::DataPaths::SetPersistentDataPath(folder);
    for (auto _ : state) {
        Preferences::Reload();
        benchmark::DoNotOptimize(Preferences::GetInt("key_0"));
    }
    state.counters["entries"] = entries;
    fs::remove_all(folder);
}
BENCHMARK(BM_PreferencesLoad)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PreferencesSaveAfterAChange(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    fs::path folder = Folder(entries);
    engine::DataPaths::SetPersistentDataPath(folder);
    Preferences::Reload();
    int i = 0;
    for (auto _ : state) {
        Preferences::SetInt("key_0", ++i);
        benchmark::DoNotOptimize(Preferences::Save());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_PreferencesSaveAfterAChange)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_JsonParseEngine(benchmark::State& state) {
    const std::string text = PrefsText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::json::Parse(text));
}
BENCHMARK(BM_JsonParseEngine)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The library's own reader: each new key is looked for linearly, so only the smaller sizes are run.
void BM_JsonParseLibraryOrdered(benchmark::State& state) {
    const std::string text = PrefsText(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::parse(text));
}
BENCHMARK(BM_JsonParseLibraryOrdered)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
