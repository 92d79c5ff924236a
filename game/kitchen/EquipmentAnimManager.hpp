#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth {
class Animator;
class SceneObject;
class TweenAnimation;
}  // namespace hearth

namespace Hearthline {

// The working effects of one kitchen machine: its moving parts, the lamps
// that glow while it works and its animation controller ("Start", "Reset").
// The chef starts them at the machine; the kitchen queue stops every
// machine once an order is ready. Each part is optional.
class EquipmentAnimManager : public hearth::Behaviour<EquipmentAnimManager> {
public:
    std::vector<hearth::TweenAnimation*> AnimObjects;
    std::vector<hearth::SceneObject*> Lights;
    hearth::Animator* animator = nullptr;

    // Moving parts from their start, lamps on, "Start".
    void PlayAnim();
    // Moving parts back at their start and stopped, lamps off, "Reset".
    void StopAnim();

    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
