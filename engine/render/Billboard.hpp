#pragma once
#include "engine/core/Component.hpp"

namespace hearth {

// Turns its object every frame so its forward axis points at the live camera.
class Billboard : public Behaviour<Billboard> {
public:
    // Upright signs turn about the vertical axis only.
    bool keepUpright = true;
    void LateUpdate() override;
};

}  // namespace hearth
