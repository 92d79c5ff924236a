/*
 * Checks how settings are read from a TOML file, where the application folders are placed, and how
 * the data folder is locked between processes. A settings read takes an override first, then the
 * file's value, then the default passed by the caller, and unusable values are logged. Settings,
 * the captured log, the environment and the data path are shared by the whole process, so fixtures
 * and scoped objects clear or restore much of that state around each test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "TempDir.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AppPaths.hpp"
#include "engine/platform/Settings.hpp"

using hearth::AppPaths;
using hearth::Log;
using hearth::Settings;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    void TearDown() override { Settings::Reset(); }
    // Returns the path so that a call can be passed straight to Settings::Load.
    std::string Write(const std::string& text) {
        std::ofstream(path) << text;
        return path;
    }
    TempDir dir;
    std::string path = dir / "settings.toml";
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The text is copied before the variable changes, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value removes the variable for the scope.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty when the variable was not set before, which lets the destructor tell unset from set to
    // empty text.
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(SettingsFile, ReadsTypedValuesByDottedKey) {
    ASSERT_TRUE(Settings::Load(Write(R"(
[window]
fullscreen = true
width = 1600
title = "Diner"
[audio]
master = 0.5
music = 1
[net.probe]
timeout = 5
)")));
    EXPECT_TRUE(Settings::GetBool("window.fullscreen", false));
    EXPECT_EQ(Settings::GetInt("window.width", 1280), 1600);
    EXPECT_EQ(Settings::GetString("window.title", ""), "Diner");
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.master", 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.music", 0.2f), 1.0f);  // a whole number is a fine float
    EXPECT_EQ(Settings::GetInt("net.probe.timeout", 0), 5);
    EXPECT_EQ(Settings::GetInt("window.height", 720), 720);
    // The missing window.height above gave its default without a warning.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(SettingsFile, AValueOfTheWrongTypeGivesTheDefaultAndOneWarning) {
    ASSERT_TRUE(Settings::Load(Write(R"(
vsync = "yes"
width = 12.5
big = 9000000000
window = { fullscreen = true }
)")));
    EXPECT_TRUE(Settings::GetBool("vsync", true));
    EXPECT_EQ(Settings::GetInt("width", 1280), 1280);
    // 9000000000 is above 2147483647, the largest 32-bit int, so the default 7 comes back instead
    // of a truncated number.
    EXPECT_EQ(Settings::GetInt("big", 7), 7);
    EXPECT_EQ(Settings::GetString("window", "none"), "none");
    // A second read of the same bad key returns this call's own default, false, yet the warning
    // count below stays at 1.
    EXPECT_FALSE(Settings::GetBool("vsync", false));
    EXPECT_EQ(Log::Count("Settings: vsync"), 1);
    EXPECT_EQ(Log::Count("Settings: width"), 1);
    EXPECT_EQ(Log::Count("Settings: big"), 1);
}

TEST_F(SettingsFile, AMalformedFileIsReportedAndEveryValueIsADefault) {
    // A good load comes first, so the failed load has to clear the 1600 for the default 1280 to
    // appear.
    ASSERT_TRUE(Settings::Load(Write("[window]\nwidth = 1600\n")));
    ASSERT_EQ(Settings::GetInt("window.width", 0), 1600);

    EXPECT_FALSE(Settings::Load(Write("[window]\nwidth = = 1600\nfullscreen = true\n")));
    EXPECT_EQ(Settings::GetInt("window.width", 1280), 1280);
    EXPECT_FALSE(Settings::GetBool("window.fullscreen", false));
    ASSERT_FALSE(Log::Lines().empty());
    EXPECT_EQ(Log::Lines().back().level, hearth::LogLevel::Warning);
    EXPECT_NE(Log::Lines().back().text.find(path), std::string::npos);
    EXPECT_NE(Log::Lines().back().text.find("line 2"), std::string::npos) << Log::Lines().back().text;
}

TEST_F(SettingsFile, AMissingFileIsFineAndOverridesWinOverTheFile) {
    EXPECT_TRUE(Settings::Load(dir / "absent.toml"));
    EXPECT_EQ(Settings::GetString("net.probeUrl", "https://default/generate_204"),
              "https://default/generate_204");
    EXPECT_TRUE(Log::Lines().empty());

    // The overrides are set before the load on purpose: loading replaces the file's values but
    // must leave these in place.
    Settings::SetString("net.probeUrl", "http://127.0.0.1:9/generate_204");
    Settings::SetBool("window.fullscreen", false);
    Settings::SetInt("window.width", 800);
    Settings::SetFloat("audio.master", 0.25f);
    ASSERT_TRUE(Settings::Load(Write("[window]\nfullscreen = true\nwidth = 1600\n")));
    EXPECT_EQ(Settings::GetString("net.probeUrl", ""), "http://127.0.0.1:9/generate_204");
    EXPECT_FALSE(Settings::GetBool("window.fullscreen", true));
    EXPECT_EQ(Settings::GetInt("window.width", 0), 800);
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.master", 1), 0.25f);
}

TEST(AppPathsTest, FollowTheXdgFoldersAndTheOverride) {
    TempDir dir;
    {
        // The temporary string ends with this statement, which is fine because setenv copies the
        // value.
        ScopedEnv data("XDG_DATA_HOME", (dir / "data").c_str());
        ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").c_str());
        EXPECT_EQ(AppPaths::persistentDataPath(), dir / "data/hearthline-diner");
        // Asking for the data path also creates the folder.
        EXPECT_TRUE(std::filesystem::is_directory(dir / "data/hearthline-diner"));
        EXPECT_EQ(AppPaths::configDir(), dir / "config/hearthline-diner");
    }
    {
        ScopedEnv home("HOME", dir.path().c_str());
        // The XDG rules accept absolute paths only, so a relative one falls back to the folder
        // under HOME.
        ScopedEnv data("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(AppPaths::persistentDataPath(), dir / ".local/share/hearthline-diner");
        EXPECT_EQ(AppPaths::configDir(), dir / ".config/hearthline-diner");

        // Missing parent folders are created and the trailing slash is dropped from the stored
        // path.
        ASSERT_TRUE(AppPaths::SetPersistentDataPath(dir / "custom/nested/"));
        EXPECT_EQ(AppPaths::persistentDataPath(), dir / "custom/nested");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "custom/nested"));

        std::ofstream(dir / "a-file") << "x";
        // A plain file cannot serve as the data folder, and the refusal leaves the earlier choice
        // in force.
        EXPECT_FALSE(AppPaths::SetPersistentDataPath(dir / "a-file"));
        EXPECT_EQ(AppPaths::persistentDataPath(), dir / "custom/nested");

        ASSERT_TRUE(AppPaths::SetPersistentDataPath(""));
        EXPECT_EQ(AppPaths::persistentDataPath(), dir / ".local/share/hearthline-diner");
    }
    EXPECT_EQ(AppPaths::identifier(), "com.hearthline.diner");
}

TEST_F(SettingsFile, AFileThatCouldHurtTheGameIsRefusedWithDefaults) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* says;
    };
    // The first two cases hold a valid master of 0.5, so reading back 1 proves that nothing from a
    // refused file was kept.
    const std::vector<Case> cases = {
        {"a key of 40,000 dotted parts",
         [](const std::string& p) {
             std::string key = "a";
             // One part plus 40000 more gives the 40001 named in the expected message.
             for (int i = 0; i < 40000; ++i) key += ".a";
             std::ofstream(p) << "[audio]\nmaster = 0.5\n" << key << " = 1\n";
         },
         "has a key of 40001 dotted parts"},
        {"a file above 1 MiB",
         [](const std::string& p) {
             // The limit is 1024 KiB, or 1048576 bytes, and the comment alone has 1100000.
             std::ofstream(p) << "[audio]\nmaster = 0.5\n# " << std::string(1100000, 'x') << "\n";
         },
         "is larger than 1024 KiB"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left a file or a folder here, and remove_all handles both.
        std::filesystem::remove_all(path);
        c.make(path);
        Log::ClearCapture();
        EXPECT_FALSE(Settings::Load(path));
        EXPECT_TRUE(Log::Contains(c.says));
        EXPECT_EQ(Settings::GetFloat("audio.master", 1), 1.0f);
    }
    // Dots inside strings and values are not key parts.
    std::filesystem::remove_all(path);
    std::string text = "[net]\nprobeUrl = \"http://" + std::string(200, '.') + "\"\n# " +
                       std::string(200, '.') + "\nlist = [1.5, 2.5, 3.5]\n";
    ASSERT_TRUE(Settings::Load(Write(text)));
    EXPECT_EQ(Settings::GetString("net.probeUrl", "").size(), 207u);
}

TEST_F(SettingsFile, ValuesOutOfRangeOrUnderAPlainValueAreNamedInTheLog) {
    ASSERT_TRUE(Settings::Load(Write("window = 5\n[audio]\nmaster = 5\nmusic = -1\neffects = nan\n")));
    EXPECT_EQ(Settings::GetFloatInRange("audio.master", 1, 0, 1), 1.0f);
    EXPECT_TRUE(Log::Contains("audio.master is 5, outside 0 to 1; using the default"));
    // Clamping -1 would give 0, so the 1 shows that a value out of range is replaced by the
    // default.
    EXPECT_EQ(Settings::GetFloatInRange("audio.music", 1, 0, 1), 1.0f);
    EXPECT_TRUE(Log::Contains("audio.music is -1, outside 0 to 1"));
    EXPECT_EQ(Settings::GetFloatInRange("audio.effects", 0.5f, 0, 1), 0.5f);
    EXPECT_TRUE(Log::Contains("audio.effects is not a finite number"));
    EXPECT_EQ(Settings::GetInt("window.width", 1280), 1280);
    EXPECT_TRUE(Log::Contains("window.width cannot be read: window is not a table"));
    EXPECT_FALSE(Settings::GetBool("dev.fpsOverlay", false));
    EXPECT_EQ(Log::Count("dev.fpsOverlay"), 0) << "a key simply left out is no problem";
}

// The lock is the kernel's: another process cannot take it while this one
// holds it, and it goes with the process, leaving nothing behind.
TEST(AppPathsTest, TheDataFolderLockShutsOutOtherProcessesUntilReleased) {
    TempDir dir;
    ASSERT_TRUE(AppPaths::SetPersistentDataPath(dir.path()));
    // Tries the lock in a forked child and passes the result back as its exit status. That carries
    // only 8 bits, so the FolderLock values must fit in 0 to 255. The child leaves through _exit,
    // which skips the destructors and exit handlers it inherited from the test program.
    auto tryInChild = [] {
        const pid_t child = ::fork();
        if (child == 0) {
            AppPaths::UnlockPersistentDataPath();  // the copy fork gave it is still the parent's lock
            std::string why;
            ::_exit(static_cast<int>(AppPaths::LockPersistentDataPath(why)));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return static_cast<AppPaths::FolderLock>(WEXITSTATUS(status));
    };
    std::string why;
    ASSERT_EQ(AppPaths::LockPersistentDataPath(why), AppPaths::FolderLock::Held) << why;
    EXPECT_EQ(tryInChild(), AppPaths::FolderLock::InUse);
    AppPaths::UnlockPersistentDataPath();
    // This child does get the lock, and its exit gives it up again.
    EXPECT_EQ(tryInChild(), AppPaths::FolderLock::Held);
    // Counts the folder's entries by walking from the first to the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0) << "no lock file";
    AppPaths::SetPersistentDataPath("");
}
