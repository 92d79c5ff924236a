#pragma once
// The plain records the ad network hands to the game, shaped like a mobile
// ads SDK's: errors, response information, rewards, revenue and adapter states.
#include <cstdint>
#include <map>
#include <string>

namespace hearth::ads {

// The ad unit every build may use: it always serves the studio's own
// promotions and is never billed.
inline const std::string kTestRewardedAdUnit = "hearth-house/test-rewarded";

struct AdError {
    enum Code {
        kInternal = 0,
        kInvalidRequest = 1,
        kNetwork = 2,
        kNoFill = 3,
        kAlreadyUsed = 4,
        kNotReady = 5
    };
    int code = kInternal;
    std::string message;
    std::string ToString() const;
};

// Where an ad came from; the game only logs it.
struct ResponseInfo {
    std::string responseId;
    std::string adapterClassName;
    std::string adUnitId;
    double latencySeconds = 0;
    std::string ToString() const;
};

// What watching a break to its end earns.
struct Reward {
    double Amount = 1;
    std::string Type = "reward";
};

// One impression's revenue, in micros of the currency.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode = "USD";
};

// A load request; the house network needs no targeting.
struct AdRequest {};

struct AdapterStatus {
    enum class State { NotReady, Ready };
    State InitializationState = State::NotReady;
    std::string Description;
    double Latency = 0;  // seconds the adapter took to start
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return adapters; }
};

}  // namespace hearth::ads
