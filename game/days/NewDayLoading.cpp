#include "game/days/NewDayLoading.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

void NewDayLoading::OnEnable() {
    if (StartNewDayBtn) StartNewDayBtn->interactable = true;
    if (FillImage) FillImage->fillAmount = 0.0f;
    // The report covers the shop: the player stays put behind it (and the
    // arrow keys move the focus) until the new day places it at the start.
    if (GameManager::Instance && GameManager::Instance->crntPlayer)
        GameManager::Instance->crntPlayer->SetEnabled(false);
}

void NewDayLoading::OnNewDayBtn() {
    // One press per night: a second tap must not advance the day again.
    if (StartNewDayBtn) StartNewDayBtn->interactable = false;
    if (SoundsManager::Instance) SoundsManager::Instance->PlayBtnClick();
    if (DayReportManager::Instance) DayReportManager::Instance->CloseDoublingOffer();
    if (dayNightCycle) dayNightCycle->StartNewDay();
    StartLoading();
}

void NewDayLoading::StartLoading() {
    StartSequence(FillCo());
}

hearth::Sequence NewDayLoading::FillCo() {
    co_await hearth::WaitForSeconds(fillDelay);
    float elapsed = 0.0f;
    const float span = std::max(fillSeconds, 1e-3f);
    while (elapsed < fillSeconds) {
        elapsed += hearth::Time::deltaTime;
        if (FillImage) FillImage->fillAmount = std::clamp(elapsed / span, 0.0f, 1.0f);
        co_await hearth::NextFrame();
    }
    if (FillImage) FillImage->fillAmount = 1.0f;
}

}  // namespace Hearthline
