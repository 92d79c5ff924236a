/*
 * Brings the ad network up step by step. Build applies the settings before it creates the facade
 * and its controller, Awake claims the shared instance, and Start initializes the network if the
 * device is reachable. Once the network reports back, a delayed call asks the controller for the
 * first ad. InitializeAds is public because the connectivity gate also calls it when a later check
 * succeeds.
 */
#include "game/ads/AdsManager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/MobileAds.hpp"
#include "engine/ads/RewardedBreak.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "game/ads/AdPanels.hpp"
#include "game/ads/HousePromotions.hpp"
#include "game/ads/RewardedAdController.hpp"

namespace Hearthline {

using hearth::Log;
namespace ads = hearth::ads;

namespace {

// Out-of-range settings are pulled in rather than refused: 1.4 becomes 1 and -0.2 becomes 0.
double Share(const char* key, double fallback) {
    return std::clamp(static_cast<double>(hearth::Settings::GetFloat(key, static_cast<float>(fallback))), 0.0,
                      1.0);
}
double Seconds(const char* key, double fallback) {
    return std::max(0.0, static_cast<double>(hearth::Settings::GetFloat(key, static_cast<float>(fallback))));
}

void ConfigureNetwork() {
    // Starting from the current configuration keeps the fields not named here, and supplies the
    // fallback for each missing key.
    ads::NetworkConfig c = ads::AdNetwork::Config();
    c.fillRate = Share("ads.fillRate", c.fillRate);
    c.latencySeconds = Seconds("ads.latencySeconds", c.latencySeconds);
    c.breakSeconds = Seconds("ads.breakSeconds", c.breakSeconds);
    c.openFailRate = Share("ads.openFailRate", c.openFailRate);
    ads::AdNetwork::Configure(c);
}

}  // namespace

void AdsManager::Awake() {
    if (instance && instance != this) {
        // Start reads this flag, so a duplicate cannot start the network even if its Start still
        // runs before the destruction. Returning here also keeps it from registering a state
        // provider.
        removed_ = true;
        hearth::Destroy(this);
        return;
    }
    instance = this;
    hearth::DontDestroyOnLoad(sceneObject());
    // Every answer of the network is game logic's business: main thread only.
    ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["AdsManager.canStartGame"] = canStartGame;
        state["AdsManager.adInspector"] = ads::MobileAds::IsAdInspectorOpen();
    });
}

void AdsManager::Start() {
    if (removed_) return;
    if (hearth::Reachability::IsReachable()) InitializeAds();
    // Set with or without a network, and without waiting for InitializeAds to finish: ads must not
    // hold the game back.
    canStartGame = true;
}

void AdsManager::OnDestroy() {
    hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    // A duplicate being destroyed must leave the surviving facade's pointer alone.
    if (instance == this) instance = nullptr;
}

void AdsManager::InitializeAds() {
    hearth::Handle<AdsManager> self(this);
    ads::MobileAds::Initialize([self](const ads::InitializationStatus& status) {
        // An adapter that is not ready is only logged; the load below is scheduled all the same.
        for (const auto& [name, adapter] : status.getAdapterStatusMap())
            Log::Info("Adapter: {}{}", name,
                      adapter.InitializationState == ads::AdapterStatus::State::Ready ? " is initialized."
                                                                                      : " not ready.");
        if (AdsManager* m = self.Get()) m->Invoke(&AdsManager::LoadRewardedAd, kLoadDelay);
    });
}

void AdsManager::LoadRewardedAd() {
    // With no controller the request is dropped, not kept for later.
    if (RewardedAdController::_instance) RewardedAdController::_instance->LoadAd();
}

void AdsManager::SHowAdinspector() {
    ads::MobileAds::OpenAdInspector([](const ads::AdError*) {});
}

AdsManager* AdsManager::Build(hearth::Scene& scene) {
    ConfigureNetwork();
    // The studio's own games drawn here; the front end's house-ad pictures may take their place.
    hearth::ads::RewardedBreak::SetCreatives(HousePromotions());
    hearth::SceneObject* obj = scene.CreateObject("AdsManager");
    auto* facade = obj->AddComponent<AdsManager>();
    // On the same object as the facade, so DontDestroyOnLoad in Awake carries both across scene
    // loads.
    auto* controller = obj->AddComponent<RewardedAdController>();
    AdPanels panels = BuildAdPanels(scene);
    // The controller tests both panels for null before use, so they may be set after the component
    // is added.
    controller->AdSkippedPanel = panels.AdSkippedPanel;
    controller->AdNotAvailablePanel = panels.AdNotAvailablePanel;
    if (hearth::Application::isDevBuild) BuildAdInspectorButton(scene, *facade);
    return facade;
}

}  // namespace Hearthline
