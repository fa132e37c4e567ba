#pragma once
// Frame clocks. Real time advances by the unscaled frame time, so runs with a fixed dt repeat exactly.
namespace engine {

class Time {
public:
    static float DeltaTime() { return deltaTime; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    // Scaled seconds since start.
    static double TimeSinceStart() { return time; }
    static float TimeF() { return static_cast<float>(time); }
    static double RealtimeSinceStartup() { return realtime; }
    static int FrameCount() { return frameCount; }
    // Never repeats for the whole process, across engine resets too: a key for "once per frame" caches.
    static unsigned long long FrameSerial() { return frameSerial; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float value) { timeScale = value < 0 ? 0 : value; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int value) { targetFrameRate = value; }

private:
    friend class Engine;
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;
    static inline double realtime = 0;
    static inline int frameCount = 0;
    static inline unsigned long long frameSerial = 1;
    static inline float timeScale = 1;
    static inline int targetFrameRate = 60;
};

} // namespace engine
