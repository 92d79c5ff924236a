#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class Scene;
}

namespace Hearthline {

// The game's single entry to the ad network: it starts the network when the
// device has one, tells the splash when the game may start, asks the
// rewarded-ad controller for its ad once the network is ready, and opens the
// ad inspector for diagnosis. Lives for the whole run; the first one created
// wins and a later one removes itself.
class AdsManager : public hearth::Behaviour<AdsManager> {
public:
    static inline AdsManager* instance = nullptr;

    // Load the test ad unit (read by the rewarded-ad controller at every load).
    bool showTestAds = false;
    // The splash holds the main menu back until this is true.
    bool canStartGame = false;

    // Game seconds from the network's start to the rewarded-ad load.
    static constexpr float kLoadDelay = 2.0f;

    // Starts the ad network; when it is ready, a rewarded ad loads kLoadDelay later.
    void InitializeAds();
    void LoadRewardedAd();
    void SHowAdinspector();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The facade's object in the persistent scene, before the first scene
    // loads: the facade, the rewarded-ad controller and its two panels, and
    // in a development run the ad inspector's button. Settings "ads.fillRate",
    // "ads.latencySeconds", "ads.breakSeconds" and "ads.openFailRate" tune
    // the network.
    static AdsManager* Build(hearth::Scene& scene);

private:
    bool removed_ = false;
    int stateProvider_ = 0;
};

}  // namespace Hearthline
