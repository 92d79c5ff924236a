/*
 * Runs one SDL window with its OpenGL context and ImGui, all held in a single static state. Open
 * builds the window, context, ImGui and renderer in that order, then registers three engine hooks:
 * one turns SDL events into input and UI pointer calls, one draws the scene with the UI over it,
 * and one saves a pending screenshot and swaps. Close takes this down again and copes with a
 * half-finished Open, so failures after the video start go through it. The screen size is
 * refreshed on every drawn frame.
 */
#include "engine/render/Window.hpp"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/render/Inspector.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiDraw.hpp"

namespace hearth {
namespace {

// Multisampling smooths the edges of flat-shaded shapes. A software GL pays
// for every sample, so there it is off unless HEARTH_MSAA (0/2/4/8) asks.
constexpr int kHardwareSamples = 4;

// -1 means nothing was asked for and lets Open choose by renderer. A variable that is set to
// anything but 2, 4 or 8 gives 0, which turns multisampling off even on a GPU.
int RequestedSamples() {
    const char* env = std::getenv("HEARTH_MSAA");
    if (!env) return -1;
    int n = std::atoi(env);
    return n == 2 || n == 4 || n == 8 ? n : 0;
}

// Needs a current context, because glGetString has no name to return without one.
bool IsSoftwareRenderer() {
    std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    for (const char* soft : {"llvmpipe", "softpipe", "SWR", "Software"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    WindowOptions options;
    bool fullscreen = false;
    // Ids from Engine::AddHook, kept so that Close can remove them.
    std::vector<int> hooks;
    // Empty means no screenshot is pending.
    std::string screenshotPath;
    // Tells Close whether SDL's video subsystem was started here and has to be shut down.
    bool videoStarted = false;
    WindowGeometry windowed;  // fullscreen unused
};

WindowState& W() {
    static WindowState w;
    return w;
}

// Scancodes name physical key positions, so letters follow the US layout whatever layout is
// active. The range checks rely on KeyCode listing A to Z, Alpha1 to Alpha9 and F1 to F12 in the
// same unbroken order as SDL: the C key is two past A in both.
KeyCode MapKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    // The number pad types digits too.
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // SDL places 0 after 9 rather than before 1, so both zeros fall outside the digit ranges
        // above.
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::LeftShift;
        default:
            return KeyCode::None;
    }
}

// Remembers the windowed place and size; fullscreen ones are not the player's choice.
void NoteWindowedGeometry() {
    WindowState& w = W();
    // SDL's desktop fullscreen flag includes this bit, so the test catches both kinds of
    // fullscreen.
    if (!w.window || (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN)) return;
    SDL_GetWindowPosition(w.window, &w.windowed.x, &w.windowed.y);
    SDL_GetWindowSize(w.window, &w.windowed.width, &w.windowed.height);
    w.windowed.hasPosition = true;
}

void UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(W().window, &w, &h);
    // An empty size is ignored, so Screen keeps the last usable one.
    if (w > 0 && h > 0) {
        Screen::width = w;
        Screen::height = h;
    }
}

// SDL reports fingers as fractions of the window: 0.5, 0.25 on a 1280 x 720 screen becomes 640,
// 180.
glm::vec2 FingerPixels(const SDL_TouchFingerEvent& e) {
    return {e.x * static_cast<float>(Screen::width), e.y * static_cast<float>(Screen::height)};
}

void HandleKey(const SDL_KeyboardEvent& e, bool down) {
    KeyCode k = MapKey(e.keysym.scancode);
    // Repeats are dropped here and for Input below, so a held F11 switches once and a held key
    // counts as one press. The shortcuts do not consume their key; Input still receives it.
    if (down && !e.repeat) {
        if (k == KeyCode::F11) Window::SetFullscreen(!W().fullscreen);
        if (k == KeyCode::F1 && W().options.dev) Inspector::visible = !Inspector::visible;
    }
    if (!e.repeat) Input::SetKey(k, down);
}

void HandleEvent(const SDL_Event& e) {
    // ImGui sees each event first, but the capture flag read below was worked out in its last
    // NewFrame, not from this event.
    ImGui_ImplSDL2_ProcessEvent(&e);
    // The inspector window keeps the pointer when it is over it.
    bool imguiMouse = ImGui::GetIO().WantCaptureMouse;
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
                NoteWindowedGeometry();
            break;
        case SDL_KEYDOWN:
            HandleKey(e.key, true);
            break;
        case SDL_KEYUP:
            HandleKey(e.key, false);
            break;
        case SDL_MOUSEMOTION:
            // Mouse events that SDL makes out of touches are skipped, as the finger cases below
            // already handle the touch; otherwise one tap would count twice.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::mousePosition = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            ui::PointerMove(Input::mousePosition);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::mousePosition = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            Input::mouseDown = true;
            // Only the press is withheld from the UI. Moves and releases go through regardless, so
            // a press that began on the UI still ends when the pointer is let go over the
            // inspector.
            if (!imguiMouse) ui::PointerDown(Input::mousePosition);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::mousePosition = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            Input::mouseDown = false;
            ui::PointerUp(Input::mousePosition);
            break;
        case SDL_FINGERDOWN:
            Input::mousePosition = FingerPixels(e.tfinger);
            Input::mouseDown = true;
            ui::PointerDown(Input::mousePosition);
            break;
        case SDL_FINGERMOTION:
            Input::mousePosition = FingerPixels(e.tfinger);
            ui::PointerMove(Input::mousePosition);
            break;
        case SDL_FINGERUP:
            Input::mousePosition = FingerPixels(e.tfinger);
            Input::mouseDown = false;
            ui::PointerUp(Input::mousePosition);
            break;
        default:
            break;
    }
}

void PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

// The scene is drawn first, so ImGui's output lands on top of it. The UI goes into the background
// list, which keeps it beneath the inspector's windows. ImGui needs both backends' NewFrame before
// its own, and Render before its draw data is read.
void DrawFrame() {
    UpdateScreenSize();
    Renderer::RenderFrame(Screen::width, Screen::height);
    ImGui_ImplOpenGL3_NewFrame();
    // The font atlas is a texture from here on; its CPU copies (some 5 MB) can go.
    if (ImFontAtlas* fonts = ImGui::GetIO().Fonts; fonts->TexID && fonts->TexPixelsAlpha8)
        fonts->ClearTexData();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ui::Draw(ImGui::GetBackgroundDrawList());
    if (W().options.dev) Inspector::Draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void SaveScreenshot(const std::string& path) {
    int w = Screen::width, h = Screen::height;
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The finished frame is in the back buffer only until the swap, after which its contents are
    // undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> flipped(pixels.size());
    // At a height of 720, output row 0 is copied from GL row 719.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[static_cast<size_t>(y) * row], &pixels[static_cast<size_t>(h - 1 - y) * row],
                    row);
    // Every fourth byte is alpha. It is forced to opaque, since whatever blending left there would
    // make parts of the PNG see-through.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (stbi_write_png(path.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)))
        Log::Info("Screenshot saved: {}", path);
    else
        Log::Error("Screenshot could not be written: {}", path);
}

// The screenshot must come before the swap. Its path is cleared after one try, written or not, so
// a bad path does not fail again on every frame.
void EndFrame() {
    if (!W().screenshotPath.empty()) {
        SaveScreenshot(W().screenshotPath);
        W().screenshotPath.clear();
    }
    SDL_GL_SwapWindow(W().window);
}

// Logs before closing, so that SDL_GetError still holds the failed call's message and not one from
// the clean-up. It returns false so that callers can pass the result straight on.
bool Fail(const char* what) {
    Log::Error("Window: {}: {}", what, SDL_GetError());
    Window::Close();
    return false;
}

// The window and its GL context, with multisampling when the driver has it.
// Whether enough of a window at that place shows on some display.
bool OnSomeDisplay(int x, int y, int width, int height) {
    const SDL_Rect window{x, y, width, height};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect display, seen;
        if (SDL_GetDisplayBounds(i, &display) != 0 || !SDL_IntersectRect(&window, &display, &seen)) continue;
        // A window at x = 1900 on a display 1920 wide shows 20 pixels, under the 64 needed, and is
        // refused. A window smaller than 64 has to show whole. Displays are judged one at a time,
        // so parts seen on two of them are not added up.
        if (seen.w >= std::min(Window::kMinVisible, width) && seen.h >= std::min(Window::kMinVisible, height))
            return true;
    }
    return false;
}

SDL_Point StartPosition(const WindowOptions& o) {
    // Both coordinates must be set; one alone counts as none.
    if (o.x && o.y) {
        if (OnSomeDisplay(*o.x, *o.y, o.width, o.height)) return {*o.x, *o.y};
        Log::Info("Window: the remembered place {},{} is off every display; centring the window", *o.x, *o.y);
    }
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
}

// On success the window and context are stored in the shared state and the context is current. On
// failure everything has been closed, video included, so the caller only has to return.
bool CreateSurface(const WindowOptions& options, int samples) {
    WindowState& w = W();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    auto create = [&](int n) {
        // SDL picks the pixel format when it creates the window, so the sample counts have to be
        // set before that.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, n > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, n);
        const SDL_Point at = StartPosition(options);
        return SDL_CreateWindow(options.title.c_str(), at.x, at.y, options.width, options.height, flags);
    };
    w.window = create(samples);
    // A driver may refuse a multisampled window, so it is tried once more without samples before
    // giving up.
    if (!w.window && samples > 0) w.window = create(0);
    if (!w.window) return Fail("cannot create the window");
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) return Fail("cannot create an OpenGL 3.3 core context");
    SDL_GL_MakeCurrent(w.window, w.context);
    return true;
}

}  // namespace

