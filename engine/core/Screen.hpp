#pragma once

namespace hearth {

// Size of the drawing surface in pixels; the window updates it, headless runs keep the default.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
};

}  // namespace hearth
