// The office PC's store, headless. Targets: the PC screen (three tabs, 13
// cards, 13 editors, 6 licences, a delivery counting down) adds at most
// 0.05 ms to the shop's logic frame, and opening the PC costs at most 2 ms.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Settings.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "game/economy/ProductDetails.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"

using namespace Hearthline;
using hearth::Engine;

namespace {

// A continued game that owns the fryer, with a pack on its way.
bool OpenShop() {
    hearth::Log::SetEcho(false);
    hearth::AudioSystem::Start(false);
    hearth::Settings::SetBool("net.requireConnection", false);
    hearth::PlayerPrefs::DeleteAll();
    for (auto [key, value] :
         {std::pair{"TutorialPlayed", 1}, {"firstTimeUpdate", 1}, {"Coins", 1000000}, {"Equipment0", 1}})
        hearth::PlayerPrefs::SetInt(key, value);
    hearth::SceneManager::ClearRegistry();
    RegisterShopScene();
    hearth::SceneManager::LoadScene(kShopSceneIndex);
    Engine::RunFrames(3);
    Engine::RunSeconds(0.6);
    if (!GameUIManager::Instance || !GameManager::Instance) return false;
    GameUIManager::Instance->UsePcFun();
    Engine::RunFrames(2);
    auto* store = hearth::SceneManager::GetActiveScene()->FindObjectOfType<StoreManager>();
    auto* card = hearth::SceneManager::GetActiveScene()->FindObjectOfType<ProductDetails>();
    if (!store || !card) return false;
    // Enough packs to keep a countdown running for the whole measurement.
    for (int i = 0; i < 2000; ++i) store->AddItemToCart(card->productPrice, card);
    store->BuyItemsInCart();
    if (!DeliveryManager::Instance || !DeliveryManager::Instance->isDelivering) return false;
    // Every tab once, so all of them have woken.
    store->OpenEquipItems();
    Engine::RunFrames(1);
    store->OpenMenuItems();
    Engine::RunFrames(1);
    store->OpenStoreItem();
    Engine::RunFrames(1);
    GameUIManager::Instance->ClosePcFun();
    Engine::RunFrames(1);
    return DeliveryManager::Instance != nullptr;
}

void Finish() {
    Engine::Reset();
    hearth::SceneManager::ClearRegistry();
    hearth::PlayerPrefs::DeleteAll();
    hearth::AudioSystem::Shutdown();
}

// Argument 0: walking (the PC closed); 1, 2, 3: the PC open on the stock,
// equipment or menu tab. The PC's cost is the difference to 0.
void BM_ShopFrameWithPc(benchmark::State& state) {
    if (!OpenShop()) {
        Finish();
        return state.SkipWithError("the shop or its PC could not be built");
    }
    const int tab = int(state.range(0));
    if (tab > 0) {
        GameUIManager::Instance->UsePcFun();
        auto* store = hearth::SceneManager::GetActiveScene()->FindObjectOfType<StoreManager>();
        if (tab == 2) store->OpenEquipItems();
        if (tab == 3) store->OpenMenuItems();
    }
    Engine::RunFrames(10);
    for (auto _ : state) Engine::Frame(1.0 / 60.0);
    Finish();
}
BENCHMARK(BM_ShopFrameWithPc)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

// Opening the PC (its canvas, the store's reset to the stock tab, every
// card's lock) and closing it again, once per iteration.
void BM_OpenAndClosePc(benchmark::State& state) {
    if (!OpenShop()) {
        Finish();
        return state.SkipWithError("the shop or its PC could not be built");
    }
    GameUIManager* ui = GameUIManager::Instance;
    for (auto _ : state) {
        ui->UsePcFun();
        ui->ClosePcFun();
    }
    Finish();
}
BENCHMARK(BM_OpenAndClosePc)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
