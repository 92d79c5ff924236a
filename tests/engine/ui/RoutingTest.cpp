/*
 * Checks which widget a pointer press reaches and whether it becomes a click. Buttons are placed
 * around the screen centre at 960,540, pointer events are sent in screen pixels, and the click
 * counters show who reacted. The return value of a press says whether the UI took it or left it to
 * the world, which is a separate question from whether a button clicked.
 */
#include "UiFixture.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiDraw.hpp"

using namespace hearth;
using namespace hearth::ui;

class RoutingTest : public UiFixture {
protected:
    // Reports the press only; the result of the release is dropped.
    bool Tap(glm::vec2 at) {
        bool took = PointerDown(at);
        PointerUp(at);
        return took;
    }
};

TEST_F(RoutingTest, TopmostTargetGetsThePress) {
    auto* root = Canvas();
    int under = 0, over = 0, other = 0;
    Button("Under", root, {0, 0}, &under);
    // Under spans x 860 to 1060 and Over 910 to 1110, so the tap at 880 meets Under alone while
    // 1040 lies inside both.
    Button("Over", root, {50, 0}, &over);  // a later sibling, overlapping the right half of Under
    EXPECT_TRUE(Tap({960 - 80, 540}));
    EXPECT_TRUE(Tap({960 + 80, 540}));
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);

    // A canvas with a higher sort order is on top whatever the creation order.
    auto* top = Canvas("Top", 5);
    Canvas("Low", -5);
    Button("OnTop", top, {0, 0}, &other);
    EXPECT_TRUE(Tap({960 - 80, 540}));
    EXPECT_EQ(other, 1);
    EXPECT_EQ(under, 1);

    EXPECT_FALSE(Tap({10, 10})) << "nothing there: the world gets the press";
}

TEST_F(RoutingTest, PressesBubbleFromLabelsToTheirButton) {
    auto* root = Canvas();
    int clicks = 0;
    auto* b = Button("Buy", root, {0, 0}, &clicks);
    // The label fills the button and takes raycasts itself, so the press lands on it first and has
    // to travel up to the parent to count.
    auto* label = scene->CreateObject("Label", b->transform()->sceneObject()->transform());
    label->AddComponent<RectTransform>()->Stretch();
    label->AddComponent<ui::Text>()->raycastTarget = true;
    EXPECT_TRUE(Tap({960, 540}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(RoutingTest, HiddenDisabledAndBlockedButtonsDoNotClick) {
    auto* root = Canvas();
    int clicks = 0;
    auto* b = Button("Target", root, {0, 0}, &clicks);
    glm::vec2 c{960, 540};

    b->sceneObject()->SetActive(false);
    EXPECT_FALSE(Tap(c)) << "a hidden button is not there at all";
    b->sceneObject()->SetActive(true);

    b->interactable = false;
    EXPECT_TRUE(Tap(c)) << "a non-interactable button still swallows the press";
    b->interactable = true;

    // Created after Target and stretched over the whole canvas, so it lies above the button until
    // its raycastTarget is turned off.
    auto* panel = Panel("Blocker", root);
    panel->GetComponent<Image>()->color.a = 0;  // invisible, but still a raycast target
    EXPECT_TRUE(Tap(c));
    panel->GetComponent<Image>()->raycastTarget = false;
    EXPECT_TRUE(Tap(c));
    EXPECT_EQ(clicks, 1) << "only the press with nothing in the way clicked";
}

TEST_F(RoutingTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    auto* root = Canvas();
    int a = 0, b = 0;
    auto* ba = Button("A", root, {-300, 0}, &a);
    Button("B", root, {300, 0}, &b);
    // A covers x 560 to 760 and B 1160 to 1360; away is on neither.
    glm::vec2 onA{660, 540}, onB{1260, 540}, away{960, 100};

    PointerDown(onA);
    EXPECT_EQ(ba->CurrentState(), ui::Button::State::Pressed);
    PointerMove(onB);
    EXPECT_EQ(ba->CurrentState(), ui::Button::State::Normal) << "dragged off: no longer shown pressed";
    EXPECT_TRUE(PointerUp(onB)) << "the press began on UI";
    EXPECT_EQ(a + b, 0);

    PointerDown(onA);
    PointerMove(away);
    PointerMove(onA);
    PointerUp(onA);
    EXPECT_EQ(a, 1) << "leaving and coming back before release still clicks";

    PointerDown(onA);
    ba->sceneObject()->SetActive(false);
    PointerUp(onA);
    EXPECT_EQ(a, 1) << "hidden while held: no click";
}

TEST_F(RoutingTest, ButtonTintFollowsState) {
    auto* root = Canvas();
    auto* b = Button("B", root, {0, 0}, nullptr);
    // No target was assigned, so the button tints the Image on its own object.
    EXPECT_EQ(b->Target(), b->GetComponent<Image>());
    EXPECT_EQ(b->CurrentTint(), b->colors.normalColor);
    PointerMove({960, 540});
    EXPECT_EQ(b->CurrentTint(), b->colors.highlightedColor);
    PointerDown({960, 540});
    EXPECT_EQ(b->CurrentTint(), b->colors.pressedColor);
    PointerUp({960, 540});
    // The pointer is still over the button here, so the disabled tint has to win over the
    // highlighted one.
    b->interactable = false;
    EXPECT_EQ(b->CurrentTint(), b->colors.disabledColor);
}
