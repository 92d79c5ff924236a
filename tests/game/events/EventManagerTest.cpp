/*
 * Tests a static event bus that keeps one list of callbacks per event type. Handlers append their
 * id to a shared list of calls, so a comparison shows who was called and in what order. A callback
 * is a target plus a function, and unsubscribing looks for an equal pair, so a freshly built
 * callback can remove an earlier one. Since lists outlive a test, recorders on the stack are kept
 * from later triggers by giving tests separate event types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/events/EventManager.hpp"
#include "game/events/RelayEvents.hpp"

using hearth::Log;
using Hearthline::Events::EventManager;
using Hearthline::Events::IBaseEvent;

namespace {

// Each test uses its own event types: the bus is process-wide and its lists are never removed.
struct Recorder {
    // Points to the list owned by the fixture, so several recorders write into one sequence.
    std::vector<std::string>* calls;
    std::string id;
    template <class E>
    void On(const E&) {
        calls->push_back(id);
    }
    template <class E>
    void Other(const E&) {
        calls->push_back(id + ".Other");
    }
};

// Makes a new callback on every call; equality of target and function, not identity, ties a later
// UnSubscribe to the earlier Subscribe.
template <class E>
EventManager::Callback<E> On(Recorder& r) {
    return {&r, &Recorder::On<E>};
}

// Shared by all instances of the handler and by the whole process, so a test sets it to 0 before
// counting.
int g_freeCalls = 0;
template <class E>
void FreeHandler(const E&) {
    ++g_freeCalls;
}

class EventBus : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(EventBus, TriggerWithoutListLogsThePlainTypeNameEachTime) {
    // Depends on AddToCart having had no subscriber in this process: once a list exists, even an
    // emptied one, the message no longer appears.
    EventManager::Trigger(Hearthline::Relay::Events::AddToCart{});
    EventManager::Trigger(Hearthline::Relay::Events::AddToCart{});
    EXPECT_EQ(Log::Count("No callbacks found for typeof AddToCart"), 2);
}

TEST_F(EventBus, PlainTypeNameDropsScopesButKeepsTemplateArguments) {
    struct Local {};
    EXPECT_EQ(EventManager::PlainTypeName(typeid(Hearthline::Relay::Events::PlaceOrder)), "PlaceOrder");
    EXPECT_EQ(EventManager::PlainTypeName(typeid(Local)), "Local");
    // Checks just the beginning, as the rest of the name varies between standard libraries. The
    // argument has scopes of its own, so cutting at the last scope mark in the whole name would
    // lose the leading "vector<".
    EXPECT_EQ(
        EventManager::PlainTypeName(typeid(std::vector<Hearthline::Events::IBaseEvent*>)).rfind("vector<", 0),
        0u);
}

TEST_F(EventBus, EmptiedListDeliversNothingAndLogsNothing) {
    struct Emptied : IBaseEvent {};
    Recorder r{&calls, "r"};
    EventManager::Subscribe(On<Emptied>(r));
    EventManager::UnSubscribe(On<Emptied>(r));
    EventManager::Trigger(Emptied{});
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(EventBus, RegistrationOrderAndDuplicates) {
    struct Ordered : IBaseEvent {};
    Recorder a{&calls, "a"}, b{&calls, "b"};
    EventManager::Subscribe(On<Ordered>(a));
    EventManager::Subscribe(On<Ordered>(b));
    EventManager::Subscribe(On<Ordered>(a));
    EventManager::Trigger(Ordered{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    // The list a, b, a loses its first entry and becomes b, a. Removing the later one would give
    // a, b, and removing both would leave b.
    EventManager::UnSubscribe(On<Ordered>(a));
    EventManager::Trigger(Ordered{});
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"})) << "only the earliest registration goes";
}

TEST_F(EventBus, UnsubscribingWhatWasNeverSubscribedChangesNothing) {
    struct Kept : IBaseEvent {};
    Recorder a{&calls, "a"}, b{&calls, "b"};
    EventManager::Subscribe(On<Kept>(a));
    g_freeCalls = 0;
    EventManager::Subscribe<Kept>(&FreeHandler<Kept>);

    const std::vector<EventManager::Callback<Kept>> strangers{
        On<Kept>(b),                     // same function, other target
        {&a, &Recorder::Other<Kept>},    // same target, other function
        EventManager::Callback<Kept>(),  // nothing at all
    };
    for (const auto& s : strangers) EventManager::UnSubscribe(s);
    // This type has no list at all, so the call also covers the lookup that finds nothing.
    struct NeverListed : IBaseEvent {};
    EventManager::UnSubscribe(On<NeverListed>(a));

    EventManager::Trigger(Kept{});
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_EQ(g_freeCalls, 1);

    EventManager::UnSubscribe<Kept>(&FreeHandler<Kept>);
    EventManager::Trigger(Kept{});
    EXPECT_EQ(g_freeCalls, 1) << "a free function is found by its address";
}

TEST_F(EventBus, ChangesDuringDispatchCountFromTheNextTrigger) {
    struct Busy : IBaseEvent {};
    Recorder late{&calls, "late"}, victim{&calls, "victim"};
    // Changes the list from inside a callback. It is subscribed ahead of the victim, so the
    // removal happens before the victim's turn.
    struct Meddler {
        Recorder* late;
        Recorder* victim;
        std::vector<std::string>* calls;
        void On(const Busy&) {
            calls->push_back("meddler");
            // The leading :: is needed because the member named On hides the helper function.
            EventManager::Subscribe(::On<Busy>(*late));
            EventManager::UnSubscribe(::On<Busy>(*victim));
        }
    } meddler{&late, &victim, &calls};

    EventManager::Subscribe<Busy>({&meddler, &Meddler::On});
    EventManager::Subscribe(On<Busy>(victim));
    EventManager::Trigger(Busy{});
    // Dispatch follows the list as it stood at the trigger: the removed victim is still called and
    // the late one is not. Afterwards the list holds meddler and late, so removing the meddler
    // leaves late alone for the second trigger.
    EXPECT_EQ(calls, (std::vector<std::string>{"meddler", "victim"}));

    calls.clear();
    EventManager::UnSubscribe<Busy>({&meddler, &Meddler::On});
    EventManager::Trigger(Busy{});
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST_F(EventBus, ListsAreKeyedByTheExactType) {
    struct Base : IBaseEvent {};
    struct Derived : Base {};
    Recorder onBase{&calls, "base"}, onDerived{&calls, "derived"};
    EventManager::Subscribe(On<Base>(onBase));
    EventManager::Subscribe(On<Derived>(onDerived));
    EventManager::Trigger(Derived{});
    // The explicit template argument selects the list of Base although the object is a Derived.
    // The list follows the type named in the call, so neither trigger reaches both recorders.
    EventManager::Trigger<Base>(Derived{});
    EXPECT_EQ(calls, (std::vector<std::string>{"derived", "base"}));
}
