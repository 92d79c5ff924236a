/*
 * Registers a light while it is enabled and removes it on disable or destruction; Sun returns the
 * front of that registry, or nullptr when it is empty.
 */
#include "engine/render/Light.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Registry.hpp"

namespace hearth {

Light::~Light() {
    Registry<Light>::Remove(this);
}
glm::vec3 Light::direction() const {
    return glm::normalize(transform()->forward());
}
void Light::OnEnable() {
    Registry<Light>::Add(this);
}
void Light::OnDisable() {
    Registry<Light>::Remove(this);
}

Light* Light::Sun() {
    auto& all = Registry<Light>::All();
    return all.empty() ? nullptr : all.front();
}

}  // namespace hearth
