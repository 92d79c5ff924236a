#pragma once
// Engine log: information, warning and error lines, mirrored to stderr and kept
// in a bounded capture that tests and the automation dump read.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace hearth {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }

    // The capture keeps the newest lines only, so a long session cannot grow it without bound.
    static const std::vector<LogLine>& Lines();
    static void ClearCapture();
    static bool Contains(std::string_view text);
    static int Count(std::string_view text);
    static void SetEcho(bool toStderr);
    static const char* LevelName(LogLevel level);
};

}  // namespace hearth
