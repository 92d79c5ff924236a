/*
 * Measures the frame rate by counting Update calls and dividing them by the real time they took,
 * then writes the result to a label. Build creates the canvas, panel and label and attaches the
 * overlay to the canvas object.
 */
#include "game/overlay/FrameRateOverlay.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {

void FrameRateOverlay::OnEnable() {
    frames_ = 0;
    elapsed_ = 0;
    // The last average survives a disable, so the placeholder returns only if no sample was ever
    // completed.
    if (fpsText && fps_ == 0) fpsText->text = "-- FPS";
}

void FrameRateOverlay::Update() {
    ++frames_;
    elapsed_ += hearth::Time::unscaledDeltaTime;
    // The second test prevents a division by zero when sampleSeconds is 0. With the default 0.5,
    // 31 frames in 0.516 seconds give 60.08, shown as 60 FPS.
    if (elapsed_ < sampleSeconds || elapsed_ <= 0) return;
    fps_ = static_cast<float>(frames_ / elapsed_);
    frames_ = 0;
    elapsed_ = 0;
    if (fpsText) fpsText->text = fmt::format("{} FPS", std::lround(fps_));
}

void FrameRateOverlay::RemapReferences(const hearth::CloneMap& map) {
    fpsText = map.Fix(fpsText);
}

FrameRateOverlay* FrameRateOverlay::Build(hearth::Scene& scene) {
    using namespace hearth::ui;
    auto* root = scene.CreateObject("FrameRateCanvas");
    root->AddComponent<Canvas>()->sortOrder = 32000;

    auto* panel = scene.CreateObject("FrameRatePanel", root->transform());
    panel->AddComponent<RectTransform>()->Place({1, 1}, {-16, -16}, {170, 52}, {1, 1});
    auto* back = panel->AddComponent<Image>();
    back->sprite = Sprite::RoundedRect(12);
    back->color = {0, 0, 0, 0.55f};
    back->raycastTarget = false;  // never in the way of the game's buttons

    auto* label = scene.CreateObject("FrameRateText", panel->transform());
    label->AddComponent<RectTransform>()->Stretch(8, 4, 8, 4);
    auto* text = label->AddComponent<Text>();
    text->fontSize = 30;
    text->bold = true;
    text->color = {0.85f, 1.0f, 0.6f, 1.0f};
    text->SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
    text->wrap = false;
    // Written here too, because fpsText is assigned only after the overlay component has been
    // added.
    text->text = "-- FPS";

    auto* overlay = root->AddComponent<FrameRateOverlay>();
    overlay->fpsText = text;
    return overlay;
}

}  // namespace Hearthline
