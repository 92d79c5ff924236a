#pragma once

namespace hearth {
class Scene;
class SceneObject;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class DayHistoryChart;
class DayNightCycle;
class DayReportManager;
class NewDayLoading;
struct ShopSceneParts;

// The end-of-day panel over every view: the day's four figures, the week's
// chart of takings and expenses, the doubling offer, the new-day button and
// its progress bar. Names are listed in docs/automation.md.
struct DayReportHud {
    hearth::SceneObject* NewDayLoadPanel = nullptr;
    hearth::ui::Text* DayTitleTxt = nullptr;
    hearth::ui::Text* TotalPurchasedItemsTxt = nullptr;
    hearth::ui::Text* TotalSoldItemstxt = nullptr;
    hearth::ui::Text* TotalExpencseTxt = nullptr;
    hearth::ui::Text* TotalProfittxt = nullptr;
    DayHistoryChart* chart = nullptr;
    hearth::ui::Button* X2Btn = nullptr;
    hearth::ui::Button* NewDayBtn = nullptr;
    hearth::ui::Image* FillImage = nullptr;
};

DayReportHud BuildDayReportHud(hearth::Scene& scene, hearth::Transform* overlay);

// The day report on its own object, the panel's bar and buttons, and the
// HUD manager's X2Btn and NewDayLoadPanel.
DayReportManager* WireDayReport(hearth::Scene& scene, ShopSceneParts& parts, DayNightCycle* cycle);

}  // namespace Hearthline
