/*
 * Shows a warning strip while the preference store reports a save problem. Build creates a holder
 * with the component and, beneath it, the strip that gets hidden or shown. Update polls the store
 * and touches the widgets only on a change, while Awake and OnDestroy add and remove a state
 * provider that exposes the strip's state and text.
 */
#include "game/shop/SaveStatusBanner.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {

std::string SaveStatusBanner::Message(const std::string& problem) {
    return "Progress will not be saved: " + problem;
}

SaveStatusBanner* SaveStatusBanner::Build(hearth::Scene& scene, hearth::Transform* root, glm::vec2 anchor,
                                          glm::vec2 position, glm::vec2 size) {
    using namespace Hud;
    hearth::SceneObject* holder = Filler(scene, "SaveStatus", root)->sceneObject();
    auto* strip = Widget(scene, "SaveProblemBanner", holder->transform(), anchor, position, size);
    Paint(strip->sceneObject(), Night, PanelSprite(30.0f), false);
    // Leaves 20 units of height around the icon: a strip 60 high gets a 40 unit icon.
    const float icon = std::min(54.0f, size.y - 20.0f);
    Picture(scene, "SaveProblemIcon", strip->transform(), Icons::Warning(), {-size.x * 0.5f + 42.0f, 0.0f},
            {icon, icon});
    hearth::ui::Text* text = Label(scene, "SaveProblemTxt", strip->transform(), "", 28.0f, Gold, true, false);
    text->sceneObject()->GetComponent<hearth::ui::RectTransform>()->Stretch(96.0f, 6.0f, 28.0f, 6.0f);
    strip->sceneObject()->SetActive(false);
    auto* status = holder->AddComponent<SaveStatusBanner>();
    status->banner = strip->sceneObject();
    status->bannerText = text;
    return status;
}

void SaveStatusBanner::Awake() {
    // The callback captures this, so it must be removed before the component is gone.
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["SaveStatusBanner.shown"] = banner && banner->activeSelf();
        state["SaveStatusBanner.text"] = bannerText ? bannerText->text : "";
    });
    Update();
}

void SaveStatusBanner::Update() {
    const std::string& problem = hearth::PlayerPrefs::SaveProblem();
    // Equal text alone is not enough to skip: the strip's active flag may still disagree, for
    // example when banner was assigned after the problem was first noted.
    if (problem == shown_ && (!banner || banner->activeSelf() == !problem.empty())) return;
    shown_ = problem;
    // The old message stays in the label when the problem clears; only the strip is hidden.
    if (bannerText && !problem.empty()) bannerText->text = Message(problem);
    if (banner) banner->SetActive(!problem.empty());
}

void SaveStatusBanner::OnDestroy() {
    if (stateProvider_) hearth::automation::RemoveStateProvider(stateProvider_);
    // Zero means no provider is registered, so a second call removes nothing.
    stateProvider_ = 0;
}

}  // namespace Hearthline
