#pragma once
// Engine log: debug, information, warning and error lines, mirrored to stderr
// and kept in a bounded capture that tests and the automation dump read.
// Debug lines (diagnostics of the game's own flow) are always captured but
// reach stderr only once SetVerbose(true) is called.
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace hearth {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(args)...));
    }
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
    static void SetVerbose(bool showDebug);
    static const char* LevelName(LogLevel level);
};

}  // namespace hearth
