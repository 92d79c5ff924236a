#pragma once
#include "engine/core/EventList.hpp"
#include "engine/ui/Selectable.hpp"

namespace hearth::ui {

class RectTransform;

// A value between minValue and maxValue, set by code or by dragging across the
// slider's rect. onValueChanged fires only when the value really changes,
// also when a new minimum, maximum or wholeNumbers setting moves it.
class Slider : public Behaviour<Slider, Selectable> {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    // Its anchors follow the value: the fill grows from the start, the handle slides.
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    EventListOf<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range, and rounded with wholeNumbers.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnEnable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void DragTo(const PointerEvent& e);

    float min_ = 0;
    float max_ = 1;
    float value_ = 0;
    bool whole_ = false;
};

}  // namespace hearth::ui
