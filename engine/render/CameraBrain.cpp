/*
 * Each update picks a virtual camera, or the follow pose if none is active, and moves the shown
 * pose to it. A change of choice restarts the blend; the first update after a cut adopts its view
 * at once.
 */
#include "engine/render/CameraBrain.hpp"

#include <algorithm>

#include "engine/render/VirtualCamera.hpp"

namespace hearth {

VirtualCamera* CameraBrain::Choose(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (auto* c : cameras) {
        if (!c || !c->isActiveAndEnabled()) continue;
        // On equal priority the higher activation order wins.
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationOrder() > best->activationOrder()))
            best = c;
    }
    return best;
}

VirtualCamera* CameraBrain::live() const {
    return live_.Get();
}

void CameraBrain::Update(const CameraPose& followPose, const std::vector<VirtualCamera*>& cameras, float dt) {
    VirtualCamera* chosen = Choose(cameras);
    CameraPose target = chosen ? chosen->pose() : followPose;
    if (!initialised_) {
        initialised_ = true;
        live_ = chosen;
        pose_ = target;
        blend_ = 1.0f;
        return;
    }
    if (Handle<VirtualCamera>(chosen) != live_) {
        // Start from what is on screen now, so a switch mid-blend does not jump.
        from_ = pose_;
        live_ = chosen;
        blend_ = 0.0f;
    }
    if (blend_ < 1.0f) {
        blend_ = blendSeconds > 0.0f ? std::min(1.0f, blend_ + dt / blendSeconds) : 1.0f;
        // Smoothstep eases both ends: a quarter through the blend, t is 0.156. The target is read
        // anew each update, so the blend follows a moving view.
        float t = blend_ * blend_ * (3.0f - 2.0f * blend_);
        pose_ = Lerp(from_, target, t);
    } else {
        pose_ = target;
    }
}

}  // namespace hearth
