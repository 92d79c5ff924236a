#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.hpp"

namespace hearth {
class Scene;
class Transform;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

// A HUD strip that stays up for as long as progress cannot be saved (a
// read-only or locked save, one that could not be opened, a failing commit)
// and says why; it goes away by itself when saving works again.
class SaveStatusBanner : public hearth::Behaviour<SaveStatusBanner> {
public:
    hearth::SceneObject* banner = nullptr;  // shown only while there is a problem
    hearth::ui::Text* bannerText = nullptr;

    static std::string Message(const std::string& problem);
    // The strip (hidden) on a 1920x1080 canvas root, by default along the
    // bottom centre, and this component on an always-active holder beside it.
    static SaveStatusBanner* Build(hearth::Scene& scene, hearth::Transform* root,
                                   glm::vec2 anchor = {0.5f, 0.0f}, glm::vec2 position = {0.0f, 24.0f},
                                   glm::vec2 size = {1180.0f, 76.0f});

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string shown_;
    int stateProvider_ = 0;
};

}  // namespace Hearthline
