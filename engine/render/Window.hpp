#pragma once
#include <cstdint>
#include <optional>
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
    // Top-left corner on the desktop; centred when unset or when too little
    // of the window would be on any display (a monitor since unplugged).
    std::optional<int> x, y;
};

// Where the window is when not fullscreen (so a fullscreen game comes back
// to its old place and size), and whether it is fullscreen.
struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
    bool hasPosition = false;  // false: never shown windowed, and no place was asked for
    bool fullscreen = false;
    bool operator==(const WindowGeometry&) const = default;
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
    // The windowed place and size last seen (from the options before the
    // window was first shown windowed).
    static WindowGeometry Geometry();
    // How many pixels of a window at that place must show on a display for
    // it to be kept there.
    static constexpr int kMinVisible = 64;
    // Waits for the display's refresh between frames when on (if the driver can).
    static void SetVsync(bool on);
    // The icon the desktop shows for the window: size x size straight-alpha
    // RGBA bytes, rows from the top. Ignored while no window is open.
    static void SetIcon(int size, const std::vector<uint8_t>& rgba);
    // The next rendered frame is saved there as PNG.
    static void RequestScreenshot(const std::string& pngPath);
};

}  // namespace hearth
