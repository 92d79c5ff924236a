/*
 * Builds the splash scene and registers it with the scene manager. One build step makes the
 * canvas, fills it with the backdrop and the logo, then creates the loader on an object of its
 * own. The loader has to exist before the bar, because BuildBar writes the panel, the fill image
 * and the percent text into its fields. AutoLoad is set last, when those pointers and the wait
 * time are in place.
 */
#include "game/scenes/SplashScene.hpp"

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/FrontendContent.hpp"
#include "game/frontend/SplashLoading.hpp"
#include "game/scenes/MenuArt.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

void BuildLogo(Scene& scene, Transform* root) {
    auto* logo = Widget(scene, "Logo", root, kCentre, {0.0f, 90.0f}, {1000.0f, 416.0f});
    Paint(logo->sceneObject(), White, MenuArt::Logo(), false);
    // OutBack carries the scale a little past 1.0 before it settles, so the logo pops rather than
    // just grows.
    auto* pop = logo->sceneObject()->AddComponent<hearth::TweenAnimation>();
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.6f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.6f;
    pop->ease = hearth::Ease::OutBack;
    pop->realTime = true;
}

void BuildBar(Scene& scene, Transform* root, SplashLoading& loader) {
    auto* panel = Widget(scene, "SplashLoadingPanel", root, kBottomCentre, {0.0f, 110.0f}, {1000.0f, 150.0f});
    loader.loadingPanel = panel->sceneObject();
    auto* frame =
        Widget(scene, "SplashBarFrame", panel->transform(), kBottomCentre, {0.0f, 0.0f}, {1000.0f, 64.0f});
    Paint(frame->sceneObject(), {0.29f, 0.13f, 0.08f, 0.5f}, ui::Sprite::RoundedRect(32.0f), false);
    // The frame is 64 high with a radius of 32, half its height, so its ends are round. Insets of
    // 8 leave a fill 48 high, and its radius of 24 keeps the same shape.
    auto* fill = Filler(scene, "SplashBar", frame->transform(), 8.0f, 8.0f, 8.0f, 8.0f);
    loader.sliderBar = Paint(fill->sceneObject(), Cream, ui::Sprite::RoundedRect(24.0f), false);
    loader.sliderBar->type = ui::Image::Type::Filled;
    loader.sliderBar->fillMethod = ui::Image::FillMethod::Horizontal;
    // Empty at first, in step with the "0%" label.
    loader.sliderBar->fillAmount = 0;
    loader.loadingText = Label(scene, "SplashLoadingText", frame->transform(), "0%", 34.0f, Ink, true);
    // The bottom inset of 80 keeps the caption in the upper 70 units of the 150-high panel, 16
    // above the bar.
    Label(scene, "SplashCaption", panel->transform(), "Warming up the grill...", 40.0f, White, true, true)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(0.0f, 80.0f, 0.0f, 0.0f);
    panel->sceneObject()->SetActive(false);
}

}  // namespace

void BuildSplashScene(hearth::SceneBuild& build) {
    build.Step([](Scene& scene) {
        hearth::SceneObject* canvas = scene.CreateObject("SplashCanvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::RectTransform>();
        Transform* root = canvas->transform();
        Paint(Filler(scene, "SplashBackdrop", root)->sceneObject(), White, MenuArt::SplashBackdrop(), false);
        BuildLogo(scene, root);
        // The ads facade is created here, before the loader asks it, once the ads work lands.
        hearth::SceneObject* obj = scene.CreateObject("SplashLoading");
        auto* loader = obj->AddComponent<SplashLoading>();
        loader->waitTime = LoadFrontendContent().splashWait;
        BuildBar(scene, root, *loader);
        loader->AutoLoad = true;
    });
}

void RegisterSplashScene() {
    hearth::SceneManager::RegisterScene(kSplashSceneIndex, "Splash", BuildSplashScene);
}

}  // namespace Hearthline
