/*
 * The settings panel is driven by named clicks, slider moves and fake input, and the effects are
 * checked on its widgets, in the mixer, in the UI scale and in a settings file in a temporary
 * directory. Build comes before any use of the panel: it loads the file, creates and wires the
 * panel, and opens it. Settings, volumes, UI scale and screen size are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Screen.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/TempDir.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/overlay/FrameRateOverlay.hpp"
#include "game/scenes/SettingsHud.hpp"
#include "game/settings/PadKeys.hpp"
#include "game/settings/SettingsMenu.hpp"
#include "game/shop/HudStyle.hpp"

using namespace Hearthline;
using hearth::Settings;
namespace ui = hearth::ui;

namespace {

// The comparisons are strict, so rects that only share an edge do not overlap: heights 0 to 100
// and 100 to 200 give false because 100 < 100 fails.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class SettingsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        hearth::Engine::Reset();
        // Old messages are dropped so that a search of the log finds only what this test caused.
        hearth::Log::ClearCapture();
        hearth::AudioSystem::SetVolumes(1, 1, 1);
        ui::Canvas::uiScale = 1;
    }
    void TearDown() override {
        hearth::Engine::Reset();
        Settings::Reset();
        ui::Canvas::uiScale = 1;
        // The layout test changes the window size, so the size is put back here whether or not
        // that test passed.
        hearth::Screen::width = 1280;
        hearth::Screen::height = 720;
    }
    // The panel on a canvas with its opener, as the menus build it.
    void Build(const std::string& fileText = "") {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. With empty text no file is created, and the panel starts from defaults.
        if (!fileText.empty()) std::ofstream(path) << fileText;
        Settings::Load(path);
        hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("settings");
        hearth::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::RectTransform>();
        ui::Button* opener =
            Hud::CaptionedButton(scene, "SettingsBtn", canvas->transform(), Hud::kTopRight, {-48.0f, -40.0f},
                                 {300.0f, 110.0f}, Hud::Blue, "SETTINGS", 40);
        hud = BuildSettingsHud(scene, canvas->transform());
        WireSettingsHud(hud, opener);
        hearth::Engine::RunFrames(1);
        Tap("SettingsBtn");
        hearth::Engine::RunFrames(30);  // the card's pop-in
    }
    void Tap(const std::string& name) {
        std::string why;
        // The assertion leaves only this helper, not the calling test. The reason filled in by
        // Click goes into the failure message.
        ASSERT_TRUE(ui::Click(name, &why)) << name << ": " << why;
        hearth::Engine::RunFrames(1);
    }
    void Slide(const std::string& name, float value) {
        std::string why;
        // The value is in the slider's own units, percent for volumes and UI scale, so 40 becomes
        // 0.4 in the mixer.
        ASSERT_TRUE(ui::SetSlider(name, value, &why)) << name << ": " << why;
        hearth::Engine::RunFrames(1);
    }
    std::string FileText() {
        std::ostringstream s;
        // Reads the file afresh on each call. A file that does not exist gives an empty string, so
        // a search in it finds nothing.
        s << std::ifstream(path).rdbuf();
        return s.str();
    }
    // Must stay above path, which is built from it; members are initialised in the order they are
    // declared.
    TempDir dir;
    std::string path = dir / "settings.toml";
    SettingsHud hud;
};

TEST_F(SettingsPanel, VolumesReachTheMixerAndTheFileOnceADragSettles) {
    Build("[mods]\nkept = true\n");
    ASSERT_TRUE(hud.SettingsPanel->activeInHierarchy());
    // Each step runs one frame, like a drag in progress. Together with the effects slider that
    // makes four frames, too few for the save to start.
    for (float v : {80.0f, 55.0f, 40.0f}) Slide("MusicVolume", v);
    Slide("EffectsVolume", 25);
    EXPECT_FLOAT_EQ(hearth::AudioSystem::musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(hearth::AudioSystem::effectsVolume(), 0.25f);
    EXPECT_FALSE(hearth::Files::Exists(path + ".tmp"));
    EXPECT_EQ(FileText(), "[mods]\nkept = true\n") << "not written in the middle of a drag";

    // Enough quiet frames for the delayed save. Settings are then emptied and loaded again, so the
    // values below can only come from the file; the fallback of 1 differs from both expected
    // volumes, so a missing key would fail.
    hearth::Engine::RunFrames(30);
    Settings::Reset();
    ASSERT_TRUE(Settings::Load(path));
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.music", 1), 0.4f);
    EXPECT_FLOAT_EQ(Settings::GetFloat("audio.effects", 1), 0.25f);
    EXPECT_TRUE(Settings::GetBool("mods.kept", false)) << "unknown keys are kept";
}

TEST_F(SettingsPanel, SwitchesFlipTheirFaceAndAreWrittenOnClose) {
    Build();
    ui::Text* caption =
        hud.menu->FpsCounter->transform()->Find("Caption")->sceneObject()->GetComponent<ui::Text>();
    EXPECT_EQ(caption->text, "OFF");
    Tap("FpsCounter");
    EXPECT_EQ(caption->text, "ON");
    auto* overlay = hearth::SceneManager::PersistentScene().FindObjectOfType<FrameRateOverlay>();
    ASSERT_NE(overlay, nullptr) << "the counter shows at once";
    Tap("Vsync");
    // Closing saves without waiting for the delay: Tap runs a single frame, and the text is read
    // straight after.
    Tap("CloseSettingsBtn");
    EXPECT_FALSE(hud.SettingsPanel->activeInHierarchy());
    const std::string text = FileText();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with the header.
    EXPECT_EQ(text.rfind(Settings::kHeader, 0), 0u) << text;
    EXPECT_NE(text.find("fpsCounter = true"), std::string::npos) << text;
    EXPECT_NE(text.find("vsync = false"), std::string::npos) << text;

    Tap("SettingsBtn");
    Tap("FpsCounter");
    // The counter is switched off rather than destroyed, so the pointer found earlier can still be
    // used.
    EXPECT_FALSE(overlay->sceneObject()->activeSelf()) << "and hides again";
}

// A command-line override (--offline) shows on the panel but is written
// only when the player changes that very switch.
TEST_F(SettingsPanel, OverridesAreWrittenOnlyWhenThePlayerChangesThem) {
    // Set before Build, so the override has to survive the loading of the settings file.
    Settings::SetBool("net.requireConnection", false);
    Build();
    ui::Text* caption =
        hud.menu->RequireConnection->transform()->Find("Caption")->sceneObject()->GetComponent<ui::Text>();
    EXPECT_EQ(caption->text, "OFF");
    // Another setting is changed so that closing has something to save, and the override must
    // still be left out. Later the switch goes from OFF to ON, and true is written.
    Slide("MusicVolume", 50);
    Tap("CloseSettingsBtn");
    EXPECT_EQ(FileText().find("requireConnection"), std::string::npos);
    Tap("SettingsBtn");
    Tap("RequireConnection");
    Tap("CloseSettingsBtn");
    EXPECT_NE(FileText().find("requireConnection = true"), std::string::npos);
}

TEST_F(SettingsPanel, BadValuesShowAsDefaultsAndAreLogged) {
    // Two kinds of bad value: a wrong type (text for a volume, a number for a switch) and a number
    // out of range. A scale of 9 shows as the default 100 and is not pulled to the nearest limit.
    Build("[audio]\nmusic = \"loud\"\neffects = 7.5\n[ui]\nscale = 9\n[window]\nvsync = 3\n");
    EXPECT_FLOAT_EQ(hud.menu->MusicVolume->value(), 100);
    EXPECT_FLOAT_EQ(hud.menu->EffectsVolume->value(), 100);
    EXPECT_FLOAT_EQ(hud.menu->UiScale->value(), 100);
    EXPECT_EQ(hud.menu->Vsync->transform()->Find("Caption")->sceneObject()->GetComponent<ui::Text>()->text,
              "ON");
    for (const char* key : {"audio.music", "audio.effects", "ui.scale", "window.vsync"})
        EXPECT_TRUE(hearth::Log::Contains(key)) << key;
}

TEST_F(SettingsPanel, UnwritableFileIsNamedOnThePanelAndTheChangeStays) {
    Build();
    Slide("EffectsVolume", 30);
    // Set after the slide and just before closing, so the failure hits the save made by the close.
    // The slide ran only one frame, too few for the delayed save to use it up.
    hearth::Files::FailNextRenameForTesting(EACCES);
    Tap("CloseSettingsBtn");
    Tap("SettingsBtn");
    EXPECT_NE(hud.menu->StatusText->text.find("not saved"), std::string::npos);
    // The failed save must not roll anything back: both the slider and the mixer keep the new
    // volume.
    EXPECT_FLOAT_EQ(hud.menu->EffectsVolume->value(), 30);
    EXPECT_FLOAT_EQ(hearth::AudioSystem::effectsVolume(), 0.3f);
}

// Larger UI means larger hit areas; across window shapes the panel's rows
// stay inside the screen and clear of one another.
TEST_F(SettingsPanel, UiScaleGrowsHitAreasAndRowsNeverOverlap) {
    Build();
    // Measured at scale 1, which SetUp guarantees, so the ratio below equals the new scale. A
    // width of 300 would have to become 360.
    const float before = hud.menu->Fullscreen->GetComponent<ui::RectTransform>()->ScreenRect().width();
    Slide("UiScale", 120);
    EXPECT_FLOAT_EQ(ui::Canvas::uiScale, 1.2f);
    const float after = hud.menu->Fullscreen->GetComponent<ui::RectTransform>()->ScreenRect().width();
    EXPECT_NEAR(after / before, 1.2f, 0.01f);

    const struct { int w, h; } sizes[] = {{1280, 720}, {800, 600}, {2560, 1080}, {3840, 2160}, {1024, 1366}};
    for (float scale : {GameSettings::kMinUiScale, 1.0f, GameSettings::kMaxUiScale}) {
        // Set directly rather than through the slider, so each limit is tried with each of the
        // five window sizes, fifteen layouts in all. No frame runs in between, so ScreenRect has
        // to follow the current scale and size when called.
        ui::Canvas::uiScale = scale;
        for (auto size : sizes) {
            hearth::Screen::width = size.w;
            hearth::Screen::height = size.h;
            std::vector<ui::Rect> rows;
            // The element type is spelled out because the list mixes sliders and switches, which
            // share only the Selectable base. The order matters too: each rect is compared with
            // the one before it.
            for (ui::Selectable* s : std::initializer_list<ui::Selectable*>{
                     hud.menu->MusicVolume, hud.menu->EffectsVolume, hud.menu->UiScale, hud.menu->Fullscreen,
                     hud.menu->Vsync, hud.menu->FpsCounter, hud.menu->RequireConnection})
                rows.push_back(s->GetComponent<ui::RectTransform>()->ScreenRect());
            for (size_t i = 0; i < rows.size(); ++i) {
                const std::string at = fmt::format("row {} at {}x{}, UI size {}", i, size.w, size.h, scale);
                EXPECT_GE(rows[i].min.x, 0) << at;
                EXPECT_LE(rows[i].max.x, static_cast<float>(size.w)) << at;
                if (i > 0) {
                    EXPECT_FALSE(Overlap(rows[i], rows[i - 1])) << at;
                }
            }
        }
    }
}

// Only a pad: focus reaches the music slider and the d-pad moves it.
TEST_F(SettingsPanel, PadMovesTheFocusedSlider) {
    Build();
    PadKeys::Build(hearth::SceneManager::PersistentScene());
    hearth::PadButton pending = hearth::PadButton::Count;
    // The lambda holds a reference to the local variable, so the hook must be removed before the
    // test returns. Count means no tap is waiting, and clearing it keeps one tap from repeating in
    // the second frame.
    const int hook = hearth::Engine::AddHook(hearth::Engine::Phase::Input, [&pending] {
        if (pending != hearth::PadButton::Count) hearth::Input::TapPad(pending);
        pending = hearth::PadButton::Count;
    });
    auto pad = [&pending](hearth::PadButton b) {
        pending = b;
        hearth::Engine::RunFrames(2);
    };
    // From wherever the ring starts, up and left lead to the first slider.
    pad(hearth::PadButton::DpadDown);
    // On a slider the step is up, because left would change its value and spoil the starting 100.
    // Anywhere else, or with no focus at all, the cast gives null and the step is left. The limit
    // of 12 ends the search if the slider cannot be reached.
    for (int i = 0; i < 12 && ui::Focus::Current() != hud.menu->MusicVolume; ++i)
        pad(dynamic_cast<ui::Slider*>(ui::Focus::Current()) ? hearth::PadButton::DpadUp
                                                            : hearth::PadButton::DpadLeft);
    ASSERT_EQ(ui::Focus::Current(), hud.menu->MusicVolume) << ui::Focus::Current()->sceneObject()->name;
    pad(hearth::PadButton::DpadLeft);
    pad(hearth::PadButton::DpadLeft);
    // Each press moves the slider by 5, so two presses take it from 100 to 90, and the mixer
    // follows at 0.9.
    EXPECT_FLOAT_EQ(hud.menu->MusicVolume->value(), 90);
    EXPECT_FLOAT_EQ(hearth::AudioSystem::musicVolume(), 0.9f);
    pad(hearth::PadButton::DpadDown);
    EXPECT_EQ(ui::Focus::Current(), hud.menu->EffectsVolume) << "down leaves the slider for the next row";
    hearth::Engine::RemoveHook(hook);
    // This fixture's TearDown does not clear the focus, so it is dropped here before the panel
    // goes.
    ui::Focus::Clear();
}

// Only a keyboard: Tab reaches the music slider and the arrow keys move it.
TEST_F(SettingsPanel, ArrowKeysMoveTheFocusedSlider) {
    Build();
    PadKeys::Build(hearth::SceneManager::PersistentScene());
    hearth::KeyCode pending = hearth::KeyCode::None;
    // Works as in the pad test, with None for no key waiting; the reference to the local again
    // means the hook must go before the test ends.
    const int hook = hearth::Engine::AddHook(hearth::Engine::Phase::Input, [&pending] {
        if (pending != hearth::KeyCode::None) hearth::Input::Tap(pending);
        pending = hearth::KeyCode::None;
    });
    auto key = [&pending](hearth::KeyCode k) {
        pending = k;
        hearth::Engine::RunFrames(2);
    };
    // Tab passes over the controls without changing them, so the slider is still at 100 when
    // reached. The limit of 20 stops the loop if it never is.
    for (int i = 0; i < 20 && ui::Focus::Current() != hud.menu->MusicVolume; ++i) key(hearth::KeyCode::Tab);
    ASSERT_EQ(ui::Focus::Current(), hud.menu->MusicVolume);
    key(hearth::KeyCode::LeftArrow);
    key(hearth::KeyCode::LeftArrow);
    key(hearth::KeyCode::RightArrow);
    // Left, left, right goes 100, 95, 90, 95. Ending between the start and the lowest value shows
    // that both directions work.
    EXPECT_FLOAT_EQ(hud.menu->MusicVolume->value(), 95);
    EXPECT_EQ(ui::Focus::Current(), hud.menu->MusicVolume) << "left and right move the value, not the focus";
    hearth::Engine::RemoveHook(hook);
    ui::Focus::Clear();
}

}  // namespace
