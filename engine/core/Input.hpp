#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace hearth {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Delete, Tab,
    LeftArrow, RightArrow, UpArrow, DownArrow, LeftShift,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// A game controller's buttons, by position (A the bottom face button).
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Keyboard, game-controller and pointer state of the current frame. The window feeds it from
// SDL events; scripts and tests feed it directly, so it works headless too.
class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);  // went down this frame
    static bool GetKeyUp(KeyCode k);    // went up this frame
    static void SetKey(KeyCode k, bool down);
    // A press that shows as down for exactly one frame (script `key`).
    static void Tap(KeyCode k);
    // Start of the input phase: edges of the last frame end, queued taps release.
    static void BeginFrame();
    static void Reset();

    // The on-screen joystick's deflection, each axis in [-1, 1].
    static inline glm::vec2 virtualAxis{0.0f};
    // WASD and arrows plus the joystick and the pad's stick, length at most 1 (x right, y forward).
    static glm::vec2 MoveAxis();

    // Game controller: the window feeds it from SDL's game-controller events,
    // the script commands `pad` and `pad-stick` the same way.
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);  // went down this frame
    static void SetPadButton(PadButton b, bool down);
    // A press that shows as down for exactly one frame.
    static void TapPad(PadButton b);
    // The left stick, each axis in [-1, 1] (x right, y forward); deflections
    // inside kPadDeadZone read as rest, the rest rescaled to start from 0.
    static void SetPadStick(glm::vec2 raw);
    static glm::vec2 PadStick();
    static constexpr float kPadDeadZone = 0.25f;
    // "A", "B", "Start", "DpadUp" ... in any case; PadButton::Count when unknown.
    static PadButton ParsePadButton(std::string_view name);
    // Whether the last button or stick used was the pad's rather than a key (for hint glyphs).
    static inline bool lastDeviceWasPad = false;

    // Pointer in window pixels, origin at the top left.
    static inline glm::vec2 mousePosition{0.0f};
    static inline bool mouseDown = false;

    static KeyCode ParseKey(std::string_view name);  // "W", "Escape", "F11", "0" ...
    static std::string KeyName(KeyCode k);
};

}  // namespace hearth
