/*
 * Puts the process-wide engine into a known state around each test. SetUp resets it before setting
 * data paths, seed, clock and device, so nothing of the previous test carries over. Tests then
 * build objects with Make and advance time themselves through Step or StepSeconds. DemoPackTest
 * wraps its own steps around the base ones: base first in SetUp, base last in TearDown.
 */
#include "support/HeadlessFixture.h"

#include "engine/base/DataPaths.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/services/Device.h"
#include "engine/services/WebRequest.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace testsupport {
namespace {
// The process id keeps test processes running side by side apart, and the counter does so for
// folders within one process. A folder left by an earlier process with the same id is emptied
// first.
std::filesystem::path FreshFolder(const char* kind) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("isles-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + kind);
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}
} // namespace

void HeadlessTest::SetUp() {
    engine::Engine::Reset();
    dataDir = FreshFolder("data");
    streamingDir = FreshFolder("streaming");
    engine::DataPaths::SetPersistentDataPath(dataDir);
    engine::DataPaths::SetStreamingAssetsPath(streamingDir);
    engine::Random::Seed(12345);
    engine::Clock::Set(engine::DateTime{2026, 3, 14, 10, 0, 0});
    engine::Device::Reset();
}

void HeadlessTest::TearDown() {
    engine::WebRequest::CancelAll();
    engine::Engine::Reset();
    engine::Clock::UseSystemTime();
    // With an error code a failed delete is ignored instead of throwing out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::remove_all(streamingDir, ec);
}

void HeadlessTest::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Engine::Step(dt);
}

void HeadlessTest::StepSeconds(float seconds, float dt) {
    // The small margin absorbs rounding in the summed frame times: a second of 1/60 frames that
    // adds up to 0.9999999 must not cost a 61st frame.
    double end = engine::Time::TimeSinceStart() + seconds - 1e-6;
    while (engine::Time::TimeSinceStart() < end) engine::Engine::Step(dt);
}

engine::SceneObject* HeadlessTest::Make(const std::string& name, engine::Transform* parent,
                                        engine::Vector3 localPosition) {
    auto* o = engine::SceneObject::Create(name);
    if (parent) o->GetTransform()->SetParent(parent, false);
    // Set after the parent, so the position counts from it.
    o->GetTransform()->SetLocalPosition(localPosition);
    return o;
}

std::filesystem::path SourceDir() {
#ifdef ISLES_SOURCE_DIR
    return ISLES_SOURCE_DIR;
#else
    return std::filesystem::current_path();
#endif
}

void DemoPackTest::SetUp() {
    HeadlessTest::SetUp();
    engine::ContentPacks::Reset();
    engine::ContentPacks::SetRoot(std::filesystem::path(ISLES_BINARY_DIR) / "content" / "packs");
    pack = engine::ContentPacks::RetrieveNow("demo");
    // A fatal failure here makes gtest skip the test body, so tests may use pack without checking
    // it.
    ASSERT_TRUE(pack);
}

void DemoPackTest::TearDown() {
    // The fixture's own reference goes before the packs are reset.
    pack.reset();
    engine::ContentPacks::Reset();
    HeadlessTest::TearDown();
}

} // namespace testsupport

namespace {
// Tests never open a real window or sound card, however they are started.
const bool headlessDrivers = [] {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
