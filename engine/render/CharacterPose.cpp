/*
 * Computes poses from sines and eased ramps and keeps nothing between calls: the same state name,
 * time, speed and phase give the same pose. PoseFor picks a builder by name; apart from the idle
 * and walk builders, each starts from the idle, walk or seated pose and overwrites the joints it
 * needs, so whatever it leaves alone keeps its breathing or stride. One-off moves read the seconds
 * since the state began, while walking reads only speed and phase.
 */
#include "engine/render/CharacterPose.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace hearth {
namespace {

constexpr float kTau = glm::two_pi<float>();
constexpr float kDefaultWalkSpeed = 1.4f;

// Smoothstep: 0 up to edge0, 1 from edge1 on, level at both ends. The edges must differ, since
// their gap is the divisor.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Sine bump 0 → 1 → 0 over the given seconds.
float Bump(float t, float seconds) {
    return std::sin(glm::pi<float>() * std::clamp(t / seconds, 0.0f, 1.0f));
}

CharacterPose Idle(float t) {
    CharacterPose p;
    p.breathe = 0.5f + 0.5f * std::sin(t * kTau / 3.2f);
    p.hipsHeight = -0.006f * p.breathe;
    p.armLeft = {3.0f + 2.0f * p.breathe, 6.0f + 2.0f * p.breathe, 10.0f};
    p.armRight = p.armLeft;
    p.head = {2.0f * std::sin(t * 0.9f), 9.0f * std::sin(t * 0.45f), 0.0f};
    return p;
}

void TrayArms(CharacterPose& p) {
    // Forearms level in front of the chest, as if holding a tray.
    p.armLeft = {38.0f, 10.0f, 52.0f};
    p.armRight = p.armLeft;
}

CharacterPose Walk(float speed, float phase) {
    if (speed < 0.05f) speed = kDefaultWalkSpeed;
    // Stride scale: the default 1.4 m/s gives 0.54, so the legs swing about 20 degrees each way;
    // it stays at 0.4 below 1.04 m/s and reaches 1 at 2.6 m/s.
    float a = std::clamp(speed / 2.6f, 0.4f, 1.0f);
    float amp = 38.0f * a;
    float s = std::sin(phase), c = std::cos(phase);
    CharacterPose p;
    // A knee bends only while its leg swings forward: at phase 0 the left leg passes the vertical
    // moving forward with its knee fully bent, and the right stays straight.
    p.legLeft = {s * amp, std::max(0.0f, c) * amp * 1.2f};
    p.legRight = {-s * amp, std::max(0.0f, -c) * amp * 1.2f};
    p.armLeft = {-s * amp * 0.75f, 7.0f, 18.0f + 8.0f * std::max(0.0f, -s)};
    p.armRight = {s * amp * 0.75f, 7.0f, 18.0f + 8.0f * std::max(0.0f, s)};
    // The hips are highest as the legs pass each other and lowest at full stride.
    p.hipsHeight = (std::abs(c) - 1.0f) * 0.045f * a;
    p.twist = s * 7.0f * a;
    p.lean = 5.0f * a;
    p.head = {-2.0f * a, -p.twist * 0.6f, 0.0f};
    return p;
}

CharacterPose Seated(float t) {
    CharacterPose p = Idle(t);
    p.hipsHeight = -0.30f;
    p.hipsForward = -0.12f;
    p.legLeft = {90.0f, 90.0f};
    p.legRight = p.legLeft;
    p.armLeft = {38.0f, 6.0f, 42.0f};
    p.armRight = p.armLeft;
    p.lean = 4.0f;
    return p;
}

CharacterPose Eat(float t) {
    CharacterPose p = Seated(t);
    // Fork from the plate to the mouth and back, every 2.4 s.
    float u = 0.5f - 0.5f * std::cos(t * kTau / 2.4f);
    p.armRight = {35.0f + 32.0f * u, 6.0f + 6.0f * u, 45.0f + 62.0f * u};
    p.head = {10.0f * u - 4.0f, 4.0f * std::sin(t * 0.7f), 0.0f};
    p.lean = 4.0f + 5.0f * u;
    return p;
}

CharacterPose Talk(float t) {
    CharacterPose p = Idle(t);
    // The gesture rates are all multiples of 0.05 Hz with no larger common step, so together they
    // repeat only every 20 s.
    p.head = {6.0f * std::sin(t * kTau * 1.3f), 10.0f * std::sin(t * kTau * 0.35f),
              5.0f * std::sin(t * kTau * 0.6f)};
    p.armRight = {32.0f + 16.0f * std::sin(t * kTau * 0.9f), 16.0f,
                  62.0f + 22.0f * std::sin(t * kTau * 1.1f)};
    p.armLeft = {10.0f + 6.0f * std::sin(t * kTau * 0.7f + 1.0f), 8.0f, 24.0f};
    p.twist = 4.0f * std::sin(t * kTau * 0.45f);
    return p;
}

CharacterPose Give(float t) {
    CharacterPose p = Idle(t);
    float reach = Smooth(0.0f, 0.35f, t);
    p.armRight = {72.0f * reach, 4.0f, 12.0f};
    p.armLeft = {55.0f * reach, 4.0f, 16.0f};
    p.lean = 9.0f * reach;
    // Only the nod is replaced; the idle turn of the head goes on.
    p.head.x = 6.0f * reach;
    return p;
}

CharacterPose PickUp(float t) {
    CharacterPose p = Idle(t);
    float dip = Bump(t, 1.2f);
    p.lean = 55.0f * dip;
    p.hipsHeight = -0.12f * dip;
    p.hipsForward = -0.06f * dip;
    p.legLeft = {22.0f * dip, 40.0f * dip};
    p.legRight = p.legLeft;
    p.armLeft = {62.0f * dip, 8.0f, 10.0f};
    p.armRight = p.armLeft;
    // Tips the head back against the lean, so the face does not follow the bend all the way down.
    p.head.x = -22.0f * dip;
    return p;
}

CharacterPose Shrug(float t) {
    CharacterPose p = Idle(t);
    float s = Bump(t, 1.0f);
    p.shoulderLift = 0.06f * s;
    p.armLeft = {12.0f * s, 30.0f * s, 85.0f * s};
    p.armRight = p.armLeft;
    p.head = {-6.0f * s, 0.0f, 12.0f * s};
    return p;
}

CharacterPose Push(float speed, float phase) {
    // Walk would turn a near-zero speed into 1.4 m/s; pushing uses a slower 1.0 instead.
    CharacterPose p = Walk(speed < 0.05f ? 1.0f : speed, phase);
    p.lean = 15.0f;
    p.armLeft = {74.0f, 6.0f, 22.0f};
    p.armRight = p.armLeft;
    p.twist = 0.0f;
    p.head = {-6.0f, 0.0f, 0.0f};
    return p;
}

}  // namespace

