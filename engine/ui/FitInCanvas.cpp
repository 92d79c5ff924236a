/*
 * Shrinks a panel by the tighter of its two axes, measured against its root canvas's size less the
 * margins.
 */
#include "engine/ui/FitInCanvas.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hearth::ui {

void FitInCanvas::Fit() {
    auto* rect = sceneObject()->GetComponent<RectTransform>();
    Canvas* canvas = Canvas::RootOf(sceneObject());
    if (!rect || !canvas) return;
    const glm::vec2 room = canvas->Size() - glm::vec2(2.0f * margin);
    const glm::vec2 size = rect->CanvasRect().size();
    if (room.x <= 0.0f || room.y <= 0.0f || size.x <= 0.0f || size.y <= 0.0f) return;
    // A 1000 by 500 rect in 800 by 600 of room gives min(1, 0.8, 1.2) = 0.8.
    const float k = std::min({1.0f, room.x / size.x, room.y / size.y});
    transform()->localScale = glm::vec3(k, k, 1.0f);
}

}  // namespace hearth::ui
