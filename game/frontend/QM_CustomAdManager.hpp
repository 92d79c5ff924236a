#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "game/frontend/QM_CustomAdData.hpp"

namespace hearth {
class TweenAnimation;
namespace ui {
class Image;
class Outline;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

// A banner that cycles through the studio's other apps while it is active:
// each stays _waitTime, then the next one comes in over _transitionTime.
// It waits on real time, so it keeps cycling while the game clock is
// stopped. Tapping it opens the store page of the app on display.
class QM_CustomAdManager : public hearth::Behaviour<QM_CustomAdManager> {
public:
    float _waitTime = 2;
    float _transitionTime = 1;
    std::shared_ptr<const QM_CustomAdData> _AdsData;
    // Tint the outline, name background and icon with each ad's colour.
    bool _useCustomColor = true;
    hearth::ui::Image* AdImg = nullptr;
    // The next ad's picture, which the transition brings in.
    hearth::ui::Image* NextImg = nullptr;
    hearth::ui::Image* AdIcon = nullptr;
    hearth::ui::Image* NameBG = nullptr;
    hearth::ui::Text* NameText = nullptr;
    hearth::ui::Outline* _outline = nullptr;
    // Optional: the transition, restarted as it begins.
    hearth::TweenAnimation* _nextAnim = nullptr;
    // Package id of the ad on display.
    std::string _link;
    // Index of the next ad to display; kept across deactivation.
    int _i = 0;

    void OpenAd();
    void ChangeAd();
    void LoadNextAd();

    void OnEnable() override;
    void OnDisable() override;

private:
    hearth::Sequence CarouselCo();
    int Count() const;
};

}  // namespace Hearthline
