#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hearth {

// While enabled, the meshes of its object and its children get a bright
// outline, drawn on top so a highlighted thing shows even behind others.
class Outlinable : public Behaviour<Outlinable> {
public:
    Outlinable() = default;
    Outlinable(const Outlinable&) = default;
    ~Outlinable() override;

    glm::vec4 color{1.0f, 0.86f, 0.25f, 1.0f};
    float widthPixels = 4.0f;
    bool pulse = true;  // breathes gently so it reads as "interactable"

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Outlinable*>& All();
};

}  // namespace hearth
