#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class Scene;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

// A development counter: frames per second, averaged over sampleSeconds of
// real (unscaled) time, so a paused game still shows its true rate.
class FrameRateOverlay : public hearth::Behaviour<FrameRateOverlay> {
public:
    hearth::ui::Text* fpsText = nullptr;
    float sampleSeconds = 0.5f;

    // The last average, 0 before the first sample ends.
    float fps() const { return fps_; }

    void OnEnable() override;
    void Update() override;
    void RemapReferences(const hearth::CloneMap& map) override;

    // A small canvas of its own in the top right corner, above every other
    // canvas, holding the counter.
    static FrameRateOverlay* Build(hearth::Scene& scene);

private:
    int frames_ = 0;
    double elapsed_ = 0;
    float fps_ = 0;
};

}  // namespace Hearthline
