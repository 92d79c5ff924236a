/*
 * Gives each effect a method that restarts its audio source, and swaps the background music
 * between two clips. Awake publishes the board and OnDestroy withdraws it, and the static Play
 * reaches it through Instance.
 */
#include "game/shop/SoundsManager.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"

namespace Hearthline {
namespace {

void Restart(hearth::AudioSource* source) {
    // A source left unassigned makes its effect silent.
    if (source) source->Play();
}

}  // namespace

void SoundsManager::Awake() {
    Publish();
}

void SoundsManager::OnDestroy() {
    Unpublish();
}

void SoundsManager::Play(void (SoundsManager::*effect)()) {
    if (Instance && effect) (Instance->*effect)();
}

void SoundsManager::PlayBtnClick() {
    Restart(BtnClickSound);
}
void SoundsManager::PlayKeyBoardBtnClick() {
    Restart(KeyBoardBtnClick);
}
void SoundsManager::PlayCheckPSound() {
    Restart(CheckPointSound);
}
void SoundsManager::CashSound() {
    Restart(PurchaseSound);
}
void SoundsManager::warningSound() {
    Restart(WarningSound);
}
void SoundsManager::taskUpdateSound() {
    Restart(TaskUpdateSound);
}
void SoundsManager::TurnAlertSound() {
    Restart(TurnAlert);
}
void SoundsManager::CardAttackSound() {
    Restart(CardAttack);
}
void SoundsManager::WinOrLooseSound(bool win) {
    Restart(win ? WinSound : LooseSound);
}

void SoundsManager::scanProductSound() {
    // PlayOneShot takes the clip by reference, so a missing clip must be caught here before it is
    // dereferenced.
    if (ScanProductSound && ScanClip) ScanProductSound->PlayOneShot(*ScanClip);
}

void SoundsManager::GamebgSound(bool DayBgMusic) {
    if (!GamePlayBgMusic) return;
    // The clip goes in before Play, so that the restart begins the new track and not the old one.
    GamePlayBgMusic->clip = DayBgMusic ? DayBg : NightBg;
    GamePlayBgMusic->Play();
}

}  // namespace Hearthline
