#pragma once
#include "engine/core/Component.hpp"

namespace Hearthline {

// Keeps its object's forward axis on the live camera (labels and markers
// that must always face the player), after everything else has moved.
class LookAt : public hearth::Behaviour<LookAt> {
public:
    void LateUpdate() override;
};

}  // namespace Hearthline
