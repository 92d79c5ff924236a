#include "engine/render/MeshBatcher.hpp"

#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace hearth {

void MeshBatcher::Begin(Transform* root, bool directChildrenOnly) {
    batches_.push_back({root, directChildrenOnly, Mesh()});
}

MeshBatcher::OpenBatch* MeshBatcher::BatchFor(const Transform* parent, const Material& m) {
    if (!parent || m.color.a < 0.999f || m.texture || m.unlit || m.emissionStrength > 0) return nullptr;
    for (OpenBatch& b : batches_)
        if (parent == b.root || (!b.directChildrenOnly && parent->IsChildOf(b.root))) return &b;
    return nullptr;
}

bool MeshBatcher::TryMerge(const Mesh& mesh, const Material& material, Transform* parent,
                           const glm::mat4& local) {
    OpenBatch* batch = BatchFor(parent, material);
    if (!batch) return false;
    const glm::mat4 placement =
        glm::inverse(batch->root->localToWorldMatrix()) * parent->localToWorldMatrix() * local;
    const size_t first = batch->mesh.vertices.size();
    batch->mesh.Append(mesh, placement);
    for (size_t i = first; i < batch->mesh.vertices.size(); ++i)
        batch->mesh.vertices[i].color *= glm::vec3(material.color);
    return true;
}

namespace {

// A batch wider than this (in its root's space) is cut into cells of this
// size, so the camera and the light can skip the parts they do not see.
constexpr float kCellMetres = 6.0f;

void FinishBounds(Mesh& m) {
    // Bounds only: each part brought its own outline normals, and welding the
    // whole batch would cost more than building it.
    m.boundsMin = m.boundsMax = m.vertices[0].position;
    for (const Vertex& v : m.vertices) {
        m.boundsMin = glm::min(m.boundsMin, v.position);
        m.boundsMax = glm::max(m.boundsMax, v.position);
    }
}

// The triangles of m by the floor-plan cell their centre lies in, in their
// first order within each cell.
std::vector<Mesh> SplitByCell(const Mesh& m) {
    struct Cell {
        Mesh mesh;
        std::unordered_map<uint32_t, uint32_t> index;  // m's vertex -> the cell's
    };
    std::map<std::pair<int, int>, Cell> cells;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t* tri = &m.indices[t];
        const glm::vec3 centre =
            (m.vertices[tri[0]].position + m.vertices[tri[1]].position + m.vertices[tri[2]].position) / 3.0f;
        Cell& cell = cells[{static_cast<int>(std::floor(centre.x / kCellMetres)),
                            static_cast<int>(std::floor(centre.z / kCellMetres))}];
        for (int k = 0; k < 3; ++k) {
            auto [it, added] =
                cell.index.try_emplace(tri[k], static_cast<uint32_t>(cell.mesh.vertices.size()));
            if (added) cell.mesh.vertices.push_back(m.vertices[tri[k]]);
            cell.mesh.indices.push_back(it->second);
        }
    }
    std::vector<Mesh> out;
    for (auto& [key, cell] : cells) out.push_back(std::move(cell.mesh));
    return out;
}

}  // namespace

SceneObject* MeshBatcher::End(Scene& scene) {
    if (batches_.empty()) return nullptr;
    OpenBatch batch = std::move(batches_.back());
    batches_.pop_back();
    if (!batch.root || batch.mesh.vertices.empty()) return nullptr;
    Mesh& m = batch.mesh;
    FinishBounds(m);
    SceneObject* o = scene.CreateObject("MergedMesh", batch.root);
    const glm::vec3 extent = m.boundsMax - m.boundsMin;
    if (extent.x <= kCellMetres && extent.z <= kCellMetres) {
        o->AddComponent<MeshRenderer>(Meshes::Share(std::move(m)), Material());
        return o;
    }
    for (Mesh& cell : SplitByCell(m)) {
        FinishBounds(cell);
        scene.CreateObject("MergedCell", o->transform())
            ->AddComponent<MeshRenderer>(Meshes::Share(std::move(cell)), Material());
    }
    return o;
}

}  // namespace hearth
