#pragma once
// Scripted input runs, for automated checks and bug reports. A script is text, one step a line:
//
//   down ID X Y      press pointer ID at pixel (X, Y); ID as in Input (-1 the mouse, 0.. fingers)
//   move ID X Y      move the held pointer to (X, Y)
//   up ID X Y        release it at (X, Y)
//   back             the back key
//   pause            the app goes to the background
//   resume           the app comes back
//   wait SECONDS     run frames for that long: ceil(SECONDS x 60) frames, at least one
//   frames N         run N frames (0 runs none)
//   shot FILE.png    save a screenshot of the last frame
//   list FILE        write the listing of what is on the screen now (the app says what it lists)
//   quit             stop here and ask the app to exit
//
// X and Y are screen pixels with the origin at the top-left, as read off a screenshot. Blank lines and lines
// whose first non-blank character is '#' are ignored. Every frame is Engine::Step(1/60); a down, move, up,
// back, pause or resume step is injected and then one frame runs, so it has taken effect by the next step.
#include "engine/base/Math.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptStep {
    enum class Kind { Down, Move, Up, Back, Pause, Resume, Wait, Frames, Shot, List, Quit };
    Kind kind = Kind::Frames;
    int line = 0;       // 1-based line in the script text
    int pointerId = 0;  // Down, Move, Up
    Vector2 position;   // Down, Move, Up: pixels, origin top-left, as written
    int frames = 0;     // Wait, Frames: frames to run
    std::string file;   // Shot, List
};

struct InputScript {
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    std::vector<ScriptStep> steps;

    // Reads a whole script; none and "line N: ..." in error at the first bad line.
    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    // Parse on a file's text; none and an error when it cannot be read.
    static std::optional<InputScript> Load(const std::filesystem::path& path, std::string& error);
};

// Plays a script one frame at a time.
class ScriptPlayer {
public:
    explicit ScriptPlayer(InputScript script);

    // Saves the last frame to a file for a `shot` step; false on failure (logged, the run goes on).
    std::function<bool(const std::string& file)> screenshot;
    // Writes the listing to a file for a `list` step; false on failure (logged, the run goes on).
    std::function<bool(const std::string& file)> listing;

    // Runs the steps that take no frame and then one frame; false (and no frame) once finished.
    bool Tick();
    // Ticks until finished.
    void Play();

    // True after the last step or a quit step.
    bool Finished() const { return finished; }
    // True when the run ended at a quit step.
    bool QuitReached() const { return quitReached; }
    int FramesRun() const { return framesRun; }
    int FailedShots() const { return failedShots; }
    int FailedLists() const { return failedLists; }

private:
    void Begin(const ScriptStep& step);
    // Runs a shot's or a list's writer; false (logged) when it fails or is missing.
    static bool Save(const std::function<bool(const std::string&)>& writer, const ScriptStep& step, const char* what);

    InputScript script;
    size_t next = 0;         // index of the step to begin next
    int framesLeft = 0;      // frames still to run for the step begun last
    int framesRun = 0;
    int failedShots = 0;
    int failedLists = 0;
    bool finished = false;
    bool quitReached = false;
};

} // namespace engine