bool Window::Open(const WindowOptions& options) {
    if (IsOpen()) return true;
    WindowState& w = W();
    // Keeps touch and mouse as separate streams, since HandleEvent deals with fingers itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: no display available: {}", SDL_GetError());
        return false;
    }
    w.videoStarted = true;
    // These attributes only affect windows and contexts created later, so they come before
    // CreateSurface.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Without a request, multisampling only on a GPU: a software rasteriser
    // pays for every sample. The plain surface comes first, so a software
    // renderer creates its context (and compiles its own shaders) only once.
    int requested = RequestedSamples();
    if (!CreateSurface(options, std::max(requested, 0))) return false;
    if (requested < 0 && !IsSoftwareRenderer()) {
        // The sample count is fixed with the window's pixel format, so changing it takes a new
        // window as well as a new context.
        SDL_GL_DeleteContext(w.context);
        SDL_DestroyWindow(w.window);
        // Cleared so that, if the second CreateSurface fails, Close does not delete the old
        // context again.
        w.context = nullptr;
        w.window = nullptr;
        if (!CreateSurface(options, kHardwareSamples)) return false;
    }
    // epoxy gives the version as 10 * major + minor, so 3.3 reads as 33.
    if (epoxy_gl_version() < 33) {
        Log::Error("Window: OpenGL 3.3 is needed, this driver offers {}.{}", epoxy_gl_version() / 10,
                   epoxy_gl_version() % 10);
        Close();
        return false;
    }
    // Some drivers (Xvfb) cannot sync to the display; running unsynced is fine there.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
        Log::Info("Window: vsync unavailable ({}); running without it", SDL_GetError());
    w.options = options;
    w.fullscreen = options.fullscreen;
    // Starts from the requested place and size. A windowed start then overwrites them with the
    // real ones; a fullscreen start leaves them as the values Geometry reports.
    w.windowed = {options.x.value_or(0), options.y.value_or(0),  options.width,
                  options.height,        options.x && options.y, false};
    NoteWindowedGeometry();
    UpdateScreenSize();

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Stops ImGui from reading or writing its settings file.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    // The fonts have to be in the atlas before the OpenGL backend turns it into a texture.
    ui::LoadFonts();
    ImGui_ImplSDL2_InitForOpenGL(w.window, w.context);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!Renderer::Init()) {
        Log::Error("Window: the renderer could not start");
        Close();
        return false;
    }
    Inspector::visible = false;  // F1 opens it; at start it would cover the HUD
    // The hooks come last, so no engine phase runs against a half-built window.
    w.hooks.push_back(Engine::AddHook(Engine::Phase::Input, PumpEvents));
    w.hooks.push_back(Engine::AddHook(Engine::Phase::Render, DrawFrame));
    w.hooks.push_back(Engine::AddHook(Engine::Phase::FrameEnd, EndFrame));
    Application::isHeadless = false;
    Log::Info("Window: {}x{} on {} ({})", Screen::width, Screen::height,
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

// Works roughly backwards through Open: hooks first, so nothing draws any more, then the owners of
// GL objects, then the context and window they depend on. It may be called with only part of this
// in place.
void Window::Close() {
    WindowState& w = W();
    for (int id : w.hooks) Engine::RemoveHook(id);
    w.hooks.clear();
    if (ImGui::GetCurrentContext()) {
        // A backend's user data is null until its Init has run, and its Shutdown must not be
        // called before then.
        if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
        if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    Renderer::Shutdown();
    if (w.context) SDL_GL_DeleteContext(w.context);
    if (w.window) SDL_DestroyWindow(w.window);
    if (w.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Also drops the options and any pending screenshot, so a later Open starts afresh.
    w = WindowState{};
}

void Window::SetIcon(int size, const std::vector<uint8_t>& rgba) {
    // The length must match exactly, so a 32 pixel icon takes 32 * 32 * 4 = 4096 bytes; otherwise
    // SDL could read past the end.
    if (!W().window || size <= 0 || rgba.size() != static_cast<size_t>(size) * size * 4) return;
    // SDL copies the pixels; the surface only borrows them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size, 32,
                                                           size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(W().window, icon);
    SDL_FreeSurface(icon);
}

bool Window::IsOpen() {
    return W().window != nullptr && W().context != nullptr;
}

void Window::SetFullscreen(bool on) {
    WindowState& w = W();
    if (!w.window || w.fullscreen == on) return;
    if (SDL_SetWindowFullscreen(w.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        // Changed only once SDL reports success, so after a failed switch F11 tries the same one
        // again.
        w.fullscreen = on;
        UpdateScreenSize();
    } else {
        Log::Warning("Window: fullscreen switch failed: {}", SDL_GetError());
    }
}

void Window::SetVsync(bool on) {
    if (!W().window) return;
    // A failure is logged only when switching vsync on.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
        Log::Info("Window: vsync unavailable ({}); running without it", SDL_GetError());
}

WindowGeometry Window::Geometry() {
    // Takes a fresh reading while windowed; in fullscreen this does nothing and the last windowed
    // values are returned.
    NoteWindowedGeometry();
    WindowGeometry g = W().windowed;
    g.fullscreen = W().fullscreen;
    return g;
}

bool Window::IsFullscreen() {
    return W().fullscreen;
}

void Window::RequestScreenshot(const std::string& pngPath) {
    // A second request before the frame ends replaces the first.
    W().screenshotPath = pngPath;
}

}  // namespace hearth
