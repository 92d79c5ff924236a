// hearthline-diner: reads the command line and the settings, opens the
// preference store, the audio and (unless headless) the window, loads the
// first scene and runs the frame loop until the game quits, the frame limit
// is reached or the automation script ends.
#include <fmt/format.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameLoop.hpp"
#include "app/Options.hpp"
#include "engine/ads/MobileAds.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/AppPaths.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/render/Window.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/SoftPainter.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/days/DayHistory.hpp"
#include "game/scenes/SandboxScene.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/shop/HudStyle.hpp"
#include "game/shop/Content.hpp"

namespace {

using namespace hearth;

volatile std::sig_atomic_t g_stopSignal = 0;

void OnStopSignal(int) {
    g_stopSignal = 1;
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

constexpr int kMinWidth = 320, kMinHeight = 240, kMaxSide = 16384;

// The scene to start with, or -1 for an empty placeholder; nullopt when the
// requested one does not exist (already reported).
std::optional<int> ChooseScene(const std::optional<int>& requested) {
    if (requested) {
        if (SceneManager::HasScene(*requested)) return *requested;
        Log::Error("There is no scene {} (--scene {}): no builder is registered at that index", *requested,
                   *requested);
        return std::nullopt;
    }
    // The splash; the shop or the sandbox in a build without it.
    for (int index : {0, 2, Hearthline::kSandboxSceneIndex})
        if (SceneManager::HasScene(index)) return index;
    return -1;
}

bool ContentFound() {
    const auto& search = Hearthline::GameContent();
    if (!search.dir.empty()) return true;
    Log::Error("The game's content (shop_layout.json) was not found; looked in {}. Set HEARTHLINE_CONTENT_DIR "
               "to the folder that holds it",
               Hearthline::DescribeContentSearch(search));
    return false;
}

void LoadSettings(const app::Options& o) {
    Settings::Load((std::filesystem::path(AppPaths::configDir()) / "settings.toml").string());
    if (!o.probeUrl.empty()) Settings::SetString("net.probeUrl", o.probeUrl);
    if (o.offline) Settings::SetBool("net.requireConnection", false);
}

// One copy of the game per data folder: a second one would overwrite the
// first one's progress when it quits.
bool LockDataFolder() {
    std::string why;
    switch (AppPaths::LockPersistentDataPath(why)) {
        case AppPaths::FolderLock::Held:
            return true;
        case AppPaths::FolderLock::InUse:
            Log::Error(
                "Another copy of Hearthline Diner is already running on the data folder {}; close it first, "
                "or give this one another folder with --data-dir",
                AppPaths::persistentDataPath());
            return false;
        case AppPaths::FolderLock::Unavailable:
            Log::Warning("The data folder could not be locked ({}); starting without the lock", why);
            return true;
    }
    return true;
}

// The exit code to stop with, or kExitOk to go on.
int OpenPrefs(const app::Options& o) {
    if (!o.dataDir.empty() && !AppPaths::SetPersistentDataPath(o.dataDir)) {
        Log::Error("--data-dir {} cannot be used as the data folder", o.dataDir);
        return app::kExitStartup;
    }
    if (!LockDataFolder()) return app::kExitDataInUse;
    std::string db = (std::filesystem::path(AppPaths::persistentDataPath()) / "prefs.sqlite3").string();
    // A store that cannot be used is logged by Open and shown on the HUD; the game then runs on memory only.
    PlayerPrefs::Open(db);
    PlayerPrefs::CommitAtFrameEnd(true);
    // The week's takings chart keeps its own table beside the store; without it the chart lasts one run.
    Hearthline::DayHistory::Open(
        (std::filesystem::path(AppPaths::persistentDataPath()) / Hearthline::DayHistory::kFileName).string());
    for (const auto& p : o.prefs) {
        if (const int* v = std::get_if<int>(&p.value))
            PlayerPrefs::SetInt(p.key, *v);
        else
            PlayerPrefs::SetString(p.key, std::get<std::string>(p.value));
    }
    return app::kExitOk;
}

void StartAudio(const app::Options& o) {
    AudioSystem::Start(!o.headless);
    const Hearthline::GameSettings s = Hearthline::GameSettings::Read();
    AudioSystem::SetVolumes(Settings::GetFloatInRange(Hearthline::SettingKeys::MasterVolume, 1, 0, 1),
                            s.musicVolume, s.effectsVolume);
    ui::Canvas::uiScale = s.uiScale;
}

// The desktop entry's icon, drawn again for the window's title bar and task switcher.
void SetWindowIcon() {
    constexpr int kSize = 64;
    ui::SoftPainter painter(kSize, Hearthline::Hud::kAppIconSize);
    Hearthline::Hud::DrawAppIcon(painter);
    Window::SetIcon(kSize, painter.Rgba());
}

bool OpenWindow(const app::Options& o) {
    WindowOptions w;
    int width = Settings::GetInt("window.width", w.width),
        height = Settings::GetInt("window.height", w.height);
    if (width >= kMinWidth && height >= kMinHeight && width <= kMaxSide && height <= kMaxSide) {
        w.width = width;
        w.height = height;
    } else {
        Log::Warning("Settings: window size {}x{} is out of range ({}x{} to {}x{}); using {}x{}", width,
                     height, kMinWidth, kMinHeight, kMaxSide, kMaxSide, w.width, w.height);
    }
    if (Settings::Has("window.x") && Settings::Has("window.y")) {
        w.x = Settings::GetInt("window.x", 0);
        w.y = Settings::GetInt("window.y", 0);
    }
    w.fullscreen = Settings::GetBool("window.fullscreen", w.fullscreen);
    w.vsync = Settings::GetBool("window.vsync", w.vsync);
    w.dev = o.dev;
    if (Window::Open(w)) {
        SetWindowIcon();
        return true;
    }
    Log::Error("No window could be opened (no display, or no OpenGL 3.3); use --headless to run without one");
    return false;
}

// The window's place, size and fullscreen state for the next run; the file
// is written only when one of them changed.
void RememberWindow() {
    if (!Window::IsOpen()) return;
    const WindowGeometry g = Window::Geometry();
    bool changed = Settings::GetBool("window.fullscreen", false) != g.fullscreen;
    auto store = [&changed](const char* key, int value) {
        if (Settings::Has(key) && Settings::GetInt(key, value) == value) return;
        Settings::StoreInt(key, value);
        changed = true;
    };
    store("window.width", g.width);
    store("window.height", g.height);
    if (g.hasPosition) {
        store("window.x", g.x);
        store("window.y", g.y);
    }
    if (!changed) return;
    Settings::StoreBool("window.fullscreen", g.fullscreen);
    Settings::Save();
}

void Shutdown() {
    RememberWindow();
    // Scenes end first: their OnDestroy may still write preferences or free GL objects.
    Engine::Reset();
    ads::MobileAds::Reset();
    PlayerPrefs::Close();
    Hearthline::DayHistory::Close();
    AudioSystem::Shutdown();
    Window::Close();
}

void ConfigureScreenshots(automation::ScriptRunner& runner) {
    if (!Window::IsOpen()) return;
    runner.screenshot = [](const std::string& path, std::string&) {
        Window::RequestScreenshot(path);
        return true;
    };
}

int Run(const app::Options& o) {
    Application::isHeadless = o.headless;
    Application::isDevBuild = o.dev;
    Log::SetVerbose(o.dev || o.verbose);
    if (o.seed) Random::InitState(*o.seed);
    LoadSettings(o);
    Hearthline::RegisterScenes();

    std::optional<int> scene = ChooseScene(o.scene);
    if (!scene) return app::kExitUsage;
    if (!ContentFound()) return app::kExitStartup;
    automation::ScriptRunner runner;
    if (!o.script.empty()) {
        std::string error;
        if (!runner.LoadFile(o.script, error)) {
            Log::Error("{}", error);
            return app::kExitScript;
        }
    }
    if (int code = OpenPrefs(o); code != app::kExitOk) return code;
    StartAudio(o);
    if (!o.headless && !OpenWindow(o)) {
        Shutdown();
        return app::kExitStartup;
    }
    Log::Info("Hearthline Diner starting {} at scene {}, data in {}", o.headless ? "headless" : "in a window",
              *scene >= 0 ? std::to_string(*scene) : "placeholder", AppPaths::persistentDataPath());
    // Before the scene, so a scene's HUD can find the counter and place it.
    Hearthline::AddOverlays(o.dev || Settings::GetBool("dev.fpsOverlay", false) ||
                            Settings::GetBool(Hearthline::SettingKeys::FpsCounter, false));
    // Before the first scene: the splash waits on it and every ad button reaches it.
    Hearthline::AdsManager::Build(SceneManager::PersistentScene());
    if (*scene >= 0)
        SceneManager::LoadScene(*scene);
    else
        SceneManager::CreateEmptyScene("Placeholder");

    ConfigureScreenshots(runner);
    if (!o.script.empty()) runner.Start();
    int code = app::RunGameLoop(o, o.script.empty() ? nullptr : &runner, g_stopSignal);
    runner.Stop();
    Shutdown();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    if (auto code = app::ParseCommandLine(argc, argv, options)) return *code;
    InstallSignalHandlers();
    return Run(options);
}
