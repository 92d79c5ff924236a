#pragma once
#include <glm/glm.hpp>
#include <string_view>

namespace hearth {

// Joint angles of a primitive figure, in degrees; positive values read as
// the words say (an arm's forward raises it in front, a knee bends back).
struct ArmPose {
    float forward = 0.0f;
    float out = 0.0f;
    float elbow = 0.0f;
};

struct LegPose {
    float forward = 0.0f;
    float knee = 0.0f;
};

struct CharacterPose {
    float hipsHeight = 0.0f;    // metres from the standing height
    float hipsForward = 0.0f;   // metres
    float lean = 0.0f;          // upper body, forward
    float twist = 0.0f;         // upper body, about the vertical
    float tilt = 0.0f;          // upper body, sideways
    float breathe = 0.0f;       // 0..1 chest swell
    float shoulderLift = 0.0f;  // metres (a shrug)
    glm::vec3 head{0.0f};       // nod down, turn, tilt
    ArmPose armLeft, armRight;
    LegPose legLeft, legRight;
};

// The pose of a named animator state ("Idle", "Walk", "WalkTray", "IdleTray",
// "Sit", "Eat", "Talk", "Give", "PickUp", "Shrug", "StandUp", "Push"; any
// other name poses as "Idle") after stateTime seconds in it. Walking states
// swing the legs by walkPhase (radians, advanced by the caller from the speed)
// with a stride that grows with speed (metres a second).
CharacterPose PoseFor(std::string_view state, float stateTime, float speed, float walkPhase);
CharacterPose Mix(const CharacterPose& a, const CharacterPose& b, float t);
// Cycles a second of the walk at that speed (the phase advances 2π per cycle).
float WalkCyclesPerSecond(float speed);

}  // namespace hearth
