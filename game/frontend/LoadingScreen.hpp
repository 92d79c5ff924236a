#pragma once
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"

namespace hearth::ui {
class Image;
class Text;
}  // namespace hearth::ui

namespace Hearthline {

// A loading panel that stays up for at least waitTime while the next scene
// loads behind it. Its bar shows the time spent, not the load: it always
// takes waitTime to fill, and the scene switches on the first frame on which
// the time is up and the load is ready. The time is real time, so a panel
// that stops the game clock during loading cannot freeze it.
//
// Whoever calls LoadScene first activates this component's object: its
// sequence only runs on an active object.
class LoadingScreen : public hearth::Behaviour<LoadingScreen> {
public:
    hearth::SceneObject* loadingPanel = nullptr;
    hearth::ui::Image* sliderBar = nullptr;
    // Optional: the truncated percentage, "45%".
    hearth::ui::Text* loadingText = nullptr;
    // Minimum seconds on show, and the time the bar takes to fill.
    float waitTime = 5;
    // Load scene 1 as soon as the component is created.
    bool AutoLoad = false;

    float _loadingTimer = 0;
    bool _isLoading = false;

    void LoadScene(int sceneNum);

    void Awake() override;

private:
    hearth::Sequence LoadCo(int sceneNum);

    float fill_ = 0;
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
