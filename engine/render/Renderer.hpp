#pragma once
#include <cstdint>

namespace hearth {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    bool shadows = false;
};

// Draws the live scenes with OpenGL 3.3: sky, shadow map from the sun, lit
// flat-shaded meshes, path lines and outlines. Needs a current GL context
// (Window opens one); every call is a no-op before Init.
class Renderer {
public:
    static bool Init();
    static void Shutdown();
    static bool IsReady();
    static void RenderFrame(int width, int height);
    static const RenderStats& lastFrame();
    // Blocks until the GL has finished every command so far (benchmarks time real work).
    static void Finish();

    // Shadows cost a depth pass; they are on by default.
    static inline bool shadowsEnabled = true;
    static inline int shadowMapSize = 1024;
    // The moving casters' shadows are redrawn every this many frames; in between
    // the last map is reused (moving shadows trail by a frame). What has stood
    // still is drawn once per light view, which is held while the camera's
    // focus stays within a metre and the sun within a quarter degree.
    static inline int shadowInterval = 2;
};

// GL textures for materials and UI images (0 when no GL context is up).
class Textures {
public:
    static unsigned Create(int width, int height, const uint8_t* rgba, bool smooth = true);
    static void Destroy(unsigned texture);
};

}  // namespace hearth
