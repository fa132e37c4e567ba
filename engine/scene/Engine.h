#pragma once
// The frame loop. Step(dt) runs one frame in this order:
//   1. main-thread queue, then Input hooks (pointer and key events)
//   2. Start of behaviours new this frame, then Update of every active and enabled behaviour
//   3. routines whose waits ended
//   4. Animation hooks (animators, audio clocks)
//   5. LateUpdate
//   6. Render hooks (drawing, screen capture)
//   7. routines waiting for the end of the frame
//   8. deferred and delayed destroys
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

enum class FramePhase { Input, Animation, Render, EndOfFrame };

class Engine {
public:
    static void Step(float dt);
    // Hooks run in ascending order, then in the order added. Answers an id for RemoveHook.
    static int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void RemoveHook(int id);

    // The one queue through which other threads hand work to the main thread; drained each frame.
    static void PostToMainThread(std::function<void()> work);

    // Application pause and resume, sent to every active behaviour.
    static void SetPaused(bool paused);
    static bool IsPaused() { return paused; }

    static void RequestQuit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }

    // Back to a fresh start: no objects, no routines, no input state, clocks at zero (tests).
    static void Reset();

private:
    static void RunHooks(FramePhase phase);
    static void DrainMainThreadQueue();
    static inline bool paused = false;
    static inline bool quitRequested = false;
};

} // namespace engine
