/*
 * Checks the animator's state machine: its parameters, the order and conditions of transitions,
 * exit times, fades, and the controllers for customer, chef, player and machine. Most tests build
 * an animator with Make, set parameters, tick it by hand and compare the state's name. The ones
 * about pausing, copying and deactivation run whole engine frames instead, which also bring in the
 * time scale. A parameter takes effect at a later tick, so the order of set, tick and check
 * matters throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

using namespace hearth;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override { scene = &SceneManager::CreateEmptyScene("anim"); }
    void TearDown() override { Engine::Reset(); }

    // Each call creates a new object, so one test can hold several animators whose parameters do
    // not mix. A null controller is allowed.
    Animator* Make(std::shared_ptr<const AnimatorController> c) {
        auto* a = scene->CreateObject("character")->AddComponent<Animator>();
        a->controller = std::move(c);
        return a;
    }
    // Ticks in frame-sized steps, as the engine would.
    static void Run(Animator* a, float seconds) {
        // The small tolerance stops rounding in the sum from adding a tick: 0.5 seconds gives 30
        // ticks and 1.1 gives 66. Zero seconds gives none, so callers that need a check of the
        // transitions tick once themselves.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) a->Tick(kFrame);
    }

    Scene* scene = nullptr;
};

// Builds a transition in one expression. An empty from means any state, and the negative default
// for exitTime means that the transition does not wait for the state to play.
AnimatorTransition Edge(std::string from, std::string to, std::vector<AnimatorCondition> c,
                        float exitTime = -1) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(c);
    t.exitTime = exitTime;
    return t;
}

}  // namespace

TEST_F(AnimatorTest, ParametersReadBackAndUnknownNamesAreZero) {
    Animator* a = Make(nullptr);
    EXPECT_EQ(a->GetFloat("Nope"), 0.0f);
    EXPECT_FALSE(a->GetBool("Nope"));
    EXPECT_FALSE(a->IsTriggerSet("Nope"));
    EXPECT_EQ(a->state(), "") << "no controller, no state";

    a->SetFloat("Speed", 1.5f);
    a->SetBool("Play", true);
    a->SetBool("Play", false);
    // Ticking without a controller must leave the parameters alone, since they are read back
    // below.
    a->Tick(kFrame);
    EXPECT_EQ(a->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(a->GetBool("Play"));
    EXPECT_EQ(a->GetFloat("Play"), 0.0f) << "a bool is not a float of the same name";
}

// The float read last is remembered for the next read by the same name; it must
// follow new values, stay with its own animator in a copy and go when cleared.
TEST_F(AnimatorTest, AFloatReadEveryFrameFollowsItsAnimator) {
    Animator* a = Make(AnimatorControllers::Customer());
    a->SetFloat("Speed", 1.5f);
    EXPECT_EQ(a->GetFloat("Speed"), 1.5f);
    a->SetFloat("Speed", 2.0f);
    EXPECT_EQ(a->GetFloat("Speed"), 2.0f);
    // A miss on a name that is a prefix of the remembered one must give zero, and must not spoil
    // the next read of the full name.
    EXPECT_EQ(a->GetFloat("Spee"), 0.0f);
    EXPECT_EQ(a->GetFloat("Speed"), 2.0f);

    // Copied after the original's float has been read, so whatever the original remembers may be
    // copied along. Writing 3 to the copy must leave the original at 2.
    Animator* b = Instantiate(a->sceneObject())->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    b->SetFloat("Speed", 3.0f);
    EXPECT_EQ(b->GetFloat("Speed"), 3.0f);
    EXPECT_EQ(a->GetFloat("Speed"), 2.0f);

    a->sceneObject()->SetActive(false);  // clears the parameters
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);
    a->sceneObject()->SetActive(true);
    a->SetFloat("Speed", 0.5f);
    EXPECT_EQ(a->GetFloat("Speed"), 0.5f);
}

TEST_F(AnimatorTest, FiredTriggersAreRecordedInOrderAndSurviveResets) {
    Animator* a = Make(AnimatorControllers::Customer());
    a->SetTrigger("OrderTalk");
    a->SetTrigger("Give");
    a->SetTrigger("Give");
    // One reset clears the trigger although it was set twice, while the record keeps both firings.
    a->ResetTrigger("Give");
    EXPECT_FALSE(a->IsTriggerSet("Give"));
    a->Tick(kFrame);
    EXPECT_EQ(a->firedTriggers(), (std::vector<std::string>{"OrderTalk", "Give", "Give"}));
    // Rebinding must not empty the record; that takes the explicit clear below.
    a->Rebind();
    EXPECT_EQ(a->firedTriggers().size(), 3u);
    a->ClearFiredTriggers();
    EXPECT_TRUE(a->firedTriggers().empty());
}

TEST_F(AnimatorTest, TriggerIsConsumedOnlyByTheTransitionThatFires) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("A").AddState("B").AddState("C");
    // Both conditions must hold. Go alone leaves the machine in A, and the trigger stays pending
    // until Ready turns true.
    c->AddTransition(Edge("A", "B", {when::Trigger("Go"), when::IsTrue("Ready")}));
    c->AddTransition(Edge("B", "C", {when::Trigger("Go")}));
    Animator* a = Make(c);

    a->SetTrigger("Go");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "A") << "the other condition fails";
    EXPECT_TRUE(a->IsTriggerSet("Go")) << "a trigger waits until a transition uses it";

    a->SetBool("Ready", true);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "B");
    EXPECT_FALSE(a->IsTriggerSet("Go"));
    // The trigger was used up on the way from A to B, so B's own transition on the same trigger
    // has nothing to act on until Go is set again.
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "B") << "one firing moves one step";

    a->SetTrigger("Go");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "C");
    EXPECT_EQ(a->previousState(), "B");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndReenterOnlyWhenAllowed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle").AddState("Walk").AddState("Hit", 1.0f, false).AddState("Stun", 1.0f, false);
    // Added before the any-state transition on the same trigger, so the result shows that the
    // any-state one wins whatever the order of adding.
    c->AddTransition(Edge("Idle", "Walk", {when::Trigger("Hit")}));
    c->AddTransition(Edge("", "Hit", {when::Trigger("Hit")}));
    AnimatorTransition stun = Edge("", "Stun", {when::Trigger("Stun")});
    stun.canTransitionToSelf = true;
    c->AddTransition(stun);
    // Hit lasts one second and leaves at exit time 1, so the half second run below stays inside
    // it.
    c->AddTransition(Edge("Hit", "Idle", {}, 1.0f));
    Animator* a = Make(c);

    a->SetTrigger("Hit");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Hit") << "any-state transitions are checked before the state's own";

    Run(a, 0.5f);
    a->SetTrigger("Hit");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Hit");
    EXPECT_GT(a->stateTime(), 0.5f) << "no re-entry into the same state";
    EXPECT_TRUE(a->IsTriggerSet("Hit"));

    a->SetTrigger("Stun");
    a->Tick(kFrame);
    Run(a, 0.5f);
    a->SetTrigger("Stun");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Stun");
    EXPECT_NEAR(a->stateTime(), 0.0f, 1e-6f) << "re-entry allowed: the state restarts";
    EXPECT_FALSE(a->IsTriggerSet("Stun"));
}

TEST_F(AnimatorTest, ExitTimeNormalizedTimeAndCrossFade) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Wave", 2.0f, false).AddState("Rest");
    AnimatorTransition back = Edge("Wave", "Rest", {}, 1.0f);
    back.crossFade = 0.5f;
    c->AddTransition(back);
    Animator* a = Make(c);

    // Wave lasts two seconds, so ticks of 1.0, 0.9 and 0.1 bring the normalized time to 0.5, 0.95
    // and 1.0. Just the last one reaches the exit time.
    a->Tick(1.0f);
    EXPECT_EQ(a->state(), "Wave");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    a->Tick(0.9f);
    EXPECT_EQ(a->state(), "Wave");
    a->Tick(0.1f);
    EXPECT_EQ(a->state(), "Rest");
    EXPECT_EQ(a->previousState(), "Wave");
    EXPECT_FLOAT_EQ(a->blendWeight(), 0.0f);
    EXPECT_TRUE(a->IsInTransition());
    // A quarter second into a half-second fade gives a weight of 0.5. Wave had played 2.0 seconds
    // when it was left, which makes 2.25 now.
    a->Tick(0.25f);
    EXPECT_FLOAT_EQ(a->blendWeight(), 0.5f);
    EXPECT_FLOAT_EQ(a->previousStateTime(), 2.25f) << "the old pose keeps moving while it fades";
    // This brings the fade to 0.75 seconds, past its length of 0.5, and the weight must stop at 1.
    a->Tick(0.5f);
    EXPECT_FLOAT_EQ(a->blendWeight(), 1.0f);
    EXPECT_FALSE(a->IsInTransition());
}

TEST_F(AnimatorTest, PlayedStatesAndTransitionsAddedLaterAreFollowed) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle").AddState("Wave", 1.0f, false).AddState("Rest");
    c->AddTransition(Edge("Wave", "Rest", {when::IsTrue("Tired")}));
    Animator* a = Make(c);
    a->SetBool("Tired", true);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Idle");

    // Tired is already true, so a single tick after Play is enough to leave Wave again.
    a->Play("Wave");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Rest") << "the played state's own transitions apply";

    // The animator shares this controller and does not copy it, so a change made here has to reach
    // a machine that is already running.
    c->AddTransition(Edge("Rest", "Idle", {when::Greater("Speed", 0.5f)}));
    a->SetFloat("Speed", 1.0f);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Idle") << "a transition added after the first tick";
}

// A machine that has found nothing to do for a while skips its checks until
// something changes: each change here must still be seen at the next tick.
TEST_F(AnimatorTest, AMachineAtRestSeesEveryLaterChange) {
    struct Case {
        const char* change;
        std::function<void(Animator*, AnimatorController&)> make;
        const char* state;
    };
    // Each case makes one change to a resting machine and names the state it must be in one tick
    // later. Playing Rest ends in Idle because Stay was not set and reads false, which proves that
    // the played state's transitions were checked.
    const std::vector<Case> cases{
        {"a bool", [](Animator* a, AnimatorController&) { a->SetBool("Go", true); }, "Wave"},
        {"a float", [](Animator* a, AnimatorController&) { a->SetFloat("Speed", 2.0f); }, "Walk"},
        {"a trigger", [](Animator* a, AnimatorController&) { a->SetTrigger("Jump"); }, "Jump"},
        {"a played state", [](Animator* a, AnimatorController&) { a->Play("Rest"); }, "Idle"},
        {"a transition added",
         [](Animator*, AnimatorController& c) { c.AddTransition(Edge("Idle", "Rest", {when::IsFalse("Go")})); },
         "Rest"},
    };
    for (const Case& k : cases) {
        // Built anew for each case, since the last case adds a transition that would otherwise
        // leak into others.
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Idle").AddState("Wave").AddState("Walk").AddState("Jump").AddState("Rest");
        c->AddTransition(Edge("Idle", "Wave", {when::IsTrue("Go")}));
        c->AddTransition(Edge("Idle", "Walk", {when::Greater("Speed", 1.0f)}));
        c->AddTransition(Edge("", "Jump", {when::Trigger("Jump")}));
        c->AddTransition(Edge("Rest", "Idle", {when::IsFalse("Stay")}));
        Animator* a = Make(c);
        // Speed exists before the rest, so its case changes a known value, while Go and Jump are
        // first set afterwards.
        a->SetFloat("Speed", 0.0f);
        // Sixty ticks with nothing to do give the machine time to come to rest. The assertion
        // after it makes sure that it did not move.
        Run(a, 1.0f);
        ASSERT_EQ(a->state(), "Idle") << k.change;
        k.make(a, *c);
        a->Tick(kFrame);
        EXPECT_EQ(a->state(), k.state) << k.change;
    }
}

TEST_F(AnimatorTest, EngineFramesAdvanceOnScaledTimeAndSeeParametersSetThatFrame) {
    Animator* a = Make(AnimatorControllers::Player());
    // Thirty frames of a sixtieth of a second make the half second expected below.
    Engine::RunFrames(30);
    EXPECT_NEAR(a->stateTime(), 0.5f, 1e-4f);

    a->SetFloat("Speed", 2.0f);
    // One frame is enough, so the animator must tick after parameters set before that frame are in
    // place.
    Engine::RunFrames(1);
    EXPECT_EQ(a->state(), "Walk");

    Time::timeScale = 0;
    a->SetFloat("Speed", 0.0f);
    // Walk was entered in the frame before the pause. Its time must still be zero after thirty
    // paused frames, and the new speed must wait.
    Engine::RunFrames(30);
    EXPECT_EQ(a->state(), "Walk") << "paused: the pose is frozen";
    EXPECT_NEAR(a->stateTime(), 0.0f, 1e-6f);

    Time::timeScale = 1;
    // The speed set during the pause was kept and takes effect in the first running frame.
    Engine::RunFrames(1);
    EXPECT_EQ(a->state(), "Idle");
}

TEST_F(AnimatorTest, DeactivationResetsTheMachineAndCopiesAreIndependent) {
    Animator* a = Make(AnimatorControllers::Customer());
    a->SetFloat("Speed", 1.5f);
    Engine::RunFrames(1);
    ASSERT_EQ(a->state(), "Walk");

    // The copy points to the same controller but has parameters of its own: stopping the copy must
    // leave the original walking.
    SceneObject* copy = Instantiate(a->sceneObject());
    Animator* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->controller, a->controller);
    b->SetFloat("Speed", 0);
    Engine::RunFrames(1);
    EXPECT_EQ(b->state(), "Idle");
    EXPECT_EQ(a->state(), "Walk");

    // A pooled character comes back in its default state.
    a->sceneObject()->SetActive(false);
    // No frame runs between the switch and the checks, so the reset has to be complete without a
    // tick.
    a->sceneObject()->SetActive(true);
    EXPECT_EQ(a->state(), "Idle");
    EXPECT_EQ(a->GetFloat("Speed"), 0.0f);

    a->keepStateOnDisable = true;
    // The reset above cleared the speed, so it is set again to bring the machine back to Walk
    // before the second switch.
    a->SetFloat("Speed", 1.5f);
    Engine::RunFrames(1);
    a->sceneObject()->SetActive(false);
    a->sceneObject()->SetActive(true);
    EXPECT_EQ(a->state(), "Walk");
}

TEST_F(AnimatorTest, CustomerWalksOnlyAboveTheSpeedThreshold) {
    struct Case {
        float speed;
        const char* state;
    };
    // The threshold itself does not count: 0.1 stays in Idle and 0.11 walks.
    for (Case k : {Case{0.0f, "Idle"}, {0.1f, "Idle"}, {0.11f, "Walk"}, {1.5f, "Walk"}}) {
        Animator* a = Make(AnimatorControllers::Customer());
        a->SetFloat("Speed", k.speed);
        a->Tick(kFrame);
        EXPECT_EQ(a->state(), k.state) << "Speed " << k.speed;
    }
}

// Follows one animator through a whole visit, so each step starts from the state and parameters
// that the one before left behind.
TEST_F(AnimatorTest, CustomerDineInVisit) {
    Animator* a = Make(AnimatorControllers::Customer());
    EXPECT_EQ(a->state(), "Idle");
    a->SetFloat("Speed", 1.5f);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Walk");
    a->SetFloat("Speed", 0);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Idle");

    a->SetTrigger("OrderTalk");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Talk");
    // Nothing is set here; Talk has to end by itself within two seconds.
    Run(a, 2.0f);
    EXPECT_EQ(a->state(), "Idle");

    // Idle is the name of a bool here as well as of a state. While the bool is false, Give does
    // not end by itself, and setting it true releases the pose.
    a->SetBool("Idle", false);
    a->SetTrigger("Give");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Give");
    Run(a, 3.0f);
    EXPECT_EQ(a->state(), "Give") << "the card stays held out until taken";
    a->SetBool("Idle", true);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Idle");

    a->SetTrigger("IdleTray");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "IdleTray");
    a->SetBool("TrayWalk", true);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "WalkTray") << "walking to a chair with the tray";

    a->SetBool("TrayWalk", false);
    a->SetTrigger("Sit");
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Sit");
    // Sitting has no end of its own in these two seconds; it is Play that starts the meal.
    Run(a, 2.0f);
    EXPECT_EQ(a->state(), "Sit");
    a->SetBool("Play", true);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "Eat");
    Run(a, 5.0f);
    EXPECT_EQ(a->state(), "Eat") << "eats while Play holds";

    a->SetBool("Play", false);
    a->SetTrigger("Leave");
    // The speed is already above the walking threshold when the customer leaves, yet StandUp must
    // come first. It still holds after about 0.5 seconds and has given way to Walk after about
    // 1.1.
    a->SetFloat("Speed", 1.5f);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "StandUp");
    Run(a, 0.5f);
    EXPECT_EQ(a->state(), "StandUp") << "stands up before walking off";
    Run(a, 0.6f);
    EXPECT_EQ(a->state(), "Walk");
}

TEST_F(AnimatorTest, CustomerGesturesReturnToIdleOrWalk) {
    struct Case {
        const char* trigger;
        const char* gesture;
        float speedAfter;
        const char* settles;
    };
    for (Case k : {Case{"Expensive", "Shrug", 0, "Idle"},
                   {"PickUp", "PickUp", 0, "Idle"},
                   {"PickUp", "PickUp", 1.5f, "Walk"},
                   {"OrderTalk", "Talk", 1.5f, "Walk"}}) {
        Animator* a = Make(AnimatorControllers::Customer());
        a->SetTrigger(k.trigger);
        a->Tick(kFrame);
        EXPECT_EQ(a->state(), k.gesture);
        // The speed changes while the gesture is running. The check comes two seconds later, so it
        // covers where the gesture leads and not how long it takes.
        a->SetFloat("Speed", k.speedAfter);
        Run(a, 2.0f);
        EXPECT_EQ(a->state(), k.settles) << k.trigger << " then speed " << k.speedAfter;
    }

    // Carrying a tray out when no chair is free.
    Animator* a = Make(AnimatorControllers::Customer());
    a->SetTrigger("IdleTray");
    a->Tick(kFrame);
    // Here it is the speed that starts the walk with the tray, where the dine-in visit uses the
    // TrayWalk bool.
    a->SetFloat("Speed", 1.5f);
    a->Tick(kFrame);
    EXPECT_EQ(a->state(), "WalkTray");
}

TEST_F(AnimatorTest, ChefAndPlayerControllers) {
    Animator* chef = Make(AnimatorControllers::Chef());
    struct Step {
        bool walk, tray;
        const char* trigger;
        float seconds;
        const char* state;
    };
    // The rows run on one chef and build on each other: the row after Push waits 1.1 seconds for
    // the gesture to end, and the one after Give waits 0.7. A row with zero seconds gets a single
    // tick.
    for (Step s : {Step{true, false, nullptr, 0, "Walk"},
                   {false, false, nullptr, 0, "Idle"},
                   {false, false, "Push", 0, "Push"},
                   {false, false, nullptr, 1.1f, "Idle"},
                   {false, true, nullptr, 0, "WalkTray"},
                   {true, false, nullptr, 0, "Walk"},
                   {false, false, "Give", 0, "Give"},
                   {false, false, nullptr, 0.7f, "Idle"}}) {
        chef->SetBool("Walk", s.walk);
        chef->SetBool("TrayWalk", s.tray);
        // A null trigger means that the row changes just the bools and lets time pass.
        if (s.trigger) chef->SetTrigger(s.trigger);
        chef->Tick(kFrame);
        Run(chef, s.seconds);
        EXPECT_EQ(chef->state(), s.state)
            << "walk " << s.walk << " tray " << s.tray << " after " << (s.trigger ? s.trigger : "-");
    }

    Animator* player = Make(AnimatorControllers::Player());
    player->SetFloat("Speed", 3);
    player->Tick(kFrame);
    EXPECT_EQ(player->state(), "Walk");
    player->SetFloat("Speed", 0);
    player->Tick(kFrame);
    EXPECT_EQ(player->state(), "Idle");
}

TEST_F(AnimatorTest, MachineResetWhileOffDoesNotLingerIntoTheNextStart) {
    Animator* m = Make(AnimatorControllers::Machine());
    EXPECT_EQ(m->state(), "Off");
    // Reset has nothing to stop in Off but must still be used up. Left pending, it would switch
    // the machine off again right after the next start.
    m->SetTrigger("Reset");
    m->Tick(kFrame);
    EXPECT_EQ(m->state(), "Off");
    EXPECT_FALSE(m->IsTriggerSet("Reset"));

    m->SetTrigger("Start");
    m->Tick(kFrame);
    // The second tick gives a leftover Reset the chance to show itself before the state is
    // checked.
    m->Tick(kFrame);
    EXPECT_EQ(m->state(), "Working");
    m->SetTrigger("Reset");
    m->Tick(kFrame);
    EXPECT_EQ(m->state(), "Off");
}

TEST_F(AnimatorTest, EveryControllerUsesKnownPoseStates) {
    const std::vector<std::string> poses{"Idle", "Walk", "WalkTray", "IdleTray", "Sit",     "Eat",
                                         "Talk", "Give", "PickUp",   "Shrug",    "StandUp", "Push"};
    // The machine's controller is left out because its states, such as Off and Working, are not
    // body poses.
    for (auto c :
         {AnimatorControllers::Customer(), AnimatorControllers::Chef(), AnimatorControllers::Player()}) {
        for (auto& s : c->states)
            EXPECT_NE(std::find(poses.begin(), poses.end(), s.name), poses.end()) << s.name;
        for (auto& t : c->transitions) {
            EXPECT_NE(c->FindState(t.to), nullptr) << t.to;
            // An empty source stands for any state, so there is no state to look up.
            if (!t.from.empty()) {
                EXPECT_NE(c->FindState(t.from), nullptr) << t.from;
            }
        }
    }
}
