/*
 * Loads the real shop scene and runs it frame by frame, checking what the player gets from it: HUD
 * buttons and outlines at triggers, doors and sign, the PC view, pause, warnings, sounds and
 * scripted walks. A test first writes saved values, then loads, because the loaded scene decides
 * from them between a new and a continued game. After that it moves the player or taps a widget,
 * runs some frames and only then reads the result. The manager pointers kept by the fixture are
 * taken again at each load and belong to that load alone.
 */
#include <gtest/gtest.h>

#include "support/RealShop.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/OpenDoor.hpp"
#include "game/shop/SoundsManager.hpp"
#include "game/shop/ToogleSignBoard.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;
using hearth::SceneObject;

namespace {

class Shop : public RealShop {
protected:
    // The base teardown has to run first: the checks after it verify that no manager singleton
    // outlives its scene, which would leak into the next test.
    void TearDown() override {
        RealShop::TearDown();
        EXPECT_EQ(GameManager::Instance, nullptr);
        EXPECT_EQ(GameUIManager::Instance, nullptr);
        EXPECT_EQ(SoundsManager::Instance, nullptr);
    }

    // The frames after the load give the managers time to register themselves before their
    // pointers are taken. The function must stay void, since the ASSERT macros return from it on
    // failure.
    void Load() {
        ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
        Engine::RunFrames(3);
        game = GameManager::Instance;
        ui = GameUIManager::Instance;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(ui, nullptr);
    }
    // Both values must be stored before Load: without TutorialPlayed the shop wipes the store and
    // begins the tutorial. A test that wants its own coins or machines sets them before calling
    // this, and they survive.
    void Continue() {
        PlayerPrefs::SetInt("TutorialPlayed", 1);
        PlayerPrefs::SetInt("firstTimeUpdate", 1);
        Load();
        Engine::RunSeconds(0.6);  // the player gets control back
    }

    // Puts the player down in the middle of a trigger volume (or anywhere) and
    // lets the fixed tick see it.
    void PlaceAt(glm::vec3 where) {
        // Only x and z are used; y is set to 0 so that the player stands on the floor and not at
        // the height of the volume's centre.
        game->crntPlayer->transform()->SetPosition({where.x, 0.0f, where.z});
        Engine::RunFrames(4);
    }
    void PlaceIn(const std::string& volume) {
        PlaceAt(Obj(volume)->GetComponent<hearth::Collider>()->worldShape().center);
    }
    // The spawn point serves as a spot outside the tested triggers, so going there counts as
    // leaving them.
    void PlaceAway() { PlaceAt(game->PlayerSpawnPoint->localPosition); }
    static std::string Status() { return GameUIManager::Instance->OfficeStatus->text; }
    static float Yaw(SceneObject* leaf) {
        // Wraps the angle into -180 up to, but not including, 180, so that a door turned the
        // negative way compares directly. For 220: 220 + 540 = 760, the remainder by 360 is 40,
        // and 40 - 180 = -140. An angle of 140 gives 680, then 320, then 140 again. The added 540
        // also keeps slightly negative angles out of fmod's negative results.
        float y = std::fmod(leaf->transform()->localEulerAngles().y + 540.0f, 360.0f) - 180.0f;
        return y;
    }

    GameManager* game = nullptr;
    GameUIManager* ui = nullptr;
};

// The colour markup is part of the text compared, so these must match the label character for
// character.
const std::string kClosed = "Shop Status : <color=#ff0000ff><b>Closed</b></color>";
const std::string kOpen = "Shop Status : <color=#00ff00ff><b>Open</b></color>";

}  // namespace

TEST_F(Shop, ANewGameWipesTheStoreAndStartsTheTutorialInAClosedShop) {
    // Leftovers of an earlier game, stored without TutorialPlayed. Each must be gone after the
    // load, including the bought machine.
    PlayerPrefs::SetInt("Coins", 5);
    PlayerPrefs::SetInt("Equipment0", 1);
    PlayerPrefs::SetInt("Item3", 40);
    PlayerPrefs::SetInt("TotalDays", 9);
    Load();

    auto all = PlayerPrefs::All();
    ASSERT_EQ(all.size(), 2u) << "only the new balance and the seed marker are left";
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("firstTimeUpdate"), 1);
    EXPECT_EQ(Obj("CoinsText")->GetComponent<hearth::ui::Text>()->text, "1000");
    EXPECT_TRUE(game->_isTut);
    EXPECT_TRUE(Shown("TutUi"));
    EXPECT_FALSE(Shown("QuestManager"));
    ASSERT_EQ(game->KitchenEquips.size(), 6u);
    for (SceneObject* machine : game->KitchenEquips) EXPECT_FALSE(machine->activeSelf()) << machine->name;
    EXPECT_FALSE(game->isShopOpen);
    EXPECT_EQ(Status(), kClosed);
}

