/*
 * Counts a tick, plays the menu's wheel sound and restarts the flick when a collider tagged kTag
 * enters the pointer's trigger; other colliders are ignored.
 */
#include "game/frontend/SpinWheelArrow.hpp"

#include "engine/anim/TweenAnimation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/frontend/MainMenuManager.hpp"

namespace Hearthline {

void SpinWheelArrow::OnTriggerEnter2D(hearth::ui::CircleCollider2D& other) {
    if (!other.sceneObject()->CompareTag(kTag)) return;
    ++ticks_;
    if (mainMenuManager && mainMenuManager->SpinWheelSound) mainMenuManager->SpinWheelSound->Play();
    if (flick) flick->DORestart();
}

}  // namespace Hearthline
