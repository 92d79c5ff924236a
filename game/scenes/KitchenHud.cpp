/*
 * Builds the kitchen's two HUD pieces from shared widget helpers and connects them to the order
 * queue. BuildKitchenHud comes first: it fills a KitchenHud with pointers to the objects that have
 * to be reached later and leaves both pieces inactive. WireKitchenHud then copies the panel, its
 * slide, the countdown and the notice into the queue and points the two speed-up buttons back at
 * it. The slide is handed over because it does not play by itself, while the notice's pop stays
 * with its object.
 */
#include "game/scenes/KitchenHud.hpp"

#include <string>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Rgb;
using hearth::Scene;
using hearth::SceneObject;
using hearth::Transform;
namespace ui = hearth::ui;
using namespace Hud;

constexpr glm::vec2 kPanelSize{470.0f, 336.0f};
// How far right of its place the panel starts its slide. The width of 470 plus the margin of 40 is
// 510, so 560 puts it 50 past the screen edge; a wider panel needs a larger value.
constexpr float kPanelSlide = 560.0f;

// A chef's toque: three puffs over a band.
ui::SpriteRef ChefHat() {
    return ui::Sprite::Icon(
        [](ui::Painter& p, const ui::Rect& r, glm::vec4 c) {
            // Works in a centred square on the rectangle's shorter side, so the hat keeps its
            // shape: in a 100 by 60 area s is 60 and the drawing starts 20 in from the left. The
            // points below are fractions of that square, with y growing downward.
            const float s = std::min(r.width(), r.height());
            const glm::vec2 o = r.center() - glm::vec2(s * 0.5f);
            auto at = [&](float x, float y) { return o + glm::vec2(x, y) * s; };
            const glm::vec4 shade{0.85f * c.r, 0.82f * c.g, 0.78f * c.b, c.a};
            // Later shapes cover earlier ones: this darker block goes first and shows only as a
            // thin edge beside the lighter crown, and the band comes after the crown to close it
            // off below.
            p.FillRect({at(0.24f, 0.56f), at(0.76f, 0.86f)}, shade, s * 0.05f);
            p.FillCircle(at(0.30f, 0.46f), s * 0.19f, c);
            p.FillCircle(at(0.70f, 0.46f), s * 0.19f, c);
            p.FillCircle(at(0.50f, 0.33f), s * 0.23f, c);
            p.FillRect({at(0.26f, 0.48f), at(0.74f, 0.70f)}, c, s * 0.03f);
            p.FillRect({at(0.22f, 0.70f), at(0.78f, 0.88f)}, shade, s * 0.05f);
            p.Line(at(0.40f, 0.74f), at(0.40f, 0.84f), {0, 0, 0, 0.12f * c.a}, s * 0.03f);
            p.Line(at(0.60f, 0.74f), at(0.60f, 0.84f), {0, 0, 0, 0.12f * c.a}, s * 0.03f);
        },
        "ChefHat");
}

ui::Text* Caption(Scene& scene, const std::string& name, Transform* parent, const std::string& text,
                  float size, glm::vec4 color, float left, float bottom, float right, float top,
                  bool outlined = false) {
    ui::Text* label = Label(scene, name, parent, text, size, color, true, outlined);
    label->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(left, bottom, right, top);
    label->wrap = false;
    return label;
}

ui::Button* SpeedUpButton(Scene& scene, const char* name, Transform* panel, glm::vec2 anchor,
                          glm::vec2 position, glm::vec4 face, ui::SpriteRef icon,
                          const std::string& caption) {
    // Two of these fit side by side in the panel: 18 + 200 + 200 + 18 is 436 of the 470, which
    // leaves 34 between them. The icon spans 12 to 72 from the left edge, so the caption's inset
    // of 86 clears it.
    ui::Button* button = CardButton(scene, name, panel, anchor, position, {200.0f, 92.0f}, face, 30.0f);
    Transform* t = button->transform();
    Picture(scene, "Icon", t, std::move(icon), {-58.0f, 5.0f}, {60.0f, 60.0f});
    Caption(scene, "Caption", t, caption, 38.0f, White, 86.0f, 10.0f, 10.0f, 0.0f, true);
    return button;
}