float WalkCyclesPerSecond(float speed) {
    // Same fallback speed as Walk, so stride and rhythm agree: 1.4 m/s gives about 1.04 cycles a
    // second.
    if (speed < 0.05f) speed = kDefaultWalkSpeed;
    // About 1.35 m per cycle of two steps, quicker steps at a run.
    return std::clamp(speed / 1.35f, 0.5f, 2.8f);
}

CharacterPose PoseFor(std::string_view state, float t, float speed, float phase) {
    if (state == "Walk") return Walk(speed, phase);
    if (state == "WalkTray") {
        CharacterPose p = Walk(speed, phase);
        TrayArms(p);
        return p;
    }
    if (state == "IdleTray") {
        CharacterPose p = Idle(t);
        TrayArms(p);
        return p;
    }
    // Both poses run on the same clock, so after half a second this is simply the seated pose.
    if (state == "Sit") return Mix(Idle(t), Seated(t), Smooth(0.0f, 0.5f, t));
    if (state == "Eat") return Eat(t);
    if (state == "StandUp") return Mix(Seated(t), Idle(t), Smooth(0.0f, 0.6f, t));
    if (state == "Talk") return Talk(t);
    if (state == "Give") return Give(t);
    if (state == "PickUp") return PickUp(t);
    if (state == "Shrug") return Shrug(t);
    if (state == "Push") return Push(speed, phase);
    return Idle(t);
}

// Blends every field linearly, with t not clamped. A field added to the pose must be added here
// too, or blends would reset it to its default.
CharacterPose Mix(const CharacterPose& a, const CharacterPose& b, float t) {
    auto m = [t](float x, float y) { return x + (y - x) * t; };
    auto arm = [&](const ArmPose& x, const ArmPose& y) {
        return ArmPose{m(x.forward, y.forward), m(x.out, y.out), m(x.elbow, y.elbow)};
    };
    auto leg = [&](const LegPose& x, const LegPose& y) {
        return LegPose{m(x.forward, y.forward), m(x.knee, y.knee)};
    };
    CharacterPose p;
    p.hipsHeight = m(a.hipsHeight, b.hipsHeight);
    p.hipsForward = m(a.hipsForward, b.hipsForward);
    p.lean = m(a.lean, b.lean);
    p.twist = m(a.twist, b.twist);
    p.tilt = m(a.tilt, b.tilt);
    p.breathe = m(a.breathe, b.breathe);
    p.shoulderLift = m(a.shoulderLift, b.shoulderLift);
    p.head = glm::mix(a.head, b.head, t);
    p.armLeft = arm(a.armLeft, b.armLeft);
    p.armRight = arm(a.armRight, b.armRight);
    p.legLeft = leg(a.legLeft, b.legLeft);
    p.legRight = leg(a.legRight, b.legRight);
    return p;
}

}  // namespace hearth
