#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/days/DayHistory.hpp"

namespace hearth::ui {
class Image;
class RectTransform;
class Text;
}  // namespace hearth::ui

namespace Hearthline {

// A bar chart of the last seven days on the end-of-day panel: for each day a
// takings bar and an expenses bar side by side, scaled to the week's largest
// figure, with the week day under them. Slots without a day stay empty.
class DayHistoryChart : public hearth::Behaviour<DayHistoryChart> {
public:
    static constexpr int kSlots = DayHistory::kDaysKept;

    std::array<hearth::ui::RectTransform*, kSlots> takingsBars{};
    std::array<hearth::ui::RectTransform*, kSlots> expensesBars{};
    std::array<hearth::ui::Text*, kSlots> dayLabels{};
    // The tallest bar's height in canvas units.
    float barHeight = 200.0f;
    // Shown instead of the bars while no day has been recorded.
    hearth::SceneObject* emptyNote = nullptr;

    // Oldest day first, in the left slot.
    void Refresh(const std::vector<DayRecord>& days);
};

}  // namespace Hearthline
