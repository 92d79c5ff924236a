#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace hearth {

// Draws a mesh at its object's placement with a material.
class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef m, Material mat) : mesh(std::move(m)), material(mat) {}
    MeshRenderer(const MeshRenderer& other) = default;
    ~MeshRenderer() override;

    MeshRef mesh;
    Material material;
    bool castShadows = true;
    // Promises that the object stays put while it is live (floors, walls, fixed
    // props): plain opaque ones are then merged into one draw with the others.
    bool isStatic = false;
    // A floor or paving that other things stand on: drawn after the rest of
    // the opaque scene, its top layer first, so it is shaded only where it
    // shows (a software rasteriser pays for every hidden pixel it shades).
    bool ground = false;

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<MeshRenderer*>& All();
};

}  // namespace hearth
