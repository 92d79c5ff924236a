/*
 * Checks how a slider turns set values, range changes and pointer drags into one stored value, and
 * when it tells its listeners. The fixture's listener appends each notified value to changes, so
 * the tests compare the whole sequence of events and also catch repeated ones.
 */
#include "UiFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiDraw.hpp"

using namespace hearth;
using namespace hearth::ui;

class SliderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* o = Rect("Slider", Canvas(), {0, 0}, {1000, 50});  // x 460..1460
        slider = o->AddComponent<ui::Slider>();
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    ui::Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, SetValueClampsRoundsAndFiresOnlyOnRealChanges) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    struct Step {
        float set, expect;
    } steps[] = {{3.4f, 3}, {3.2f, 3}, {12, 10}, {10, 10}, {-4, 0}, {6.5f, 7}};
    // The steps store 3, 3, 10, 10, 0, 7. The second and fourth leave the value as it was, so four
    // events come from six calls, and 6.5 rounds up to 7.
    for (auto s : steps) {
        slider->SetValue(s.set);
        EXPECT_EQ(slider->value(), s.expect) << s.set;
    }
    EXPECT_EQ(changes, (std::vector<float>{3, 10, 0, 7}));
    slider->SetValueWithoutNotify(2);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_EQ(changes.size(), 4u);
}

TEST_F(SliderTest, RangeChangesThatMoveTheValueFireIt) {
    slider->SetMaxValue(100);
    slider->SetValue(50);
    // Drops the event from setting 50, so that only the range changes are counted below.
    changes.clear();
    slider->SetMinValue(20);  // 50 stays
    slider->SetMaxValue(40);  // clamps to 40
    slider->SetMaxValue(40);  // no change at all
    slider->SetMinValue(45);  // below the new minimum: 45, even though above the maximum
    slider->SetMaxValue(60);  // 45 fits
    EXPECT_EQ(changes, (std::vector<float>{40, 45}));
    slider->SetWholeNumbers(false);
    slider->SetValue(45.5f);
    slider->SetWholeNumbers(true);  // rounds to 46
    EXPECT_EQ(changes.back(), 46);
}

TEST_F(SliderTest, DraggingFiresOncePerDistinctValue) {
    slider->SetMaxValue(4);
    slider->SetWholeNumbers(true);
    auto* fillObj = scene->CreateObject("Fill", slider->sceneObject()->transform());
    slider->fillRect = fillObj->AddComponent<RectTransform>();

    PointerDown({460 + 5, 540});  // near the left end: 0, no change
    // One whole value is 1000 / 4 = 250 pixels, so about ten moves fall on each value and must
    // fire once between them. The last moves run 100 pixels past the right end, where the value
    // holds at 4.
    for (float x = 460; x <= 1460 + 100; x += 25) PointerMove({x, 540});
    PointerUp({1460 + 100, 540});
    EXPECT_EQ(changes, (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ(slider->fillRect->anchorMax.x, 1.0f);

    PointerMove({700, 540});
    EXPECT_EQ(slider->value(), 4) << "moving after release does not drag";
    PointerDown({960, 540});
    PointerUp({960, 540});
    EXPECT_EQ(slider->value(), 2) << "a press jumps to the pointer";
    // The fill's right anchor is the value as a fraction of the range: 2 / 4 = 0.5.
    EXPECT_EQ(slider->fillRect->anchorMax.x, 0.5f);

    slider->interactable = false;
    // At the left end an interactable slider would drop to 0.
    PointerDown({460, 540});
    EXPECT_EQ(slider->value(), 2);
}
