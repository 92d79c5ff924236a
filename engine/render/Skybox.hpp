#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace hearth {

// A scene's sky and its ambient light: put one on any object of the scene.
class Skybox : public Behaviour<Skybox> {
public:
    Skybox() = default;
    Skybox(const Skybox&) = default;
    ~Skybox() override;

    SkyMaterial material;
    float ambientIntensity = 0.55f;
    float fogStart = 30.0f;
    float fogEnd = 90.0f;

    void OnEnable() override;
    void OnDisable() override;
    // The newest live one, or nullptr.
    static Skybox* Current();
};

struct RenderSettings {
    // The sky material in use: the current Skybox's, else a shared default.
    static SkyMaterial* skybox();
};

}  // namespace hearth
