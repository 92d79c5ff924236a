#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"
#include "game/events/Handler.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {

// The single live coin store. Every coin change goes through it; listeners
// hear of each successful change after the new value is written. Survives
// scene loads; the first one created wins.
class CurrencyManager : public hearth::Behaviour<CurrencyManager>,
                        public hearth::Published<CurrencyManager, hearth::SecondInstance::StandsAside> {
public:
    // Listeners of coin changes, called in subscription order with the key
    // whose value just changed. Subscribe either with a callable (keep the
    // token to unsubscribe) or with a target and its member function.
    class OnCoinsChangeEvent {
    public:
        using Listener = Events::Handler<const std::string&>;

        int Subscribe(std::function<void(const std::string&)> listener);
        template <class C>
        int Subscribe(C* target, void (C::*fn)(const std::string&)) {
            return Add(Listener(target, fn), nullptr);
        }
        void Unsubscribe(int token);
        // Removes the earliest registration of that target and function.
        template <class C>
        void Unsubscribe(C* target, void (C::*fn)(const std::string&)) {
            Remove(Listener(target, fn));
        }

        bool empty() const { return entries_.empty(); }
        size_t count() const { return entries_.size(); }
        // Runs on a copy, so a listener may unsubscribe itself.
        void Invoke(const std::string& _currencyName) const;

    private:
        struct Entry {
            int token;
            Listener handler;
            std::function<void(const std::string&)> fn;
        };
        int Add(Listener handler, std::function<void(const std::string&)> fn);
        void Remove(const Listener& handler);
        std::vector<Entry> entries_;
        int nextToken_ = 1;
    };

    // The rest of the game reaches the store as `instance`.
    static inline CurrencyManager*& instance = Instance;
    static OnCoinsChangeEvent coinsChangedEvent;

    std::string _coinsPref = PrefKeys::Coins;
    int _CoinDefaultValue = 0;

    void AddCoins(int _coins);
    void SubtractCoins(int _coins);
    int GetCoins() const;
    // Never refuses; a sum beyond the int range is held at the range's end.
    void AddCurrency(const std::string& _pref, int _value);
    // Refused (logged, no change, no notification) when the result would be negative.
    void SubtractCurrency(const std::string& _pref, int _value);

    void Awake() override;
    void OnDestroy() override;

private:
    int ReadValue(const std::string& _pref) const;
    void WriteAndNotify(const std::string& _pref, long long value);
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
