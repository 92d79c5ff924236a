/*
 * Switches a machine between working and resting: PlayAnim starts its moving parts, lights and
 * animator together, and StopAnim puts them back. Empty entries in the lists and a missing
 * animator are skipped.
 */
#include "game/kitchen/EquipmentAnimManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/SceneObject.hpp"

namespace Hearthline {

void EquipmentAnimManager::PlayAnim() {
    // Restarted rather than resumed, so a second call during a run begins again from the start.
    for (hearth::TweenAnimation* part : AnimObjects)
        if (part) part->DORestart();
    for (hearth::SceneObject* light : Lights)
        if (light) light->SetActive(true);
    if (animator) animator->SetTrigger("Start");
}

void EquipmentAnimManager::StopAnim() {
    for (hearth::TweenAnimation* part : AnimObjects)
        if (part) part->DORewind();
    for (hearth::SceneObject* light : Lights)
        if (light) light->SetActive(false);
    if (animator) animator->SetTrigger("Reset");
}

void EquipmentAnimManager::RemapReferences(const hearth::CloneMap& map) {
    map.FixAll(AnimObjects);
    map.FixAll(Lights);
    animator = map.Fix(animator);
}

}  // namespace Hearthline
