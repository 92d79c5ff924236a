/*
 * Drives the joystick and the text field with simulated pointer and key input and checks what they
 * publish. The joystick writes its deflection to Input::virtualAxis, from where Input::MoveAxis
 * picks it up. The field takes keys only between gaining focus and ending the edit, and key taps
 * are fed in through an engine hook in the input phase, one set per frame.
 */
#include <deque>

#include "UiFixture.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDraw.hpp"

using namespace hearth;
using namespace hearth::ui;

class WidgetInputTest : public UiFixture {};

TEST_F(WidgetInputTest, JoystickDeflectsAndRecentres) {
    auto* o = Rect("Stick", Canvas(), {0, 0}, {200, 200});  // centre 960,540, half size 100
    auto* stick = o->AddComponent<ui::Joystick>();
    auto* knob = scene->CreateObject("Knob", o->transform());
    stick->handle = knob->AddComponent<RectTransform>();
    stick->handleRange = 0.5f;

    EXPECT_TRUE(PointerDown({960, 540}));
    EXPECT_EQ(Input::virtualAxis, glm::vec2(0.0f));
    // 50 pixels right of the centre over a half size of 100 gives 0.5.
    PointerMove({1010, 540});
    EXPECT_NEAR(Input::virtualAxis.x, 0.5f, 1e-5f);
    // 240 pixels would be a deflection of 2.4 without the cap. Screen y grows downwards, so a
    // smaller y gives a positive axis.
    PointerMove({960, 300});  // far above: y is up, length capped at 1
    EXPECT_NEAR(Input::virtualAxis.y, 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(Input::virtualAxis), 1.0f, 1e-5f);
    // Full deflection times the half size of 100 times handleRange 0.5.
    EXPECT_NEAR(stick->handle->anchoredPosition.y, 50.0f, 1e-4f);
    glm::vec2 move = Input::MoveAxis();
    EXPECT_NEAR(move.y, 1.0f, 1e-5f) << "the player's movement reads it";

    PointerUp({960, 300});
    EXPECT_EQ(Input::virtualAxis, glm::vec2(0.0f));
    EXPECT_EQ(stick->handle->anchoredPosition, glm::vec2(0.0f));

    // Held at the right edge, so the axis is not zero when the object is hidden.
    PointerDown({1060, 540});
    o->SetActive(false);
    EXPECT_EQ(Input::virtualAxis, glm::vec2(0.0f)) << "hiding a held stick lets go";
}

TEST_F(WidgetInputTest, InputFieldTypesWhileFocused) {
    auto* root = Canvas();
    auto* o = Rect("Name", root, {0, 0}, {400, 60});
    auto* field = o->AddComponent<ui::InputField>();
    auto* shown = scene->CreateObject("Text", o->transform());
    field->textComponent = shown->AddComponent<ui::Text>();
    auto* hint = scene->CreateObject("Placeholder", o->transform());
    field->placeholder = hint->AddComponent<ui::Text>();
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

    // Each entry holds the keys for one frame; the hook takes one entry from the front every frame
    // and does nothing once the queue is empty.
    std::deque<std::vector<KeyCode>> frames;
    int hook = Engine::AddHook(Engine::Phase::Input, [&] {
        if (frames.empty()) return;
        for (KeyCode k : frames.front()) Input::Tap(k);
        frames.pop_front();
    });
    auto type = [&](std::vector<std::vector<KeyCode>> keys) {
        frames.assign(keys.begin(), keys.end());
        // One frame more than there are key sets, so the run ends on a frame without a tap.
        Engine::RunFrames(static_cast<int>(keys.size()) + 1);
    };

    type({{KeyCode::H}, {KeyCode::I}});
    EXPECT_EQ(field->text, "") << "not focused yet";

    PointerDown({960, 540});
    PointerUp({960, 540});
    EXPECT_TRUE(field->isFocused());
    // Backspace removes the 2 but keeps the space before it, so the 7 completes "hi 7". Letter
    // keys alone give lower case.
    type({{KeyCode::H},
          {KeyCode::I},
          {KeyCode::Space},
          {KeyCode::Alpha2},
          {KeyCode::Backspace},
          {KeyCode::Alpha7}});
    EXPECT_EQ(field->text, "hi 7");
    EXPECT_EQ(field->textComponent->text, "hi 7");
    EXPECT_FALSE(field->placeholder->enabled());

    type({{KeyCode::Return}});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"hi 7"});

    field->contentType = ui::InputField::ContentType::IntegerNumber;
    // Starts the number case from empty text, and ActivateInputField then gives focus without a
    // press.
    field->text.clear();
    field->ActivateInputField();
    // The letter is refused by the integer content type; only the digits arrive.
    type({{KeyCode::A}, {KeyCode::Alpha4}, {KeyCode::Alpha2}});
    EXPECT_EQ(field->text, "42");
    PointerDown({10, 10});
    EXPECT_FALSE(field->isFocused()) << "a press elsewhere ends the edit";
    EXPECT_EQ(ended.back(), "42");
    // The hook holds the local queue by reference, so it has to be removed before this function
    // returns.
    Engine::RemoveHook(hook);
}
