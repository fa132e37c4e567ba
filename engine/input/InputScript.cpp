/*
 * Parses a text script into steps and plays them by injecting input and stepping the engine at a
 * fixed rate. Parse cuts the text into lines, ParseStep checks each one, and the first bad line
 * ends the parse. ScriptPlayer then walks the steps: Begin carries one out and sets framesLeft,
 * and Tick begins steps until one needs a frame, then runs a single frame. Set the screenshot and
 * listing callbacks before the first Tick, because a shot or list step without its callback counts
 * as failed.
 */
#include "engine/input/InputScript.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"

#include <cmath>

namespace engine {
namespace {

// The carriage return counts as blank, so scripts with Windows line ends parse the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Runs of blanks never yield an empty word. The words are views into the text behind s and must
// not outlive it.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsBlank(s[i])) ++i;
        size_t start = i;
        while (i < s.size() && !IsBlank(s[i])) ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// Ignores ASCII case, so "A.PNG" passes.
bool EndsWithPng(std::string_view s) {
    if (s.size() < 4) return false;
    std::string_view tail = s.substr(s.size() - 4);
    const char* png = ".png";
    for (int i = 0; i < 4; ++i) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != png[i]) return false;
    }
    return true;
}

// One line's step; an error text (without the line number) when it is malformed.
std::optional<ScriptStep> ParseStep(std::string_view line, std::string& error) {
    using Kind = ScriptStep::Kind;
    // The line must hold a non-blank character, or words[0] would not exist; Parse ensures it by
    // skipping empty lines.
    auto words = Words(line);
    std::string_view name = words[0];
    ScriptStep step;

    if (name == "down" || name == "move" || name == "up") {
        step.kind = name == "down" ? Kind::Down : name == "move" ? Kind::Move : Kind::Up;
        if (words.size() != 4) {
            error = "'" + std::string(name) + "' needs ID X Y";
            return std::nullopt;
        }
        auto id = NumberText::ParseInt(words[1]);
        if (!id) {
            error = "bad pointer id '" + std::string(words[1]) + "'";
            return std::nullopt;
        }
        auto x = NumberText::ParseFloat(words[2]);
        auto y = NumberText::ParseFloat(words[3]);
        if (!x || !y) {
            error = "bad position '" + std::string(words[2]) + " " + std::string(words[3]) + "'";
            return std::nullopt;
        }
        step.pointerId = *id;
        step.position = {*x, *y};
        return step;
    }
    if (name == "back" || name == "pause" || name == "resume" || name == "quit") {
        step.kind = name == "back" ? Kind::Back : name == "pause" ? Kind::Pause : name == "resume" ? Kind::Resume : Kind::Quit;
        if (words.size() != 1) {
            error = "'" + std::string(name) + "' takes nothing after it";
            return std::nullopt;
        }
        return step;
    }
    if (name == "wait") {
        // "wait 0.5" gives 30 frames, "wait 0.51" gives ceil(30.6) = 31, and "wait 0" is raised to
        // 1.
        step.kind = Kind::Wait;
        auto seconds = words.size() == 2 ? NumberText::ParseDouble(words[1]) : std::nullopt;
        // The limit keeps the frame count an int (about 400 days).
        if (!seconds || *seconds < 0 || *seconds > 3.0e7) {
            error = "'wait' needs SECONDS, a number from 0 up";
            return std::nullopt;
        }
        // The small allowance keeps 4.15 s at 249 frames although 4.15 x 60 reads slightly above 249.
        step.frames = std::max(1, static_cast<int>(std::ceil(*seconds * 60.0 - 1e-9)));
        return step;
    }
    if (name == "frames") {
        step.kind = Kind::Frames;
        // A missing or extra word ends in the same error as a bad number.
        auto n = words.size() == 2 ? NumberText::ParseInt(words[1]) : std::nullopt;
        if (!n || *n < 0) {
            error = "'frames' needs N, a whole number from 0 up";
            return std::nullopt;
        }
        step.frames = *n;
        return step;
    }
    if (name == "shot") {
        step.kind = Kind::Shot;
        // The rest of the line, so a file name may hold spaces.
        std::string_view file = Trim(Trim(line).substr(name.size()));
        // A bare ".png" has the right ending but no name, so it is refused too.
        if (!EndsWithPng(file) || file.size() == 4) {
            error = "'shot' needs a FILE.png";
            return std::nullopt;
        }
        step.file = std::string(file);
        return step;
    }
    if (name == "list") {
        step.kind = Kind::List;
        // Cut from the line like a shot's name: "list my items.txt" gives "my items.txt".
        std::string_view file = Trim(Trim(line).substr(name.size()));
        if (file.empty()) {
            error = "'list' needs a FILE";
            return std::nullopt;
        }
        step.file = std::string(file);
        return step;
    }
    error = "unknown step '" + std::string(name) + "'";
    return std::nullopt;
}

} // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    InputScript script;
    int lineNumber = 0;
    size_t pos = 0;
    // A last line without a newline ends at text.size(), which moves pos past it and stops the
    // loop. Text that ends in a newline, or is empty, gives one more empty line, which is skipped;
    // an empty text is thus a valid script without steps.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before blank and comment lines are skipped, so the number matches what an editor
        // shows.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::string why;
        auto step = ParseStep(line, why);
        if (!step) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        step->line = lineNumber;
        script.steps.push_back(std::move(*step));
    }
    // Wipes the message of an earlier failed call that used the same string.
    error.clear();
    return script;
}