TEST_F(Shop, StartingAgainBeforeTheTutorialEndsLosesItsProgress) {
    Load();
    // Written after the first load, as if earned during the tutorial. TutorialPlayed is still
    // absent, so the second load wipes both values.
    PlayerPrefs::SetInt("Coins", 3200);
    PlayerPrefs::SetInt("Equipment1", 1);
    Load();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1000);
    EXPECT_FALSE(game->KitchenEquips[1]->activeSelf());
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1000)
        << "the surviving coin store reads the new balance";
}

TEST_F(Shop, AContinuedGameShowsTheBoughtMachinesOnly) {
    PlayerPrefs::SetInt("Coins", 4321);
    PlayerPrefs::SetInt("Equipment1", 1);
    PlayerPrefs::SetInt("Equipment4", 1);
    Continue();
    EXPECT_FALSE(game->_isTut);
    EXPECT_FALSE(Shown("TutUi"));
    EXPECT_TRUE(Shown("QuestManager"));
    EXPECT_EQ(Obj("CoinsText")->GetComponent<hearth::ui::Text>()->text, "4321");
    // The number in an Equipment key is the machine's index in KitchenEquips, so exactly 1 and 4
    // are on.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(game->KitchenEquips[i]->activeSelf(), i == 1 || i == 4) << "machine " << i;
    EXPECT_EQ(Status(), kClosed);
    EXPECT_TRUE(game->crntPlayer->enabled());
}

