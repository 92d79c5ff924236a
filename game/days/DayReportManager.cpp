/*
 * Keeps a day's totals, shows them on the end-of-day panel and pays the doubling reward.
 * SetDayReport first passes the totals to the history, then redraws the chart from it. An ad
 * reward reaches X2Profit through a listener, and doubled_ decides whether it still pays: a payout
 * or CloseDoublingOffer sets it, ResetDayReport clears it.
 */
#include "game/days/DayReportManager.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/days/DayHistory.hpp"
#include "game/days/DayHistoryChart.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"

namespace Hearthline {
namespace {

std::string Money(long long coins) {
    return "$" + std::to_string(coins);
}

void SetText(hearth::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

nlohmann::ordered_json HistoryJson() {
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (const DayRecord& d : DayHistory::Days())
        days.push_back(
            {{"day", d.day}, {"weekDay", d.weekDay}, {"takings", d.takings}, {"expenses", d.expenses}});
    return days;
}

}  // namespace

void DayReportManager::Awake() {
    RAC = RewardedAdController::_instance;
    // A later instance does not replace the first, and OnDestroy clears the pointer only if it is
    // this object's own.
    if (!Instance) Instance = this;
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["DayReportManager.TotalPurchasedItems"] = TotalPurchasedItems;
        state["DayReportManager.TotalSoldItems"] = TotalSoldItems;
        state["DayReportManager.TotalExpencse"] = TotalExpencse;
        state["DayReportManager.TotalProfit"] = TotalProfit;
        state["DayHistory.days"] = HistoryJson();
    });
}

void DayReportManager::OnDestroy() {
    hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    if (Instance == this) Instance = nullptr;
}

void DayReportManager::ResetDayReport() {
    TotalPurchasedItems = 0;
    TotalSoldItems = 0;
    TotalExpencse = 0;
    TotalProfit = 0;
    doubled_ = false;
}

void DayReportManager::UpdateTotalProfit(int ProfitToAdd) {
    TotalProfit += ProfitToAdd;
}

void DayReportManager::ShowX2(bool on) {
    GameUIManager* hud = GameUIManager::Instance;
    if (hud && hud->X2Btn) hud->X2Btn->SetActive(on);
}

void DayReportManager::SetDayReport() {
    ShowX2(TotalProfit > 0 && !doubled_);
    UpdateDayEndStats(TotalPurchasedItems, TotalSoldItems, TotalExpencse, TotalProfit);
    const GameManager* game = GameManager::Instance;
    if (const DayNightCycle* day = game ? game->daynightCycle : nullptr) {
        // Recorded before the chart is refreshed below, so that the chart can include today.
        RecordDay(day->CurrrentDay, day->dayCounter);
        SetText(DayTitleTxt, "DAY " + std::to_string(day->CurrrentDay) + " REPORT");
    }
    if (historyChart) historyChart->Refresh(DayHistory::Days());
}

// The parameter TotalExpencse hides the member of that name: the figures shown are those passed
// in.
void DayReportManager::UpdateDayEndStats(int TotalRented, int TotalSold, int TotalExpencse, int Profit) {
    SetText(TotalPurchasedItemsTxt, std::to_string(TotalRented));
    SetText(TotalSoldItemstxt, std::to_string(TotalSold));
    SetText(TotalExpencseTxt, Money(TotalExpencse));
    SetText(TotalProfittxt, Money(Profit));
}

void DayReportManager::_ADReward2xCoins() {
    if (!RAC) {
        hearth::Log::Warning("DayReportManager: no rewarded-ad controller; the doubling ad is not available");
        return;
    }
    // Dropping earlier listeners keeps a second press of the button from making one reward call
    // X2Profit twice. It removes listeners added elsewhere too.
    RAC->OnReward.RemoveAllListeners();
    // The ad can finish after this object is gone; the handle then gives null and the reward does
    // nothing.
    RAC->OnReward.AddListener([h = hearth::Handle<DayReportManager>(this)] {
        if (DayReportManager* report = h.Get()) report->X2Profit();
    });
    RAC->ShowAd();
}

void DayReportManager::X2Profit() {
    // A second reward event for the same day, or one after the offer was
    // withdrawn, must not pay again.
    if (doubled_ || TotalProfit <= 0) {
        hearth::Log::Info("DayReportManager: today's takings have already been doubled");
        return;
    }
    doubled_ = true;
    ShowX2(false);
    if (CurrencyManager::instance) {
        CurrencyManager::instance->AddCurrency(CurrencyManager::instance->_coinsPref, TotalProfit);
        hearth::PlayerPrefs::Save();
    }
    // TotalProfit itself stays as it is, so the history holds the takings once and only the label
    // doubles: 120 is shown as $240. 2LL makes the product a long long, which keeps large takings
    // from overflowing int.
    SetText(TotalProfittxt, Money(2LL * TotalProfit));
}

void DayReportManager::CloseDoublingOffer() {
    // Using the payout flag also refuses a reward that arrives after the button has been hidden.
    doubled_ = true;
    ShowX2(false);
}

void DayReportManager::RecordDay(int day, int weekDay) {
    DayHistory::Record({day, weekDay, TotalProfit, TotalExpencse});
}

}  // namespace Hearthline
