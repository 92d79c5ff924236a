#pragma once
#include <any>
#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/events/Handler.hpp"
#include "game/events/IBaseEvent.hpp"

namespace Hearthline::Events {

template <class T>
concept BaseEvent = std::derived_from<T, IBaseEvent>;

// Process-wide publish/subscribe keyed by the exact event type. Handlers of a
// type run in registration order; main thread only.
class EventManager {
public:
    EventManager() = delete;

    template <BaseEvent T>
    using Callback = Handler<const T&>;

    struct ICallback {
        virtual ~ICallback() = default;
        virtual void Trigger(const IBaseEvent& callbackEvent) const = 0;
        // callbackEvent holds a Callback<T> of the list's own type, or nothing.
        virtual bool Compare(const std::any& callbackEvent) const = 0;
    };

    template <BaseEvent T>
    struct GenericCallback : ICallback {
        explicit GenericCallback(EventManager::Callback<T> cb) : Callback(std::move(cb)) {}
        EventManager::Callback<T> Callback;

        void Trigger(const IBaseEvent& callbackEvent) const override {
            // Lists are keyed by exact type, so the event is a T.
            if (Callback) Callback(static_cast<const T&>(callbackEvent));
        }
        bool Compare(const std::any& callbackEvent) const override {
            if (!callbackEvent.has_value()) return !Callback;
            const auto* other = std::any_cast<EventManager::Callback<T>>(&callbackEvent);
            if (!other) {
                ReportCompareTypeFault(typeid(T), callbackEvent.type());
                return false;
            }
            return *other == Callback;
        }
    };

    template <BaseEvent T>
    static void Subscribe(Callback<T> callback) {
        callbacks()[typeid(T)].push_back(std::make_shared<GenericCallback<T>>(std::move(callback)));
    }

    // Removes the earliest equal registration; later duplicates stay.
    template <BaseEvent T>
    static void UnSubscribe(const Callback<T>& callback) {
        auto it = callbacks().find(typeid(T));
        if (it == callbacks().end()) return;
        auto& list = it->second;
        const std::any wanted = callback;
        for (auto e = list.begin(); e != list.end(); ++e) {
            if ((*e)->Compare(wanted)) {
                list.erase(e);
                return;
            }
        }
    }

    template <BaseEvent T>
    static void Trigger(const T& eventObject) {
        auto it = callbacks().find(typeid(T));
        if (it == callbacks().end()) {
            ReportNoCallbacks(typeid(T));
            return;
        }
        // Handlers may (un)subscribe while we dispatch; that counts from the next trigger.
        const auto snapshot = it->second;
        for (const auto& cb : snapshot) cb->Trigger(eventObject);
    }

    // The type's own name without namespaces or enclosing scopes ("AddToCart").
    static std::string PlainTypeName(const std::type_info& type);

private:
    using CallbackList = std::vector<std::shared_ptr<ICallback>>;
    static std::unordered_map<std::type_index, CallbackList>& callbacks();
    static void ReportNoCallbacks(const std::type_info& type);
    static void ReportCompareTypeFault(const std::type_info& listType, const std::type_info& given);
};

}  // namespace Hearthline::Events
