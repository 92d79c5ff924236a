/*
 * Builds the end-of-day panel in code and then connects it to the day systems. BuildDayReportHud
 * lays a dimming panel over the overlay, puts a card on it, and lets the figure, chart and button
 * builders fill that card while they record its widgets in one DayReportHud. The panel is returned
 * switched off. WireDayReportHud comes second, once the report and the loading bar exist: it
 * copies the pointers into them and binds the two buttons. The day's numbers are not written here;
 * figures start with placeholders and bars with no height.
 */
#include "game/scenes/DayReportHud.hpp"

#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FitInCanvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/days/DayHistoryChart.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/days/NewDayLoading.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Rgb;
using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

constexpr glm::vec2 kCardSize{1320.0f, 960.0f};
// Four tiles with 20 units between them span 4 * 290 + 3 * 20 = 1220, the chart's width, so both
// rows line up inside the 1320 card. Change one width and the other has to follow.
constexpr glm::vec2 kTileSize{290.0f, 200.0f};
constexpr glm::vec2 kChartSize{1220.0f, 330.0f};
// Handed to the chart as its barHeight. Bars stand 40 above the bottom of a 250-high slot, so 200
// leaves 10 to spare; a larger value needs a taller slot in BuildChart.
constexpr float kBarArea = 200.0f;
constexpr glm::vec4 kTakings = Green;
constexpr glm::vec4 kExpenses = Orange;
constexpr glm::vec4 kFaint = Rgb(0x3b2f2a, 0.6f);

// The four numbers are insets from the parent's edges, not a position and size, so the text box
// follows the parent. In a 200-high tile, bottom 50 and top 96 leave a strip 54 high. Wrapping is
// off so that a long text stays on one line.
ui::Text* Caption(Scene& scene, const std::string& name, Transform* parent, const std::string& text,
                  float size, glm::vec4 color, float left, float bottom, float right, float top,
                  bool bold = true) {
    ui::Text* label = Label(scene, name, parent, text, size, color, bold);
    label->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(left, bottom, right, top);
    label->wrap = false;
    return label;
}

// One figure: an icon badge, the figure large and its caption under it.
ui::Text* FigureTile(Scene& scene, const char* name, Transform* card, float x, ui::SpriteRef icon,
                     glm::vec4 accent, const char* caption, const char* start) {
    auto* tile = Widget(scene, std::string(name) + "Tile", card, kTopCentre, {x, -150.0f}, kTileSize);
    Paint(tile->sceneObject(), White, PanelSprite(30.0f), false);
    Transform* t = tile->transform();
    auto* badge = Widget(scene, "Badge", t, kTopCentre, {0.0f, -18.0f}, {76.0f, 76.0f});
    Paint(badge->sceneObject(), accent, ui::Sprite::RoundedRect(38.0f), false);
    Picture(scene, "Icon", badge->transform(), std::move(icon), {0.0f, 0.0f}, {52.0f, 52.0f});
    ui::Text* figure = Caption(scene, name, t, start, 54.0f, Ink, 8.0f, 50.0f, 8.0f, 96.0f);
    Caption(scene, "Caption", t, caption, 26.0f, kFaint, 8.0f, 14.0f, 8.0f, 150.0f, false);
    return figure;
}

// Tiles sit at half-step offsets so that an even count is centred: with a step of 290 + 20 = 310
// the centres fall at -465, -155, 155 and 465.
void BuildFigures(Scene& scene, DayReportHud& hud, Transform* card) {
    const float step = kTileSize.x + 20.0f;
    hud.TotalPurchasedItemsTxt = FigureTile(scene, "TotalPurchasedItemsTxt", card, -1.5f * step, Icons::Box(),
                                            Blue, "packs bought", "0");
    hud.TotalSoldItemstxt = FigureTile(scene, "TotalSoldItemstxt", card, -0.5f * step, Icons::Chat(), Teal,
                                       "customers served", "0");
    hud.TotalExpencseTxt = FigureTile(scene, "TotalExpencseTxt", card, 0.5f * step, Icons::Box(), kExpenses,
                                      "spent on stock", "$0");
    hud.TotalProfittxt =
        FigureTile(scene, "TotalProfittxt", card, 1.5f * step, Icons::Coin(), kTakings, "takings", "$0");
}

void LegendEntry(Scene& scene, Transform* chart, const char* name, float x, glm::vec4 color,
                 const char* text) {
    auto* swatch = Widget(scene, name, chart, kTopRight, {x, -22.0f}, {26.0f, 26.0f});
    Paint(swatch->sceneObject(), color, ui::Sprite::RoundedRect(6.0f), false);
    auto* label = Widget(scene, "Label", swatch->transform(), kLeft, {36.0f, 0.0f}, {150.0f, 34.0f});
    Caption(scene, "Text", label->transform(), text, 24.0f, kFaint, 0, 0, 0, 0, false)->horizontalAlign =
        ui::HorizontalAlign::Left;
}