TEST_F(Shop, EachTriggerOffersItsButtonAndOutlineOnlyWhileThePlayerStandsInIt) {
    Continue();
    struct Case {
        const char* volume;
        const char* button;
        // A pointer to member lets each row name its outline field; it is read through the current
        // manager as game->*c.outline.
        hearth::Outlinable* GameManager::*outline;
    };
    const Case cases[] = {
        {"PC", "PcBtn", &GameManager::PcOutiline},
        {"OfficeDoors", "ToogleOfficeBtn", &GameManager::SignBoardOutline},
        {"CashCounter", "StartChatCusBtn", &GameManager::CheckoutOutline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        PlaceIn(c.volume);
        EXPECT_TRUE(Shown(c.button));
        EXPECT_TRUE((game->*c.outline)->enabled());
        for (const auto& other : cases) {
            // Rows are compared by address, which skips just the row under test; the other buttons
            // must stay hidden meanwhile.
            if (&other != &c) {
                EXPECT_FALSE(Shown(other.button)) << other.button;
            }
        }
        PlaceAway();
        EXPECT_FALSE(Shown(c.button));
        EXPECT_FALSE((game->*c.outline)->enabled());
    }
}

TEST_F(Shop, DuringTheTutorialThePcOffersNoHudButton) {
    Load();
    // The same wait as in Continue, so the missing button is not just a check made before the
    // player has control.
    Engine::RunSeconds(0.6);
    PlaceIn("PC");
    EXPECT_FALSE(Shown("PcBtn"));
    EXPECT_FALSE(game->PcOutiline->enabled());
}

TEST_F(Shop, OpeningAndClosingTheShopSwingsTheDoorsAndTurnsTheSign) {
    Continue();
    ToogleSignBoard* sign = game->SignBoard;
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(game->_OfficeDoors, nullptr);
    hearth::Collider* boxCol = game->_OfficeDoors->boxCol;
    SceneObject* left = game->_OfficeDoors->DoorLeft;
    SceneObject* right = game->_OfficeDoors->DoorRight;
    EXPECT_EQ(sign->BoardMat->color, sign->Close.color);

    PlaceIn("OfficeDoors");
    // The sprite names the action on offer, not the present state: a closed shop shows OpenOffice,
    // an open one CloseOffice.
    EXPECT_EQ(ui->ToogleOfficeBtn->sprite->name, "OpenOffice");
    Tap("ToogleOfficeBtn");
    EXPECT_TRUE(game->isShopOpen);
    EXPECT_EQ(Status(), kOpen);
    EXPECT_EQ(sign->BoardMat->color, sign->Open.color);
    EXPECT_FALSE(boxCol->enabled());
    EXPECT_FALSE(Shown("ToogleOfficeBtn")) << "hidden although the player still stands at the sign";
    EXPECT_FALSE(game->SignBoardOutline->enabled());
    EXPECT_EQ(hearth::automation::CollectState()["GameManager.isShopOpen"], true);
    // The flag, sign and collider change at once with the tap, while the doors need time to swing;
    // their angles are read only after that.
    Engine::RunSeconds(1.1);
    EXPECT_NEAR(Yaw(left), 140.0f, 0.5f);
    EXPECT_NEAR(Yaw(right), -140.0f, 0.5f);

    // The tap hid the button with the player still inside, so the player has to leave and enter
    // again to be offered it.
    PlaceAway();
    PlaceIn("OfficeDoors");
    EXPECT_EQ(ui->ToogleOfficeBtn->sprite->name, "CloseOffice");
    Tap("ToogleOfficeBtn");
    EXPECT_FALSE(game->isShopOpen);
    EXPECT_EQ(Status(), kClosed);
    EXPECT_EQ(sign->BoardMat->color, sign->Close.color);
    EXPECT_TRUE(boxCol->enabled());
    Engine::RunSeconds(1.1);
    EXPECT_NEAR(Yaw(left), 0.0f, 0.5f);
    EXPECT_NEAR(Yaw(right), 0.0f, 0.5f);
}

TEST_F(Shop, ThePcViewAndBack) {
    Continue();
    PlaceIn("PC");
    Tap("PcBtn");
    EXPECT_FALSE(Shown("PcBtn"));
    EXPECT_FALSE(Shown("PlayerUiCanvas"));
    EXPECT_TRUE(Shown("PcUiCanvas"));
    EXPECT_TRUE(game->PcCamera->sceneObject()->activeSelf());

    Tap("ClosePcBtn");
    EXPECT_TRUE(Shown("PlayerUiCanvas"));
    EXPECT_FALSE(Shown("PcUiCanvas"));
    EXPECT_FALSE(game->PcCamera->sceneObject()->activeSelf());
    EXPECT_TRUE(game->crntPlayer->enabled()) << "the PC never takes the controller away";
}

TEST_F(Shop, PauseFreezesGameTimeAndResumeOrHomeRestoreIt) {
    Continue();
    // HomeBtn must come second: the pause panel is still up after it, as the check below the loop
    // confirms, whereas ResumeBtn leaves the HUD free for the next PauseBtn tap.
    for (const char* way_out : {"ResumeBtn", "HomeBtn"}) {
        SCOPED_TRACE(way_out);
        Tap("PauseBtn");
        EXPECT_TRUE(Shown("PausePanel"));
        EXPECT_EQ(hearth::Time::timeScale, 0.0f);
        // With a time scale of 0 the frames add nothing to the clock, so the two values can be
        // compared for exact equality.
        double before = hearth::Time::time;
        Engine::RunFrames(30);
        EXPECT_EQ(hearth::Time::time, before);
        std::string why;
        EXPECT_FALSE(hearth::ui::Click("FreeCoinsBtn", &why)) << "the menu covers the HUD";
        Tap(way_out);
        EXPECT_EQ(hearth::Time::timeScale, 1.0f);
        Engine::RunFrames(2);
        EXPECT_GT(hearth::Time::time, before);
    }
    EXPECT_TRUE(Shown("PausePanel")) << "home with no loading screen only restores the clock";
}

TEST_F(Shop, ASecondWarningReplacesTheFirstAndStartsOver) {
    Continue();
    ui->ShowWarning("Add an item to cart");
    Engine::RunSeconds(0.6);
    ui->ShowWarning("You don't have enough coins to buy");
    EXPECT_EQ(Obj("WarningTxt")->GetComponent<hearth::ui::Text>()->text,
              "You don't have enough coins to buy");
    EXPECT_LT(ui->buyWarning->elapsed(), 0.05f);
    // At this point 2.2 s have passed since the second warning and 2.8 s since the first. The last
    // wait brings the second to 3.0 s, by which time it must be gone.
    Engine::RunSeconds(2.2);
    EXPECT_TRUE(Shown("buyWarning")) << "the second one gets its own full stay";
    Engine::RunSeconds(0.8);
    EXPECT_FALSE(Shown("buyWarning"));
}

TEST_F(Shop, ClicksRestartWhileScansOverlap) {
    Continue();
    SoundsManager* board = SoundsManager::Instance;
    ASSERT_NE(board, nullptr);
    // Drops the sounds played while the shop was loading, so the counts below cover this test
    // alone.
    hearth::AudioSystem::ClearHistory();
    board->PlayBtnClick();
    Engine::RunFrames(2);
    board->PlayBtnClick();
    // The second click takes over the voice of the first, leaving one; scans play as one-shots, so
    // two sound together.
    EXPECT_EQ(board->BtnClickSound->voiceCount(), 1);
    board->scanProductSound();
    Engine::RunFrames(2);
    board->scanProductSound();
    EXPECT_EQ(board->ScanProductSound->voiceCount(), 2);

    int clicks = 0, scans = 0;
    bool restarted = false;
    for (const auto& r : hearth::AudioSystem::History()) {
        // The comma keeps both actions under the one if. The flag is overwritten by each click, so
        // it ends up telling about the last.
        if (r.source == "BtnClickSound") ++clicks, restarted = r.restarted;
        if (r.source == "ScanProductSound" && r.oneShot) ++scans;
    }
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(restarted);
    EXPECT_EQ(scans, 2);
}

TEST_F(Shop, WalkToReachesEachTriggerAlongTheFloor) {
    Continue();
    hearth::automation::ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.LoadText("walk-to PC\nwalk-to CashCounter\nwalk-to OfficeDoors\n", "walk.txt", error))
        << error;
    runner.Start();
    // The cap of 3600 frames ends the loop even if the walk never finishes; the assertion below
    // then reports it.
    for (int i = 0; i < 60 * 60 && !runner.finished(); ++i) Engine::RunFrames(1);
    runner.Stop();
    ASSERT_TRUE(runner.finished());
    EXPECT_FALSE(runner.failed()) << runner.error();
    Engine::RunFrames(2);
    EXPECT_TRUE(Shown("ToogleOfficeBtn"));
    EXPECT_EQ(hearth::Input::virtualAxis, glm::vec2(0.0f)) << "the stick is let go";
}

