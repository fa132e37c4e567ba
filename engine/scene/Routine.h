#pragma once
// Timed routines: C++20 coroutines started on a behaviour and resumed by the engine once per frame.
//
//   engine::Routine Blink() {
//       co_await engine::WaitForSeconds(0.2f);
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await Fade();                 // a nested routine: runs at once, then this waits for it
//   }
//   StartRoutine(Blink());
//
// Parameters are copied into the routine; lambdas with captures must outlive it, so prefer members.
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Behaviour;
struct LifeToken;
struct RoutineState;
class Routine;

// A platform operation that finishes later (scene load, pack retrieval, web request).
class AsyncOperation {
public:
    bool IsDone() const { return done; }
    float Progress() const { return done ? 1.0f : progress; }
    void SetProgress(float value) { progress = value; }
    // Marks it done and runs the completion callbacks once.
    void Complete();
    void OnCompleted(std::function<void(AsyncOperation&)> callback);
    // Whether a finished scene load may become visible (scene loads honour it).
    bool allowSceneActivation = true;

private:
    bool done = false;
    float progress = 0;
    std::vector<std::function<void(AsyncOperation&)>> callbacks;
};

// Handle to a started routine; empty when it has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    bool operator==(const RoutineHandle& other) const { return !state.owner_before(other.state) && !other.state.owner_before(state); }

private:
    friend class Behaviour;
    friend struct RoutineState;
    friend class Routines;
    friend struct RoutineAwaiter;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state(std::move(s)) {}
    std::weak_ptr<RoutineState> state;
};

// What a routine waits for. Storable, so a motion can keep one and wait on it every pass.
class Wait {
public:
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, Until, While, Operation, Routine };
    Wait() = default;
    static Wait NextFrame() { return Wait(); }
    static Wait Seconds(float s) { Wait w; w.kind = Kind::Seconds; w.seconds = s; return w; }
    static Wait RealSeconds(float s) { Wait w; w.kind = Kind::RealSeconds; w.seconds = s; return w; }
    static Wait EndOfFrame() { Wait w; w.kind = Kind::EndOfFrame; return w; }
    static Wait Until(std::function<bool()> p) { Wait w; w.kind = Kind::Until; w.predicate = std::move(p); return w; }
    static Wait While(std::function<bool()> p) { Wait w; w.kind = Kind::While; w.predicate = std::move(p); return w; }
    static Wait Operation(std::shared_ptr<AsyncOperation> op) { Wait w; w.kind = Kind::Operation; w.operation = std::move(op); return w; }
    static Wait For(RoutineHandle h) { Wait w; w.kind = Kind::Routine; w.routine = std::move(h); return w; }

    Kind kind = Kind::NextFrame;
    float seconds = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    RoutineHandle routine;

    // True when the wait would end without yielding (tested at once).
    bool ReadyAtOnce() const;
};

inline Wait WaitForSeconds(float s) { return Wait::Seconds(s); }
inline Wait WaitForSecondsRealtime(float s) { return Wait::RealSeconds(s); }
inline Wait WaitForEndOfFrame() { return Wait::EndOfFrame(); }
inline Wait WaitForNextFrame() { return Wait::NextFrame(); }
inline Wait WaitUntil(std::function<bool()> p) { return Wait::Until(std::move(p)); }
inline Wait WaitWhile(std::function<bool()> p) { return Wait::While(std::move(p)); }

struct RoutineAwaiter {
    Wait wait;
    bool await_ready() const { return wait.ReadyAtOnce(); }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const {}
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        RoutineAwaiter await_transform(Wait w) { return RoutineAwaiter{std::move(w)}; }
        RoutineAwaiter await_transform(RoutineHandle h) { return RoutineAwaiter{Wait::For(std::move(h))}; }
        RoutineAwaiter await_transform(std::shared_ptr<AsyncOperation> op) { return RoutineAwaiter{Wait::Operation(std::move(op))}; }
        // A nested routine starts at once on the same behaviour; this one then waits for its end.
        RoutineAwaiter await_transform(Routine nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    explicit operator bool() const { return static_cast<bool>(handle); }

private:
    friend class Behaviour;
    friend class Routines;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    std::coroutine_handle<promise_type> handle;
};

// The scheduler of every running routine; the engine loop drives it.
class Routines {
public:
    // Resumes the routines whose waits ended (endOfFrame: those that wait for the end of the frame).
    static void Tick(bool endOfFrame);
    static int RunningCount();
    static void StopAll();
    static RoutineHandle Start(Behaviour* owner, Routine routine, std::string name);
};

} // namespace engine
