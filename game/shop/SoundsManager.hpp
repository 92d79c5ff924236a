#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"

namespace hearth {
class AudioClip;
class AudioSource;
}  // namespace hearth

namespace Hearthline {

// The shop's sound board: one source per effect, so any part of the game can
// give feedback without holding audio of its own, and the background music.
// The last one created is published.
class SoundsManager : public hearth::Behaviour<SoundsManager>, public hearth::Published<SoundsManager> {
public:
    // Each effect source already holds its clip.
    hearth::AudioSource* BtnClickSound = nullptr;
    hearth::AudioSource* KeyBoardBtnClick = nullptr;
    hearth::AudioSource* CheckPointSound = nullptr;
    hearth::AudioSource* PurchaseSound = nullptr;
    hearth::AudioSource* TaskUpdateSound = nullptr;
    hearth::AudioSource* WarningSound = nullptr;
    hearth::AudioSource* ScanProductSound = nullptr;
    hearth::AudioSource* TurnAlert = nullptr;
    hearth::AudioSource* CardAttack = nullptr;
    hearth::AudioSource* WinSound = nullptr;
    hearth::AudioSource* LooseSound = nullptr;
    hearth::AudioSource* GamePlayBgMusic = nullptr;
    const hearth::AudioClip* DayBg = nullptr;
    const hearth::AudioClip* NightBg = nullptr;
    const hearth::AudioClip* ScanClip = nullptr;

    // Plays one effect on the published board, if there is one, so callers
    // need no check: SoundsManager::Play(&SoundsManager::PlayBtnClick).
    static void Play(void (SoundsManager::*effect)());

    // Each restarts its own source.
    void PlayBtnClick();
    void PlayKeyBoardBtnClick();
    void PlayCheckPSound();
    void CashSound();
    void warningSound();
    void taskUpdateSound();
    void TurnAlertSound();
    void CardAttackSound();
    void WinOrLooseSound(bool win);
    // A one-shot, so quick successive scans overlap.
    void scanProductSound();
    // The day or the night track, from its beginning.
    void GamebgSound(bool DayBgMusic);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Hearthline
