/*
 * Keeps the list of enabled mesh renderers current; the destructor removes itself too, so no
 * dangling pointer stays in All().
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/render/Registry.hpp"

namespace hearth {

MeshRenderer::~MeshRenderer() {
    Registry<MeshRenderer>::Remove(this);
}
void MeshRenderer::OnEnable() {
    Registry<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    Registry<MeshRenderer>::Remove(this);
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return Registry<MeshRenderer>::All();
}

}  // namespace hearth
