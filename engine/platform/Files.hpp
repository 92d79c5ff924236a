#pragma once
#include <optional>
#include <string>

namespace hearth {

// Whole-file text access. Failures are logged and reported, never thrown.
class Files {
public:
    static bool Exists(const std::string& path);
    // The file's bytes (a leading UTF-8 byte-order mark dropped), or nothing
    // when it cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Replaces the file atomically: a temporary file beside it is written,
    // flushed to disk and renamed over the target, so a crash leaves either
    // the old or the new content, never a mix. On failure the old file stays.
    static bool WriteAllText(const std::string& path, const std::string& text);

    // Makes the next rename of WriteAllText fail with this errno (0 clears
    // it), so tests can show what a failed replace leaves behind.
    static void FailNextRenameForTesting(int error);
};

}  // namespace hearth