void BuildChart(Scene& scene, DayReportHud& hud, Transform* card) {
    auto* area = Widget(scene, "HistoryChart", card, kTopCentre, {0.0f, -380.0f}, kChartSize);
    Paint(area->sceneObject(), White, PanelSprite(30.0f), false);
    Transform* t = area->transform();
    Caption(scene, "ChartTitle", t, "LAST 7 DAYS", 28.0f, Ink, 30.0f, kChartSize.y - 64.0f, 0.0f, 22.0f)
        ->horizontalAlign = ui::HorizontalAlign::Left;
    LegendEntry(scene, t, "TakingsKey", -380.0f, kTakings, "takings");
    LegendEntry(scene, t, "ExpensesKey", -190.0f, kExpenses, "expenses");

    hud.chart = area->sceneObject()->AddComponent<DayHistoryChart>();
    hud.chart->barHeight = kBarArea;
    auto* baseline = Widget(scene, "Baseline", t, kBottomCentre, {0.0f, 50.0f}, {kChartSize.x - 80.0f, 3.0f});
    Paint(baseline->sceneObject(), glm::vec4(Ink.r, Ink.g, Ink.b, 0.25f), nullptr, false);
    // The slots share the baseline's width, which is the chart's less 80. Slot i is centred half a
    // slot past its own left edge: seven slots would be about 163 wide, the first centred near
    // -489 and the last near 489.
    const float slotWidth = (kChartSize.x - 80.0f) / DayHistoryChart::kSlots;
    for (int i = 0; i < DayHistoryChart::kSlots; ++i) {
        float x = -0.5f * (kChartSize.x - 80.0f) + slotWidth * (static_cast<float>(i) + 0.5f);
        auto* slot =
            Widget(scene, "Day" + std::to_string(i), t, kBottomCentre, {x, 12.0f}, {slotWidth, 250.0f});
        Transform* s = slot->transform();
        // Both bars start with zero height, so nothing shows until a height is set. At -24 and 24
        // with a width of 40 they leave 8 between them, and their foot, 12 + 40 = 52 above the
        // chart's bottom, rests within the baseline at 50 to 53.
        auto* takings = Widget(scene, "TakingsBar", s, kBottomCentre, {-24.0f, 40.0f}, {40.0f, 0.0f});
        Paint(takings->sceneObject(), kTakings, ui::Sprite::RoundedRect(8.0f), false);
        auto* expenses = Widget(scene, "ExpensesBar", s, kBottomCentre, {24.0f, 40.0f}, {40.0f, 0.0f});
        Paint(expenses->sceneObject(), kExpenses, ui::Sprite::RoundedRect(8.0f), false);
        auto* label = Widget(scene, "DayLabel", s, kBottomCentre, {0.0f, 0.0f}, {slotWidth, 36.0f});
        hud.chart->dayLabels[size_t(i)] =
            Caption(scene, "Text", label->transform(), "", 24.0f, kFaint, 0, 0, 0, 0);
        hud.chart->takingsBars[size_t(i)] = takings;
        hud.chart->expensesBars[size_t(i)] = expenses;
    }
    auto* note = Widget(scene, "ChartEmpty", t, kCentre, {0.0f, 0.0f}, {800.0f, 60.0f});
    Caption(scene, "Text", note->transform(), "Your first day's figures appear here.", 28.0f, kFaint, 0, 0, 0,
            0, false);
    hud.chart->emptyNote = note->sceneObject();
}

// The caption's left inset of 120 clears the icon: centred at -180 in a 500-wide face, the icon
// covers 32 to 108 from the left edge.
ui::Button* PanelButton(Scene& scene, const char* name, Transform* card, float x, glm::vec4 face,
                        ui::SpriteRef icon, const char* caption) {
    ui::Button* b = CardButton(scene, name, card, kBottomCentre, {x, 92.0f}, {500.0f, 124.0f}, face, 44.0f);
    Transform* t = b->transform();
    Picture(scene, "Icon", t, std::move(icon), {-180.0f, 5.0f}, {76.0f, 76.0f});
    Label(scene, "Caption", t, caption, 44.0f, White, true, true)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(120.0f, 12.0f, 20.0f, 0.0f);
    return b;
}

