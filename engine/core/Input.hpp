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

// Keyboard and pointer state of the current frame. The window feeds it from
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
    // WASD and arrows plus the joystick, length at most 1 (x right, y forward).
    static glm::vec2 MoveAxis();

    // Pointer in window pixels, origin at the top left.
    static inline glm::vec2 mousePosition{0.0f};
    static inline bool mouseDown = false;

    static KeyCode ParseKey(std::string_view name);  // "W", "Escape", "F11", "0" ...
    static std::string KeyName(KeyCode k);
};

}  // namespace hearth
