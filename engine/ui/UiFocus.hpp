#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Rect.hpp"

namespace hearth::ui {

class Selectable;

// A keyboard and game-controller focus over the buttons and sliders a player
// could press now: on show, interactable and not covered at their centre (the
// checks a tap meets), so hidden and locked ones are skipped.
struct PressableButton {
    Selectable* button = nullptr;  // a Button or a Slider
    glm::vec2 centre{0.0f};        // window pixels, y down
    Rect screenRect;               // window pixels, y down
};
// In drawing order.
std::vector<PressableButton> PressableButtons();

class Focus {
public:
    // The focused widget while it can still be pressed, else nothing.
    static Selectable* Current();
    static bool Current(PressableButton& out);
    // Tab: the next (or previous) pressable button in drawing order, wrapping.
    static void Next(bool backwards = false);
    // D-pad: the nearest pressable button in that direction (x right, y up).
    // When the focused button has gone (hidden or locked) it goes on from
    // where the ring last was; with nothing focused before, the first one.
    static void Move(glm::vec2 direction);
    // Presses the focused widget as a tap would; false when there is none or
    // it is a slider.
    static bool Press();
    // Hides the ring and forgets where it was (a pointer press).
    static void Clear();
};

}  // namespace hearth::ui
