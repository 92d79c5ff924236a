/*
 * Cycles house ads in a coroutine that starts when the object is enabled and stops when it is
 * disabled. ChangeAd shows the ad at _i and then advances _i, so LoadNextAd can preview the
 * following one without moving the index. _link changes only in ChangeAd, so a tap during the
 * transition still opens the outgoing ad.
 */
#include "game/frontend/QM_CustomAdManager.hpp"

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/OpenURL.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {

int QM_CustomAdManager::Count() const {
    return _AdsData ? static_cast<int>(_AdsData->_ads.size()) : 0;
}

void QM_CustomAdManager::OnEnable() {
    if (Count() == 0) {
        hearth::Log::Warning("QM_CustomAdManager: there are no house ads to show");
        return;
    }
    StartSequence(CarouselCo());
}

void QM_CustomAdManager::OnDisable() {
    StopAllSequences();
}

hearth::Sequence QM_CustomAdManager::CarouselCo() {
    for (;;) {
        ChangeAd();
        co_await hearth::WaitForSecondsRealtime(_waitTime);
        LoadNextAd();
        co_await hearth::WaitForSecondsRealtime(_transitionTime);
    }
}

void QM_CustomAdManager::ChangeAd() {
    if (Count() == 0) return;
    if (_i < 0 || _i >= Count()) _i = 0;
    const AdData& a = _AdsData->_ads[static_cast<size_t>(_i)];
    if (AdImg) AdImg->sprite = a._bannerSprite;
    if (NameText) NameText->text = a._name;
    _link = a._link;
    if (_useCustomColor) {
        if (_outline) _outline->effectColor = a._color;
        if (NameBG) NameBG->color = a._color;
        if (AdIcon) AdIcon->color = a._color;
    }
    // The next picture waits, unseen, for the coming transition.
    if (_nextAnim) _nextAnim->DORewind();
    ++_i;
}

void QM_CustomAdManager::LoadNextAd() {
    if (Count() == 0) return;
    // ChangeAd may leave _i equal to Count(). With three ads, showing index 2 leaves 3, so the
    // preview uses 0, the same ad ChangeAd then wraps to.
    const int next = _i >= 0 && _i < Count() ? _i : 0;
    if (NextImg) NextImg->sprite = _AdsData->_ads[static_cast<size_t>(next)]._bannerSprite;
    if (_nextAnim) _nextAnim->DORestart();
}

void QM_CustomAdManager::OpenAd() {
    if (_link.empty()) return;
    hearth::OpenURL(hearth::StoreAppURL(_link));
}

}  // namespace Hearthline
