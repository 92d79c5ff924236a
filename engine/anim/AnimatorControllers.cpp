/*
 * Builds the state graphs for customers, chefs, players and machines. Each builder fills a new
 * controller with states, then with transitions, and small helpers cover the recurring shapes. The
 * order of the AddTransition calls matters, because where several could fire the earlier one is
 * taken, with any-state ones ahead of the current state's own. A builder runs on the first call of
 * its accessor, and later calls share that const result.
 */
#include "engine/anim/AnimatorControllers.hpp"

namespace hearth {
namespace {

constexpr float kWalkSpeed = 0.1f;

using Conditions = std::vector<AnimatorCondition>;

AnimatorTransition From(std::string from, std::string to, Conditions c, float exitTime = -1) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(c);
    t.exitTime = exitTime;
    return t;
}

// A gesture that may start from anything, restarting itself when fired again.
AnimatorTransition OnTrigger(const std::string& trigger, std::string to) {
    AnimatorTransition t = From("", std::move(to), {when::Trigger(trigger)});
    t.canTransitionToSelf = true;
    return t;
}

// Idle ↔ Walk on a speed parameter.
void Locomotion(AnimatorController& c, const std::string& idle, const std::string& walk) {
    // Both tests use the same limit, so moving above 0.1 starts the walk and dropping below it
    // ends the walk.
    c.AddTransition(From(idle, walk, {when::Greater("Speed", kWalkSpeed)}));
    c.AddTransition(From(walk, idle, {when::Less("Speed", kWalkSpeed)}));
}

// A one-shot gesture hands over to walking as soon as the character moves, else
// to idle once it has played.
void BackAfter(AnimatorController& c, const std::string& gesture, const AnimatorCondition& moving) {
    // Added before the idle exit, so a moving character walks even when the gesture has also
    // finished. The walk has no exit time and may cut the gesture short, while idle waits for
    // normalized time 1, which is 1.5 s for a Talk of that length.
    c.AddTransition(From(gesture, "Walk", {moving}));
    c.AddTransition(From(gesture, "Idle", {}, 1.0f));
}

std::shared_ptr<const AnimatorController> BuildCustomer() {
    auto c = std::make_shared<AnimatorController>();
    // Idle has to stay first, since the first state added becomes the default.
    c->AddState("Idle").AddState("Walk", 1.0f).AddState("WalkTray", 1.0f).AddState("IdleTray");
    c->AddState("Sit", 1.0f, false).AddState("Eat", 2.0f).AddState("StandUp", 1.0f, false);
    c->AddState("Talk", 1.5f, false).AddState("Give", 1.0f, false).AddState("PickUp", 1.0f, false);
    c->AddState("Shrug", 1.5f, false);

    // These are checked in list order from whatever state is current, so with "Sit" and "Leave"
    // both pending, "Sit" is taken first.
    for (auto [trigger, state] : {std::pair{"Sit", "Sit"},
                                  {"Leave", "StandUp"},
                                  {"Expensive", "Shrug"},
                                  {"Give", "Give"},
                                  {"OrderTalk", "Talk"},
                                  {"IdleTray", "IdleTray"},
                                  {"PickUp", "PickUp"}})
        c->AddTransition(OnTrigger(trigger, state));
    // Self-transition stays off here, unlike for the triggers. TrayWalk is a bool that can remain
    // true, and it would otherwise keep restarting WalkTray.
    c->AddTransition(From("", "WalkTray", {when::IsTrue("TrayWalk")}));

    Locomotion(*c, "Idle", "Walk");
    // The back() below depends on Locomotion adding the walk-to-idle transition last.
    Locomotion(*c, "IdleTray", "WalkTray");
    // WalkTray → IdleTray above also needs the chair walk to be over.
    c->transitions.back().conditions.push_back(when::IsFalse("TrayWalk"));

    // Exit time 1 lets the sitting down play out (1 s) before eating starts. The way back has
    // none, so clearing "Play" stops the eating at once.
    c->AddTransition(From("Sit", "Eat", {when::IsTrue("Play")}, 1.0f));
    c->AddTransition(From("Eat", "Sit", {when::IsFalse("Play")}));
    // Both exits wait for the stand-up to end. The unconditional one comes second, or it would
    // always win over walking.
    c->AddTransition(From("StandUp", "Walk", {when::Greater("Speed", kWalkSpeed)}, 1.0f));
    c->AddTransition(From("StandUp", "Idle", {}, 1.0f));
    // The card stays held out until the counter takes it.
    c->AddTransition(From("Give", "Walk", {when::Greater("Speed", kWalkSpeed)}));
    c->AddTransition(From("Give", "Idle", {when::IsTrue("Idle")}, 1.0f));
    for (const char* gesture : {"Talk", "PickUp", "Shrug"})
        BackAfter(*c, gesture, when::Greater("Speed", kWalkSpeed));
    return c;
}

std::shared_ptr<const AnimatorController> BuildChef() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle").AddState("Walk", 1.0f).AddState("WalkTray", 1.0f);
    c->AddState("Push", 1.0f, false).AddState("Give", 0.6f, false);
    c->AddTransition(OnTrigger("Push", "Push")).AddTransition(OnTrigger("Give", "Give"));
    // TrayWalk is tested before Walk, so with both set the chef goes straight to WalkTray.
    c->AddTransition(From("Idle", "WalkTray", {when::IsTrue("TrayWalk")}));
    c->AddTransition(From("Idle", "Walk", {when::IsTrue("Walk")}));
    c->AddTransition(From("Walk", "WalkTray", {when::IsTrue("TrayWalk")}));
    c->AddTransition(From("Walk", "Idle", {when::IsFalse("Walk")}));
    // Must precede the plain exit to Idle, whose single condition also holds whenever this pair
    // does. With TrayWalk false and Walk true, the reverse order would pass through Idle.
    c->AddTransition(From("WalkTray", "Walk", {when::IsFalse("TrayWalk"), when::IsTrue("Walk")}));
    c->AddTransition(From("WalkTray", "Idle", {when::IsFalse("TrayWalk")}));
    for (const char* gesture : {"Push", "Give"}) {
        // Added ahead of the BackAfter pair so that carrying a tray wins over plain walking here
        // too.
        c->AddTransition(From(gesture, "WalkTray", {when::IsTrue("TrayWalk")}));
        BackAfter(*c, gesture, when::IsTrue("Walk"));
    }
    return c;
}

std::shared_ptr<const AnimatorController> BuildPlayer() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle").AddState("Walk", 1.0f);
    Locomotion(*c, "Idle", "Walk");
    return c;
}

std::shared_ptr<const AnimatorController> BuildMachine() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Off").AddState("Working", 1.0f);
    // Both from any state, so a "Reset" on a machine that is already off is
    // consumed instead of lingering until the next start.
    c->AddTransition(OnTrigger("Start", "Working")).AddTransition(OnTrigger("Reset", "Off"));
    return c;
}

}  // namespace

// The function-local static is initialised once, even when threads race for the first call.
std::shared_ptr<const AnimatorController> AnimatorControllers::Customer() {
    static const auto c = BuildCustomer();
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Chef() {
    static const auto c = BuildChef();
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Player() {
    static const auto c = BuildPlayer();
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorControllers::Machine() {
    static const auto c = BuildMachine();
    return c;
}

}  // namespace hearth
