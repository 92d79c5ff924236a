#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace hearth {

// 0xRRGGBB as an opaque colour.
constexpr glm::vec4 Rgb(uint32_t hex, float alpha = 1.0f) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

// Surface look of a mesh: flat-shaded colour, an optional texture (a GL
// texture id from Textures), and emission for lamps and screens.
struct Material {
    glm::vec4 color{1.0f};
    unsigned texture = 0;
    glm::vec3 emissionColor{0.0f};
    float emissionStrength = 0.0f;
    bool unlit = false;

    Material() = default;
    explicit Material(glm::vec4 c) : color(c) {}
    Material(glm::vec4 c, glm::vec3 emission, float strength)
        : color(c), emissionColor(emission), emissionStrength(strength) {}
    glm::vec3 emission() const { return emissionColor * emissionStrength; }
};

// The sky gradient. Colour properties by name, as the game sets them:
// "_Tint" multiplies the whole sky (white leaves it as authored), "_TopColor",
// "_HorizonColor" and "_GroundColor" shape the gradient.
class SkyMaterial {
public:
    SkyMaterial();
    void SetColor(const std::string& property, glm::vec4 color) { colors_[property] = color; }
    // Unknown properties read as black, like an unset shader property.
    glm::vec4 GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return colors_.count(property) != 0; }

private:
    std::unordered_map<std::string, glm::vec4> colors_;
};

inline SkyMaterial::SkyMaterial() {
    colors_["_Tint"] = glm::vec4(1.0f);
    colors_["_TopColor"] = Rgb(0x6fb2e8);
    colors_["_HorizonColor"] = Rgb(0xf6dcc0);
    colors_["_GroundColor"] = Rgb(0xb49a82);
}

inline glm::vec4 SkyMaterial::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) : it->second;
}

}  // namespace hearth
