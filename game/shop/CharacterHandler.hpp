#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class Collider;
}

namespace Hearthline {

// On the player character: outside the tutorial, walking into the PC's, the
// sign board's or the cash counter's volume offers the matching HUD button
// and outlines the thing; walking out takes both away again.
class CharacterHandler : public hearth::Behaviour<CharacterHandler> {
public:
    void OnTriggerEnter(hearth::Collider& other) override;
    void OnTriggerExit(hearth::Collider& other) override;

private:
    void Reach(const hearth::Collider& other, bool entering);
};

}  // namespace Hearthline
