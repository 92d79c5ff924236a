#pragma once
#include "engine/core/Component.hpp"

namespace hearth::ui {

// Scales its object down, never up, so that its rect and a margin on every
// side fit inside its canvas: a panel laid out for the reference screen
// stays whole on a narrower or flatter one.
class FitInCanvas : public Behaviour<FitInCanvas> {
public:
    float margin = 24.0f;  // canvas units

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace hearth::ui
