/*
 * Draws recorded days as pairs of bars: one pass finds the largest figure, a second fills the
 * slots from the left and blanks those left over, so nothing of an earlier Refresh stays behind.
 */
#include "game/days/DayHistoryChart.hpp"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {
namespace {

constexpr const char* kShortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

void SetBar(hearth::ui::RectTransform* bar, float height) {
    if (!bar) return;
    bar->sizeDelta.y = height;
    // A day with nothing shows no stub.
    bar->sceneObject()->SetActive(height > 0.5f);
}

}  // namespace

void DayHistoryChart::Refresh(const std::vector<DayRecord>& days) {
    // Starting at 1 keeps the division below valid when all figures are zero. With top 400 and
    // barHeight 200, a value of 100 gives a height of 50.
    int top = 1;
    for (const DayRecord& d : days) top = std::max({top, d.takings, d.expenses});
    const size_t shown = std::min(days.size(), static_cast<size_t>(kSlots));
    // Extra days drop off at the old end: with seven slots and nine days, first is 2.
    const size_t first = days.size() - shown;
    for (size_t slot = 0; slot < static_cast<size_t>(kSlots); ++slot) {
        const DayRecord* d = slot < shown ? &days[first + slot] : nullptr;
        auto height = [&](int value) { return d ? barHeight * std::max(0, value) / float(top) : 0.0f; };
        SetBar(takingsBars[slot], height(d ? d->takings : 0));
        SetBar(expensesBars[slot], height(d ? d->expenses : 0));
        if (dayLabels[slot])
            dayLabels[slot]->text = d ? kShortDays[std::clamp(d->weekDay, 0, 6)] : std::string();
    }
    if (emptyNote) emptyNote->SetActive(days.empty());
}

}  // namespace Hearthline
