/*
 * Stores each line in memory first and then, depending on the echo and verbose flags, passes it to
 * an spdlog logger on stderr. One function-local static holds the lines, the flags and the logger,
 * so they come into being on first use. Contains and Count search the stored lines, and so also
 * find ones that were never printed.
 */
#include "engine/core/Log.hpp"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace hearth {
namespace {

constexpr size_t kCaptureLimit = 20000;

struct LogState {
    std::vector<LogLine> lines;
    bool echo = true;
    bool verbose = false;
    std::shared_ptr<spdlog::logger> logger;

    LogState() {
        logger = spdlog::stderr_color_mt("hearth");
        logger->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
    }
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // At 20000 lines the oldest 5000 go in one sweep, so the cost of shifting the rest is not paid
    // on every write.
    if (s.lines.size() >= kCaptureLimit) s.lines.erase(s.lines.begin(), s.lines.begin() + kCaptureLimit / 4);
    s.lines.push_back({level, std::string(text)});
    if (!s.echo || (level == LogLevel::Debug && !s.verbose)) return;
    switch (level) {
        case LogLevel::Debug: s.logger->debug("{}", text); break;
        case LogLevel::Info: s.logger->info("{}", text); break;
        case LogLevel::Warning: s.logger->warn("{}", text); break;
        case LogLevel::Error: s.logger->error("{}", text); break;
    }
}

const std::vector<LogLine>& Log::Lines() { return State().lines; }
void Log::ClearCapture() { State().lines.clear(); }
void Log::SetEcho(bool toStderr) { State().echo = toStderr; }

void Log::SetVerbose(bool showDebug) {
    auto& s = State();
    s.verbose = showDebug;
    // Debug output has to pass spdlog's own level as well as the flag tested in Write.
    s.logger->set_level(showDebug ? spdlog::level::debug : spdlog::level::info);
}

bool Log::Contains(std::string_view text) { return Count(text) > 0; }

int Log::Count(std::string_view text) {
    int n = 0;
    // Counts matching lines, not occurrences: a line holding the text twice adds one.
    for (const auto& l : State().lines)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace hearth
