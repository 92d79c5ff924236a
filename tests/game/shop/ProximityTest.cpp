/*
 * Checks what the shop does when bodies enter and leave trigger volumes: HUD buttons and outlines
 * for the player, swinging doors for the player and customers. The Proximity fixture builds a
 * small scene by hand, and its tests teleport the player with WalkTo, which also runs the frames
 * physics needs to notice an overlap before anything is asserted. Doors adds a doorway trigger,
 * two leaves and a blocking collider to that scene. The sign board and billboard tests use no
 * fixture, so they build their own scene and reset the engine at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/shop/CharacterHandler.hpp"
#include "game/shop/CheckTriggerTut.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/LookAt.hpp"
#include "game/shop/OpenDoor.hpp"
#include "game/shop/ToogleSignBoard.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::SceneObject;

namespace {

// A fixture scene: the two managers with just the widgets and outlines the
// triggers switch, a player mover, and volumes far apart on the x axis.
class Proximity : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences are set before the managers become active, so the game starts outside the
        // tutorial, during which the volumes offer nothing.
        hearth::PlayerPrefs::DeleteAll();
        hearth::PlayerPrefs::SetInt("TutorialPlayed", 1);
        scene = &hearth::SceneManager::CreateEmptyScene("Proximity");

        // Both manager objects stay inactive while their fields are filled, so whatever they do on
        // becoming active finds the widgets and outlines already in place.
        SceneObject* hudObj = Inactive("GameUIManager");
        hud = hudObj->AddComponent<GameUIManager>();
        hud->PcBtn = Hidden("PcBtn");
        hud->StartChatCusBtn = Hidden("StartChatCusBtn");
        hud->ToogleOfficeBtn = Hidden("ToogleOfficeBtn")->AddComponent<hearth::ui::Image>();
        hud->OpenOffice = hearth::ui::Sprite::RoundedRect(4, "OpenOffice");
        hud->CloseOffice = hearth::ui::Sprite::RoundedRect(4, "CloseOffice");

        SceneObject* gmObj = Inactive("GameManager");
        game = gmObj->AddComponent<GameManager>();
        game->PcOutiline = Outline("Pc");
        game->SignBoardOutline = Outline("SignBoard");
        game->CheckoutOutline = Outline("Counter");

        player = scene->CreateObject("Player");
        player->tag = "Player";
        player->AddComponent<hearth::Rigidbody>();
        auto* body = player->AddComponent<hearth::SphereCollider>();
        // With the player at height 0 this sphere spans 0.6 to 1.2, well inside the volumes, which
        // are centred at height 1 and span 0 to 2.
        body->center = {0.0f, 0.9f, 0.0f};
        body->radius = 0.3f;
        player->AddComponent<CharacterHandler>();

        hudObj->SetActive(true);
        gmObj->SetActive(true);
        Engine::RunFrames(1);
    }
    void TearDown() override {
        Engine::Reset();
        hearth::PlayerPrefs::DeleteAll();
        // Both singletons must be cleared with the scene, or the next test would start with
        // pointers to destroyed managers.
        EXPECT_EQ(GameManager::Instance, nullptr);
        EXPECT_EQ(GameUIManager::Instance, nullptr);
    }

    SceneObject* Inactive(const char* name) {
        SceneObject* o = scene->CreateObject(name);
        o->SetActive(false);
        return o;
    }
    SceneObject* Hidden(const char* name) { return Inactive(name); }
    // Starts switched off, so an outline found enabled later was switched on by the code under
    // test.
    hearth::Outlinable* Outline(const char* name) {
        auto* o = scene->CreateObject(name)->AddComponent<hearth::Outlinable>();
        o->SetEnabled(false);
        return o;
    }
    // A trigger box reaching one unit from its centre on each axis. At 10 on x it covers 9 to 11,
    // so volumes placed ten apart never overlap and the origin is outside them.
    SceneObject* Volume(const std::string& tag, glm::vec3 at) {
        SceneObject* o = scene->CreateObject(tag + "Volume");
        o->tag = tag;
        o->transform()->localPosition = at;
        auto* box = o->AddComponent<hearth::BoxCollider>();
        box->isTrigger = true;
        box->size = {2.0f, 2.0f, 2.0f};
        return o;
    }
    // A tagged body without a CharacterHandler, used to show that the doors react to the tag and
    // not to the player object itself.
    SceneObject* Mover(const char* name, const char* tag, glm::vec3 at) {
        SceneObject* o = scene->CreateObject(name);
        o->tag = tag;
        o->transform()->localPosition = at;
        o->AddComponent<hearth::Rigidbody>();
        o->AddComponent<hearth::SphereCollider>()->radius = 0.3f;
        return o;
    }
    // Enough frames for at least two fixed ticks.
    static void Settle() { Engine::RunFrames(3); }
    // Jumps straight to the target, so volumes lying between the two points are not entered on the
    // way.
    void WalkTo(glm::vec3 at) {
        player->transform()->SetPosition(at);
        Settle();
    }

    hearth::Scene* scene = nullptr;
    GameUIManager* hud = nullptr;
    GameManager* game = nullptr;
    SceneObject* player = nullptr;
};

// The image must already have a sprite. The reference points into that sprite, so it is valid only
// as long as the sprite is.
const std::string& SpriteName(const hearth::ui::Image* image) {
    return image->sprite->name;
}

}  // namespace

TEST_F(Proximity, EachVolumeOffersItsButtonAndOutlineWhileThePlayerIsInside) {
    // Pointers to members let one loop pick a different button and outline from the same hud and
    // game objects.
    struct Case {
        const char* tag;
        SceneObject* GameUIManager::*button;
        hearth::Outlinable* GameManager::*outline;
    };
    const Case cases[] = {
        {"PC", &GameUIManager::PcBtn, &GameManager::PcOutiline},
        {"CashCounter", &GameUIManager::StartChatCusBtn, &GameManager::CheckoutOutline},
    };
    float x = 10.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        Volume(c.tag, {x, 1.0f, 0.0f});
        WalkTo({x, 0.0f, 0.0f});
        EXPECT_TRUE((hud->*c.button)->activeSelf());
        EXPECT_TRUE((game->*c.outline)->enabled());
        // Going back to the origin leaves the volume, which must undo both effects of entering.
        WalkTo({0.0f, 0.0f, 0.0f});
        EXPECT_FALSE((hud->*c.button)->activeSelf());
        EXPECT_FALSE((game->*c.outline)->enabled());
        // The earlier volume stays in the scene. The next one is placed at 20, so the player
        // standing there cannot touch the box around 10.
        x += 10.0f;
    }
}

TEST_F(Proximity, TheSignOffersTheActionTheShopIsReadyFor) {
    Volume("OfficeDoors", {10.0f, 1.0f, 0.0f});
    SceneObject* toggle = hud->ToogleOfficeBtn->sceneObject();
    for (bool open : {false, true}) {
        // Changed while the player is outside, so the sprite has to be picked on the next entry.
        // The button shows the action, not the state: a closed shop offers OpenOffice.
        game->isShopOpen = open;
        WalkTo({10.0f, 0.0f, 0.0f});
        EXPECT_TRUE(toggle->activeSelf());
        EXPECT_EQ(SpriteName(hud->ToogleOfficeBtn), open ? "CloseOffice" : "OpenOffice");
        EXPECT_TRUE(game->SignBoardOutline->enabled());
        WalkTo({0.0f, 0.0f, 0.0f});
        EXPECT_FALSE(toggle->activeSelf());
        EXPECT_FALSE(game->SignBoardOutline->enabled());
    }
}

TEST_F(Proximity, NothingIsOfferedDuringTheTutorialOrForOtherVolumes) {
    Volume("PC", {10.0f, 1.0f, 0.0f});
    Volume("Kitchen", {20.0f, 1.0f, 0.0f});
    game->_isTut = true;
    WalkTo({10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(hud->PcBtn->activeSelf());
    EXPECT_FALSE(game->PcOutiline->enabled());

    // The tutorial ends while the player still stands in the PC volume. Moving on to the Kitchen
    // volume must not bring up the PC button late, nor one of the others.
    game->_isTut = false;
    WalkTo({20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(hud->PcBtn->activeSelf());
    EXPECT_FALSE(hud->StartChatCusBtn->activeSelf());
    EXPECT_FALSE(hud->ToogleOfficeBtn->sceneObject()->activeSelf());
}

TEST_F(Proximity, TutorialVolumesKnowTheirPlaceByTag) {
    using P = CheckTriggerTut::Place;
    // PlaceOf is static and works on the bare tag, so no volume has to be built. A tag it does not
    // know gives None.
    EXPECT_EQ(CheckTriggerTut::PlaceOf("OfficeDoors"), P::OfficeDoors);
    EXPECT_EQ(CheckTriggerTut::PlaceOf("PC"), P::PC);
    EXPECT_EQ(CheckTriggerTut::PlaceOf("CashCounter"), P::CashCounter);
    EXPECT_EQ(CheckTriggerTut::PlaceOf("Kitchen"), P::Kitchen);
    EXPECT_EQ(CheckTriggerTut::PlaceOf("kitchen"), P::None) << "tags match exactly";
    EXPECT_EQ(CheckTriggerTut::PlaceOf("Untagged"), P::None);
}

namespace {

// Adds a doorway to the Proximity scene. The trigger spans 8.5 to 11.5 on z, so bodies at the
// origin are outside and bodies at z 10 are inside.
class Doors : public Proximity {
protected:
    void SetUp() override {
        Proximity::SetUp();
        SceneObject* way = scene->CreateObject("Doorway");
        way->transform()->localPosition = {0.0f, 1.0f, 10.0f};
        auto* trigger = way->AddComponent<hearth::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {3.0f, 2.0f, 3.0f};
        doors = way->AddComponent<OpenDoor>();
        // The leaves are bare objects, since the tests read nothing but their rotation.
        doors->DoorLeft = scene->CreateObject("DoorLeft");
        doors->DoorRight = scene->CreateObject("DoorRight");
        SceneObject* block = scene->CreateObject("DoorBlock");
        block->transform()->localPosition = {0.0f, 1.0f, 12.0f};
        doors->boxCol = block->AddComponent<hearth::BoxCollider>();
    }
    // Signed yaw in (-180, 180].
    static float Yaw(SceneObject* leaf) {
        // fmod keeps the sign and stays within 360 either way, so one correction is enough: 270
        // becomes -90, -270 becomes 90 and -180 becomes 180.
        float y = std::fmod(leaf->transform()->localEulerAngles().y, 360.0f);
        return y > 180.0f ? y - 360.0f : y <= -180.0f ? y + 360.0f : y;
    }
    // The leaves mirror each other, so the angle given for the left one is expected negated on the
    // right.
    void ExpectLeaves(float left) const {
        EXPECT_NEAR(Yaw(doors->DoorLeft), left, 0.5f);
        EXPECT_NEAR(Yaw(doors->DoorRight), -left, 0.5f);
    }
    OpenDoor* doors = nullptr;
};

}  // namespace

TEST_F(Doors, PlayerAndCustomersSwingThemOpenAndShut) {
    for (const char* tag : {"Player", "Customer"}) {
        SCOPED_TRACE(tag);
        // Both kinds of mover start at the origin and are then moved in, so the doors see a real
        // entry each time.
        SceneObject* mover = std::string(tag) == "Player" ? player : Mover("Visitor", tag, {0, 0, 0});
        mover->transform()->SetPosition({0.0f, 0.0f, 10.0f});
        Settle();
        // The blocker goes away soon after entry, while the turn of the leaves is given 1.1
        // seconds to finish.
        EXPECT_FALSE(doors->boxCol->enabled());
        Engine::RunSeconds(1.1);
        ExpectLeaves(OpenDoor::kOpenAngle);

        mover->transform()->SetPosition({0.0f, 0.0f, 0.0f});
        Settle();
        EXPECT_TRUE(doors->boxCol->enabled());
        Engine::RunSeconds(1.1);
        ExpectLeaves(0.0f);
    }
}

TEST_F(Doors, OthersPassingThroughLeaveThemShut) {
    Mover("Crate", "Untagged", {0.0f, 0.0f, 10.0f});
    Settle();
    Engine::RunSeconds(1.1);
    EXPECT_TRUE(doors->boxCol->enabled());
    ExpectLeaves(0.0f);
}

TEST_F(Doors, TheFirstOfTwoToLeaveClosesThem) {
    SceneObject* a = Mover("A", "Customer", {0.0f, 0.0f, 10.0f});
    Mover("B", "Customer", {0.5f, 0.0f, 10.0f});
    Settle();
    a->transform()->SetPosition({0.0f, 0.0f, 0.0f});
    Settle();
    EXPECT_TRUE(doors->boxCol->enabled()) << "no count of who is still inside";
}

TEST_F(Doors, ClosingBlocksTheDoorwayBeforeTheLeavesHaveTurned) {
    doors->OpenDoors();
    Engine::RunSeconds(1.1);
    // A second call on doors that are already open must leave them at the same angle instead of
    // turning them further.
    doors->OpenDoors();
    Engine::RunSeconds(1.1);
    ExpectLeaves(OpenDoor::kOpenAngle);
    EXPECT_FALSE(doors->boxCol->enabled());

    doors->CloseDoors();
    EXPECT_TRUE(doors->boxCol->enabled());
    // The two waits add up to the usual 1.1 seconds: partway through the leaf is still more than 5
    // degrees open, at the end it is shut.
    Engine::RunSeconds(0.4);
    EXPECT_GT(Yaw(doors->DoorLeft), 5.0f) << "still turning";
    Engine::RunSeconds(0.7);
    ExpectLeaves(0.0f);
}

TEST(SignBoard, ShowsClosedWhenItBecomesActiveUntilToldOtherwise) {
    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("Sign");
    hearth::Material face(hearth::Rgb(0x777777));
    SceneObject* obj = scene.CreateObject("SignBoard");
    obj->SetActive(false);
    auto* sign = obj->AddComponent<ToogleSignBoard>();
    // The board shows its state by writing into this shared material, which has to outlive the
    // board. That is why the engine is reset before the function returns.
    sign->BoardMat = &face;
    sign->Open = hearth::Material(hearth::Rgb(0x00ff00));
    sign->Close = hearth::Material(hearth::Rgb(0xff0000));

    obj->SetActive(true);
    EXPECT_EQ(face.color, sign->Close.color);
    sign->ToggleBoard(true);
    Engine::RunFrames(2);
    EXPECT_EQ(face.color, sign->Open.color);
    // Switching the object off and on drops the last ToggleBoard call and shows the closed colour
    // again.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(face.color, sign->Close.color);
    Engine::Reset();
}

TEST(Billboards, TurnTheirForwardAxisToTheCamera) {
    hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("Billboards");
    SceneObject* cam = scene.CreateObject("Camera");
    cam->transform()->localPosition = {6.0f, 3.0f, 2.0f};
    cam->AddComponent<hearth::Camera>()->followSharpness = 0.0f;
    SceneObject* label = scene.CreateObject("Label");
    label->transform()->localPosition = {1.0f, 1.0f, 1.0f};
    label->AddComponent<LookAt>();
    Engine::RunFrames(3);
    // Compares with the pose the camera really has after the frames. A dot product above 0.999
    // allows an error of about 2.5 degrees.
    glm::vec3 want = glm::normalize(hearth::Camera::LivePose().position - label->transform()->position());
    EXPECT_GT(glm::dot(label->transform()->forward(), want), 0.999f);
    Engine::Reset();
}
