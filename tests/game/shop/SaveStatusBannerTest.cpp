/*
 * Runs the banner against a real preferences file in a temporary directory and makes saving fail
 * by locking that file from a second SQLite connection. The banner is checked before, during and
 * after the lock, with one engine frame after each change so that it can react.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/shop/SaveStatusBanner.hpp"

using namespace Hearthline;
using hearth::PlayerPrefs;

// The banner follows the store: up with the reason while saves fail, gone
// once they work again.
TEST(SaveStatusBanner, StaysUpForAsLongAsSavingFails) {
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real path.
    std::string dir = (std::filesystem::temp_directory_path() / "hearth-banner-XXXXXX").string();
    ASSERT_NE(::mkdtemp(dir.data()), nullptr);
    const std::string db = dir + "/prefs.sqlite3";
    ASSERT_TRUE(PlayerPrefs::Open(db));
    PlayerPrefs::SetInt("Coins", 10);
    ASSERT_TRUE(PlayerPrefs::Save());

    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("hud");
    hearth::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<hearth::ui::Canvas>();
    canvas->AddComponent<hearth::ui::RectTransform>();
    SaveStatusBanner* banner = SaveStatusBanner::Build(scene, canvas->transform());
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_FALSE(banner->banner->activeSelf()) << "no banner while saves work";

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing, so the next Save has to fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("Coins", 20);
    EXPECT_FALSE(PlayerPrefs::Save());
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_TRUE(banner->banner->activeInHierarchy());
    EXPECT_EQ(banner->bannerText->text,
              "Progress will not be saved: the save file is locked by another program");

    // Releases the lock, so the next Save can succeed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::Save());
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_FALSE(banner->banner->activeSelf());

    hearth::Engine::Reset();
    // The store is closed before its directory is deleted.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
