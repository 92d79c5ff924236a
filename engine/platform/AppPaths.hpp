#pragma once
#include <string>

namespace hearth {

// Where the game keeps its data and settings (XDG base directories).
class AppPaths {
public:
    // $XDG_DATA_HOME/hearthline-diner, else ~/.local/share/hearthline-diner,
    // unless overridden. Created on first use.
    static std::string persistentDataPath();
    // Overrides the data folder (--data-dir, tests) and creates it; an empty
    // dir goes back to the default. False (logged) when it cannot be created.
    static bool SetPersistentDataPath(const std::string& dir);
    // $XDG_CONFIG_HOME/hearthline-diner, else ~/.config/hearthline-diner.
    static std::string configDir();
    // $XDG_CACHE_HOME/hearthline-diner, else ~/.cache/hearthline-diner: files
    // the game can make again (rendered music). Not created here.
    static std::string cacheDir();
    static std::string identifier() { return "com.hearthline.diner"; }

    // An exclusive OS lock (flock) on the data folder itself, held until the
    // process ends: the kernel drops it when the game dies, so there is no
    // lock file to go stale. InUse: another process holds it.
    enum class FolderLock { Held, InUse, Unavailable };
    static FolderLock LockPersistentDataPath(std::string& error);
    // Gives the lock back (tests); the next Lock takes it again.
    static void UnlockPersistentDataPath();
    // The folder of the running executable (symlinks resolved), or "" when
    // the system does not say.
    static std::string executableDir();
};

}  // namespace hearth