// Only a read failure names the path; a parse error carries just the line number and reason.
std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
    auto text = Files::ReadText(path);
    if (!text) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return Parse(*text, error);
}

ScriptPlayer::ScriptPlayer(InputScript script) : script(std::move(script)) {}

// A missing writer, a false answer and a caught exception all come out as false, so one lost file
// does not stop the run.
bool ScriptPlayer::Save(const std::function<bool(const std::string&)>& writer, const ScriptStep& step, const char* what) {
    bool saved = false;
    if (writer) {
        try {
            saved = writer(step.file);
        } catch (const std::exception& e) {
            LogLine(LogLevel::Error) << "script " << what << " threw: " << e.what();
        }
    }
    if (!saved) LogLine(LogLevel::Warning) << "script line " << step.line << ": " << what << " " << step.file << " not saved";
    return saved;
}

// Input and waiting steps set framesLeft; shot, list and quit leave it at 0, the only value at
// which Tick calls this.
void ScriptPlayer::Begin(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    // Written with the origin at the top-left; Input takes the bottom-left.
    Vector2 position{step.position.x, static_cast<float>(Input::ScreenHeight()) - step.position.y};
    // At a screen height of 720 a written y of 100 has become 620 here; only the pointer steps use
    // it.
    switch (step.kind) {
    // The injection only queues the event; the one frame asked for here dispatches it.
    case Kind::Down: Input::InjectPointerDown(step.pointerId, position); framesLeft = 1; break;
    case Kind::Move: Input::InjectPointerMove(step.pointerId, position); framesLeft = 1; break;
    case Kind::Up: Input::InjectPointerUp(step.pointerId, position); framesLeft = 1; break;
    case Kind::Back: Input::InjectBack(); framesLeft = 1; break;
    case Kind::Pause: Input::InjectPause(true); framesLeft = 1; break;
    case Kind::Resume: Input::InjectPause(false); framesLeft = 1; break;
    case Kind::Wait:
    case Kind::Frames: framesLeft = step.frames; break;
    case Kind::Shot:
        // No frame runs for this step, so the file is written after the frames of all earlier
        // steps and before any later one.
        if (!Save(screenshot, step, "screenshot")) ++failedShots;
        break;
    case Kind::List:
        if (!Save(listing, step, "listing")) ++failedLists;
        break;
    case Kind::Quit:
        // Running out of steps sets finished alone, so callers can tell the two endings apart.
        quitReached = true;
        finished = true;
        break;
    }
}

// For "down 0 10 10", "frames 0", "shot a.png", "frames 2", the first call injects the press and
// runs a frame, the second passes the next two steps and runs the first of the two frames, the
// third runs the other, and the fourth finds no step left and returns false with framesRun at 3.
bool ScriptPlayer::Tick() {
    while (!finished && framesLeft == 0) {
        if (next >= script.steps.size()) {
            finished = true;
            break;
        }
        Begin(script.steps[next++]);
    }
    if (finished) return false;
    Engine::Step(InputScript::kFrameSeconds);
    --framesLeft;
    ++framesRun;
    return true;
}

// Blocks until the script ends; the work happens in the loop condition.
void ScriptPlayer::Play() {
    while (Tick()) {
    }
}

} // namespace engine
