/*
 * Fake pad and key taps are fed to a row of four captioned buttons, and the tests check which
 * button is pressed, focused or ringed. A tap is stored in a pending field, handed to Input by a
 * hook in the input phase, and acted on by PadKeys while the frames run. Results come back through
 * the press counts and through the focus, which is shared by the whole process. The fixture
 * therefore clears the focus and removes its hook after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/settings/PadKeys.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/HudStyle.hpp"

using namespace Hearthline;
using hearth::Input;
using hearth::KeyCode;
using hearth::PadButton;

namespace {

// The buttons the pad stands for, each counting its presses.
class PadKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        hearth::Engine::Reset();
        hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("pad");
        hearth::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<hearth::ui::Canvas>();
        canvas->AddComponent<hearth::ui::RectTransform>();
        float x = -700;
        // Centres land at -700, -350, 0 and 350. With a width of 200 that leaves 150 between
        // neighbours, so left and right have one clear answer. The focus tests rely on this order.
        for (const char* name : {"StartChatCusBtn", "PcBtn", "LeaveCheckOutBtn", "PauseBtn"}) {
            auto* b = Hud::CaptionedButton(scene, name, canvas->transform(), Hud::kCentre, {x, 0.0f},
                                           {200.0f, 100.0f}, Hud::Blue, name, 20);
            // The captured name points at a string literal, so it stays valid for as long as the
            // listener does.
            b->onClick.AddPersistentListener([this, name] { ++presses[name]; });
            buttons[name] = b;
            x += 350;
        }
        scene.CreateObject("PadKeys")->AddComponent<PadKeys>();
        // Presses land in the input phase, as the window's and the script's do.
        hook = hearth::Engine::AddHook(hearth::Engine::Phase::Input, [this] {
            // Count and None mean nothing is waiting. Both fields are emptied after delivery, so a
            // tap is sent in one frame only, however many frames the helper runs.
            if (pendingPad != PadButton::Count) Input::TapPad(pendingPad);
            if (pendingKey != KeyCode::None) Input::Tap(pendingKey);
            pendingPad = PadButton::Count;
            pendingKey = KeyCode::None;
        });
        // One frame with nothing pending lets the new objects start before the first tap.
        hearth::Engine::RunFrames(1);
    }
    void TearDown() override {
        hearth::ui::Focus::Clear();
        // The hook captures this fixture, so it has to go before the fixture is destroyed.
        hearth::Engine::RemoveHook(hook);
        hearth::Engine::Reset();
    }
    void Pad(PadButton b) {
        // Only stores the button; the tap itself happens in the first of the two frames, and the
        // second runs without a new one.
        pendingPad = b;
        hearth::Engine::RunFrames(2);
    }
    void Key(KeyCode k) {
        pendingKey = k;
        hearth::Engine::RunFrames(2);
    }
    int hook = -1;
    PadButton pendingPad = PadButton::Count;
    KeyCode pendingKey = KeyCode::None;
    // Reading a name that was never pressed inserts it with 0, so the tests can expect 0 without
    // preparing the map.
    std::map<std::string, int> presses;
    std::map<std::string, hearth::ui::Button*> buttons;
};

TEST_F(PadKeysTest, FaceButtonsAndKeysPressTheContextButtonOnShow) {
    Pad(PadButton::A);
    EXPECT_EQ(presses["StartChatCusBtn"], 1);
    EXPECT_EQ(presses["PcBtn"], 0) << "one press for one tap";
    // Hiding the first context button hands the role to PcBtn, which Y and then E press, giving 2.
    // Once PcBtn is locked, A leaves that count alone.
    buttons["StartChatCusBtn"]->sceneObject()->SetActive(false);
    Pad(PadButton::Y);
    EXPECT_EQ(presses["PcBtn"], 1) << "the next offered context button";
    Key(KeyCode::E);
    EXPECT_EQ(presses["PcBtn"], 2);
    buttons["PcBtn"]->interactable = false;
    Pad(PadButton::A);
    EXPECT_EQ(presses["PcBtn"], 2) << "a locked button is not pressed";
}

TEST_F(PadKeysTest, BBacksOutAndStartPauses) {
    Pad(PadButton::B);
    EXPECT_EQ(presses["LeaveCheckOutBtn"], 1);
    EXPECT_EQ(presses["PauseBtn"], 0) << "B never pauses";
    Pad(PadButton::Start);
    EXPECT_EQ(presses["PauseBtn"], 1);
}

// Focus order reaches every pressable button and skips hidden and locked ones.
TEST_F(PadKeysTest, FocusMovesOverPressableButtonsAndAPressesIt) {
    buttons["PcBtn"]->sceneObject()->SetActive(false);
    buttons["LeaveCheckOutBtn"]->interactable = false;
    std::vector<std::string> order;
    // Only StartChatCusBtn and PauseBtn are pressable here, so the third Tab wraps round to the
    // first.
    for (int i = 0; i < 3; ++i) {
        Key(KeyCode::Tab);
        ASSERT_NE(hearth::ui::Focus::Current(), nullptr);
        order.push_back(hearth::ui::Focus::Current()->sceneObject()->name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"StartChatCusBtn", "PauseBtn", "StartChatCusBtn"}));
    Pad(PadButton::DpadRight);
    EXPECT_EQ(hearth::ui::Focus::Current(), buttons["PauseBtn"]) << "right skips the hidden and the locked";
    Pad(PadButton::A);
    EXPECT_EQ(presses["PauseBtn"], 1);
    EXPECT_EQ(presses["StartChatCusBtn"], 0) << "A presses the focus, not the context button";
    // No frame runs between the hiding and the check, so Current itself has to notice that its
    // button is gone.
    buttons["PauseBtn"]->sceneObject()->SetActive(false);
    EXPECT_EQ(hearth::ui::Focus::Current(), nullptr) << "a hidden focus is no focus";
}

// The ring frames the focused button, and follows it.
TEST_F(PadKeysTest, TheRingFramesTheFocusedButton) {
    hearth::Scene& scene = *hearth::SceneManager::GetActiveScene();
    // With two active PadKeys each tap would be handled twice, so the fixture's one is switched
    // off before another is built.
    scene.Find("PadKeys")->SetActive(false);  // the fixture's keys have no ring
    PadKeys* keys = PadKeys::Build(scene);
    // Runs a frame first so the ring can catch up with the focus, then requires it to enclose the
    // button by at most 30 on each side. For a button from 100 to 300 on x, the ring must start
    // between 70 and 100 and end between 300 and 330.
    auto frames = [&](const char* name) {
        hearth::Engine::RunFrames(1);
        if (!keys->ring->sceneObject()->activeInHierarchy()) return false;
        const hearth::ui::Rect ring = keys->ring->ScreenRect();
        const hearth::ui::Rect button =
            buttons[name]->GetComponent<hearth::ui::RectTransform>()->ScreenRect();
        const glm::vec2 slack = glm::vec2(30.0f);  // the ring's bars stand outside the button
        return glm::all(glm::lessThanEqual(ring.min, button.min)) &&
               glm::all(glm::greaterThanEqual(ring.max, button.max)) &&
               glm::all(glm::greaterThanEqual(ring.min, button.min - slack)) &&
               glm::all(glm::lessThanEqual(ring.max, button.max + slack));
    };
    Key(KeyCode::Tab);
    EXPECT_TRUE(frames("StartChatCusBtn"));
    Pad(PadButton::DpadRight);
    EXPECT_TRUE(frames("PcBtn"));
    hearth::ui::Focus::Clear();
    hearth::Engine::RunFrames(1);
    EXPECT_FALSE(keys->ring->sceneObject()->activeInHierarchy()) << "no focus, no ring";
}

// When the ringed button goes, the d-pad goes on from where the ring was,
// not from the first button; a pointer press forgets the place.
TEST_F(PadKeysTest, ALostRingGoesOnFromWhereItWas) {
    // Two Tabs put the focus on PcBtn at -350. With it hidden, right must lead to LeaveCheckOutBtn
    // at 0; starting afresh would give StartChatCusBtn at -700.
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    ASSERT_EQ(hearth::ui::Focus::Current(), buttons["PcBtn"]);
    buttons["PcBtn"]->sceneObject()->SetActive(false);
    Pad(PadButton::DpadRight);
    EXPECT_EQ(hearth::ui::Focus::Current(), buttons["LeaveCheckOutBtn"]);
    // An explicit Clear also drops the remembered place, unlike losing the button by hiding it.
    hearth::ui::Focus::Clear();
    Pad(PadButton::DpadRight);
    EXPECT_EQ(hearth::ui::Focus::Current(), buttons["StartChatCusBtn"]) << "nothing remembered: the first";
}

// The arrow keys walk while the player can walk, and only walk, even with a
// dialog up over the walking HUD; they move the focus on any other screen:
// no player (menus), a player the game holds (checkout, PC, the day report),
// a paused game.
TEST_F(PadKeysTest, ArrowsMoveTheFocusOnlyWhereThePlayerDoesNotWalk) {
    hearth::Scene* scene = hearth::SceneManager::GetActiveScene();
    hearth::SceneObject* held = scene->CreateObject("GameManager");
    held->SetActive(false);
    auto* game = held->AddComponent<GameManager>();
    hearth::SceneObject* body = scene->CreateObject("Player");
    body->SetActive(false);
    game->crntPlayer = body->AddComponent<hearth::CharacterController>();
    struct Case {
        const char* screen;
        bool hasPlayer, playerInControl, paused, backButtonShown, focusMoves;
    };
    // The expected result is false exactly when there is a player, it is in control and the game
    // is not paused. backButtonShown changes nothing: the dialog row still walks, and the last row
    // moves the focus because the player is held.
    const Case cases[] = {
        {"menu, no player", false, false, false, false, true},
        {"walking", true, true, false, false, false},
        {"player held at the counter", true, false, false, false, true},
        {"paused", true, true, true, false, true},
        {"a dialog with a back button over the walking HUD", true, true, false, true, false},
        {"a screen with LEAVE up, the player held", true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // A null Instance stands for having no player, although the game object itself still holds
        // one.
        GameManager::Instance = c.hasPlayer ? game : nullptr;
        game->crntPlayer->SetEnabled(c.playerInControl);
        hearth::Time::timeScale = c.paused ? 0.0f : 1.0f;
        buttons["LeaveCheckOutBtn"]->sceneObject()->SetActive(c.backButtonShown);
        hearth::ui::Focus::Clear();
        // Each case starts from the same focused button. Tab has to work in the walking cases too,
        // or there would be no focus for the arrow to leave alone.
        Key(KeyCode::Tab);
        hearth::ui::Selectable* start = hearth::ui::Focus::Current();
        ASSERT_EQ(start, buttons["StartChatCusBtn"]);
        Key(KeyCode::RightArrow);
        EXPECT_EQ(hearth::ui::Focus::Current() != start, c.focusMoves);
    }
    // The time scale and Instance are statics that the loop changes, so they are put back for the
    // tests that follow.
    hearth::Time::timeScale = 1.0f;
    GameManager::Instance = nullptr;
}

}  // namespace
