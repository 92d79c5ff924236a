/*
 * Draws the debug window afresh each frame: a line of statistics, a time-scale slider, then the
 * object trees of the active and the persistent scene. Draw hands each scene to DrawScene, which
 * passes its roots to the recursive DrawObject. The object widgets edit a copy of the live value
 * and write it back only when ImGui reports a change.
 */
#include "engine/render/Inspector.hpp"

#include <imgui.h>

#include "engine/core/Component.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Renderer.hpp"

namespace hearth {
namespace {

void DrawTransform(Transform* t) {
    glm::vec3 pos = t->localPosition;
    if (ImGui::DragFloat3("position", &pos.x, 0.05f)) t->localPosition = pos;
    // Written back only on an edit, so merely showing a rotation never sends it through Euler
    // angles and back.
    glm::vec3 euler = t->localEulerAngles();
    if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) t->SetLocalEulerAngles(euler);
    glm::vec3 scale = t->localScale;
    if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) t->localScale = scale;
}

void DrawObject(SceneObject* o) {
    // The labels below are the same for every object; the instance id keeps their ImGui state
    // apart, even when two objects share a name.
    ImGui::PushID(o->GetInstanceID());
    bool active = o->activeSelf();
    if (ImGui::Checkbox("##active", &active)) o->SetActive(active);
    ImGui::SameLine();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow;
    // Grey marks an object that is off itself or through a parent, while the checkbox shows only
    // its own flag.
    if (!o->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    bool open = ImGui::TreeNodeEx("node", flags, "%s", o->name.c_str());
    if (!o->activeInHierarchy()) ImGui::PopStyleColor();
    if (open) {
        if (ImGui::TreeNode("Transform")) {
            DrawTransform(o->transform());
            ImGui::TreePop();
        }
        for (auto& c : o->components()) {
            ImGui::PushID(c.get());
            bool enabled = c->enabled();
            if (ImGui::Checkbox("##enabled", &enabled)) c->SetEnabled(enabled);
            ImGui::SameLine();
            ImGui::TextUnformatted(c->TypeName().c_str());
            ImGui::PopID();
        }
        for (Transform* child : o->transform()->children()) DrawObject(child->sceneObject());
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DrawScene(Scene& scene, const char* label) {
    if (!ImGui::CollapsingHeader(label, ImGuiTreeNodeFlags_DefaultOpen)) return;
    for (SceneObject* root : scene.RootObjects()) DrawObject(root);
}

}  // namespace

void Inspector::Draw() {
    if (!visible) return;
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(360, 520), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // ImGui wants End after Begin even when Begin returns false for a collapsed window.
    if (!ImGui::Begin("Inspector (F1)", &visible)) {
        ImGui::End();
        return;
    }
    const RenderStats& stats = Renderer::lastFrame();
    ImGui::Text("frame %llu  %.1f ms  %d draws  %d tris", static_cast<unsigned long long>(Time::frameCount),
                Time::unscaledDeltaTime * 1000.0f, stats.drawCalls, stats.triangles);
    ImGui::SliderFloat("time scale", &Time::timeScale, 0.0f, 4.0f);
    if (Scene* active = SceneManager::GetActiveScene())
        DrawScene(*active, active->name().empty() ? "Active scene" : active->name().c_str());
    DrawScene(SceneManager::PersistentScene(), "Persistent");
    ImGui::End();
}

}  // namespace hearth
