/*
 * Builds the ad screens in code: two feedback panels, the inspector button and the no-internet
 * panel. The panels share one recipe, a dimmed full-screen filler holding a card with a badge,
 * title, message and one wide button, and they are handed back hidden for their owners to switch
 * on. Feedback panels close themselves, while the no-internet panel returns its button unbound.
 * Listeners added here hold handles instead of raw pointers, so a press after the target is gone
 * does nothing.
 */
#include "game/ads/AdPanels.hpp"

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

// Above the game's canvases and below a break.
constexpr int kAdPanelsSortOrder = 20000;

// A router with its waves crossed out.
ui::SpriteRef NoSignal() {
    // All measures are fractions of the rectangle, so the icon scales with it. At the 92 by 92
    // that Card uses, the three arcs have radii of 13.8, 27.6 and 41.4 and strokes of about 6.4.
    return ui::Sprite::Icon(
        [](ui::Painter& p, const ui::Rect& r, glm::vec4 c) {
            // The arcs' common centre sits low, at 78% of the height, to leave room for the widest
            // wave. Their angles, -2.4 to -0.74, lie evenly about -1.57, which keeps the waves
            // symmetrical.
            const glm::vec2 base{r.center().x, r.min.y + r.height() * 0.78f};
            const float w = r.width();
            for (int i = 1; i <= 3; ++i)
                p.Arc(base, w * 0.15f * i, -2.4f, -0.74f, {c.r, c.g, c.b, c.a * 0.9f}, w * 0.07f);
            p.FillCircle(base, w * 0.07f, c);
            // Drawn last so that the stroke crosses the waves, and multiplied by c.a so that it
            // fades together with them.
            p.Line(r.min + glm::vec2(w * 0.16f, w * 0.12f), r.max - glm::vec2(w * 0.16f, w * 0.1f),
                   Red * glm::vec4(1, 1, 1, c.a), w * 0.09f);
        },
        "NoSignal");
}

// The dimmed screen and the card in it; returns the card.
Transform* Card(Scene& scene, SceneObject* panel, glm::vec4 badgeColour, ui::SpriteRef icon,
                const char* title, const std::string& text, glm::vec2 size) {
    Paint(panel, {0.08f, 0.05f, 0.12f, 0.62f});
    auto* card = Widget(scene, panel->name + "Card", panel->transform(), kCentre, {0, 0}, size);
    Paint(card->sceneObject(), Cream, PanelSprite(48.0f));
    auto* pop = card->sceneObject()->AddComponent<hearth::TweenAnimation>();
    // The card grows from 85% to full size. The no-internet panel is switched on just after the
    // game clock has been set to 0, so the pop has to run on real time to play there.
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.85f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.25f;
    pop->ease = hearth::Ease::OutBack;
    pop->realTime = true;

    Transform* t = card->transform();
    auto* badge = Widget(scene, "Badge", t, kTopCentre, {0.0f, 66.0f}, {148.0f, 148.0f});
    Paint(badge->sceneObject(), badgeColour, CardSprite(74.0f, 8.0f), false);
    Picture(scene, "Icon", badge->transform(), std::move(icon), {0.0f, 4.0f}, {92.0f, 92.0f});
    // One inset follows the card's height, which keeps the title strip 94 high on either card: 600
    // - 410 - 96 and 680 - 490 - 96.
    Label(scene, "Title", t, title, 72.0f, Ink)
        ->sceneObject()
        ->GetComponent<ui::RectTransform>()
        ->Stretch(40.0f, size.y - 190.0f, 40.0f, 96.0f);
    auto* words = Label(scene, "Message", t, text, 36.0f, glm::vec4(Ink.r, Ink.g, Ink.b, 0.8f), false);
    // These insets are fixed, so the message takes up the extra height of a taller card: 210 on
    // the 600 card, 290 on the 680 one.
    words->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(60.0f, 190.0f, 60.0f, 200.0f);
    return t;
}

