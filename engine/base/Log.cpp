/*
 * Routes each log line either to one replaceable process-wide sink or, when none is set, to the
 * standard streams. The level helpers all go through Write, and LogCapture works by swapping the
 * sink for its lifetime.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& LogMutex() { static std::mutex m; return m; }
bool& Verbose() { static bool v = false; return v; }
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    Sink sink;
    {
        // The sink is copied under the lock but called outside it, so a sink may itself log or
        // call SetSink without deadlocking on this non-recursive mutex.
        std::lock_guard lock(LogMutex());
        sink = CurrentSink();
    }
    std::string line(text);
    if (sink) {
        sink(level, line);
        return;
    }
    // Only the default output filters by verbosity; an installed sink has already received its
    // Info lines above.
    if (level == LogLevel::Info && !Verbose()) return;
    std::fprintf(level == LogLevel::Info ? stdout : stderr, "[%s] %s\n", LevelName(level), line.c_str());
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    CurrentSink() = std::move(sink);
}

void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

LogCapture::LogCapture() {
    {
        std::lock_guard lock(LogMutex());
        previous = CurrentSink();
    }
    Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
}

// Nested captures must end in reverse order, or an older sink is put back too early.
LogCapture::~LogCapture() { Log::SetSink(previous); }

bool LogCapture::Contains(std::string_view part) const {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

} // namespace engine
