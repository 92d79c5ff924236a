#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ads/AdTypes.hpp"

namespace hearth::ads {

// How the house ad network behaves. Settings set it at start; tests set it
// to what they need.
struct NetworkConfig {
    double fillRate = 0.9;           // share of loads that bring an ad, 0 to 1
    double latencySeconds = 1.0;     // from a request to its answer (loads, initialisation)
    double breakSeconds = 15.0;      // how long a break plays before it pays
    double openFailRate = 0.0;       // share of shows that fail to open, 0 to 1
    double lateRewardSeconds = 2.0;  // delay of a reward scripted to come after the close
    Reward reward;
    AdValue impressionValue{1200, "USD"};
};

// What the next load answers.
enum class LoadOutcome {
    Fill,          // an ad
    NoFill,        // error: no ad to serve
    NetworkError,  // error: the network did not answer
    Empty,         // neither ad nor error, as a faulty SDK might answer
};

// How the next show goes.
enum class ShowOutcome {
    Normal,            // the player decides: watch to the end or close early
    FailToOpen,        // the full-screen content fails to open
    RewardAfterClose,  // watched to the end, but the reward comes after the close
    DuplicateReward,   // watched to the end, and the reward callback comes twice
};

// The simulated network: one thread of its own runs requests after their
// latency, like a mobile SDK's; answers reach the game through Deliver.
// Loads, initialisation and every ad event pass through this thread.
// Latency counts on the game's unscaled clock, and a frame start hands the
// requests that are due to the thread and waits for it, so each answer is
// queued by the next frame: runs on the fixed-step clock repeat exactly.
class AdNetwork {
public:
    static void Configure(const NetworkConfig& config);
    static NetworkConfig Config();
    // The dice for fill and open failures; seeded for repeatable runs.
    static void Seed(uint32_t seed);

    // Tests: the next loads and shows take these outcomes in order; the
    // dice decide again once a script is used up.
    static void ScriptLoads(std::vector<LoadOutcome> outcomes);
    static void ScriptShows(std::vector<ShowOutcome> outcomes);
    static LoadOutcome NextLoadOutcome();
    static ShowOutcome NextShowOutcome();

    // Runs job on the network thread once delaySeconds of unscaled time
    // have passed (main thread only).
    static void Schedule(double delaySeconds, std::function<void()> job);
    // Hands an answer to the game: queued for the main thread when
    // raiseAdEventsOnMainThread is set, else run here on the calling thread.
    static void Deliver(std::function<void()> callback);
    static void SetRaiseAdEventsOnMainThread(bool on);
    static bool RaiseAdEventsOnMainThread();

    // Jobs waiting on the network thread (not answers already delivered).
    static size_t PendingJobs();
    // Stops the thread and forgets jobs, scripts and settings (tests, exit).
    static void Reset();
};

}  // namespace hearth::ads
