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
class DayReportManager;
class GameUIManager;
class NewDayLoading;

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

// Hands the report its figures, heading and chart, the bar its fill and
// button, and the HUD manager X2Btn and NewDayLoadPanel; binds X2Btn to the
// doubling offer and NewDayBtn to the new day.
void WireDayReportHud(const DayReportHud& hud, DayReportManager& report, NewDayLoading& loading,
                      GameUIManager* ui);

}  // namespace Hearthline
