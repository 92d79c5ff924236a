/*
 * Exercises clicking, slider setting and widget listing by object name, on a small canvas that
 * each test builds. Click and SetSlider return whether they acted and, when they refuse, put the
 * reason in an optional string. Click counters and a slider listener show whether the widget
 * itself reacted, independent of the returned value.
 */
#include "UiFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"

using namespace hearth;
using namespace hearth::ui;

class ClickTest : public UiFixture {};

TEST_F(ClickTest, RefusesUnreachableButtonsWithTheReason) {
    auto* root = Canvas();
    int clicks = 0;
    Button("Ok", root, {0, 0}, &clicks);
    Button("Hidden", root, {0, 300}, &clicks)->sceneObject()->SetActive(false);
    Button("Locked", root, {0, -300}, &clicks)->interactable = false;
    Button("Off", root, {2000, 0}, &clicks);
    Button("Covered", root, {-500, 0}, &clicks);
    Rect("Plain", root, {500, 0}, {10, 10});
    // Created after the button and at the same spot, so it lies on top; the Image is what makes
    // this otherwise bare rectangle block the click.
    auto* cover = Rect("Cover", root, {-500, 0}, {50, 50});
    cover->AddComponent<Image>();

    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"Missing", "there is no object named 'Missing'"},
        {"Plain", "'Plain' is not a button"},
        {"Hidden", "button 'Hidden' is hidden"},
        {"Locked", "button 'Locked' is not interactable"},
        {"Off", "button 'Off' is off screen"},
        {"Covered", "button 'Covered' is blocked by 'Cover'"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(ui::Click(c.name, &why)) << c.name;
        EXPECT_EQ(why, c.why);
    }
    // All five buttons share this counter, so zero here means no refused click reached a handler,
    // and the 1 below comes from Ok alone.
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui::Click("Ok"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ClickTest, PicksTheReachableOneOfSeveralWithTheSameName) {
    auto* root = Canvas();
    int hidden = 0, shown = 0;
    // The hidden button comes first, so a lookup that stopped at the first match would refuse the
    // click.
    Button("Key", root, {0, 0}, &hidden)->sceneObject()->SetActive(false);
    Button("Key", root, {0, 200}, &shown);
    std::string why;
    EXPECT_TRUE(ui::Click("Key", &why)) << why;
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
}

TEST_F(ClickTest, SetSliderChecksLikeATap) {
    auto* root = Canvas();
    auto* o = Rect("Price", root, {0, 0}, {400, 40});
    auto* slider = o->AddComponent<ui::Slider>();
    slider->SetMaxValue(10);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    std::string why;
    EXPECT_TRUE(ui::SetSlider("Price", 7.5f, &why)) << why;
    EXPECT_FALSE(ui::SetSlider("Missing", 1, &why));
    slider->interactable = false;
    EXPECT_FALSE(ui::SetSlider("Price", 2, &why));
    EXPECT_EQ(why, "slider 'Price' is not interactable");
    // Just one event: the refused calls raise none, and 7.5 arrives unchanged because it lies
    // below the maximum of 10.
    EXPECT_EQ(seen, std::vector<float>{7.5f});
}

TEST_F(ClickTest, ListsWidgetsOnShowInDrawingOrder) {
    auto* root = Canvas("Hud");
    auto* b = Button("Pay", root, {0, 0}, nullptr);
    auto* label = scene->CreateObject("Label", b->sceneObject()->transform());
    label->AddComponent<ui::Text>()->text = "<b>Pay</b>";
    Button("Later", root, {0, 200}, nullptr)->interactable = false;
    Rect("Gone", root, {0, 0}, {1, 1})->SetActive(false);
    scene->CreateObject("NotUi");

    // Four entries, with children before the next sibling: Hud, Hud/Pay, Hud/Pay/Label, Hud/Later.
    // A button that is not interactable is still listed, while the inactive Gone and NotUi, which
    // sits outside the canvas, are left out.
    auto list = ListWidgets();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].path, "Hud");
    EXPECT_EQ(list[2].path, "Hud/Pay/Label");
    EXPECT_TRUE(list[2].hasText);
    EXPECT_EQ(list[2].text, "<b>Pay</b>");
    EXPECT_TRUE(list[1].isButton && list[1].interactable);
    EXPECT_TRUE(list[3].isButton && !list[3].interactable);
    EXPECT_EQ(FindWidget("Label"), label);
    EXPECT_EQ(FindWidget("Gone"), nullptr);
    EXPECT_EQ(FindWidget("NotUi"), nullptr);
}
