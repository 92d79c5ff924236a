// The whole serving loop of the shop, headless: customers queue, a cashier
// takes each order through the checkout's buttons and the terminal's keys,
// the kitchen cooks (cut to five seconds an order, so it keeps up), the chef
// brings bags and trays and diners eat at the tables.
// Target: a 60-second day of this in under 50 ms of wall time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/shop/GameManager.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::SceneObject;

namespace {

constexpr float kCookSeconds = 5.0f;

SceneObject* Find(const char* name) {
    return hearth::SceneManager::GetActiveScene()->Find(name, true);
}

// Plays the cashier: presses whatever the counter offers next.
class Cashier {
public:
    bool Ready() const { return checkOut_ && takeCard_ && keypad_; }

    void Step() {
        OrderManager* om = OrderManager::Instance;
        if (checkOut_->activeInHierarchy()) {
            Tap("CheckOutBtn");
        } else if (takeCard_->activeInHierarchy()) {
            Tap("TakeCCBtn");
        } else if (keypad_->activeInHierarchy() && om && om->CurrentCustomer) {
            if (om->GrandTotalPrice > 0)
                for (char digit : std::to_string(om->GrandTotalPrice))
                    Tap((std::string("Key") + digit).c_str());
            Tap("KeypadOkBtn");
            ++paid;
        }
        OrderQueueManager* kitchen = OrderQueueManager::Instance;
        if (kitchen && cooking_ && !kitchen->CoStarted) ++ready;
        cooking_ = kitchen && kitchen->CoStarted;
        if (kitchen && kitchen->CoStarted && kitchen->wait_Time > 0.0f &&
            kitchen->wait_Time < OrderQueueManager::kCookingSeconds - kCookSeconds)
            kitchen->SkipDeliveryTime();
    }

    int paid = 0;
    int ready = 0;
    int refused = 0;

private:
    void Tap(const char* name) {
        if (!hearth::ui::Click(name)) ++refused;
    }
    SceneObject* checkOut_ = Find("CheckOutBtn");
    SceneObject* takeCard_ = Find("TakeCCBtn");
    SceneObject* keypad_ = Find("Keypad");
    bool cooking_ = false;
};

// A continued game with stock of three machines, the shop open, customers
// every second and the player serving at the counter.
bool OpenServingShop() {
    hearth::Log::SetEcho(false);
    hearth::AudioSystem::Start(false);
    // No connection here: the gate would stop the clock behind its panel.
    hearth::Settings::SetBool("net.requireConnection", false);
    hearth::Random::InitState(9);
    hearth::PlayerPrefs::DeleteAll();
    for (auto [key, value] : {std::pair{"TutorialPlayed", 1},
                              {"firstTimeUpdate", 1},
                              {"Equipment0", 1},
                              {"Equipment1", 1},
                              {"Equipment2", 1},
                              {"Item0", 100000},
                              {"Item1", 100000},
                              {"Item2", 100000},
                              {"Item3", 100000},
                              {"ItemCrntPrice0", 12},
                              {"ItemCrntPrice1", 5},
                              {"ItemCrntPrice2", 9},
                              {"ItemCrntPrice3", 7}})
        hearth::PlayerPrefs::SetInt(key, value);
    hearth::SceneManager::ClearRegistry();
    RegisterShopScene();
    hearth::SceneManager::LoadScene(kShopSceneIndex);
    Engine::RunFrames(3);
    // A day that outlasts the run: at 7 PM the shop would close and serve no more.
    for (auto* day : hearth::SceneManager::GetActiveScene()->FindObjectsOfType<DayNightCycle>())
        day->dayLengthInSeconds = 1e6f;
    GameManager* game = GameManager::Instance;
    OrderManager* om = OrderManager::Instance;
    if (!game || !om || !om->CustSpawner || !game->crntPlayer) return false;
    om->CustSpawner->minSpawnTime = om->CustSpawner->maxSpawnTime = 1.0f;
    Engine::RunSeconds(0.6);
    game->ToogleShop();
    SceneObject* counter = Find("CashCounter");
    auto* trigger = counter ? counter->GetComponent<hearth::Collider>() : nullptr;
    if (!trigger) return false;
    glm::vec3 at = trigger->worldShape().center;
    game->crntPlayer->transform()->SetPosition({at.x, 0.0f, at.z});
    Engine::RunFrames(4);
    return hearth::ui::Click("StartChatCusBtn");
}

void Finish() {
    Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::PlayerPrefs::DeleteAll();
    hearth::AudioSystem::Shutdown();
}

void BM_ServingDay(benchmark::State& state) {
    if (!OpenServingShop()) {
        Finish();
        return state.SkipWithError("the shop scene could not be served at its counter");
    }
    Cashier cashier;
    if (!cashier.Ready()) {
        Finish();
        return state.SkipWithError("the checkout's buttons are missing");
    }
    // Into the day's stride: queues full, the kitchen and the tables in use.
    const double step = 1.0 / double(state.range(0));
    const int dayFrames = int(60 * state.range(0));
    for (int i = 0; i < dayFrames / 2; ++i) {
        cashier.Step();
        Engine::Frame(step);
    }
    const int paidBefore = cashier.paid;
    const int readyBefore = cashier.ready;
    for (auto _ : state)
        for (int i = 0; i < dayFrames; ++i) {
            cashier.Step();
            Engine::Frame(step);
        }
    const double days = double(state.iterations());
    state.counters["paid_per_day"] = double(cashier.paid - paidBefore) / days;
    state.counters["ready_per_day"] = double(cashier.ready - readyBefore) / days;
    state.counters["refused_taps"] = cashier.refused;
    state.counters["game_s_per_wall_s"] = benchmark::Counter(60.0 * days, benchmark::Counter::kIsRate);
    Finish();
}
// The argument is the fixed-step rate: the game's own 60 Hz, and a coarser 20 Hz.
BENCHMARK(BM_ServingDay)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(60)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
