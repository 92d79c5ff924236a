#pragma once
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/CameraPose.hpp"

namespace hearth {

class VirtualCamera;

// Chooses the live view each frame, the highest-priority active virtual
// camera or else the follow view, and eases from one to the next.
class CameraBrain {
public:
    float blendSeconds = 0.5f;

    // The winner among the live cameras (nullptr: none is live).
    static VirtualCamera* Choose(const std::vector<VirtualCamera*>& cameras);

    void Update(const CameraPose& followPose, const std::vector<VirtualCamera*>& cameras, float dt);
    const CameraPose& pose() const { return pose_; }
    VirtualCamera* live() const;
    bool isBlending() const { return blend_ < 1.0f; }
    // The next update jumps straight to its view.
    void Cut() { initialised_ = false; }

private:
    Handle<VirtualCamera> live_;
    CameraPose from_;
    CameraPose pose_;
    float blend_ = 1.0f;
    bool initialised_ = false;
};

}  // namespace hearth
