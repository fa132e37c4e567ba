#pragma once
// The one debug log. Informal text; nothing in the game's behaviour depends on it.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces where lines go (default: stderr for warnings and errors, stdout for info when verbose).
    static void SetSink(Sink sink);
    static void SetVerbose(bool verbose);
};

// Streams its pieces into one line: LogLine(LogLevel::Warning) << "missing " << name;
class LogLine {
public:
    explicit LogLine(LogLevel level = LogLevel::Info) : level(level) {}
    ~LogLine() { Log::Write(level, stream.str()); }
    template <typename T> LogLine& operator<<(const T& value) { stream << value; return *this; }
private:
    LogLevel level;
    std::ostringstream stream;
};

// Collects every line written while it lives (tests read them); restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines; }
    bool Contains(std::string_view part) const;
    void Clear() { lines.clear(); }
private:
    std::vector<std::string> lines;
    Log::Sink previous;
};

} // namespace engine
