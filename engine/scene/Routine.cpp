#include "engine/scene/Routine.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <exception>

namespace engine {

// What the frame's walk reads of every routine comes first, in one cache line of its own.
struct alignas(64) RoutineState {
    std::coroutine_handle<Routine::promise_type> handle;
    Behaviour* owner = nullptr;
    double target = 0;     // seconds waits: the clock value to reach
    int suspendedFrame = 0; // the frame in which it last suspended
    Wait::Kind waitKind = Wait::Kind::NextFrame; // wait.kind, beside the rest the walk reads
    bool ownerActive = true; // the owner's IsActiveAndEnabled, kept current by the owner
    bool running = false;
    bool finished = false;
    bool stopped = false;
    Wait wait;
    TokenRef ownerToken;
    std::string name;
    std::weak_ptr<RoutineState> waiter; // a routine waiting for this one to end
    std::weak_ptr<RoutineState> self;

    // A routine that is neither finished nor stopped has a live owner: a behaviour stops its routines
    // as it is destroyed.
    bool OwnerUsable() const { return ownerToken && ownerToken->alive && owner->IsActiveAndEnabled(); }
};

namespace {

std::vector<std::shared_ptr<RoutineState>>& List() {
    static std::vector<std::shared_ptr<RoutineState>> list;
    return list;
}
RoutineState* current = nullptr; // the routine being resumed

void DestroyFrame(RoutineState& s) {
    if (s.handle && !s.running) {
        s.handle.destroy();
        s.handle = nullptr;
    }
}

void Resume(const std::shared_ptr<RoutineState>& s);

void Finish(const std::shared_ptr<RoutineState>& s) {
    s->finished = true;
    DestroyFrame(*s);
    if (auto w = s->waiter.lock()) {
        s->waiter.reset();
        // The waiting routine goes on in the same frame its nested routine ended.
        if (!w->finished && !w->stopped && !w->running && w->wait.kind == Wait::Kind::Routine && w->OwnerUsable())
            Resume(w);
    }
}

void Resume(const std::shared_ptr<RoutineState>& s) {
    RoutineState* previous = current;
    current = s.get();
    s->running = true;
    s->handle.resume();
    s->running = false;
    current = previous;
    if (s->handle.done()) Finish(s);
    else if (s->stopped) DestroyFrame(*s);
}

bool WaitEnded(const RoutineState& s) {
    const Wait& w = s.wait;
    bool laterFrame = Time::FrameCount() > s.suspendedFrame;
    switch (s.waitKind) {
    case Wait::Kind::NextFrame: return laterFrame;
    case Wait::Kind::Seconds: return laterFrame && Time::TimeSinceStart() >= s.target;
    case Wait::Kind::RealSeconds: return laterFrame && Time::RealtimeSinceStartup() >= s.target;
    case Wait::Kind::EndOfFrame: return true;
    case Wait::Kind::Until: return laterFrame && w.predicate && w.predicate();
    case Wait::Kind::While: return laterFrame && !(w.predicate && w.predicate());
    case Wait::Kind::Operation: return !w.operation || w.operation->IsDone();
    case Wait::Kind::Routine: return !w.routine.IsRunning();
    }
    return true;
}

} // namespace

// ---- AsyncOperation ----

void AsyncOperation::Complete() {
    if (done) return;
    done = true;
    progress = 1;
    auto callbacks_ = std::move(callbacks);
    callbacks.clear();
    for (auto& cb : callbacks_) cb(*this);
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (done) callback(*this);
    else callbacks.push_back(std::move(callback));
}

// ---- handles and waits ----

bool RoutineHandle::IsRunning() const {
    auto s = state.lock();
    return s && !s->finished && !s->stopped;
}

bool Wait::ReadyAtOnce() const {
    switch (kind) {
    case Kind::Until: return predicate && predicate();
    case Kind::While: return !(predicate && predicate());
    case Kind::Operation: return !operation || operation->IsDone();
    case Kind::Routine: return !routine.IsRunning();
    default: return false; // every timed wait yields at least one frame
    }
}

void RoutineAwaiter::await_suspend(std::coroutine_handle<> h) {
    auto typed = std::coroutine_handle<Routine::promise_type>::from_address(h.address());
    RoutineState* s = typed.promise().state;
    s->wait = std::move(wait);
    s->waitKind = s->wait.kind;
    s->suspendedFrame = Time::FrameCount();
    if (s->wait.kind == Wait::Kind::Seconds) s->target = Time::TimeSinceStart() + s->wait.seconds;
    if (s->wait.kind == Wait::Kind::RealSeconds) s->target = Time::RealtimeSinceStartup() + s->wait.seconds;
    if (s->wait.kind == Wait::Kind::Routine)
        if (auto child = s->wait.routine.state.lock()) child->waiter = s->self;
}

// ---- Routine ----

void Routine::promise_type::unhandled_exception() {
    std::string who = state ? state->name : std::string();
    std::string where = state && state->ownerToken && state->ownerToken->alive && state->owner->GetSceneObject()
                            ? state->owner->GetSceneObject()->Name()
                            : std::string("?");
    try {
        throw;
    } catch (const std::exception& e) {
        LogLine(LogLevel::Error) << "routine " << who << " on " << where << " threw: " << e.what();
    } catch (...) {
        LogLine(LogLevel::Error) << "routine " << who << " on " << where << " threw";
    }
}

RoutineAwaiter Routine::promise_type::await_transform(Routine nested) {
    RoutineHandle h;
    if (state && state->OwnerUsable()) h = Routines::Start(state->owner, std::move(nested), state->name);
    return RoutineAwaiter{Wait::For(std::move(h))};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// ---- scheduler ----

RoutineHandle Routines::Start(Behaviour* owner, Routine routine, std::string name) {
    if (!routine.handle) return {};
    if (!owner || !owner->IsActiveAndEnabled()) {
        Log::Warning("StartRoutine: " + (owner && owner->GetSceneObject() ? owner->GetSceneObject()->Name() : std::string("?")) +
                     " is not active; the routine does not start");
        return {};
    }
    // Not make_shared: the state keeps its own cache line, apart from the counts.
    std::shared_ptr<RoutineState> s(new RoutineState());
    s->handle = routine.handle;
    routine.handle = nullptr;
    s->owner = owner;
    s->ownerToken = owner->Token();
    s->name = std::move(name);
    s->handle.promise().state = s.get();
    s->self = s;
    List().push_back(s);
    if (!owner->routines) owner->routines = std::make_unique<std::vector<std::weak_ptr<RoutineState>>>();
    std::erase_if(*owner->routines, [](const auto& w) { return w.expired(); });
    owner->routines->push_back(s);
    Resume(s);
    if (s->finished || s->stopped) return {};
    return RoutineHandle(s);
}

constexpr size_t kTickAhead = 6;

void Routines::Tick(bool endOfFrame) {
    auto& list = List();
    size_t n = list.size();
    bool ended = false;
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        // The states lie scattered over the heap: one asked for a few places ahead arrives while this
        // one runs; and the coroutine frame of one nearer, whose state has arrived by now.
        if (i + 2 * kTickAhead < list.size()) __builtin_prefetch(list[i + 2 * kTickAhead].get());
        if (i + kTickAhead < list.size()) __builtin_prefetch(list[i + kTickAhead]->handle.address());
        RoutineState* s = list[i].get();
        if (s->running) continue;
        if (s->finished || s->stopped) {
            ended = true;
            continue;
        }
        if (!s->ownerActive) {
            s->stopped = true;
            DestroyFrame(*s);
            ended = true;
            continue;
        }
        bool endWait = s->waitKind == Wait::Kind::EndOfFrame;
        if (endWait != endOfFrame) continue;
        if (WaitEnded(*s)) {
            std::shared_ptr<RoutineState> resumed = list[i]; // the list may grow while it runs
            Resume(resumed);
            ended |= resumed->finished || resumed->stopped;
        }
    }
    // Routines that ended elsewhere are seen by the next walk and swept then.
    if (ended)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const auto& s) { return (s->finished || s->stopped) && !s->running && !s->handle; }),
                   list.end());
}

