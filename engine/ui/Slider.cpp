/*
 * Holds a number within a range and keeps the fill and handle anchors in step with it. Pointer
 * input goes through DragTo to SetNormalizedValue, and from there, like value changes made by
 * code, through Set, which clamps, stores, moves the anchors and then notifies. Range changes send
 * the current value through Set again.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.hpp"

namespace hearth::ui {

void Slider::SetMinValue(float v) {
    if (v == min_) return;
    min_ = v;
    Set(value_, true);
    // Needed even when Set finds the value unchanged, because its place in the range has still
    // moved: 5 in 0..10 sits at 0.5, but in -10..10 at 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == whole_) return;
    whole_ = on;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    // Brings the value into range without telling listeners, then places the anchors even if
    // nothing changed.
    Set(value_, false);
    UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    DragTo(e);
}
void Slider::OnDrag(const PointerEvent& e) {
    DragTo(e);
}

void Slider::DragTo(const PointerEvent& e) {
    if (!IsInteractable()) return;
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    float extent = e.rect.size()[axis];
    if (extent <= 0) return;
    // Position along the axis as a fraction of the rect. It may leave 0..1 when the drag goes past
    // an end; SetNormalizedValue clamps it.
    float t = (e.local[axis] - e.rect.min[axis]) / extent;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::RemapReferences(const CloneMap& map) {
    fillRect = map.Fix(fillRect);
    handleRect = map.Fix(handleRect);
}

float Slider::ClampValue(float v) const {
    // Below the minimum wins, so a range set upside down on the way to a new
    // one settles on the minimum.
    if (v < min_)
        v = min_;
    else if (v > max_)
        v = max_;
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == value_) return;
    // Stored before the listeners run, so one that reads value() sees the new number.
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    float t = normalizedValue();
    // Only the anchors along the slider move; across it they stay as authored.
    if (fillRect) {
        // A reversed fill is pinned at 1 and grows downwards: t = 0.25 spans 0.75 to 1.
        fillRect->anchorMin[axis] = reverse ? 1 - t : 0;
        fillRect->anchorMax[axis] = reverse ? 1 : t;
    }
    if (handleRect) handleRect->anchorMin[axis] = handleRect->anchorMax[axis] = reverse ? 1 - t : t;
}

}  // namespace hearth::ui
