#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/shop/HudStyle.hpp"

using namespace Hearthline;
using Hud::KeyHint;
using hearth::Input;

// A hint reads the key names after a key press and the pad's button after a
// pad press, also when the device changed while the hint was hidden.
TEST(DeviceHint, FollowsTheLastDeviceUsed) {
    Input::Reset();
    Input::lastDeviceWasPad = false;
    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("hud");
    hearth::SceneObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<hearth::ui::Canvas>();
    canvas->AddComponent<hearth::ui::RectTransform>();
    hearth::ui::Text* hint = KeyHint(scene, canvas->transform(), "Esc");
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(hint->text, "Esc");

    Input::SetPadButton(hearth::PadButton::A, true);
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(hint->text, "B") << "a pad press shows the pad's back button";

    Input::SetKey(hearth::KeyCode::E, true);
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(hint->text, "Esc");

    hint->sceneObject()->SetActive(false);
    Input::SetPadButton(hearth::PadButton::Start, true);
    hint->sceneObject()->SetActive(true);
    EXPECT_EQ(hint->text, "B") << "shown again, the hint reads the device used while it was hidden";

    hearth::Engine::Reset();
    Input::Reset();
    Input::lastDeviceWasPad = false;
}
