#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace hearth {
class Scene;
class Transform;
}  // namespace hearth

namespace Hearthline {

class AdsManager;

// The connectivity gate: ordinary actions of the player ask it to check the
// connection; with no network, or a probe that does not answer 204, it
// stops the game clock behind the blocking no-internet panel, and a later
// probe that succeeds takes the panel away again. Every gate publishes
// itself when created, so callers reach the newest.
//
// Settings: "net.requireConnection" (default true; the --offline flag sets
// it false for a run) turns the gate off for a player with no network at
// all; "net.probeUrl" is the probe's address.
class InternetChecker : public hearth::Behaviour<InternetChecker> {
public:
    static inline InternetChecker* instance = nullptr;

    hearth::SceneObject* noInternetPanel = nullptr;
    AdsManager* adsManager = nullptr;
    // Whether the probe in progress should start the ad network on success;
    // the latest call decides.
    bool InitialLize = false;

    static inline const std::string kDefaultProbeUrl = "https://www.gstatic.com/generate_204";
    static constexpr double kProbeTimeoutSeconds = 5.0;
    static constexpr long kExpectedStatus = 204;

    enum class GateState { Off, Unchecked, Checking, Online, Offline };
    GateState State() const;
    static const char* ToString(GateState state);
    // The gate applies (net.requireConnection).
    static bool Required();

    void CheckInternetNow(bool InitAds);
    void ShowNoInternetUI();
    void HideNoInternetUIAndInitAds();

    void Awake() override;
    void OnDestroy() override;

    // A gate on its own object in scene, its panel under overlayParent and
    // the panel's retry bound to a check that also starts the ad network.
    static InternetChecker* Build(hearth::Scene& scene, hearth::Transform* overlayParent);

private:
    hearth::Sequence ProbeCo(int probe, std::string url);
    void Conclude(int probe, bool online);

    int latestProbe_ = 0;
    int running_ = 0;
    bool online_ = false;
    bool checked_ = false;
    // The gate, not the pause menu, set the time scale to 0.
    bool stoppedClock_ = false;
    bool offNoted_ = false;
    int stateProvider_ = 0;
};

}  // namespace Hearthline
