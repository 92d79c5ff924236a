#pragma once
#include <memory>

#include "engine/anim/AnimatorController.hpp"

namespace hearth {

// Ready-made controllers for humanoid characters and working machines, built
// once and shared. State names are the pose names the renderer knows.
struct AnimatorControllers {
    // "Speed" (walk above 0.1), "Idle" (ends the card offer), "TrayWalk", "Play"
    // (eat while seated); triggers "Sit", "Leave", "Expensive", "Give",
    // "OrderTalk", "IdleTray", "PickUp". Holding a tray, walking uses WalkTray.
    static std::shared_ptr<const AnimatorController> Customer();
    // Bools "Walk", "TrayWalk"; triggers "Push", "Give".
    static std::shared_ptr<const AnimatorController> Chef();
    // "Speed" (walk above 0.1).
    static std::shared_ptr<const AnimatorController> Player();
    // "Off" and "Working", switched by the triggers "Start" and "Reset".
    static std::shared_ptr<const AnimatorController> Machine();
};

}  // namespace hearth
