#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ads/AdTypes.hpp"

namespace hearth::ads {

// The ad SDK's entry points: initialisation with the adapters' states, the
// delivery option for callbacks and the ad inspector.
class MobileAds {
public:
    // Starts the adapters on the network thread; onComplete gets their states.
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    // On: every callback of the SDK runs on the main thread at the start of a
    // frame. Off (the default, as with a mobile SDK): on the network thread.
    static void SetRaiseAdEventsOnMainThread(bool on);

    // A diagnostics overlay ("AdInspector", closed by "AdInspectorClose"):
    // the adapters, the network's settings and the latest ad events.
    // onClosed runs, on the main thread, when the player closes it.
    static void OpenAdInspector(std::function<void(const AdError*)> onClosed);
    static bool IsAdInspectorOpen();

    // The inspector's history of ad events, newest last (any thread).
    static void Record(std::string line);
    static std::vector<std::string> History();
    // The states of the last initialisation; empty before one finished.
    static InitializationStatus LastStatus();

    // Forgets the history, the statuses and the network (tests).
    static void Reset();
};

}  // namespace hearth::ads