void BuildPanel(Scene& scene, KitchenHud& hud, Transform* parent) {
    auto* rect = Widget(scene, "DeliveryPanel", parent, kTopRight, {-40.0f, -176.0f}, kPanelSize);
    hud.DeliveryPanel = rect->sceneObject();
    Paint(hud.DeliveryPanel, Cream, PanelSprite(40.0f), false);
    Transform* p = rect->transform();

    auto* header =
        Widget(scene, "KitchenHeader", p, kTopCentre, {0.0f, -14.0f}, {kPanelSize.x - 28.0f, 76.0f});
    Paint(header->sceneObject(), Orange, CardSprite(28.0f, 6.0f), false);
    Picture(scene, "KitchenIcon", header->transform(), ChefHat(), {-168.0f, 4.0f}, {62.0f, 62.0f});
    Caption(scene, "KitchenTitle", header->transform(), "KITCHEN", 40.0f, White, 70.0f, 6.0f, 0.0f, 0.0f,
            true);

    // The clock face on the left, the caption and the countdown beside it.
    auto* clock = Widget(scene, "CookingClock", p, kTopLeft, {22.0f, -104.0f}, {112.0f, 104.0f});
    Paint(clock->sceneObject(), Rgb(0xfde3c4), ui::Sprite::RoundedRect(26.0f), false);
    Picture(scene, "CookingIcon", clock->transform(), Icons::Pan(), {0.0f, 2.0f}, {80.0f, 80.0f},
            Rgb(0xb06a1c));
    // The bottom insets are worked out from the panel's height: 336 - 136 is 200, and with 104 at
    // the top that leaves a strip 32 high. The countdown gets 126 and 130, so 80 high. Both start
    // at 156, just past the clock, which ends at 22 + 112 = 134.
    ui::Text* caption = Caption(scene, "CookingCaption", p, "COOKING", 26.0f, Ink * glm::vec4(1, 1, 1, 0.55f),
                                156.0f, kPanelSize.y - 136.0f, 20.0f, 104.0f);
    caption->horizontalAlign = ui::HorizontalAlign::Left;
    hud.RemainingTime =
        Caption(scene, "RemainingTime", p, "1:00", 68.0f, Ink, 156.0f, kPanelSize.y - 210.0f, 20.0f, 130.0f);
    hud.RemainingTime->horizontalAlign = ui::HorizontalAlign::Left;

    hud.SpeedUpWithCoinBtn = SpeedUpButton(scene, "SpeedUpWithCoinBtn", p, kBottomLeft, {18.0f, 20.0f}, Gold,
                                           Icons::Coin(), std::to_string(OrderQueueManager::kSpeedUpPrice));
    hud.SpeedDeliveryRewardBtn = SpeedUpButton(scene, "SpeedDeliveryRewardBtn", p, kBottomRight,
                                               {-18.0f, 20.0f}, Purple, Icons::Video(), "SKIP");

    // Slides in from the right edge whenever it is shown again or a new order starts.
    hud.PanelAnim = hud.DeliveryPanel->AddComponent<hearth::TweenAnimation>();
    hud.PanelAnim->type = hearth::TweenAnimationType::LocalMove;
    hud.PanelAnim->from = {kPanelSlide, 0.0f, 0.0f};
    hud.PanelAnim->to = {0.0f, 0.0f, 0.0f};
    hud.PanelAnim->duration = 0.4f;
    hud.PanelAnim->ease = hearth::Ease::OutBack;
    // Left for the holder of PanelAnim to start, since a new order can begin while the panel is
    // already showing.
    hud.PanelAnim->autoPlay = false;
    hud.DeliveryPanel->SetActive(false);
}

void BuildNotice(Scene& scene, KitchenHud& hud, Transform* parent) {
    auto* rect = Widget(scene, "DeliveryNotifier", parent, kTopCentre, {0.0f, -150.0f}, {640.0f, 116.0f});
    hud.DeliveryNotifier = rect->sceneObject();
    Paint(hud.DeliveryNotifier, Green, CardSprite(40.0f, 10.0f), false);
    Picture(scene, "NoticeIcon", rect->transform(), Icons::Burger(), {-250.0f, 4.0f}, {84.0f, 84.0f});
    Caption(scene, "NoticeText", rect->transform(), "ORDER READY!", 50.0f, White, 110.0f, 12.0f, 20.0f, 0.0f,
            true);
    auto* pop = hud.DeliveryNotifier->AddComponent<hearth::TweenAnimation>();
    pop->type = hearth::TweenAnimationType::Scale;
    pop->from = glm::vec3(0.6f);
    pop->to = glm::vec3(1.0f);
    pop->duration = 0.3f;
    pop->ease = hearth::Ease::OutBack;
    hud.DeliveryNotifier->SetActive(false);
}

}  // namespace

KitchenHud BuildKitchenHud(Scene& scene, Transform* panelParent, Transform* noticeParent) {
    KitchenHud hud;
    BuildPanel(scene, hud, panelParent);
    BuildNotice(scene, hud, noticeParent);
    return hud;
}

void WireKitchenHud(const KitchenHud& hud, OrderQueueManager& queue) {
    // The listeners keep this raw pointer, so the queue has to live as long as the buttons can be
    // pressed. Wiring the same hud twice would add second listeners and run a speed-up twice for
    // one press.
    OrderQueueManager* q = &queue;
    q->DeliveryPanel = hud.DeliveryPanel;
    q->PanelAnim = hud.PanelAnim;
    q->RemainingTime = hud.RemainingTime;
    q->DeliveryNotifier = hud.DeliveryNotifier;
    hud.SpeedUpWithCoinBtn->onClick.AddPersistentListener([q] { q->SpeedUpWithCoin(); });
    hud.SpeedDeliveryRewardBtn->onClick.AddPersistentListener([q] { q->_SpeedDeliveryReward(); });
}

}  // namespace Hearthline
