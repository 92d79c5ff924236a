#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class BoxCollider;
class Collider;
}  // namespace hearth

namespace Hearthline {

// The shop's automatic entrance, on the doorway's trigger volume: the player
// or a customer coming near swings both leaves open; leaving swings them shut.
// Every entry and exit acts on its own (there is no count of who is inside).
class OpenDoor : public hearth::Behaviour<OpenDoor> {
public:
    hearth::SceneObject* DoorLeft = nullptr;
    hearth::SceneObject* DoorRight = nullptr;
    // The doorway's solid collider: off while the doors are open.
    hearth::BoxCollider* boxCol = nullptr;

    static constexpr float kOpenAngle = 140.0f;
    static constexpr float kTurnSeconds = 1.0f;

    void OpenDoors();
    void CloseDoors();

    void OnTriggerEnter(hearth::Collider& other) override;
    void OnTriggerExit(hearth::Collider& other) override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    void Turn(float leftYaw);
};

}  // namespace Hearthline
