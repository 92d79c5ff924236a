/*
 * Turns a camera object's transform into a pose, and stamps each enabling with a rising number
 * that can settle ties between the registered cameras of equal priority.
 */
#include "engine/render/VirtualCamera.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.hpp"
#include "engine/render/Registry.hpp"

namespace hearth {
namespace {
uint64_t g_activations = 0;
}

VirtualCamera::~VirtualCamera() {
    Registry<VirtualCamera>::Remove(this);
}

CameraPose VirtualCamera::pose() const {
    CameraPose p;
    p.position = transform()->position();
    p.rotation = transform()->rotation();
    p.fieldOfView = fieldOfView;
    if (lookAt) {
        glm::vec3 dir = lookAt->position() - p.position;
        // A target closer than 1e-4 units gives no usable direction to normalise, so the
        // transform's own rotation stays.
        if (glm::length(dir) > 1e-4f) p.rotation = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
    }
    return p;
}

void VirtualCamera::OnEnable() {
    // Enabling a camera again gives it a new, higher number.
    activationOrder_ = ++g_activations;
    Registry<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() {
    Registry<VirtualCamera>::Remove(this);
}
void VirtualCamera::RemapReferences(const CloneMap& map) {
    lookAt = map.Fix(lookAt);
}
const std::vector<VirtualCamera*>& VirtualCamera::All() {
    return Registry<VirtualCamera>::All();
}

}  // namespace hearth
