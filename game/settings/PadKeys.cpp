#include "game/settings/PadKeys.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>

#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiClick.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline {
namespace {

using hearth::Input;
using hearth::KeyCode;
using hearth::PadButton;

// Taps the first of the buttons that is on show and can be pressed.
void PressFirst(std::span<const char* const> buttons) {
    for (const char* name : buttons)
        if (hearth::ui::FindWidget(name) && hearth::ui::Click(name)) return;
}

using hearth::ui::Focus;

constexpr float kRingWidth = 8.0f;
constexpr float kMinRingHeight = 84.0f;

void Bar(hearth::Scene& scene, hearth::Transform* ring, const char* name, glm::vec2 min, glm::vec2 max,
         glm::vec2 size) {
    auto* bar = scene.CreateObject(name, ring)->AddComponent<hearth::ui::RectTransform>();
    bar->anchorMin = min;
    bar->anchorMax = max;
    bar->pivot = (min + max) * 0.5f;
    bar->anchoredPosition = {0.0f, 0.0f};
    bar->sizeDelta = size;
    Hud::Paint(bar->sceneObject(), Hud::Gold, nullptr, false);
}

}  // namespace

PadKeys* PadKeys::Build(hearth::Scene& scene) {
    hearth::SceneObject* root = scene.CreateObject("FocusCanvas");
    root->AddComponent<hearth::ui::Canvas>()->sortOrder = 30000;
    root->AddComponent<hearth::ui::RectTransform>();
    auto* ring =
        scene.CreateObject("FocusRing", root->transform())->AddComponent<hearth::ui::RectTransform>();
    ring->anchorMin = ring->anchorMax = ring->pivot = {0.0f, 0.0f};
    hearth::Transform* t = ring->transform();
    Bar(scene, t, "Top", {0, 1}, {1, 1}, {2 * kRingWidth, kRingWidth});
    Bar(scene, t, "Bottom", {0, 0}, {1, 0}, {2 * kRingWidth, kRingWidth});
    Bar(scene, t, "Left", {0, 0}, {0, 1}, {kRingWidth, 0});
    Bar(scene, t, "Right", {1, 0}, {1, 1}, {kRingWidth, 0});
    ring->sceneObject()->SetActive(false);
    auto* keys = root->AddComponent<PadKeys>();
    keys->ring = ring;
    return keys;
}

namespace {

// Left and right (d-pad or arrow keys) on a focused slider move its value a
// twentieth of its range.
bool NudgeSlider(bool arrows) {
    auto* slider = dynamic_cast<hearth::ui::Slider*>(Focus::Current());
    if (!slider) return false;
    const bool left = Input::GetPadButtonDown(PadButton::DpadLeft) ||
                      (arrows && Input::GetKeyDown(KeyCode::LeftArrow)),
               right = Input::GetPadButtonDown(PadButton::DpadRight) ||
                       (arrows && Input::GetKeyDown(KeyCode::RightArrow));
    if (!left && !right) return false;
    float step = (slider->maxValue() - slider->minValue()) / 20.0f;
    if (slider->wholeNumbers()) step = std::max(1.0f, std::round(step));
    slider->SetValue(slider->value() + (right ? step : -step));
    return true;
}

// Whether the player walks now: in control and the game running. Then the
// arrow keys walk (hearth::Input::MoveAxis reads them), so they must not move
// the focus too, whatever dialog is up.
bool PlayerWalks() {
    if (!GameManager::Instance || !GameManager::Instance->crntPlayer) return false;
    return GameManager::Instance->crntPlayer->enabled() && hearth::Time::timeScale > 0;
}

}  // namespace

// The dump says where the ring is and where it can go.
void PadKeys::Awake() {
    state_.Set([](nlohmann::ordered_json& state) {
        hearth::ui::Selectable* focused = Focus::Current();
        state["PadKeys.focus"] = focused ? nlohmann::ordered_json(focused->name()) : nlohmann::ordered_json();
        auto& pressable = state["PadKeys.pressable"] = nlohmann::ordered_json::array();
        for (const hearth::ui::PressableButton& p : hearth::ui::PressableButtons())
            pressable.push_back(p.button->name());
    });
}

bool PadKeys::MoveFocus() {
    const bool arrows = !PlayerWalks();
    if (NudgeSlider(arrows)) return true;
    auto pressed = [arrows](PadButton b, KeyCode k) {
        return Input::GetPadButtonDown(b) || (arrows && Input::GetKeyDown(k));
    };
    bool moved = true;
    if (Input::GetKeyDown(KeyCode::Tab))
        Focus::Next(Input::GetKey(KeyCode::LeftShift));
    else if (pressed(PadButton::DpadUp, KeyCode::UpArrow))
        Focus::Move({0, 1});
    else if (pressed(PadButton::DpadDown, KeyCode::DownArrow))
        Focus::Move({0, -1});
    else if (pressed(PadButton::DpadLeft, KeyCode::LeftArrow))
        Focus::Move({-1, 0});
    else if (pressed(PadButton::DpadRight, KeyCode::RightArrow))
        Focus::Move({1, 0});
    else
        moved = false;
    return moved;
}

void PadKeys::Update() {
    if (MoveFocus()) return;
    if (Input::mouseDown) Focus::Clear();
    hearth::ui::Selectable* focused = Focus::Current();
    const bool enter = Input::GetKeyDown(KeyCode::Return) && !hearth::ui::FindWidget("KeypadOkBtn");
    if (focused && (Input::GetPadButtonDown(PadButton::A) || enter)) {
        // A slider takes left / right, so A moves on to the control after it
        // (a price slider's tick).
        if (dynamic_cast<hearth::ui::Slider*>(focused)) return Focus::Next();
        if (Focus::Press()) return;
    }
    if (Input::GetPadButtonDown(PadButton::A) || Input::GetPadButtonDown(PadButton::X) ||
        Input::GetPadButtonDown(PadButton::Y) || Input::GetKeyDown(KeyCode::E) ||
        Input::GetKeyDown(KeyCode::Space))
        PressFirst(kContextButtons);
    if (Input::GetPadButtonDown(PadButton::B)) PressFirst(kBackButtons);
    if (Input::GetPadButtonDown(PadButton::Start)) PressFirst(kStartButtons);
}

// Over the focused widget, in the ring canvas's units.
void PadKeys::LateUpdate() {
    if (!ring) return;
    hearth::ui::PressableButton p;
    const bool shown = Focus::Current(p);
    ring->sceneObject()->SetActive(shown);
    if (!shown) return;
    auto* canvas = hearth::ui::Canvas::RootOf(ring->sceneObject());
    if (!canvas) return;
    const glm::vec2 a = canvas->ScreenToCanvas(p.screenRect.min),
                    b = canvas->ScreenToCanvas(p.screenRect.max);
    glm::vec2 lo = glm::min(a, b) - glm::vec2(kRingWidth), hi = glm::max(a, b) + glm::vec2(kRingWidth);
    // A slider's rect is its thin track: the ring stands clear of the knob.
    const float grow = std::max(0.0f, kMinRingHeight - (hi.y - lo.y)) * 0.5f;
    lo.y -= grow;
    hi.y += grow;
    ring->anchoredPosition = lo;
    ring->sizeDelta = hi - lo;
}

void PadKeys::RemapReferences(const hearth::CloneMap& map) {
    ring = map.Fix(ring);
}

}  // namespace Hearthline
