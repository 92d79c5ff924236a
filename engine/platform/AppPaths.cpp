/*
 * Works out the data, config and cache folders from the XDG variables, the home folder or an
 * override, and guards the data folder with a lock. The override, the last created default and the
 * lock descriptor live in one state shared by the whole process. An override has to be set before
 * locking, because the lock stays on the folder that was current when it was taken.
 */
#include "engine/platform/AppPaths.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace hearth {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFolder = "hearthline-diner";

struct PathState {
    std::string dataOverride;
    std::string createdDefault;  // the default folder last made sure of
    int lockFd = -1;             // the locked folder, open for the process's life
};

// Built on the first call, so it is ready even when used during static initialisation.
PathState& State() {
    static PathState state;
    return state;
}

std::string HomeDir() {
    // An empty HOME counts as unset; the user database comes next, then the current folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// The XDG rule: a relative or empty value is ignored.
std::string XdgBase(const char* variable, const char* fallbackUnderHome) {
    if (const char* v = std::getenv(variable); v && v[0] == '/') return v;
    return (fs::path(HomeDir()) / fallbackUnderHome).string();
}

bool CreateFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Judged by the error code and a folder check, since create_directories also returns false
    // when the folder already existed.
    if (ec || !fs::is_directory(dir, ec)) {
        Log::Error("AppPaths: could not create the data folder {}: {}", dir,
                   ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace

std::string AppPaths::persistentDataPath() {
    auto& s = State();
    if (!s.dataOverride.empty()) return s.dataOverride;
    const std::string dir = (fs::path(XdgBase("XDG_DATA_HOME", ".local/share")) / kFolder).string();
    // Creation is skipped while the path stays the same. After a failure it is tried again on the
    // next call, and the path is returned regardless.
    if (s.createdDefault != dir && CreateFolder(dir)) s.createdDefault = dir;
    return dir;
}

bool AppPaths::SetPersistentDataPath(const std::string& dir) {
    auto& s = State();
    if (dir.empty()) {
        s.dataOverride.clear();
        return true;
    }
    // On failure the previous override stays in force.
    if (!CreateFolder(dir)) return false;
    std::error_code ec;
    // An absolute path keeps the folder fixed if the working directory changes later.
    const fs::path absolute = fs::absolute(dir, ec);
    s.dataOverride = ec ? dir : absolute.lexically_normal().string();
    while (s.dataOverride.size() > 1 && s.dataOverride.back() == '/') s.dataOverride.pop_back();
    return true;
}

AppPaths::FolderLock AppPaths::LockPersistentDataPath(std::string& error) {
    auto& s = State();
    // A second flock through a new descriptor would conflict with this process's own lock, so a
    // held lock is reported straight away.
    if (s.lockFd >= 0) return FolderLock::Held;
    const std::string dir = persistentDataPath();
    // CLOEXEC: a program the game starts (the browser) must not keep the folder locked.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("{} cannot be opened: {}", dir, std::strerror(errno));
        return FolderLock::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? fmt::format("{} is in use by another process", dir)
                                   : fmt::format("{} cannot be locked: {}", dir, std::strerror(why));
        return why == EWOULDBLOCK ? FolderLock::InUse : FolderLock::Unavailable;
    }
    // The descriptor stays open on purpose: closing it would release the lock.
    s.lockFd = fd;
    return FolderLock::Held;
}

void AppPaths::UnlockPersistentDataPath() {
    auto& s = State();
    if (s.lockFd >= 0) ::close(s.lockFd);
    s.lockFd = -1;
}

std::string AppPaths::configDir() {
    return (fs::path(XdgBase("XDG_CONFIG_HOME", ".config")) / kFolder).string();
}

std::string AppPaths::cacheDir() {
    return (fs::path(XdgBase("XDG_CACHE_HOME", ".cache")) / kFolder).string();
}

std::string AppPaths::executableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace hearth
