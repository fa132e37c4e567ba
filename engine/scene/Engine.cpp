#include "engine/scene/Engine.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h" // upward: Reset, the tests' fresh start, must clear the pointer state too
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {
struct Hook {
    int id;
    FramePhase phase;
    int order;
    std::function<void()> fn;
};
// Shared, so a pass holds the hooks it runs while they add or remove hooks, without copying them.
std::vector<std::shared_ptr<const Hook>>& Hooks() {
    static std::vector<std::shared_ptr<const Hook>> hooks;
    return hooks;
}
// One list per nesting depth of passes, kept from frame to frame.
std::vector<std::vector<std::shared_ptr<const Hook>>>& PassLists() {
    static std::vector<std::vector<std::shared_ptr<const Hook>>> lists;
    return lists;
}
int passDepth = 0;
int nextHookId = 1;
std::mutex queueMutex;
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
} // namespace

int Engine::AddHook(FramePhase phase, std::function<void()> hook, int order) {
    int id = nextHookId++;
    auto& hooks = Hooks();
    auto it = std::upper_bound(hooks.begin(), hooks.end(), order,
                               [](int o, const std::shared_ptr<const Hook>& h) { return o < h->order; });
    hooks.insert(it, std::make_shared<const Hook>(Hook{id, phase, order, std::move(hook)}));
    return id;
}

void Engine::RemoveHook(int id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [id](const auto& h) { return h->id == id; }), hooks.end());
}

void Engine::RunHooks(FramePhase phase) {
    // The hooks of the phase as they stand now: hooks may add or remove hooks.
    auto& lists = PassLists();
    if (int(lists.size()) <= passDepth) lists.resize(size_t(passDepth) + 1);
    auto& run = lists[size_t(passDepth)];
    run.clear();
    for (const auto& h : Hooks())
        if (h->phase == phase) run.push_back(h);
    ++passDepth;
    // By index: a nested pass may grow the list of lists.
    for (size_t i = 0; i < PassLists()[size_t(passDepth - 1)].size(); ++i) {
        std::shared_ptr<const Hook> hook = PassLists()[size_t(passDepth - 1)][i];
        SafeCall("frame hook", nullptr, hook->fn);
    }
    PassLists()[size_t(passDepth - 1)].clear();
    --passDepth;
}

void Engine::PostToMainThread(std::function<void()> work) {
    std::lock_guard lock(queueMutex);
    Queue().push_back(std::move(work));
}

void Engine::DrainMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex);
        work.swap(Queue());
    }
    for (auto& w : work) SafeCall("main-thread work", nullptr, w);
}

void Engine::Step(float dt) {
    if (dt < 0) dt = 0;
    Time::frameCount++;
    Time::frameSerial++;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::realtime += dt;

    DrainMainThreadQueue();
    RunHooks(FramePhase::Input);
    World::RunStartsAndUpdates();
    Routines::Tick(false);
    RunHooks(FramePhase::Animation);
    World::RunLateUpdates();
    RunHooks(FramePhase::Render);
    Routines::Tick(true);
    RunHooks(FramePhase::EndOfFrame);
    World::RunDeferredDestroys();
}

void Engine::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    World::SendApplicationPause(value);
}

void Engine::Reset() {
    World::Reset();
    Input::Reset();
    {
        std::lock_guard lock(queueMutex);
        Queue().clear();
    }
    Time::deltaTime = Time::unscaledDeltaTime = 0;
    Time::time = Time::realtime = 0;
    Time::frameCount = 0;
    Time::frameSerial++;
    Time::timeScale = 1;
    paused = false;
    quitRequested = false;
}

} // namespace engine
