/*
 * Reads and replaces whole text files on POSIX. A write goes to a uniquely named temporary file,
 * is flushed, closed and renamed over the target, and then the directory is flushed too. The first
 * step that fails is remembered with its errno; from then on the rename is skipped, the temporary
 * file is removed and the target is left alone.
 */
#include "engine/platform/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Log.hpp"

namespace hearth {
namespace {

namespace fs = std::filesystem;

// Errno for the next Rename to report; 0 means rename normally.
int g_failNextRename = 0;

// The name stays in the target's directory because rename cannot cross file systems. Process id
// and counter keep writers apart: the first write of "a.json" in process 42 uses
// "a.json.tmp-42-0", the next "a.json.tmp-42-1".
std::string TempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return fmt::format("{}.tmp-{}-{}", path, ::getpid(), counter++);
}

bool WriteFully(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so one is supplied for the caller's log line.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The injected error is cleared as it is used, so only one rename fails. A write that fails before
// its rename leaves it armed.
int Rename(const std::string& from, const std::string& to) {
    if (g_failNextRename != 0) {
        errno = std::exchange(g_failNextRename, 0);
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

// Makes the rename itself durable; a failure here loses nothing already written.
void SyncDirectoryOf(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    if (dir.empty()) dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        Log::Error("Files: could not read {}", path);
        return std::nullopt;
    }
    std::string text = std::move(buffer).str();
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

bool Files::WriteAllText(const std::string& path, const std::string& text) {
    const std::string temp = TempPathFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Files: could not create {}: {}", temp, std::strerror(errno));
        return false;
    }
    const char* step = nullptr;
    int err = 0;
    // Only the first failure counts, and errno is copied at once because the later close and
    // unlink may overwrite it.
    auto fail = [&](const char* what) {
        if (step) return;
        step = what;
        err = errno;
    };
    if (!WriteFully(fd, text))
        fail("write");
    else if (::fsync(fd) != 0)
        fail("flush");
    if (::close(fd) != 0) fail("close");
    if (!step && Rename(temp, path) != 0) fail("replace");
    if (step) {
        ::unlink(temp.c_str());
        Log::Error("Files: could not {} {}: {}; the old file is unchanged", step, path, std::strerror(err));
        return false;
    }
    SyncDirectoryOf(path);
    return true;
}

void Files::FailNextRenameForTesting(int error) {
    g_failNextRename = error;
}

}  // namespace hearth
