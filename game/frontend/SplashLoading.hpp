#pragma once
#include <functional>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/SceneManager.hpp"

namespace hearth::ui {
class Image;
class Text;
}  // namespace hearth::ui

namespace Hearthline {

// The splash's loader: loads the main menu behind a progress bar and holds
// it back until the ads facade says the game may start.
class SplashLoading : public hearth::Behaviour<SplashLoading> {
public:
    // Shown when loading starts.
    hearth::SceneObject* loadingPanel = nullptr;
    // Fill 0..1: the load's progress, full once the engine holds it at 0.9.
    hearth::ui::Image* sliderBar = nullptr;
    // Optional: the truncated percentage, "45%".
    hearth::ui::Text* loadingText = nullptr;
    // Game seconds before the load starts.
    float waitTime = 0.2f;
    // Load scene 1 as soon as the component is created.
    bool AutoLoad = false;

    // Whether the menu may replace the splash; the ads facade's canStartGame.
    static bool CanStartGame();

    void LoadScene(int sceneNum);
    // The bar's fill, for the dump and tests.
    float progress() const { return progress_; }

    void Awake() override;

private:
    hearth::Sequence LoadCo(int sceneNum);
    void Show(float p);

    float progress_ = 0;
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
