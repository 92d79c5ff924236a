#include "engine/ui/Text.hpp"

namespace hearth::ui {

// Labels are not raycast targets by default, so they never steal a press
// from the button they sit on.
Text::Text() {
    color = {0.196f, 0.196f, 0.196f, 1.0f};
    raycastTarget = false;
}

}  // namespace hearth::ui
