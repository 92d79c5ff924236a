/*
 * Builds a small kitchen scene for tests and takes it apart again afterwards. SetUp creates the
 * game manager on an inactive object and leaves it asleep, so a test can still change preferences,
 * fields or machines before Begin() activates it and runs one frame. Machine() both returns a
 * machine and registers it with the game manager, which keeps the `machines` list and
 * game->KitchenEquips in the same order. The static helpers then let tests ask what a machine is
 * doing and advance the engine until a condition holds.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/kitchen/EquipmentAnimManager.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"

// A kitchen without a shop around it: a game manager holding six licensed
// machines (each with a moving part, a lamp and its controller), the warning
// line of the HUD, a coin store, the checkout and the order queue with its
// panel. Tests add what else they need before Begin().
class Kitchen : public ::testing::Test {
protected:
    void SetUp() override {
        // The wipe has to come before the SetInt calls below, which would otherwise be lost, and
        // it keeps values saved by one test out of the next.
        hearth::PlayerPrefs::DeleteAll();
        hearth::PlayerPrefs::SetInt("TutorialPlayed", 1);
        hearth::PlayerPrefs::SetInt("firstTimeUpdate", 1);
        // The number in the key is the machine's index, so Equipment2 is the licence of
        // machines[2].
        for (int e = 0; e < 6; ++e) hearth::PlayerPrefs::SetInt("Equipment" + std::to_string(e), 1);
        hearth::Log::ClearCapture();
        // A fixed seed makes random draws repeat from run to run.
        hearth::Random::InitState(11);
        scene = &hearth::SceneManager::CreateEmptyScene("Kitchen");

        hearth::SceneObject* gmObj = scene->CreateObject("GameManager");
        // Deactivated before the component is added, so the manager does not wake until
        // KitchenEquips has been filled.
        gmObj->SetActive(false);
        game = gmObj->AddComponent<Hearthline::GameManager>();
        for (int e = 0; e < 6; ++e) machines.push_back(Machine("Machine" + std::to_string(e)));

        auto* uiObj = scene->CreateObject("GameUIManager");
        ui = uiObj->AddComponent<Hearthline::GameUIManager>();
        ui->WarningTxt =
            scene->CreateObject("WarningTxt", uiObj->transform())->AddComponent<hearth::ui::Text>();
        coins = scene->CreateObject("CurrencyManager")->AddComponent<Hearthline::CurrencyManager>();
        orders = scene->CreateObject("OrderManager")->AddComponent<Hearthline::OrderManager>();

        auto* queueObj = scene->CreateObject("OrderQueueManager");
        queue = queueObj->AddComponent<Hearthline::OrderQueueManager>();
        queue->DeliveryPanel = scene->CreateObject("DeliveryPanel");
        queue->DeliveryPanel->SetActive(false);
        queue->PanelAnim = queue->DeliveryPanel->AddComponent<hearth::TweenAnimation>();
        // A start that differs from the panel's resting place lets a test read from x alone that
        // the animation was put at its start.
        queue->PanelAnim->from = {5.0f, 0.0f, 0.0f};
        queue->PanelAnim->autoPlay = false;
        queue->RemainingTime = scene->CreateObject("RemainingTime", queue->DeliveryPanel->transform())
                                   ->AddComponent<hearth::ui::Text>();
        queue->DeliveryNotifier = scene->CreateObject("DeliveryNotifier");
        queue->DeliveryNotifier->SetActive(false);
    }
    void TearDown() override {
        // The time scale is static and would carry over into the next test.
        hearth::Time::timeScale = 1;
        hearth::Engine::Reset();
        hearth::PlayerPrefs::DeleteAll();
        // Checked after the reset, because a static Instance that still pointed at a destroyed
        // manager would mislead the next test.
        EXPECT_EQ(Hearthline::OrderQueueManager::Instance, nullptr);
        EXPECT_EQ(Hearthline::OrderManager::Instance, nullptr);
    }

    // Wakes the game manager (it shows the licensed machines) and runs a frame.
    void Begin() {
        game->sceneObject()->SetActive(true);
        hearth::Engine::RunFrames(1);
    }

    // Needs `scene` and `game` to be set already. The part does not play by itself and the lamp
    // starts off, so Working() is false until the machine is started.
    Hearthline::EquipmentAnimManager* Machine(const std::string& name) {
        hearth::SceneObject* root = scene->CreateObject(name);
        auto* m = root->AddComponent<Hearthline::EquipmentAnimManager>();
        hearth::SceneObject* part = scene->CreateObject("Part", root->transform());
        auto* tween = part->AddComponent<hearth::TweenAnimation>();
        tween->from = {0.0f, 0.0f, 0.0f};
        tween->to = {0.0f, 0.5f, 0.0f};
        tween->duration = 1.0f;
        tween->loops = -1;
        tween->loopType = hearth::LoopType::Yoyo;
        tween->autoPlay = false;
        m->AnimObjects.push_back(tween);
        hearth::SceneObject* lamp = scene->CreateObject("Lamp", root->transform());
        lamp->SetActive(false);
        m->Lights.push_back(lamp);
        m->animator = root->AddComponent<hearth::Animator>();
        m->animator->controller = hearth::AnimatorControllers::Machine();
        game->KitchenEquips.push_back(root);
        return m;
    }

    // Counts repeats in the trigger history: after Start, Reset, Reset the answer for "Reset" is
    // 2.
    static int Fired(const hearth::Animator* a, const std::string& trigger) {
        const auto& f = a->firedTriggers();
        return static_cast<int>(std::count(f.begin(), f.end(), trigger));
    }
    // Needs at least one lamp and one part, since front() on an empty list is undefined.
    static bool Working(const Hearthline::EquipmentAnimManager* m) {
        return m->Lights.front()->activeSelf() && m->AnimObjects.front()->isPlaying();
    }
    // Frames until pred holds; false after `seconds` of game time.
    static bool RunUntil(const std::function<bool()>& pred, double seconds) {
        // Game time is turned into frames at 60 per second, so 0.25 seconds allows 15 frames. The
        // condition is tested before each frame, so the function returns without running a further
        // one once it holds.
        for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
            if (pred()) return true;
            hearth::Engine::RunFrames(1);
        }
        // Catches a condition that became true in the very last frame.
        return pred();
    }

    // None of these pointers is deleted here; SetUp fills them anew for each test.
    hearth::Scene* scene = nullptr;
    Hearthline::GameManager* game = nullptr;
    Hearthline::GameUIManager* ui = nullptr;
    Hearthline::CurrencyManager* coins = nullptr;
    Hearthline::OrderManager* orders = nullptr;
    Hearthline::OrderQueueManager* queue = nullptr;
    std::vector<Hearthline::EquipmentAnimManager*> machines;
};
