/*
 * Follows gamepad input from a virtual SDL joystick through the window into Input, then checks the
 * stick and button rules without a device. The fixture opens the window first, attaches the pad
 * and runs frames so that the window can open it. From there a test sets an axis or button and
 * must run frames before Input shows it. Input is shared static state, so the tests reset it.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/render/Window.hpp"

using namespace hearth;

namespace {

// A pad made by SDL's virtual joystick, opened through the game-controller
// API by the window as a real one would be.
class GamepadTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        // The offscreen window never has the focus SDL wants before it passes pad input on.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.vsync = false;
        // TearDown still runs after a skip; device is then -1, so it detaches nothing.
        if (!Window::Open(o)) GTEST_SKIP() << "no GL window available here";
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        // One bit for each axis: with three of them, (1 << 3) - 1 would give binary 111.
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        Engine::RunFrames(2);  // the window opens the pad on its "added" event
        // SDL finds a joystick by instance id only if it is already open, so a non-null result
        // proves that the window opened it. The pointer is borrowed and must not be closed here.
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr) << "the window opened the pad";
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        Window::Close();
        Input::Reset();
        Engine::Reset();
    }
    void Stick(float x, float y) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(y * 32767));
        Engine::RunFrames(2);
    }
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, StickWalksPastTheDeadZoneAndButtonsReachInput) {
    // Neither axis is at zero, but the length, about 0.18, lies inside the dead zone.
    Stick(0.1f, -0.15f);
    EXPECT_EQ(Input::MoveAxis(), glm::vec2(0.0f)) << "a resting stick's drift does not walk";
    // SDL counts the y axis downwards, so -1 is up and Input has to flip the sign.
    Stick(0.0f, -1.0f);
    EXPECT_NEAR(Input::MoveAxis().y, 1.0f, 0.01f) << "stick up walks forward";
    Stick(0.0f, 0.0f);

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_PumpEvents();
    Engine::RunFrames(1);
    EXPECT_TRUE(Input::GetPadButton(PadButton::Start));
    EXPECT_TRUE(Input::lastDeviceWasPad);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 0);
    Engine::RunFrames(2);
    EXPECT_FALSE(Input::GetPadButton(PadButton::Start));
}

TEST_F(GamepadTest, UnpluggingMidWalkLetsGo) {
    Stick(1.0f, 0.0f);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Engine::RunFrames(2);
    ASSERT_GT(Input::MoveAxis().x, 0.9f);
    ASSERT_TRUE(Input::GetPadButton(PadButton::A));
    SDL_JoystickDetachVirtual(device);
    // Keeps TearDown from detaching the pad a second time.
    device = -1;
    Engine::RunFrames(2);
    // The stick and button were never let go, so the removal itself has to clear both.
    EXPECT_EQ(Input::MoveAxis(), glm::vec2(0.0f));
    EXPECT_FALSE(Input::GetPadButton(PadButton::A));
}

}  // namespace

// The stick's dead zone and its rescaling, without a device.
TEST(PadStick, DeadZoneRestsAndTheRestStartsFromZero) {
    // The length decides, not the single axes: (-1, -1) is 1.41 long and is capped at 1. Beyond
    // the dead zone the rest is stretched to start from zero; 0.625 giving 0.5 fits a zone of
    // 0.25, as 0.375 / 0.75 = 0.5.
    const struct {
        glm::vec2 raw;
        float length;
    } cases[] = {{{0.0f, 0.0f}, 0.0f}, {{0.2f, 0.1f}, 0.0f},   {{Input::kPadDeadZone, 0}, 0.0f},
                 {{0.0f, 1.0f}, 1.0f}, {{-1.0f, -1.0f}, 1.0f}, {{0.625f, 0.0f}, 0.5f}};
    for (auto c : cases) {
        Input::SetPadStick(c.raw);
        EXPECT_NEAR(glm::length(Input::PadStick()), c.length, 1e-4f) << c.raw.x << "," << c.raw.y;
    }
    Input::Reset();
}

TEST(PadButtons, TapShowsForOneFrameAndNamesParse) {
    Input::Reset();
    Input::TapPad(Input::ParsePadButton("start"));
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
    EXPECT_TRUE(Input::lastDeviceWasPad);
    Input::Tap(KeyCode::E);
    EXPECT_FALSE(Input::lastDeviceWasPad) << "a key makes the keyboard the last device";
    // A tap lasts until the next frame begins, with no release call.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetPadButton(PadButton::Start));
    EXPECT_EQ(Input::ParsePadButton("DPADLEFT"), PadButton::DpadLeft);
    // Names match in either case, and an unknown one yields Count.
    EXPECT_EQ(Input::ParsePadButton("Z"), PadButton::Count);
    Input::Reset();
}