TEST_F(Shop, WalkToFailsForAMissingPlaceOrWhenTimeRunsOut) {
    Continue();
    struct Case {
        const char* script;
        const char* why;
    };
    // The first script fails because its target is not found, the second because its optional
    // limit of half a second is too short for the way.
    const Case cases[] = {
        {"walk-to Nowhere\n", "there is no active object named 'Nowhere'"},
        {"walk-to PC 0.5\n", "did not reach 'PC' within 0.5 s"},
    };
    for (const auto& c : cases) {
        hearth::automation::ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.LoadText(c.script, "walk.txt", error)) << error;
        runner.Start();
        for (int i = 0; i < 120 && !runner.finished(); ++i) Engine::RunFrames(1);
        runner.Stop();
        EXPECT_TRUE(runner.failed());
        // Only part of the error is matched, so the runner may put other text around it.
        EXPECT_NE(runner.error().find(c.why), std::string::npos) << runner.error();
    }
}

TEST_F(Shop, HomeWithNoWayToTheMenuLeavesTheGamePausedUnderItsPanel) {
    Continue();
    // Cleared after the load, so HomeBtn finds nothing to leave with. The clock must then stay at
    // 0 until ResumeBtn is tapped.
    ui->LoadingScreen = nullptr;
    Tap("PauseBtn");
    Tap("HomeBtn");
    EXPECT_EQ(hearth::Time::timeScale, 0.0f) << "nothing runs on behind the pause panel";
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_TRUE(hearth::Log::Contains("no loading screen to go home with"));
    Tap("ResumeBtn");
    EXPECT_EQ(hearth::Time::timeScale, 1.0f);
}

TEST_F(Shop, EscClosesThePcViewWithoutPausing) {
    hearth::KeyCode pending = hearth::KeyCode::None;
    // The destructor removes the hook however the test ends, also when an ASSERT returns early.
    // The callback holds a reference to pending, which is declared first and therefore outlives
    // the hook.
    struct Hook {
        int id;
        ~Hook() { Engine::RemoveHook(id); }
    } hook{Engine::AddHook(Engine::Phase::Input, [&pending] {
        // The key is tapped within the input phase of a frame, then cleared at once so that it is
        // pressed a single time.
        if (pending != hearth::KeyCode::None) hearth::Input::Tap(pending);
        pending = hearth::KeyCode::None;
    })};
    Continue();
    PlaceIn("PC");
    Tap("PcBtn");
    ASSERT_TRUE(Shown("PcUiCanvas"));
    pending = hearth::KeyCode::Escape;
    Engine::RunFrames(2);
    EXPECT_FALSE(Shown("PcUiCanvas"));
    EXPECT_TRUE(Shown("PlayerUiCanvas"));
    EXPECT_EQ(hearth::Time::timeScale, 1.0f);
}
