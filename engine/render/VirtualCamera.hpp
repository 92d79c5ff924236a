#pragma once
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/render/CameraPose.hpp"

namespace hearth {

// A fixed view (PC screen, counter) that takes over from the follow camera
// while its object is active. The highest priority wins; among equals the
// one activated last.
class VirtualCamera : public Behaviour<VirtualCamera> {
public:
    VirtualCamera() = default;
    VirtualCamera(const VirtualCamera&) = default;
    ~VirtualCamera() override;

    int priority = 10;
    float fieldOfView = 50.0f;
    // When set, the view turns to look at it.
    Transform* lookAt = nullptr;

    CameraPose pose() const;
    uint64_t activationOrder() const { return activationOrder_; }

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;
    static const std::vector<VirtualCamera*>& All();

private:
    uint64_t activationOrder_ = 0;
};

}  // namespace hearth
