/*
 * Checks which collider pairs raise trigger events, who receives them, and in what order. The
 * fixture sets a static trigger box at the origin and a player with a Rigidbody and a sphere 5 m
 * away, each with a TriggerLog. Tests move or change one of them, run the engine long enough for a
 * fixed tick, and compare the logged strings. The last test replaces the fixture with a random
 * crowd and compares the engine's events against a plain scan over all pairs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/PhysicsWorld.hpp"

using namespace hearth;

namespace {

// Records trigger events as "enter Other#Tag" / "exit Other#Tag".
struct TriggerLog : Behaviour<TriggerLog> {
    std::vector<std::string> events;
    // Optional hook, run after the event is logged, so a test can change the world in the middle
    // of event delivery.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.name() + "#" + other.sceneObject()->tag);
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.name() + "#" + other.sceneObject()->tag);
    }
};

using Events = std::vector<std::string>;

// The zone spans -1 to 1 on each axis and has no Rigidbody; the player is the mover. SetUp is also
// called by hand in tests that go through several cases, and it then replaces all the pointers
// below, so none of them may be kept across an Engine::Reset().
class Triggers : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &SceneManager::CreateEmptyScene("physics");
        counter = scene->CreateObject("Counter");
        counter->tag = "CashCounter";
        zone = counter->AddComponent<BoxCollider>();
        zone->isTrigger = true;
        zone->size = {2, 2, 2};
        counterLog = counter->AddComponent<TriggerLog>();

        player = scene->CreateObject("Player");
        player->tag = "Player";
        player->transform()->localPosition = {5, 0, 0};
        player->AddComponent<Rigidbody>();
        body = player->AddComponent<SphereCollider>();
        body->radius = 0.4f;
        playerLog = player->AddComponent<TriggerLog>();
    }
    void TearDown() override { Engine::Reset(); }

    // Long enough for at least one fixed tick at any frame rate used here.
    static void Tick() { Engine::RunSeconds(0.05); }
    // Events come from the tick, not from the assignment, so the position is set first and the
    // engine then runs.
    void MovePlayer(float x) {
        player->transform()->localPosition.x = x;
        Tick();
    }
    void ClearLogs() {
        counterLog->events.clear();
        playerLog->events.clear();
    }

public:  // the case tables reach the fixture's objects
    Scene* scene = nullptr;
    SceneObject* counter = nullptr;
    SceneObject* player = nullptr;
    BoxCollider* zone = nullptr;
    SphereCollider* body = nullptr;
    TriggerLog* counterLog = nullptr;
    TriggerLog* playerLog = nullptr;
};

}  // namespace

TEST_F(Triggers, EnterAndExitReachBothObjectsOnceWithTheOtherSideAndItsTag) {
    Tick();
    EXPECT_TRUE(counterLog->events.empty());

    // With a radius of 0.4 the sphere reaches from 0.8 to 1.6.
    MovePlayer(1.2f);  // sphere reaches into the box's face at x = 1
    MovePlayer(0.5f);  // staying inside sends nothing more
    EXPECT_EQ(counterLog->events, Events{"enter Player#Player"});
    EXPECT_EQ(playerLog->events, Events{"enter Counter#CashCounter"});
    EXPECT_TRUE(scene->GetSystem<PhysicsWorld>().IsOverlapping(zone, body));

    // The sphere now ends at 2.6, well clear of the face at 1.
    MovePlayer(3.0f);
    // The outer parentheses are needed because the comma between the braces would otherwise split
    // the macro's arguments.
    EXPECT_EQ(counterLog->events, (Events{"enter Player#Player", "exit Player#Player"}));
    EXPECT_EQ(playerLog->events, (Events{"enter Counter#CashCounter", "exit Counter#CashCounter"}));
}

TEST_F(Triggers, ColliderOnAChildOfTheMoverNotifiesTheChildAndTheBody) {
    // With the player's own sphere off, the hand is the only collider that can touch the zone, so
    // an event in the player's log must have come by way of the body.
    body->SetEnabled(false);
    auto* hand = scene->CreateObject("Hand", player->transform());
    hand->AddComponent<SphereCollider>()->radius = 0.2f;
    auto* handLog = hand->AddComponent<TriggerLog>();

    MovePlayer(0);
    EXPECT_EQ(handLog->events, Events{"enter Counter#CashCounter"});
    EXPECT_EQ(playerLog->events, Events{"enter Counter#CashCounter"});
    // The counter is told of the collider that touched it, not of the body that carries it, hence
    // the hand's name and its default tag.
    EXPECT_EQ(counterLog->events, Events{"enter Hand#Untagged"});
}

TEST_F(Triggers, TheBodyFollowsReparentingAndRigidbodiesComingAndGoing) {
    auto* tray = scene->CreateObject("Tray");
    auto* trayBox = tray->AddComponent<BoxCollider>();
    Tick();
    EXPECT_EQ(trayBox->attachedRigidbody(), nullptr);

    // No tick runs between a change of parent and the check: the answer has to follow the
    // hierarchy at once.
    tray->transform()->SetParent(player->transform());
    EXPECT_EQ(trayBox->attachedRigidbody(), player->GetComponent<Rigidbody>()) << "picked up";
    tray->transform()->SetParent(nullptr);
    EXPECT_EQ(trayBox->attachedRigidbody(), nullptr) << "put down";

    // A Rigidbody on the object itself is found without any parent. Its destruction is checked
    // after a tick, unlike the parent changes above.
    auto* own = tray->AddComponent<Rigidbody>();
    EXPECT_EQ(trayBox->attachedRigidbody(), own);
    Destroy(own);
    Tick();
    EXPECT_EQ(trayBox->attachedRigidbody(), nullptr) << "its Rigidbody destroyed";

    // A parent destroyed under a child that stays (moved to the root first).
    auto* shelf = scene->CreateObject("Shelf");
    shelf->AddComponent<Rigidbody>();
    tray->transform()->SetParent(shelf->transform());
    EXPECT_EQ(trayBox->attachedRigidbody(), shelf->GetComponent<Rigidbody>());
    tray->transform()->SetParent(nullptr);
    Destroy(shelf);
    Tick();
    EXPECT_EQ(trayBox->attachedRigidbody(), nullptr);
}

// A pair needs at least one mover and at least one trigger; it does not matter which side has
// which. Both sides are then told, also when both are movers.
TEST_F(Triggers, WhichPairsRaiseEvents) {
    struct Case {
        const char* what;
        bool moverIsTrigger, otherIsTrigger, otherIsMover;
        bool expected;
    };
    const Case cases[] = {
        {"mover into trigger", false, true, false, true},
        {"trigger mover into solid", true, false, false, true},
        {"solid into solid", false, false, false, false},
        {"two movers, one a trigger", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework calls SetUp once per test, so each case tears down and rebuilds the scene
        // itself. Flags and events from the previous case would otherwise leak into the next.
        Engine::Reset();
        SetUp();
        body->isTrigger = c.moverIsTrigger;
        zone->isTrigger = c.otherIsTrigger;
        if (c.otherIsMover) counter->AddComponent<Rigidbody>();
        MovePlayer(0);
        EXPECT_EQ(!counterLog->events.empty(), c.expected);
        EXPECT_EQ(!playerLog->events.empty(), c.expected);
    }
}

TEST_F(Triggers, StaticTriggersAndCollidersOfOneBodyNeverPair) {
    // The second zone sits at the origin inside the first, and the part sits inside the player's
    // sphere. Both pairs overlap and contain a trigger, so only the missing mover or the shared
    // body can keep them silent.
    auto* other = scene->CreateObject("OtherZone");
    auto* otherZone = other->AddComponent<BoxCollider>();
    otherZone->isTrigger = true;
    auto* part = scene->CreateObject("Part", player->transform());
    part->AddComponent<BoxCollider>()->isTrigger = true;
    Tick();
    EXPECT_TRUE(counterLog->events.empty()) << "two static triggers overlap without a mover";
    EXPECT_TRUE(playerLog->events.empty()) << "a mover's own trigger does not see its body";
}

TEST_F(Triggers, LeavingTheWorldSendsNoExitAndComingBackInsideSendsEnter) {
    struct Case {
        const char* what;
        std::function<void(Triggers&, bool)> set;
    };
    // The setters take the fixture as an argument and read its pointers when called, because SetUp
    // makes new objects for each case.
    const Case cases[] = {
        {"trigger collider disabled", [](Triggers& t, bool on) { t.zone->SetEnabled(on); }},
        {"mover collider disabled", [](Triggers& t, bool on) { t.body->SetEnabled(on); }},
        {"trigger object deactivated", [](Triggers& t, bool on) { t.counter->SetActive(on); }},
        {"mover object deactivated", [](Triggers& t, bool on) { t.player->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        SetUp();
        MovePlayer(0);
        // Drops the first enter, so whatever is logged from here on comes from switching off and
        // on.
        ClearLogs();

        c.set(*this, false);
        Tick();
        EXPECT_TRUE(counterLog->events.empty());
        EXPECT_TRUE(playerLog->events.empty());

        // Nothing has moved, so a new enter shows that the pair was forgotten while one side was
        // out of the world, not just kept quiet.
        c.set(*this, true);
        Tick();
        EXPECT_EQ(counterLog->events, Events{"enter Player#Player"});
        EXPECT_EQ(playerLog->events, Events{"enter Counter#CashCounter"});
    }
}

TEST_F(Triggers, HandlerThatDisablesTheOtherSideStopsItsPendingEvents) {
    // The mover's side is told first. Its handler switches the zone off before the counter's turn,
    // so the counter must hear nothing at all.
    playerLog->onEnter = [this](Collider&) { zone->SetEnabled(false); };
    MovePlayer(0);
    EXPECT_EQ(playerLog->events, Events{"enter Counter#CashCounter"});
    EXPECT_TRUE(counterLog->events.empty());
    MovePlayer(5);
    EXPECT_EQ(playerLog->events.size(), 1u) << "no exit for a pair dropped by disabling";
}

TEST_F(Triggers, DestroyedMoverIsForgottenWithoutExit) {
    MovePlayer(0);
    ClearLogs();
    Destroy(player);
    Tick();
    EXPECT_TRUE(counterLog->events.empty());
    // Only the zone is left: the world must have dropped the destroyed player's collider as well
    // as the pair.
    EXPECT_TRUE(scene->GetSystem<PhysicsWorld>().colliders().size() == 1u);
}

// A crowd of movers, triggers and solids at random, some turned: the events
// of one tick are exactly those of testing every pair, in the same order.
TEST(TriggerCrowd, EveryOverlappingPairIsFoundOnceAndInScanOrder) {
    Scene& scene = SceneManager::CreateEmptyScene("crowd");
    std::vector<Collider*> colliders;
    std::vector<std::string> log;
    // All recorders write into one shared log, so the order between different objects is tested
    // and not just the events of each.
    struct Recorder : Behaviour<Recorder> {
        std::vector<std::string>* log = nullptr;
        void OnTriggerEnter(Collider& other) override { log->push_back(name() + ">" + other.name()); }
    };
    uint32_t seed = 12345;
    // A small generator with a fixed seed, so each run gives the same crowd. The unsigned
    // arithmetic wraps by design. The upper 24 bits, which a float holds exactly, are divided by
    // 2^24 to give a fraction: 2^23 becomes 0.5, the middle of lo and hi.
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 120; ++i) {
        SceneObject* o = scene.CreateObject("c" + std::to_string(i));
        // Values in braces are evaluated from left to right, so the draws go to x, y and z in a
        // fixed order.
        o->transform()->localPosition = {next(-6, 6), next(0, 1), next(-6, 6)};
        o->transform()->localRotation = glm::angleAxis(next(0, 6.28f), glm::vec3(0, 1, 0));
        if (next(0, 1) < 0.4f) o->AddComponent<Rigidbody>();
        Collider* c = nullptr;
        if (next(0, 1) < 0.5f) {
            auto* s = o->AddComponent<SphereCollider>();
            s->radius = next(0.1f, 0.8f);
            c = s;
        } else {
            auto* b = o->AddComponent<BoxCollider>();
            b->size = {next(0.2f, 2.5f), next(0.2f, 2.0f), next(0.2f, 1.0f)};
            c = b;
        }
        c->isTrigger = next(0, 1) < 0.6f;
        o->AddComponent<Recorder>()->log = &log;
        colliders.push_back(c);
    }
    // One mover thrown to NaN meets nothing and disturbs nobody else's pairs.
    SceneObject* lost = scene.CreateObject("lost");
    // Comparisons with NaN are false, which can upset sorting or range checks. This object is left
    // out of the colliders list, so any event that names it breaks the final comparison.
    lost->transform()->localPosition = {std::nanf(""), 0.0f, 0.0f};
    lost->AddComponent<Rigidbody>();
    lost->AddComponent<SphereCollider>()->isTrigger = true;
    lost->AddComponent<Recorder>()->log = &log;
    Engine::RunSeconds(0.05);

    std::vector<std::string> expected;
    // The outer loop takes movers in creation order and the inner loop takes their partners in the
    // same order. This is the order the log is held to.
    for (size_t i = 0; i < colliders.size(); ++i) {
        Rigidbody* bi = colliders[i]->attachedRigidbody();
        if (!bi) continue;
        for (size_t j = 0; j < colliders.size(); ++j) {
            Rigidbody* bj = colliders[j]->attachedRigidbody();
            // Two movers are met from both sides, so the pair is counted at the lower index only:
            // movers 3 and 7 count at i = 3, j = 7. A static partner is never the outer one, so
            // mover 7 with static 3 counts at i = 7.
            if (j == i || bj == bi || (bj && j < i)) continue;
            if (!colliders[i]->isTrigger && !colliders[j]->isTrigger) continue;
            if (!Overlaps(colliders[i]->worldShape(), colliders[j]->worldShape())) continue;
            // The mover with the lower index hears first, then its partner.
            expected.push_back(colliders[i]->name() + ">" + colliders[j]->name());
            expected.push_back(colliders[j]->name() + ">" + colliders[i]->name());
        }
    }
    // Guards against an empty comparison passing: more than 40 entries means at least 21 touching
    // pairs.
    EXPECT_GT(expected.size(), 40u) << "the scatter makes plenty of contacts";
    EXPECT_EQ(log, expected);
    Engine::Reset();
}
