/*
 * Checks that stored settings survive a save and a fresh load, and that a failed load or save does
 * not lose the player's file. The usual path is to write a file, load it, store values, save,
 * reset and load again. Load comes before Save because it tells Settings which path to write, even
 * when the file is absent or malformed. Settings is shared by the whole process, so the fixture
 * resets it after each test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempDir.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Settings.hpp"

using hearth::Log;
using hearth::Settings;

namespace {

class SettingsSave : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    void TearDown() override { Settings::Reset(); }
    void Write(const std::string& text) { std::ofstream(path) << text; }
    // Returns the whole file as text. A file that cannot be opened gives an empty string, not an
    // error.
    std::string Read(const std::string& file) {
        std::ostringstream s;
        s << std::ifstream(file).rdbuf();
        return s.str();
    }
    // Must stay declared before path, whose initializer uses it.
    TempDir dir;
    std::string path = dir / "settings.toml";
};

TEST_F(SettingsSave, KeepsUnknownKeysAndReadsBackAfterReload) {
    Write("[mods]\nname = \"blue\"\nlevels = [1, 2]\n[audio]\nmusic = 0.3\n");
    ASSERT_TRUE(Settings::Load(path));
    Settings::StoreFloat("audio.music", 0.8f);
    Settings::StoreBool("window.fullscreen", true);
    Settings::StoreInt("window.width", 1600);
    ASSERT_TRUE(Settings::Save());

    const std::string text = Read(path);
    // A match at position 0 means the file starts with the header.
    EXPECT_EQ(text.rfind(Settings::kHeader, 0), 0u) << text;
    // The float 0.8f widened to double is about 0.800000012, so this checks that the short form is
    // written.
    EXPECT_NE(text.find("music = 0.8\n"), std::string::npos) << text;
    // Dropping the values in memory makes the checks below depend on what reached the file.
    Settings::Reset();
    ASSERT_TRUE(Settings::Load(path));
    EXPECT_EQ(Settings::GetString("mods.name", ""), "blue");
    EXPECT_TRUE(Settings::Has("mods.levels"));
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.music", 1), 0.8f);
    EXPECT_TRUE(Settings::GetBool("window.fullscreen", false));
    EXPECT_EQ(Settings::GetInt("window.width", 0), 1600);
}

// The player's choice wins over a command-line override at once, and the
// override of another key is never written to the file.
TEST_F(SettingsSave, StoreReplacesOverrideAndOverridesStayOutOfTheFile) {
    ASSERT_TRUE(Settings::Load(path));
    Settings::SetBool("net.requireConnection", false);
    Settings::SetString("net.probeUrl", "http://example.invalid/");
    Settings::StoreBool("net.requireConnection", true);
    EXPECT_TRUE(Settings::GetBool("net.requireConnection", false));
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(Read(path).find("probeUrl"), std::string::npos);
}

TEST_F(SettingsSave, BadValueReadsAsDefaultUntilStoredOver) {
    // Here audio is a plain number, so audio.music has no table to live in. Storing audio.music
    // has to replace the 5 with a table.
    Write("audio = 5\n[window]\nvsync = \"sometimes\"\n");
    ASSERT_TRUE(Settings::Load(path));
    EXPECT_TRUE(Settings::GetBool("window.vsync", true));
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.music", 1), 1.0f);
    Settings::StoreFloat("audio.music", 0.5f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.music", 1), 0.5f);
    ASSERT_TRUE(Settings::Save());
    Settings::Reset();
    ASSERT_TRUE(Settings::Load(path));
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.music", 1), 0.5f);
}

TEST_F(SettingsSave, MalformedFileIsMovedAsideNotOverwritten) {
    Write("[window\nwidth = 3\n");
    // Load fails but the path is still remembered, so the Save below writes a new file there after
    // the bad one moves to the .broken name.
    EXPECT_FALSE(Settings::Load(path));
    Settings::StoreBool("window.vsync", false);
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(Read(path + ".broken"), "[window\nwidth = 3\n");
    Settings::Reset();
    ASSERT_TRUE(Settings::Load(path));
    EXPECT_FALSE(Settings::GetBool("window.vsync", true));
}

// A read-only config folder fails the replace (root ignores the mode, so the
// failure is injected); the old file stays and the value lasts the run.
TEST_F(SettingsSave, ReadOnlyFolderKeepsOldFileAndSaysWhy) {
    Write("[audio]\nmusic = 0.3\n");
    ASSERT_TRUE(Settings::Load(path));
    Settings::StoreFloat("audio.music", 0.9f);
    // Applies to the next rename, so it has to be set just before the Save that should fail.
    hearth::Files::FailNextRenameForTesting(EACCES);
    std::string why;
    EXPECT_FALSE(Settings::Save(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(Read(path), "[audio]\nmusic = 0.3\n");
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.music", 1), 0.9f);
}

TEST_F(SettingsSave, MissingFolderIsMade) {
    const std::string nested = dir / "config/hearthline/settings.toml";
    ASSERT_TRUE(Settings::Load(nested));
    Settings::StoreInt("window.x", -40);
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(std::filesystem::exists(nested));
}

}  // namespace
