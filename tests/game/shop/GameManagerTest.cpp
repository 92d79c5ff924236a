/*
 * These tests start a game manager in a small hand-built scene and check what it does with saved
 * prefs, the shop's open state and the player's control. The fixture builds the manager on an
 * inactive object and fills in its fields; a test then writes the prefs it needs and calls Begin,
 * which activates the object and runs one frame. Prefs, time scale and the manager's Instance are
 * static, so SetUp and TearDown clear them around each test.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/shop/GameManager.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;
using hearth::SceneObject;

namespace {

// A game manager with a player, its spawn point and six machine roots.
class Manager : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        // Without this key Begin would start a new game and wipe the prefs a test has just
        // written, as the last test shows.
        PlayerPrefs::SetInt("TutorialPlayed", 1);
        scene = &hearth::SceneManager::CreateEmptyScene("Manager");
        SceneObject* gmObj = scene->CreateObject("GameManager");
        // Held inactive until Begin, so that the manager does not start before its player, spawn
        // point and machines are assigned.
        gmObj->SetActive(false);
        game = gmObj->AddComponent<GameManager>();

        SceneObject* player = scene->CreateObject("Player");
        game->crntPlayer = player->AddComponent<hearth::CharacterController>();
        animator = scene->CreateObject("Body", player->transform())->AddComponent<hearth::Animator>();
        SceneObject* spawn = scene->CreateObject("PlayerSpawnPoint");
        spawn->transform()->localPosition = {3.0f, 0.0f, 4.0f};
        spawn->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
        game->PlayerSpawnPoint = spawn->transform();
        for (int i = 0; i < 6; ++i)
            game->KitchenEquips.push_back(scene->CreateObject("Machine" + std::to_string(i)));
    }
    void TearDown() override {
        // One test stops game time; the scale is put back here so that a failed run does not leave
        // it at 0 for the next test.
        hearth::Time::timeScale = 1;
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(GameManager::Instance, nullptr);
    }
    // Prefs that the manager reads at startup must be written before this call.
    void Begin() {
        game->sceneObject()->SetActive(true);
        Engine::RunFrames(1);
    }
    glm::vec3 PlayerAt() const { return game->crntPlayer->transform()->position(); }

    hearth::Scene* scene = nullptr;
    GameManager* game = nullptr;
    hearth::Animator* animator = nullptr;
};

}  // namespace

TEST_F(Manager, StatusLineIsRedClosedOrGreenOpen) {
    EXPECT_EQ(GameManager::StatusLine(false), "Shop Status : <color=#ff0000ff><b>Closed</b></color>");
    EXPECT_EQ(GameManager::StatusLine(true), "Shop Status : <color=#00ff00ff><b>Open</b></color>");
}

// Machine 1 has 2, machine 2 has no key, machine 3 holds the text "1" instead of an int and
// machine 5 has 0, so these stay hidden. The rule is equality with the int 1, not any nonzero
// value.
TEST_F(Manager, OnlyALicenceKeyOfExactlyOneShowsItsMachine) {
    PlayerPrefs::SetInt("Equipment0", 1);
    PlayerPrefs::SetInt("Equipment1", 2);
    PlayerPrefs::SetString("Equipment3", "1");
    PlayerPrefs::SetInt("Equipment4", 1);
    PlayerPrefs::SetInt("Equipment5", 0);
    Begin();
    const bool shown[] = {true, false, false, false, true, false};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(game->KitchenEquips[i]->activeSelf(), shown[i]) << "machine " << i;
}

TEST_F(Manager, OnlyStockOfTheFirstTwelveProductsBringsCustomers) {
    struct Case {
        const char* key;
        int units;
        bool stocked;
    };
    // Products count from 0, so Item11 is the twelfth and Item12 the first that does not count,
    // however many units it has. A negative count is no stock, and a single unit is enough.
    const Case cases[] = {
        {nullptr, 0, false}, {"Item12", 50, false}, {"Item0", -3, false},
        {"Item11", 1, true}, {"Item5", 9, true},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        if (c.key) PlayerPrefs::SetInt(c.key, c.units);
        EXPECT_EQ(GameManager::HasCustomerStock(), c.stocked) << (c.key ? c.key : "empty store");
    }
}

TEST_F(Manager, OpeningTheShopLetsCustomersComeOnlyWhenThereIsStock) {
    auto* spawner = scene->CreateObject("CustomerSpawner")->AddComponent<CustomerSpawner>();
    game->Cspawner = spawner;
    Begin();
    // Item12 is deleted at the start of each pass, so the last pass has only Item7 in stock. Item7
    // itself is not deleted and therefore has to come last.
    for (const char* stocked : {"", "Item12", "Item7"}) {
        SCOPED_TRACE(stocked);
        PlayerPrefs::DeleteKey("Item12");
        if (*stocked) PlayerPrefs::SetInt(stocked, 3);
        game->ToogleShop();
        EXPECT_TRUE(game->isShopOpen);
        bool comes = std::string(stocked) == "Item7";
        EXPECT_EQ(spawner->SpawnCus, comes);
        Engine::RunFrames(2);
        EXPECT_EQ(spawner->isSpawning, comes) << "the spawn loop runs while customers may come";
        // Closes the shop again, so that the next pass's first toggle opens it.
        game->ToogleShop();
        EXPECT_FALSE(game->isShopOpen);
    }
}

TEST_F(Manager, ThePlayerGetsControlBackHalfAGameSecondAfterBeingPlaced) {
    Begin();
    EXPECT_FALSE(game->crntPlayer->enabled());
    EXPECT_NEAR(glm::distance(PlayerAt(), glm::vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(game->crntPlayer->transform()->eulerAngles().y, 90.0f, 0.1f);
    // 0.4 s falls short of the half second and 0.6 s in total is past it, which leaves room for
    // the length of a frame on either side.
    Engine::RunSeconds(0.4);
    EXPECT_FALSE(game->crntPlayer->enabled());
    Engine::RunSeconds(0.2);
    EXPECT_TRUE(game->crntPlayer->enabled());

    hearth::Time::timeScale = 0;
    game->ResetPlayerPos();
    // Frames run for two seconds, but at scale 0 they add no game time, so the wait has not moved
    // on when the scale returns to 1.
    Engine::RunSeconds(2.0);
    EXPECT_FALSE(game->crntPlayer->enabled()) << "the wait is on game time";
    hearth::Time::timeScale = 1;
    Engine::RunSeconds(0.6);
    EXPECT_TRUE(game->crntPlayer->enabled());
}

TEST_F(Manager, ParkingThePlayerStopsItUntilTheParkerLetsGo) {
    Begin();
    // Waits until the player has control back from the spawn; otherwise the controller would still
    // be disabled and the last check would prove nothing about parking.
    Engine::RunSeconds(0.6);
    animator->SetFloat("Speed", 2.5f);
    SceneObject* stand = scene->CreateObject("playerStandPos");
    stand->transform()->localPosition = {-2.0f, 0.0f, 7.0f};
    stand->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    game->SetCrntPlayerTransform(stand->transform());
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_NEAR(glm::distance(PlayerAt(), glm::vec3(-2.0f, 0.0f, 7.0f)), 0.0f, 1e-4f);
    // Twice the half second after which a spawned player is let go, so parking starts no such
    // timer.
    Engine::RunSeconds(1.0);
    EXPECT_FALSE(game->crntPlayer->enabled());
}

TEST_F(Manager, ANewGameLeavesOnlyTheStartingCoinsAndTheSeedMarker) {
    // This also removes the TutorialPlayed key set in SetUp, which makes the next start a new
    // game.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Coins", 77);
    PlayerPrefs::SetInt("Equipment2", 1);
    PlayerPrefs::SetInt("TotalDays", 4);
    Begin();
    EXPECT_TRUE(game->_isTut);
    auto all = PlayerPrefs::All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("firstTimeUpdate"), 1);
    // Equipment2 was 1 before the start, so a hidden machine 2 shows that the machines follow the
    // wiped store and not the old save.
    EXPECT_FALSE(game->KitchenEquips[2]->activeSelf());

    // The next coin store to be created keeps the new balance.
    SceneObject* store = scene->CreateObject("CurrencyManager");
    store->AddComponent<CurrencyManager>();
    Engine::RunFrames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
}