// The button comes back without a listener; each caller decides what a press does.
ui::Button* WideButton(Scene& scene, const char* name, Transform* card, glm::vec4 face, const char* caption) {
    ui::Button* b =
        CardButton(scene, name, card, kBottomCentre, {0.0f, 50.0f}, {420.0f, 120.0f}, face, 40.0f);
    Label(scene, "Caption", b->transform(), caption, 48.0f, White, true, true);
    return b;
}

SceneObject* FeedbackPanel(Scene& scene, Transform* root, const char* name, const char* button,
                           glm::vec4 colour, ui::SpriteRef icon, const char* title, const char* text) {
    SceneObject* panel = Filler(scene, name, root)->sceneObject();
    Transform* card = Card(scene, panel, colour, std::move(icon), title, text, {940.0f, 600.0f});
    WideButton(scene, button, card, Green, "OK")
        ->onClick.AddPersistentListener([h = hearth::Handle<SceneObject>(panel)] {
            if (SceneObject* p = h.Get()) p->SetActive(false);
        });
    // Hidden only once it is fully built. The owner shows it with SetActive(true), and the OK
    // listener above undoes that, so the same panel serves any number of times.
    panel->SetActive(false);
    return panel;
}

}  // namespace

AdPanels BuildAdPanels(Scene& scene) {
    SceneObject* canvas = scene.CreateObject("AdPanelsCanvas");
    canvas->AddComponent<ui::Canvas>()->sortOrder = kAdPanelsSortOrder;
    canvas->AddComponent<ui::RectTransform>();
    // Both panels are children of this one canvas. Should both be open, the one built later is
    // drawn on top.
    Transform* root = canvas->transform();
    AdPanels panels;
    panels.AdSkippedPanel =
        FeedbackPanel(scene, root, "AdSkippedPanel", "AdSkippedOkBtn", Orange, Icons::Video(), "NO REWARD",
                      "The video was closed before its end, so there is no reward this "
                      "time. Watch it to the end to get your boost.");
    panels.AdNotAvailablePanel = FeedbackPanel(scene, root, "AdNotAvailablePanel", "AdNotAvailableOkBtn",
                                               Blue, Icons::Video(), "NO VIDEO YET",
                                               "There is no video ready right now. Please try again in a "
                                               "moment.");
    return panels;
}

void BuildAdInspectorButton(Scene& scene, AdsManager& facade) {
    SceneObject* canvas = scene.CreateObject("AdInspectorBtnCanvas");
    // One above the panels, 20001 against 20000, so the button can still be pressed while a dimmed
    // panel covers the screen.
    canvas->AddComponent<ui::Canvas>()->sortOrder = kAdPanelsSortOrder + 1;
    canvas->AddComponent<ui::RectTransform>();
    ui::Button* b = CardButton(scene, "AdInspectorBtn", canvas->transform(), kBottomLeft, {400.0f, 24.0f},
                               {120.0f, 64.0f}, Night, 20.0f);
    Label(scene, "Caption", b->transform(), "ADS", 30.0f, White);
    b->onClick.AddPersistentListener([h = hearth::Handle<AdsManager>(&facade)] {
        if (AdsManager* m = h.Get()) m->SHowAdinspector();
    });
}

// The panel draws on the canvas that parent belongs to, so kAdPanelsSortOrder has no effect on it.
// Until a listener is added to retry, a press on it changes nothing.
NoInternetPanel BuildNoInternetPanel(Scene& scene, Transform* parent) {
    NoInternetPanel out;
    out.panel = Filler(scene, "NoInternetPanel", parent)->sceneObject();
    Transform* card =
        Card(scene, out.panel, Red, NoSignal(), "NO INTERNET", kNoInternetText, {1100.0f, 680.0f});
    out.retry = WideButton(scene, "RetryBtn", card, Blue, "RETRY")->sceneObject();
    out.panel->SetActive(false);
    return out;
}

}  // namespace Hearthline
