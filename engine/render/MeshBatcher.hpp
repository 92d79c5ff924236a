#pragma once
// Merging many small static meshes into one, so a prop made of dozens of
// parts costs one draw call.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"

namespace hearth {

class Scene;
class SceneObject;
class Transform;

// While a batch is open, plain opaque meshes placed under its root (or, with
// directChildrenOnly, right under it) can be merged into one mesh on the
// root instead of becoming objects of their own. Meshes that glow, show a
// picture or can be seen through are refused and stay separate. Batches
// nest: a mesh goes to the outermost open batch that takes it.
class MeshBatcher {
public:
    void Begin(Transform* root, bool directChildrenOnly = false);
    // Merges mesh, placed by `local` under parent and tinted by the
    // material's colour, into an open batch; false when none takes it.
    bool TryMerge(const Mesh& mesh, const Material& material, Transform* parent, const glm::mat4& local);
    // Closes the innermost batch and adds its mesh as the root's child
    // "MergedMesh" (nullptr when nothing was merged into it). A batch wider
    // than 6 m is cut into 6 m cells, children "MergedCell" of that object,
    // each with its own renderer.
    SceneObject* End(Scene& scene);

private:
    struct OpenBatch {
        Transform* root;
        bool directChildrenOnly;
        Mesh mesh;
    };
    OpenBatch* BatchFor(const Transform* parent, const Material& material);

    std::vector<OpenBatch> batches_;
};

}  // namespace hearth
