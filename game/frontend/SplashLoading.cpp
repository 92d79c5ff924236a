/*
 * Loads a scene in the background while a progress bar follows it, and lets it take over only when
 * the load is nearly done and CanStartGame agrees. LoadScene shows the panel and starts LoadCo,
 * which polls both conditions once per frame.
 */
#include "game/frontend/SplashLoading.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsManager.hpp"

namespace Hearthline {

bool SplashLoading::CanStartGame() {
    // The facade lives from before the splash to the end of the run; without it the splash waits.
    return AdsManager::instance && AdsManager::instance->canStartGame;
}

void SplashLoading::Awake() {
    state_.Set([this](nlohmann::ordered_json& state) { state["SplashLoading.progress"] = progress_; });
    if (AutoLoad) LoadScene(1);
}

void SplashLoading::LoadScene(int sceneNum) {
    if (loadingPanel) loadingPanel->SetActive(true);
    StartSequence(LoadCo(sceneNum));
}

void SplashLoading::Show(float p) {
    progress_ = p;
    if (sliderBar) sliderBar->fillAmount = p;
    if (loadingText) loadingText->text = std::to_string(static_cast<int>(p * 100.0f)) + "%";
}

hearth::Sequence SplashLoading::LoadCo(int sceneNum) {
    co_await hearth::WaitForSeconds(waitTime);
    hearth::AsyncOperationRef op = hearth::SceneManager::LoadSceneAsync(sceneNum);
    if (!op) co_return;  // not registered: logged by the scene manager
    // Held back first, so a quick load cannot replace the splash before the check below has
    // passed.
    op->allowSceneActivation = false;
    while (!op->isDone) {
        // A raw progress of 0.45 shows as 50%. The 0.9 tested below is on this rescaled value,
        // which is a raw 0.81.
        float p = std::clamp(op->progress / 0.9f, 0.0f, 1.0f);
        Show(p);
        if (p >= 0.9f && CanStartGame()) op->allowSceneActivation = true;
        co_await hearth::NextFrame{};
    }
}

}  // namespace Hearthline
