/*
 * Checks the enter and exit events of circle triggers by running frames and comparing a log kept
 * by a listener on one of the objects. One test turns a wheel of pegs past a still pointer; the
 * other keeps two circles overlapped and changes what they carry, to show which conditions an
 * event needs.
 */
#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Physics2D.hpp"

using namespace hearth;
using namespace hearth::ui;

namespace {

// Keeps events in order as + or - and the other object's name, so one comparison covers the kind,
// partner, order and number of events.
struct Ticks : Behaviour<Ticks>, TriggerListener2D {
    std::vector<std::string> log;
    void OnTriggerEnter2D(CircleCollider2D& other) override { log.push_back("+" + other.name()); }
    void OnTriggerExit2D(CircleCollider2D& other) override { log.push_back("-" + other.name()); }
};

class Triggers2D : public UiFixture {
protected:
    CircleCollider2D* Circle(SceneObject* o, float radius, bool trigger) {
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
};

// Pegs on a turning wheel sweep past a fixed pointer: one enter and one exit per peg passing.
TEST_F(Triggers2D, PegsOnATurningWheelTickAFixedPointer) {
    auto* root = Canvas();
    auto* wheel = Rect("Wheel", root, {0, 0}, {400, 400});
    for (int i = 0; i < 4; ++i) {
        auto* holder = Rect("Holder", wheel, {0, 0}, {400, 400});
        // Each holder turns about the wheel's centre, so its peg, placed 180 above that centre,
        // ends up at 45, 135, 225 or 315 degrees on the rim.
        holder->transform()->SetLocalEulerAngles({0, 0, 90.0f * float(i) + 45.0f});
        Circle(Rect("Peg" + std::to_string(i), holder, {0, 180}, {10, 10}), 8, true);
    }
    // At the top a peg's centre passes 10 below the pointer's, less than the two radii together (8
    // + 8 = 16), so the circles overlap for about 4 degrees either side.
    auto* pointer = Rect("Pointer", root, {0, 190}, {20, 20});
    // The one body is on the pointer, although it is the wheel that turns.
    pointer->AddComponent<Rigidbody2D>();
    Circle(pointer, 8, true);
    auto* ticks = pointer->AddComponent<Ticks>();

    // A quarter turn a second, ticked at 50 Hz: 2 degrees a tick.
    for (int tick = 0; tick < 100; ++tick) {
        wheel->transform()->SetLocalEulerAngles({0, 0, 0.9f * float(tick)});
        Engine::RunFrames(1, 0.02);
    }
    // From 0 to 89 degrees, the peg at 45 + 270 = -45 turns past the top.
    EXPECT_EQ(ticks->log, (std::vector<std::string>{"+Peg3", "-Peg3"}));
}

TEST_F(Triggers2D, NeedATriggerAndAMoverAndDropPairsWhenDisabled) {
    auto* root = Canvas();
    auto* a = Rect("A", root, {0, 0}, {10, 10});
    auto* b = Rect("B", root, {5, 0}, {10, 10});
    // The centres are 5 apart and the radii add up to 20, so the circles overlap from the first
    // frame and position never decides the outcome.
    auto* ca = Circle(a, 10, false);
    auto* cb = Circle(b, 10, true);
    auto* ticks = a->AddComponent<Ticks>();
    Engine::RunFrames(2, 0.02);
    EXPECT_TRUE(ticks->log.empty()) << "no mover, no event";
    a->AddComponent<Rigidbody2D>();
    Engine::RunFrames(2, 0.02);
    // Two frames give one entry: the overlap is reported when it is first seen, not on every frame
    // it lasts.
    EXPECT_EQ(ticks->log, (std::vector<std::string>{"+B"}));
    auto& world = scene->GetSystem<Physics2D>();
    EXPECT_TRUE(world.IsOverlapping(ca, cb));
    cb->SetEnabled(false);
    Engine::RunFrames(2, 0.02);
    EXPECT_EQ(ticks->log.size(), 1u) << "a disabled collider leaves without an exit";
    EXPECT_FALSE(world.IsOverlapping(ca, cb));
}

}  // namespace