void BuildButtons(Scene& scene, DayReportHud& hud, Transform* card) {
    hud.X2Btn = PanelButton(scene, "X2Btn", card, -280.0f, Purple, Icons::Video(), "x2 TAKINGS");
    hud.NewDayBtn = PanelButton(scene, "NewDayBtn", card, 280.0f, Green, Icons::Sun(), "NEW DAY");
    // Looks the icon up by the child name that PanelButton gives it, so a rename there must be
    // made here too.
    hud.NewDayBtn->transform()->Find("Icon")->sceneObject()->GetComponent<ui::Image>()->color = Gold;

    auto* track = Widget(scene, "NewDayProgress", card, kBottomCentre, {0.0f, 36.0f}, {1100.0f, 26.0f});
    Paint(track->sceneObject(), glm::vec4(Ink.r, Ink.g, Ink.b, 0.15f), ui::Sprite::RoundedRect(13.0f), false);
    auto* fill = Filler(scene, "FillImage", track->transform());
    hud.FillImage = Paint(fill->sceneObject(), Gold, ui::Sprite::RoundedRect(13.0f), false);
    hud.FillImage->type = ui::Image::Type::Filled;
    hud.FillImage->fillMethod = ui::Image::FillMethod::Horizontal;
    hud.FillImage->fillAmount = 0.0f;
}

}  // namespace

DayReportHud BuildDayReportHud(Scene& scene, Transform* overlay) {
    DayReportHud hud;
    auto* panel = Filler(scene, "NewDayLoadPanel", overlay);
    hud.NewDayLoadPanel = panel->sceneObject();
    // Under the warning banner and the pause menu, so a refusal still shows over it.
    panel->transform()->SetSiblingIndex(0);
    Paint(hud.NewDayLoadPanel, glm::vec4(0.06f, 0.05f, 0.14f, 0.62f));

    // Whole at a large UI size on a small window too; the fit scales a holder,
    // the card's own scale is its pop.
    auto* fit = Widget(scene, "DayReportFit", panel->transform(), kCentre, {0.0f, 0.0f}, kCardSize);
    fit->sceneObject()->AddComponent<hearth::ui::FitInCanvas>();
    auto* card = Widget(scene, "DayReportCard", fit->transform(), kCentre, {0.0f, 0.0f}, kCardSize);
    Paint(card->sceneObject(), Cream, PanelSprite(48.0f));
    auto* pop = card->sceneObject()->AddComponent<hearth::TweenAnimation>();
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.85f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.3f;
    pop->ease = hearth::Ease::OutBack;
    Transform* c = card->transform();

    auto* band = Widget(scene, "DayReportBand", c, kTopCentre, {0.0f, 0.0f}, {kCardSize.x, 124.0f});
    Paint(band->sceneObject(), Night, CardSprite(48.0f, 8.0f), false);
    Picture(scene, "MoonIcon", band->transform(), Icons::Sun(), {-560.0f, 4.0f}, {80.0f, 80.0f}, Gold);
    hud.DayTitleTxt =
        Caption(scene, "DayTitleTxt", band->transform(), "DAY REPORT", 54.0f, White, 0.0f, 8.0f, 0.0f, 0.0f);

    // The three builders stack by fixed offsets from the card's edges: tiles from 150 down, the
    // chart from 380 down, the buttons 92 and the bar 36 up from the bottom. Nothing flows, so a
    // taller block means moving its neighbours by hand.
    BuildFigures(scene, hud, c);
    BuildChart(scene, hud, c);
    BuildButtons(scene, hud, c);
    // Switched off last, with the whole card in place. WireDays adds NewDayLoading to this
    // inactive panel afterwards, so its fields can be set before the panel is first shown.
    hud.NewDayLoadPanel->SetActive(false);
    return hud;
}

// Call it once for a given panel, since a second call would add the listeners again. The handlers
// keep plain pointers to the report and the loading bar, which must live as long as the buttons
// can be pressed. Without a GameUIManager its two fields are skipped, but both buttons are still
// bound.
void WireDayReportHud(const DayReportHud& hud, DayReportManager& report, NewDayLoading& loading,
                      GameUIManager* ui) {
    report.TotalPurchasedItemsTxt = hud.TotalPurchasedItemsTxt;
    report.TotalSoldItemstxt = hud.TotalSoldItemstxt;
    report.TotalExpencseTxt = hud.TotalExpencseTxt;
    report.TotalProfittxt = hud.TotalProfittxt;
    report.DayTitleTxt = hud.DayTitleTxt;
    report.historyChart = hud.chart;
    loading.FillImage = hud.FillImage;
    loading.StartNewDayBtn = hud.NewDayBtn;
    if (ui) {
        ui->X2Btn = hud.X2Btn->sceneObject();
        ui->NewDayLoadPanel = hud.NewDayLoadPanel;
    }
    DayReportManager* r = &report;
    NewDayLoading* l = &loading;
    hud.X2Btn->onClick.AddPersistentListener([r] { r->_ADReward2xCoins(); });
    hud.NewDayBtn->onClick.AddPersistentListener([l] { l->OnNewDayBtn(); });
}

}  // namespace Hearthline
