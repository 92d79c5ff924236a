/*
 * Uses the shop HUD much as a player would, tapping buttons by name and reading the outcome from
 * texts, panels and stored coins. SetUp writes the preferences first, builds and wires the HUD
 * while the managers' object is inactive, and then activates it. The managers therefore wake with
 * their fields already filled.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/scenes/ShopHud.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;

namespace {

// The real HUD in a scene of its own, with a coin store and the two managers.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("TutorialPlayed", 1);
        PlayerPrefs::SetInt("Coins", 250);
        PlayerPrefs::SetInt("firstTimeUpdate", 1);
        hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("Hud");
        hearth::SceneObject* managers = scene.CreateObject("Managers");
        // Both managers are added to this object, so one switch holds them back until the wiring
        // is done.
        managers->SetActive(false);
        scene.CreateObject("CurrencyManager")->AddComponent<CurrencyManager>();
        ui = managers->AddComponent<GameUIManager>();
        game = managers->AddComponent<GameManager>();
        hud = BuildShopHud(scene);
        // Must come before the activation below, or the managers would wake without their HUD
        // fields.
        WireShopHud(hud, *ui, *game);
        managers->SetActive(true);
        Engine::RunFrames(2);
    }
    void TearDown() override {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
    }
    // A failed click is recorded here together with its reason; the result is also returned, so
    // callers can check it at their own line.
    static bool Tap(const std::string& name) {
        std::string why;
        bool ok = hearth::ui::Click(name, &why);
        EXPECT_TRUE(ok) << why;
        return ok;
    }

    GameUIManager* ui = nullptr;
    GameManager* game = nullptr;
    ShopHud hud;
};

}  // namespace

TEST_F(Hud, ShowsTheBalanceAndTheClosedShop) {
    EXPECT_EQ(hud.coinsText->text, "250");
    EXPECT_EQ(hud.OfficeStatus->text, GameManager::StatusLine(false));
    for (auto* hidden : {hud.PcBtn, hud.ToogleOfficeBtn, hud.StartChatCusBtn, hud.StartNewDayBtn})
        EXPECT_FALSE(hidden->sceneObject()->activeSelf()) << hidden->name();
    EXPECT_FALSE(hud.PausePanel->activeSelf());
    EXPECT_FALSE(hud.PcUiCanvas->activeSelf());
}

TEST_F(Hud, TheWarningBannerHidesItselfAfterItsStay) {
    ui->ShowWarning("Add an item to cart");
    // Two readings bracket the banner's stay: still visible after 1.5 seconds, gone after 3.
    Engine::RunSeconds(1.5);
    EXPECT_TRUE(hud.buyWarning->sceneObject()->activeSelf());
    EXPECT_EQ(hud.WarningTxt->text, "Add an item to cart");
    Engine::RunSeconds(1.5);
    EXPECT_FALSE(hud.buyWarning->sceneObject()->activeSelf());
}

TEST_F(Hud, FreeCoinsArriveOnlyWithTheAdReward) {
    // The tap itself succeeds; only the reward is missing, so the balance stays at 250.
    EXPECT_TRUE(Tap("FreeCoinsBtn"));
    Engine::RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250) << "no ad controller, no reward";
    // Calls the reward step directly. It adds 1000 to the 250 stored in SetUp and must refresh the
    // coin text as well as the saved value.
    ui->FreeCoinsAdd();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1250);
    EXPECT_EQ(hud.coinsText->text, "1250");
}

TEST_F(Hud, EndOfDayButtonGivesWayToTheDayReport) {
    hud.StartNewDayBtn->sceneObject()->SetActive(true);
    hearth::SceneObject* report = hearth::SceneManager::GetActiveScene()->CreateObject("NewDayLoadPanel");
    // Hidden first, so finding it active later proves that the button showed it.
    report->SetActive(false);
    // Assigned after the managers have woken, so the button has to read this field when it is
    // tapped.
    ui->NewDayLoadPanel = report;
    EXPECT_TRUE(Tap("StartNewDayBtn"));
    EXPECT_FALSE(hud.StartNewDayBtn->sceneObject()->activeSelf());
    EXPECT_TRUE(report->activeSelf());
}
