/*
 * Builds the loading screen as a hidden canvas and hands its moving parts to a LoadingScreen
 * component on that canvas. The component receives the wait from the frontend content, the panel,
 * the bar's image and the percentage label, so the code here only sets the starting look, an empty
 * bar at 0%. A second entry point makes an empty canvas one step higher in the sort order, for
 * things that must stay above the panel.
 */
#include "game/scenes/LoadingPanel.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/FrontendContent.hpp"
#include "game/frontend/LoadingScreen.hpp"
#include "game/frontend/RandomBg.hpp"
#include "game/scenes/MenuArt.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {

using namespace Hud;
namespace ui = hearth::ui;

namespace {

// The pick is the frame count modulo the list's size, so a line can be added without other
// changes: with four, frame 10 shows the third.
constexpr const char* kTips[] = {
    "Tip: type the exact total on the keypad to get paid.",
    "Tip: buy stock before you open, or nobody comes in.",
    "Tip: claim your daily reward every day for bigger prizes.",
    "Tip: a free spin of the lucky wheel comes every few hours.",
};

// AboveLoadingCanvas adds one to this, so a canvas has to stay below 50 to be covered by the
// loading panel.
constexpr int kLoadingSortOrder = 50;

hearth::SceneObject* MakeCanvas(hearth::Scene& scene, const char* name, int sortOrder) {
    hearth::SceneObject* canvas = scene.CreateObject(name);
    canvas->AddComponent<ui::Canvas>()->sortOrder = sortOrder;
    canvas->AddComponent<ui::RectTransform>();
    return canvas;
}

}  // namespace

hearth::Transform* AboveLoadingCanvas(hearth::Scene& scene, const char* name) {
    return MakeCanvas(scene, name, kLoadingSortOrder + 1)->transform();
}

LoadingScreen* BuildLoadingPanel(hearth::Scene& scene) {
    hearth::SceneObject* canvas = MakeCanvas(scene, "LoadingCanvas", kLoadingSortOrder);
    auto* screen = canvas->AddComponent<LoadingScreen>();
    screen->waitTime = LoadFrontendContent().loadingWait;

    hearth::Transform* panel = Filler(scene, "LoadingPanel", canvas->transform())->transform();
    screen->loadingPanel = panel->sceneObject();
    auto* picture = Paint(panel->sceneObject(), White);
    auto* bg = panel->sceneObject()->AddComponent<RandomBg>();
    bg->LoadingImg = picture;
    bg->randomBg = MenuArt::LoadingBackdrops();

    Paint(Widget(scene, "Logo", panel, kCentre, {0.0f, 150.0f}, {960.0f, 400.0f})->sceneObject(), White,
          MenuArt::Logo(), false);
    auto* shade = Widget(scene, "LoadingShade", panel, kBottomCentre, {0.0f, 0.0f}, {1920.0f, 260.0f});
    Paint(shade->sceneObject(), {0.1f, 0.07f, 0.12f, 0.55f}, nullptr, false);
    // The shade is 260 high and its rows are stacked by insets: the title takes 150 to 230, the
    // bar 88 to 152 and the tip 20 to 70.
    Label(scene, "LoadingTitle", shade->transform(), "LOADING...", 52.0f, White, true, true)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(0.0f, 150.0f, 0.0f, 30.0f);
    auto* frame =
        Widget(scene, "LoadingBarFrame", shade->transform(), kCentre, {0.0f, -10.0f}, {1100.0f, 64.0f});
    Paint(frame->sceneObject(), {0.0f, 0.0f, 0.0f, 0.45f}, ui::Sprite::RoundedRect(32.0f), false);
    // An inset of 8 in a frame 64 high leaves 48, so the corner radius drops from 32 to 24 to keep
    // both ends fully round.
    auto* fill = Filler(scene, "LoadingBar", frame->transform(), 8.0f, 8.0f, 8.0f, 8.0f);
    screen->sliderBar = Paint(fill->sceneObject(), Gold, ui::Sprite::RoundedRect(24.0f), false);
    screen->sliderBar->type = ui::Image::Type::Filled;
    screen->sliderBar->fillMethod = ui::Image::FillMethod::Horizontal;
    screen->sliderBar->fillAmount = 0;
    screen->loadingText = Label(scene, "LoadingText", frame->transform(), "0%", 36.0f, White, true, true);
    // Not from the seeded random source: building a scene must not shift its draws.
    const char* tip = kTips[hearth::Time::frameCount % std::size(kTips)];
    Label(scene, "LoadingTip", shade->transform(), tip, 32.0f, Cream, false)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(0.0f, 20.0f, 0.0f, 190.0f);

    // Panel and canvas are both switched off, so both have to be activated before anything shows.
    panel->sceneObject()->SetActive(false);
    canvas->SetActive(false);
    return screen;
}

}  // namespace Hearthline
