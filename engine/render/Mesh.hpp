#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace hearth {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    // Averaged over every vertex at the same position, so an outline shell
    // pushed out along it has no cracks at hard edges.
    glm::vec3 outlineNormal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec3 color{1.0f};  // multiplied with the material colour
};

// Triangle mesh on the CPU. Faces carry their own normals (flat shading);
// the renderer uploads a mesh once and keys its GPU copy by id().
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};

    uint64_t id() const { return id_; }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // One triangle, counter-clockwise seen from the front; its normal comes from the winding.
    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    // A planar quad a-b-c-d, counter-clockwise seen from the front.
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    void Append(const Mesh& other, const glm::mat4& placement);
    void SetColor(glm::vec3 rgb);
    // Bounds and outline normals; generators call it last.
    void Finish();
    // Bounds only, for merged meshes whose parts brought their own outline
    // normals (welding a whole batch would cost more than building it).
    void RecalculateBounds();

private:
    uint64_t id_;
};

using MeshRef = std::shared_ptr<const Mesh>;

// Procedural low-poly shapes, centred on the origin, y up, unit-length normals.
struct Meshes {
    static Mesh Box(glm::vec3 size = glm::vec3(1.0f));
    // A box with bevelled edges and corners; radius is clamped below half the smallest side.
    static Mesh RoundedBox(glm::vec3 size, float radius, int segments = 2);
    static Mesh Cylinder(float radius, float height, int segments = 16);
    static Mesh Cone(float radius, float height, int segments = 16);
    static Mesh Sphere(float radius, int segments = 16, int rings = 10);
    // height includes both hemispheres; rings are per hemisphere.
    static Mesh Capsule(float radius, float height, int segments = 12, int rings = 4);
    // Facing +y, size along x and z.
    static Mesh Plane(glm::vec2 size);
    // A floor of tiles of two alternating colours, facing +y.
    static Mesh CheckerPlane(glm::vec2 size, glm::ivec2 tiles, glm::vec3 colorA, glm::vec3 colorB);

    // The side of the floor-plan cells big merges are cut into, so the camera
    // and the light can skip the parts they do not see: a room's corner.
    static constexpr float kCellSize = 6.0f;
    // The triangles of a mesh by the floor-plan cell (x, z) their centre lies
    // in, one mesh per cell with its own bounds, triangles in their first order.
    static std::vector<Mesh> SplitByCell(const Mesh& mesh, float cell = kCellSize);
    // The mesh without the triangles that lie wholly inside `cover`, a closed
    // convex mesh placed by `coverPlacement` in this mesh's space: where one
    // part always covers another (hair over the top of a head) those
    // triangles can never be seen. What is left keeps its normals, outline
    // normals included, and gets its own bounds.
    static Mesh WithoutCovered(const Mesh& mesh, const Mesh& cover, const glm::mat4& coverPlacement);
    // Drops the spare room a mesh grown by appending keeps (up to half of it).
    static MeshRef Share(Mesh mesh) {
        mesh.vertices.shrink_to_fit();
        mesh.indices.shrink_to_fit();
        return std::make_shared<const Mesh>(std::move(mesh));
    }
    // Shared unit shapes for the common case (scale them with the transform).
    static MeshRef UnitBox();
    static MeshRef UnitSphere();
    static MeshRef UnitCylinder();
};

}  // namespace hearth
