/*
 * A key hint is put through simulated key and pad presses, and after each one the test reads which
 * of its two glyph objects is active. The device flag, the input and the scene are static engine
 * state, so the test sets them up before building the hint and resets them at the end.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/shop/HudStyle.hpp"

using namespace Hearthline;
using hearth::Input;
using Hud::KeyHint;

// A hint shows the key after a key press and the pad's button after a pad
// press, also when the device changed while the hint was hidden.
TEST(DeviceHint, FollowsTheLastDeviceUsed) {
    Input::Reset();
    Input::lastDeviceWasPad = false;
    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("hud");
    hearth::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<hearth::ui::Canvas>();
    canvas->AddComponent<hearth::ui::RectTransform>();
    hearth::SceneObject* hint = KeyHint(scene, canvas->transform(), "Esc");
    hearth::SceneObject* key = scene.Find("KeyGlyph", true);
    hearth::SceneObject* pad = scene.Find("PadGlyph", true);
    ASSERT_TRUE(key && pad);
    EXPECT_EQ(key->GetComponentInChildren<hearth::ui::Text>(true)->text, "Esc");
    EXPECT_EQ(pad->GetComponentInChildren<hearth::ui::Text>(true)->text, "B");
    auto shows = [&] { return std::pair(key->activeSelf(), pad->activeSelf()); };
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(shows(), std::pair(true, false));

    // A is not the button on the hint, B, and the E pressed below is not its Esc: the device
    // pressed last picks the glyph, whatever the button.
    Input::SetPadButton(hearth::PadButton::A, true);
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(shows(), std::pair(false, true)) << "a pad press shows the pad's back button";

    Input::SetKey(hearth::KeyCode::E, true);
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(shows(), std::pair(true, false));

    hint->SetActive(false);
    Input::SetPadButton(hearth::PadButton::Start, true);
    // No frame runs between this call and the check, so the hint has to read the device as it is
    // activated.
    hint->SetActive(true);
    EXPECT_EQ(shows(), std::pair(false, true))
        << "shown again, the hint reads the device used while it was hidden";

    hearth::Engine::Reset();
    Input::Reset();
    Input::lastDeviceWasPad = false;
}
