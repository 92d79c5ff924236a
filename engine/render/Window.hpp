#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace hearth {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool dev = false;
    std::string title = "Hearthline Diner";
};

// The game window: SDL window, OpenGL 3.3 core context, ImGui, and the
// engine hooks that pump events (input phase), draw the scene, the UI and
// the inspector (render phase), save screenshots and swap (frame end).
class Window {
public:
    // False, with a log line, when no display or no suitable GL is available.
    static bool Open(const WindowOptions& options);
    static void Close();
    static bool IsOpen();
    static void SetFullscreen(bool on);
    static bool IsFullscreen();
    // Waits for the display's refresh between frames when on (if the driver can).
    static void SetVsync(bool on);
    // The icon the desktop shows for the window: size x size straight-alpha
    // RGBA bytes, rows from the top. Ignored while no window is open.
    static void SetIcon(int size, const std::vector<uint8_t>& rgba);
    // The next rendered frame is saved there as PNG.
    static void RequestScreenshot(const std::string& pngPath);
};

}  // namespace hearth
