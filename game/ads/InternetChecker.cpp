/*
 * Turns the answer of a small web request into either a running game or a stopped clock behind a
 * blocking panel. CheckInternetNow numbers each check, ProbeCo waits for the reply, and Conclude
 * drops outdated results before it shows or hides the panel. The retry button leads back to the
 * start of that path. The gate restores the clock only if it stopped it, which stoppedClock_
 * remembers between calls.
 */
#include "game/ads/InternetChecker.hpp"

#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/AdPanels.hpp"
#include "game/ads/AdsManager.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::WebRequest;

void InternetChecker::Awake() {
    // Taken over without a test, so a new scene's gate replaces the old one at once. OnDestroy
    // therefore clears the pointer only if it is still its own.
    instance = this;
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["InternetChecker.state"] = ToString(State());
        state["InternetChecker.probesRunning"] = running_;
        state["InternetChecker.noInternetPanel"] = noInternetPanel && noInternetPanel->activeInHierarchy();
    });
}

void InternetChecker::OnDestroy() {
    hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    // The panel that said why the clock stopped goes with its scene (a new
    // game loads on behind it): the next scene must not start frozen.
    if (stoppedClock_) hearth::Time::timeScale = 1;
    stoppedClock_ = false;
    if (instance == this) instance = nullptr;
}

bool InternetChecker::Required() {
    return hearth::Settings::GetBool("net.requireConnection", true);
}

// The order matters: a running probe hides the last verdict, so a gate that was online reads
// Checking during a new check. Outdated probes count in running_ too, so Checking lasts until the
// last of them ends.
InternetChecker::GateState InternetChecker::State() const {
    if (!Required()) return GateState::Off;
    if (running_ > 0) return GateState::Checking;
    if (!checked_) return GateState::Unchecked;
    return online_ ? GateState::Online : GateState::Offline;
}

const char* InternetChecker::ToString(GateState state) {
    switch (state) {
        case GateState::Off:
            return "off";
        case GateState::Checking:
            return "checking";
        case GateState::Online:
            return "online";
        case GateState::Offline:
            return "offline";
        case GateState::Unchecked:
            break;
    }
    return "unchecked";
}

void InternetChecker::CheckInternetNow(bool InitAds) {
    // The setting is read at every call, so a change takes effect at the next check. While it is
    // off, panel and clock are left as they are, and the note is logged once per gate.
    if (!Required()) {
        if (!offNoted_) Log::Info("InternetChecker: the connection check is off (net.requireConnection)");
        offNoted_ = true;
        return;
    }
    InitialLize = InitAds;
    // Numbered before the reachability test, so that a plain "no network" result also outdates the
    // probes still in flight.
    const int probe = ++latestProbe_;
    if (!hearth::Reachability::IsReachable()) {
        Log::Warning("InternetChecker: the device has no network");
        Conclude(probe, false);
        return;
    }
    StartSequence(ProbeCo(probe, hearth::Settings::GetString("net.probeUrl", kDefaultProbeUrl)));
}

// url is taken by value because the coroutine goes on using it after the caller's temporary string
// has gone.
hearth::Sequence InternetChecker::ProbeCo(int probe, std::string url) {
    ++running_;
    std::shared_ptr<WebRequest> request = WebRequest::Get(url, kProbeTimeoutSeconds);
    co_await request;
    // Lowered before Conclude, so that State() can already give the new verdict when the panel
    // changes.
    --running_;
    // Both conditions are needed: a network that answers with a page of its own and status 200
    // completes the request but does not prove a connection.
    const bool online =
        request->result == WebRequest::Result::Success && request->responseCode == kExpectedStatus;
    if (!online)
        Log::Warning("InternetChecker: the probe {} failed: {} (status {}{}{})", url,
                     hearth::ToString(request->result), request->responseCode,
                     request->error.empty() ? "" : ", ", request->error);
    Conclude(probe, online);
}

// Only the newest probe decides: an older one that ends later would undo
// what the player has just seen.
void InternetChecker::Conclude(int probe, bool online) {
    // If probe 1 is slow and probe 2 succeeds first, latestProbe_ is 2 and the late failure of
    // probe 1 ends here.
    if (probe != latestProbe_) return;
    checked_ = true;
    online_ = online;
    if (online)
        HideNoInternetUIAndInitAds();
    else
        ShowNoInternetUI();
}

void InternetChecker::ShowNoInternetUI() {
    // Without a panel there is no retry button, so the clock must not be stopped either.
    if (!noInternetPanel) return;
    // The flag is only ever raised here. A second failure finds the scale at 0 and leaves it true,
    // so the next success still restarts the clock.
    if (hearth::Time::timeScale != 0) stoppedClock_ = true;
    hearth::Time::timeScale = 0;
    noInternetPanel->SetActive(true);
}

void InternetChecker::HideNoInternetUIAndInitAds() {
    if (noInternetPanel) {
        // The clock runs again only if the gate stopped it: under the pause
        // menu it stays stopped.
        if (stoppedClock_) hearth::Time::timeScale = 1;
        stoppedClock_ = false;
        noInternetPanel->SetActive(false);
    }
    // Outside the panel test: a gate without a panel still starts the ads.
    if (adsManager && InitialLize) adsManager->InitializeAds();
}

InternetChecker* InternetChecker::Build(hearth::Scene& scene, hearth::Transform* overlayParent) {
    auto* gate = scene.CreateObject("InternetChecker")->AddComponent<InternetChecker>();
    NoInternetPanel panel = BuildNoInternetPanel(scene, overlayParent);
    gate->noInternetPanel = panel.panel;
    // Read once, at build time, so the facade has to exist before the gate; otherwise a successful
    // check starts no ads.
    gate->adsManager = AdsManager::instance;
    panel.retry->GetComponent<hearth::ui::Button>()->onClick.AddPersistentListener(
        [h = hearth::Handle<InternetChecker>(gate)] {
            if (InternetChecker* g = h.Get()) g->CheckInternetNow(true);
        });
    return gate;
}

}  // namespace Hearthline
