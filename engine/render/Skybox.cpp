/*
 * Keeps enabled skyboxes in a shared registry and hands out the newest one's material; with none
 * enabled, callers share one static default, so changes to it persist.
 */
#include "engine/render/Skybox.hpp"

#include "engine/render/Registry.hpp"

namespace hearth {

Skybox::~Skybox() {
    Registry<Skybox>::Remove(this);
}
void Skybox::OnEnable() {
    Registry<Skybox>::Add(this);
}
void Skybox::OnDisable() {
    Registry<Skybox>::Remove(this);
}

Skybox* Skybox::Current() {
    auto& all = Registry<Skybox>::All();
    return all.empty() ? nullptr : all.back();
}

SkyMaterial* RenderSettings::skybox() {
    static SkyMaterial fallback;
    Skybox* s = Skybox::Current();
    return s ? &s->material : &fallback;
}

}  // namespace hearth
