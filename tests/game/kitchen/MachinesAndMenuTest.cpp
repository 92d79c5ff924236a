/*
 * Checks how kitchen machines start and stop, and how the menu board decides which groups of items
 * to show. The machine tests run on the Kitchen fixture under another name, while the Menu fixture
 * builds a board of its own and needs no game manager. Board tests write licences to PlayerPrefs
 * and then switch the board's object on, because activation is the moment at which licences are
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/kitchen/EquipmentAnimManager.hpp"
#include "game/kitchen/MenuItemsManager.hpp"
#include "tests/game/kitchen/KitchenFixture.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;
using hearth::SceneObject;

using Machines = Kitchen;

TEST_F(Machines, PlayStartsPartsLampsAndControllerAndStopPutsThemBackAtRest) {
    Begin();
    EquipmentAnimManager* fryer = machines[0];
    hearth::Transform* part = fryer->AnimObjects.front()->transform();
    fryer->PlayAnim();
    Engine::RunSeconds(0.5);
    EXPECT_TRUE(Working(fryer));
    // Half a second is midway through the one-second rise to 0.5, so the low bound proves movement
    // without depending on the easing curve.
    EXPECT_GT(part->localPosition.y, 0.05f);
    EXPECT_EQ(fryer->animator->state(), "Working");

    fryer->StopAnim();
    Engine::RunSeconds(0.5);
    // Looked at half a second after the stop, so a part that was still moving would show up here.
    EXPECT_FALSE(fryer->AnimObjects.front()->isPlaying());
    EXPECT_FALSE(fryer->Lights.front()->activeSelf());
    EXPECT_FLOAT_EQ(part->localPosition.y, 0.0f) << "rewound to its start and left there";
    EXPECT_EQ(fryer->animator->state(), "Off");
    EXPECT_EQ(fryer->animator->firedTriggers(), (std::vector<std::string>{"Start", "Reset"}));

    // Played again, the part starts over from its start.
    fryer->PlayAnim();
    // No frame has run since PlayAnim, so the call itself must leave the part at its start.
    EXPECT_FLOAT_EQ(part->localPosition.y, 0.0f);
    EXPECT_TRUE(Working(fryer));
}

TEST_F(Machines, StoppingAnIdleMachineLeavesItAtRestAndABareMachineAcceptsBothCalls) {
    Begin();
    EquipmentAnimManager* oven = machines[3];
    // Stopping without a start still fires "Reset", and the controller must simply stay in "Off".
    oven->StopAnim();
    Engine::RunFrames(2);
    EXPECT_FALSE(oven->Lights.front()->activeSelf());
    EXPECT_FALSE(oven->AnimObjects.front()->isPlaying());
    EXPECT_EQ(oven->AnimObjects.front()->transform()->localPosition, glm::vec3(0.0f));
    EXPECT_EQ(oven->animator->firedTriggers(), std::vector<std::string>{"Reset"});
    EXPECT_EQ(oven->animator->state(), "Off");

    // No parts at all, or parts that are gone from the lists.
    auto* bare = scene->CreateObject("Bare")->AddComponent<EquipmentAnimManager>();
    // Null entries have to be skipped by both calls. There is nothing to compare afterwards; the
    // test passes by getting through the calls and one frame.
    bare->AnimObjects.push_back(nullptr);
    bare->Lights.push_back(nullptr);
    bare->PlayAnim();
    bare->StopAnim();
    Engine::RunFrames(1);
}

namespace {

// A menu board with one group of two entries per machine, all hidden.
class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        scene = &hearth::SceneManager::CreateEmptyScene("Menu");
        board = scene->CreateObject("MenuBoard");
        // Inactive while the groups are being filled, so each test can set its licences before the
        // board reads them.
        board->SetActive(false);
        menu = board->AddComponent<MenuItemsManager>();
        for (int e = 0; e < 6; ++e) {
            std::vector<SceneObject*>* group = Group(e);
            for (int i = 0; i < 2; ++i) {
                SceneObject* item = scene->CreateObject("Item" + std::to_string(e) + "_" + std::to_string(i),
                                                        board->transform());
                // Items are switched off individually, because activeSelf reports an object's own
                // flag and not that of its parent.
                item->SetActive(false);
                group->push_back(item);
            }
        }
    }
    void TearDown() override {
        Engine::Reset();
        PlayerPrefs::DeleteAll();
    }
    // By equipment number, in the board's own field order.
    std::vector<SceneObject*>* Group(int e) const {
        // The array is local, but its entries point at the component's own vectors, so pushing
        // through the result fills the menu itself. The index must be 0 to 5; it is not checked.
        std::vector<SceneObject*>* groups[] = {&menu->FryerItems,         &menu->SoftDrinksItems,
                                               &menu->StoveItems,         &menu->OvenItems,
                                               &menu->iceCreamShakeItems, &menu->GrillerItems};
        return groups[e];
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        // A group counts as shown only when both of its items are on, so a half-shown group reads
        // false.
        for (int e = 0; e < 6; ++e)
            out.push_back(Group(e)->at(0)->activeSelf() && Group(e)->at(1)->activeSelf());
        return out;
    }

    hearth::Scene* scene = nullptr;
    SceneObject* board = nullptr;
    MenuItemsManager* menu = nullptr;
};

}  // namespace

TEST_F(Menu, OnlyGroupsWhoseLicenceReadsExactlyOneAreShownWhenTheBoardBecomesActive) {
    PlayerPrefs::SetInt("Equipment0", 1);
    PlayerPrefs::SetInt("Equipment1", 2);
    // Equipment 1 holds another number, 2 holds text instead of an integer, and 3 and 4 have no
    // key. That leaves only groups 0 and 5 to be shown.
    PlayerPrefs::SetString("Equipment2", "1");
    PlayerPrefs::SetInt("Equipment5", 1);
    for (int e = 0; e < 6; ++e) EXPECT_EQ(menu->GroupOf(e), Group(e));
    EXPECT_EQ(menu->GroupOf(6), nullptr);
    board->SetActive(true);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false, false, true}));
}

TEST_F(Menu, ItNeverHidesAndALicenceBoughtWhileShownCountsAtTheNextActivation) {
    Group(4)->at(0)->SetActive(true);  // left visible by the scene
    // Equipment4 has no key, so the group is unlicensed, yet activation must leave its visible
    // item alone.
    board->SetActive(true);
    EXPECT_TRUE(Group(4)->at(0)->activeSelf());

    PlayerPrefs::SetInt("Equipment3", 1);
    // Frames alone must not pick up the new licence; only switching the board off and on does.
    Engine::RunFrames(2);
    EXPECT_FALSE(Shown()[3]);
    board->SetActive(false);
    board->SetActive(true);
    EXPECT_TRUE(Shown()[3]);
}