int Routines::RunningCount() {
    int n = 0;
    for (auto& s : List())
        if (!s->finished && !s->stopped) ++n;
    return n;
}

void Routines::StopAll() {
    for (auto& s : List()) {
        s->stopped = true;
        DestroyFrame(*s);
    }
    List().erase(std::remove_if(List().begin(), List().end(), [](const auto& s) { return !s->running; }), List().end());
}

// ---- Behaviour's routine operations ----

void Behaviour::TellRoutinesActive() {
    if (!routines) return;
    for (auto& w : *routines)
        if (auto s = w.lock()) s->ownerActive = activeAndEnabled;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.state.lock()) {
        if (s->owner != this) return;
        s->stopped = true;
        DestroyFrame(*s);
    }
}

void Behaviour::StopRoutine(std::string_view name) {
    if (!routines) return;
    for (auto& w : *routines)
        if (auto s = w.lock())
            if (s->name == name && !s->finished) {
                s->stopped = true;
                DestroyFrame(*s);
            }
}

void Behaviour::StopAllRoutines() {
    if (!routines) return;
    for (auto& w : *routines)
        if (auto s = w.lock()) {
            s->stopped = true;
            DestroyFrame(*s);
        }
    routines->clear();
}

int Behaviour::RunningRoutineCount() const {
    int n = 0;
    if (!routines) return 0;
    for (auto& w : *routines)
        if (auto s = w.lock())
            if (!s->finished && !s->stopped) ++n;
    return n;
}

} // namespace engine
