/*
 * Gives each active row the next slot downward, skipping null and hidden ones: at height 150 and
 * spacing 14, three rows sit at 0, -164 and -328.
 */
#include "game/checkout/OrderListLayout.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Hearthline {

void OrderListLayout::Arrange() {
    float y = 0.0f;
    for (hearth::ui::RectTransform* row : rows) {
        if (!row || !row->sceneObject()->activeSelf()) continue;
        row->anchoredPosition.y = -y;
        y += rowHeight + spacing;
    }
    // y is still 0 when no row was placed; the hint is switched only on a change.
    if (emptyHint && emptyHint->activeSelf() != (y == 0.0f)) emptyHint->SetActive(y == 0.0f);
}

void OrderListLayout::RemapReferences(const hearth::CloneMap& map) {
    map.FixAll(rows);
    emptyHint = map.Fix(emptyHint);
}

}  // namespace Hearthline
