/*
 * Runs a timed scene load: LoadScene shows the panel and starts LoadCo, which moves the bar each
 * frame and holds the new scene back until it may appear. _isLoading links the two, as it blocks a
 * second call and keeps the coroutine's loop alive.
 */
#include "game/frontend/LoadingScreen.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {

void LoadingScreen::Awake() {
    state_.Set([this](nlohmann::ordered_json& state) {
        state["LoadingScreen.progress"] = fill_;
        state["LoadingScreen._isLoading"] = _isLoading;
    });
    if (AutoLoad) LoadScene(1);
}

void LoadingScreen::LoadScene(int sceneNum) {
    // A second tap while a load runs would drop the first load half built.
    if (_isLoading) return;
    if (loadingPanel) loadingPanel->SetActive(true);
    _loadingTimer = 0;
    // Must be set before the sequence starts, since LoadCo loops only while it is true.
    _isLoading = true;
    StartSequence(LoadCo(sceneNum));
}

hearth::Sequence LoadingScreen::LoadCo(int sceneNum) {
    hearth::AsyncOperationRef op = hearth::SceneManager::LoadSceneAsync(sceneNum);
    if (!op) {
        _isLoading = false;
        co_return;  // not registered: logged by the scene manager
    }
    op->allowSceneActivation = false;
    while (_isLoading) {
        _loadingTimer += hearth::Time::unscaledDeltaTime;
        // With waitTime 5, 2.5 seconds give 0.5 and "50%". The clamp holds the bar at 100% when
        // the load outlasts the wait.
        fill_ = std::clamp(_loadingTimer / waitTime, 0.0f, 1.0f);
        if (sliderBar) sliderBar->fillAmount = fill_;
        if (loadingText) loadingText->text = std::to_string(static_cast<int>(fill_ * 100.0f)) + "%";
        if (_loadingTimer >= waitTime && op->progress >= 0.9f) {
            op->allowSceneActivation = true;
            _isLoading = false;
        }
        co_await hearth::NextFrame{};
    }
}

}  // namespace Hearthline
