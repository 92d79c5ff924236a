#pragma once
#include "engine/core/Component.hpp"

namespace hearth::ui {
class Text;
}

namespace Hearthline {

class DayHistoryChart;
class RewardedAdController;

// The running day's four totals (in memory only: a restart begins them at 0)
// and the end-of-day panel that shows them, with the offer to receive the
// day's takings a second time by watching a rewarded ad. The first one
// created is published.
class DayReportManager : public hearth::Behaviour<DayReportManager> {
public:
    static inline DayReportManager* Instance = nullptr;

    // Packs of stock bought today (the store adds them).
    int TotalPurchasedItems = 0;
    // Customers who paid today (the checkout adds one per payment).
    int TotalSoldItems = 0;
    // Coins spent on stock today; licences are not counted.
    int TotalExpencse = 0;
    // Coins taken at the counter today; nothing is ever subtracted.
    int TotalProfit = 0;

    hearth::ui::Text* TotalPurchasedItemsTxt = nullptr;
    hearth::ui::Text* TotalSoldItemstxt = nullptr;
    hearth::ui::Text* TotalExpencseTxt = nullptr;
    hearth::ui::Text* TotalProfittxt = nullptr;
    // The panel's heading, naming the day; optional.
    hearth::ui::Text* DayTitleTxt = nullptr;
    // The last seven days' takings and expenses; optional.
    DayHistoryChart* historyChart = nullptr;
    RewardedAdController* RAC = nullptr;

    void ResetDayReport();
    void UpdateTotalProfit(int ProfitToAdd);
    // Shows the doubling offer when the day took coins and fills in the figures.
    void SetDayReport();
    void UpdateDayEndStats(int TotalRented, int TotalSold, int TotalExpencse, int Profit);
    // The doubling button: asks for the rewarded ad with X2Profit as its reward.
    void _ADReward2xCoins();
    // The ad's reward: the day's takings once more, at most once a day, saved at once.
    void X2Profit();
    // Writes the day's takings and expenses to the seven-day history.
    void RecordDay(int day, int weekDay);
    // The new day has been asked for: the offer is withdrawn.
    void CloseDoublingOffer();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowX2(bool on);

    bool doubled_ = false;
    int stateProvider_ = 0;
};

}  // namespace Hearthline
