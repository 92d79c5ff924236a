#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth {

// The sun: a directional light shining along its object's forward axis.
class Light : public Behaviour<Light> {
public:
    Light() = default;
    Light(const Light&) = default;
    ~Light() override;

    glm::vec4 color{1.0f, 0.95f, 0.86f, 1.0f};
    float intensity = 1.0f;
    bool shadows = true;

    glm::vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
    // The first live light, or nullptr.
    static Light* Sun();
};

}  // namespace hearth
