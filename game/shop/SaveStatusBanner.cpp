#include "game/shop/SaveStatusBanner.hpp"

#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {

std::string SaveStatusBanner::Message(const std::string& problem) {
    return "Progress will not be saved: " + problem;
}

void SaveStatusBanner::Awake() {
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["SaveStatusBanner.shown"] = banner && banner->activeSelf();
        state["SaveStatusBanner.text"] = bannerText ? bannerText->text : "";
    });
    Update();
}

void SaveStatusBanner::Update() {
    const std::string& problem = hearth::PlayerPrefs::SaveProblem();
    if (problem == shown_ && (!banner || banner->activeSelf() == !problem.empty())) return;
    shown_ = problem;
    if (bannerText && !problem.empty()) bannerText->text = Message(problem);
    if (banner) banner->SetActive(!problem.empty());
}

void SaveStatusBanner::OnDestroy() {
    if (stateProvider_) hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
}

}  // namespace Hearthline
