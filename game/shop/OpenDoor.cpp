/*
 * Opens and shuts a two-leaf door from trigger events, filtered by the collider's tag. Both
 * directions switch the solid collider first and then start the leaf tweens, so the doorway is
 * passable as soon as opening begins and solid as soon as closing begins.
 */
#include "game/shop/OpenDoor.hpp"

#include "engine/anim/Tween.hpp"
#include "engine/physics/Collider.hpp"
#include "game/shop/TriggerTags.hpp"

namespace Hearthline {

namespace {

bool OpensDoors(const hearth::Collider& other) {
    const std::string& tag = TriggerTags::TagOf(other);
    return tag == TriggerTags::Player || tag == TriggerTags::Customer;
}

}  // namespace

void OpenDoor::OpenDoors() {
    if (boxCol) boxCol->SetEnabled(false);
    Turn(kOpenAngle);
}

void OpenDoor::CloseDoors() {
    if (boxCol) boxCol->SetEnabled(true);
    Turn(0.0f);
}

// The leaves mirror each other: 140 sends the left to 140 and the right to -140. A missing leaf is
// skipped.
void OpenDoor::Turn(float leftYaw) {
    if (DoorLeft)
        hearth::Tweens::LocalRotate(DoorLeft->transform(), glm::vec3(0.0f, leftYaw, 0.0f), kTurnSeconds);
    if (DoorRight)
        hearth::Tweens::LocalRotate(DoorRight->transform(), glm::vec3(0.0f, -leftYaw, 0.0f), kTurnSeconds);
}

void OpenDoor::OnTriggerEnter(hearth::Collider& other) {
    if (OpensDoors(other)) OpenDoors();
}

void OpenDoor::OnTriggerExit(hearth::Collider& other) {
    if (OpensDoors(other)) CloseDoors();
}

void OpenDoor::RemapReferences(const hearth::CloneMap& map) {
    DoorLeft = map.Fix(DoorLeft);
    DoorRight = map.Fix(DoorRight);
    boxCol = map.Fix(boxCol);
}

}  // namespace Hearthline
