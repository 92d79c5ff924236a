/*
 * Gathers the geometry of many small meshes into one mesh per open batch, then turns it into scene
 * objects. Begin pushes a batch, TryMerge copies into the one BatchFor picks, and End pops the
 * last. Each Begin needs its own End, even if nothing was merged.
 */
#include "engine/render/MeshBatcher.hpp"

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
    // Takes the mesh to world space, then into the root's, as both stand at this call: a parent
    // moved later leaves its merged part behind.
    const glm::mat4 placement =
        glm::inverse(batch->root->localToWorldMatrix()) * parent->localToWorldMatrix() * local;
    const size_t first = batch->mesh.vertices.size();
    batch->mesh.Append(mesh, placement);
    // Starts at the new vertices, since earlier ones already hold their tint: a second 0.5 would
    // turn 0.5 into 0.25.
    for (size_t i = first; i < batch->mesh.vertices.size(); ++i)
        batch->mesh.vertices[i].color *= glm::vec3(material.color);
    return true;
}

SceneObject* MeshBatcher::End(Scene& scene) {
    if (batches_.empty()) return nullptr;
    OpenBatch batch = std::move(batches_.back());
    batches_.pop_back();
    if (!batch.root || batch.mesh.vertices.empty()) return nullptr;
    Mesh& m = batch.mesh;
    m.RecalculateBounds();
    SceneObject* o = scene.CreateObject("MergedMesh", batch.root);
    const glm::vec3 extent = m.boundsMax - m.boundsMin;
    // Height does not count, as cells divide only x and z: 4 x 20 x 5 stays whole.
    if (extent.x <= Meshes::kCellSize && extent.z <= Meshes::kCellSize) {
        o->AddComponent<MeshRenderer>(Meshes::Share(std::move(m)), Material());
        return o;
    }
    for (Mesh& cell : Meshes::SplitByCell(m)) {
        scene.CreateObject("MergedCell", o->transform())
            ->AddComponent<MeshRenderer>(Meshes::Share(std::move(cell)), Material());
    }
    return o;
}

}  // namespace hearth
