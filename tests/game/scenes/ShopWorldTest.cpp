/*
 * Builds the shop world from its layout data and checks the promises that game code depends on:
 * named triggers, matching list orders, reachable places, and objects that start switched off.
 * Most tests share a fixture that loads the default layout and builds a new world each time, then
 * measure positions, parent links and paths on the nav mesh. The remaining tests feed in missing,
 * broken or partly wrong layouts and check that the problem is logged and that building still
 * finishes. Distances are mostly taken on the floor plane, so differences in height do not count.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/gtx/norm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CharacterRig.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "game/scenes/ShopWorld.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Log;
using hearth::SceneManager;
using hearth::SceneObject;
using hearth::Transform;

namespace {

// Leaves out y, so a raised object and a spot on the floor can be compared by where they stand.
float Flat(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class ShopWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before loading, so whatever the log holds afterwards was written by this load
        // and build.
        Log::ClearCapture();
        scene = &SceneManager::CreateEmptyScene("shop");
        // Kept beside the world because some tests take their expected measures from the same data
        // the builder used.
        layout = LoadShopLayout();
        world = BuildShopWorld(*scene, layout);
    }
    void TearDown() override { Engine::Reset(); }

    hearth::NavMesh& nav() { return scene->GetSystem<hearth::NavMesh>(); }

    hearth::Scene* scene = nullptr;
    nlohmann::ordered_json layout;
    ShopWorld world;
};

TEST_F(ShopWorldTest, TheAuthoredLayoutHasEveryGroupAndBuildsWithoutComplaint) {
    for (const char* group : {"building", "street", "doors", "sign", "counter", "queues", "kitchen", "tables",
                              "office", "cameras", "player", "lighting", "nav"})
        EXPECT_TRUE(layout.contains(group)) << group;
    // Reads the log captured since SetUp, so a warning from either loading or building fails the
    // test.
    for (const auto& line : Log::Lines()) EXPECT_NE(line.level, hearth::LogLevel::Warning) << line.text;
    EXPECT_FALSE(Log::Contains("Shop layout")) << "every value the builder reads is in the file";
    EXPECT_TRUE(world.navMeshBuilt);
}

TEST_F(ShopWorldTest, TriggerVolumesAreNamedTaggedTriggers) {
    // Each of these objects must carry a tag equal to its name, so one string serves for both
    // checks.
    for (const char* name : {"OfficeDoors", "CashCounter", "Kitchen", "PC"}) {
        SCOPED_TRACE(name);
        SceneObject* o = scene->Find(name);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag, name);
        auto* box = o->GetComponent<hearth::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        // Multiplying the sides catches a box that is flat in any direction, which a check of one
        // side could miss.
        EXPECT_GT(box->size.x * box->size.y * box->size.z, 0.5f);
    }
    ASSERT_NE(world.Doorway, nullptr);
    EXPECT_EQ(scene->Find("Doorway"), world.Doorway);
    EXPECT_TRUE(world.DoorwayTrigger->isTrigger);
    ASSERT_NE(world.boxCol, nullptr);
    EXPECT_FALSE(world.boxCol->isTrigger) << "the doorway's blocker is solid";
    EXPECT_NE(world.boxCol->sceneObject(), world.Doorway)
        << "disabling the blocker must leave the trigger working";
    EXPECT_EQ(world.TriggerCol, world.OfficeDoors->GetComponent<hearth::BoxCollider>());
    EXPECT_TRUE(world.OfficeDoors->transform()->IsChildOf(world.SignBoard->transform()));
}

TEST_F(ShopWorldTest, CounterTriggerCoversThePlayerSideOnly) {
    auto* box = world.CashCounter->GetComponent<hearth::BoxCollider>();
    // The box is stored in local space, so two opposite corners are moved into the world before
    // comparing. Comparing axis by axis holds only while the counter's transform keeps `lo` below
    // `hi` on x and z; a turned counter would need another test. Height is ignored.
    glm::vec3 lo = world.CashCounter->transform()->TransformPoint(box->center - box->size * 0.5f);
    glm::vec3 hi = world.CashCounter->transform()->TransformPoint(box->center + box->size * 0.5f);
    auto inside = [&](glm::vec3 p) { return p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z; };
    EXPECT_TRUE(inside(world.playerStandPos->position()));
    EXPECT_FALSE(inside(world.queuePositions[0]->position()))
        << "a customer at the counter must not count as the player";
}

TEST_F(ShopWorldTest, PlacesCountsAndOrder) {
    EXPECT_GE(world.queuePositions.size(), 8u);
    EXPECT_GE(world.secondQueuePositions.size(), 8u);
    EXPECT_GE(world.spawnPoints.size(), 2u);
    EXPECT_GE(world.SittingPositions.size(), 6u);
    // The two lists are paired by index: tray place i belongs to chair i, so they must have the
    // same length and each pair must lie close together.
    EXPECT_EQ(world.SittingPositions.size(), world.TrayPositions.size());
    for (size_t i = 0; i < world.SittingPositions.size(); ++i)
        EXPECT_LT(Flat(world.SittingPositions[i]->position(), world.TrayPositions[i]->position()), 0.8f)
            << "tray place " << i << " is on its own chair's table";

    // The order matters as much as the names, because one index selects the same machine in
    // KitchenEquips, machines and MachinePositions.
    const char* machines[] = {"Fryer", "SoftDrink", "Stove", "Oven", "IceCreamVend", "ElectricGriller"};
    ASSERT_EQ(world.KitchenEquips.size(), 6u);
    ASSERT_EQ(world.machines.size(), 6u);
    ASSERT_EQ(world.MachinePositions.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(machines[i]);
        EXPECT_EQ(world.KitchenEquips[i]->name, machines[i]);
        EXPECT_EQ(world.machines[i].root, world.KitchenEquips[i]);
        EXPECT_FALSE(world.machines[i].Lights.empty());
        EXPECT_FALSE(world.machines[i].AnimObjects.empty());
        for (auto* light : world.machines[i].Lights) EXPECT_FALSE(light->activeSelf());
        // The moving parts must hang under their own machine, so that they follow it when it is
        // placed.
        for (auto* part : world.machines[i].AnimObjects) {
            EXPECT_FALSE(part->autoPlay) << "machines rest until the chef starts them";
            EXPECT_TRUE(part->transform()->IsChildOf(world.KitchenEquips[i]->transform()));
        }
        // Ties each work spot to its machine: swapped entries would put the spot beside another
        // machine and fail the distance check.
        EXPECT_LT(
            Flat(world.MachinePositions[i]->position(), world.KitchenEquips[i]->transform()->position()),
            1.5f);
    }
    std::vector<std::vector<SceneObject*>*> groups = {&world.FryerItems,         &world.SoftDrinksItems,
                                                      &world.StoveItems,         &world.OvenItems,
                                                      &world.iceCreamShakeItems, &world.GrillerItems};
    for (auto* group : groups) {
        EXPECT_FALSE(group->empty());
        // Items start hidden and must sit under the menu board, so they cannot be seen while the
        // board itself is off.
        for (SceneObject* item : *group) {
            EXPECT_FALSE(item->activeSelf());
            EXPECT_TRUE(item->transform()->IsChildOf(world.MenuBoard->transform()));
        }
    }
}

// Game code puts characters at a place's local position, so no place may sit under a moved parent.
TEST_F(ShopWorldTest, PlacesAreWhereTheirLocalPositionSays) {
    std::vector<Transform*> places = {world.PlayerSpawnPoint, world.playerStandPos, world.ChefIdlePos,
                                      world.deliveryPosition, world.ShopingBagPos,  world.CreditCardPos1,
                                      world.CreditCardPos2};
    // Gathers the lists and the single places into one list, so one loop applies the same rule to
    // all of them.
    for (auto* list : {&world.queuePositions, &world.secondQueuePositions, &world.spawnPoints,
                       &world.SittingPositions, &world.TrayPositions, &world.MachinePositions})
        places.insert(places.end(), list->begin(), list->end());
    for (Transform* t : places) {
        ASSERT_NE(t, nullptr);
        // The local and world positions agree only when the parents add no offset, turn or scale
        // that moves the place; the small tolerance allows for rounding.
        EXPECT_LT(glm::distance(t->localPosition, t->position()), 1e-4f) << t->sceneObject()->name;
    }
}

TEST_F(ShopWorldTest, CustomersReachEveryPlaceThroughTheDoorway) {
    ASSERT_TRUE(world.navMeshBuilt);
    // Taken from the layout, so the limit follows the doorway if its width is changed there.
    const float doorHalf = layout["doors"]["doorway"]["width"].get<float>() * 0.5f;
    // An ASSERT inside the lambda leaves only the lambda, so after one unreachable place the loops
    // below still try the others.
    auto check = [&](Transform* from, Transform* to) {
        std::vector<glm::vec3> path = nav().FindPath(from->position(), to->position());
        ASSERT_GE(path.size(), 2u) << from->sceneObject()->name << " -> " << to->sceneObject()->name;
        // Compares the end of the path with the target, because a path that stops short would
        // still be a list of points.
        EXPECT_LT(Flat(path.back(), to->position()), 0.3f) << to->sceneObject()->name << " is reachable";
        // The front wall lies on z = 0: every crossing of it must be inside the doorway.
        for (size_t i = 1; i < path.size(); ++i) {
            glm::vec3 a = path[i - 1], b = path[i];
            // Both ends on the same side of the wall means no crossing. Skipping these also keeps
            // the division below from having a zero divisor, since the two z values must differ
            // once their sides do.
            if ((a.z < 0) == (b.z < 0)) continue;
            // Finds x where the segment meets z = 0. From x 2, z -1 to x 0, z 3 the wall is
            // reached a quarter of the way along, so x is 1.5.
            float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
            EXPECT_LT(std::abs(x), doorHalf)
                << "the path to " << to->sceneObject()->name << " passes through a wall";
        }
    };
    for (Transform* spawn : world.spawnPoints) {
        SCOPED_TRACE(spawn->sceneObject()->name);
        check(spawn, world.queuePositions[0]);
        // Each place is checked from each spawn point, so a spawn point cut off from the door
        // cannot hide behind one that works.
        for (Transform* q : world.queuePositions) check(spawn, q);
        for (Transform* q : world.secondQueuePositions) check(spawn, q);
        for (Transform* chair : world.SittingPositions) check(spawn, chair);
    }
}

TEST_F(ShopWorldTest, PlayerAndChefStandOnTheMeshAndReachTheirWork) {
    glm::vec3 onMesh;
    // The search radius is loose, but the point found must then lie within 0.05 of the spawn
    // point, so the player really starts on the mesh.
    ASSERT_TRUE(nav().SamplePosition(world.PlayerSpawnPoint->position(), onMesh, 0.3f));
    EXPECT_LT(Flat(onMesh, world.PlayerSpawnPoint->position()), 0.05f);
    for (Transform* target :
         {world.playerStandPos, world.PcTrigger->transform(), world.SignBoard->transform()}) {
        // The player only has to get within a metre of these targets, while the chef below must
        // come within 0.3 of each work spot.
        auto path = nav().FindPath(world.PlayerSpawnPoint->position(), target->position());
        ASSERT_FALSE(path.empty()) << target->sceneObject()->name;
        EXPECT_LT(Flat(path.back(), target->position()), 1.0f) << target->sceneObject()->name;
    }
    // A copy, so adding the delivery place does not alter the world's own list.
    std::vector<Transform*> chefWork = world.MachinePositions;
    chefWork.push_back(world.deliveryPosition);
    for (Transform* spot : chefWork) {
        auto path = nav().FindPath(world.ChefIdlePos->position(), spot->position());
        ASSERT_FALSE(path.empty()) << spot->sceneObject()->name;
        EXPECT_LT(Flat(path.back(), spot->position()), 0.3f) << spot->sceneObject()->name;
    }
}

TEST_F(ShopWorldTest, DoorLeavesSwingOutwardFromTheirHinges) {
    // The hinges are mirrored, so the two leaves open by equal angles of opposite sign.
    for (auto door : {std::pair{world.DoorLeft, 140.0f}, std::pair{world.DoorRight, -140.0f}}) {
        auto* hinge = door.first;  // not a structured binding: Clang 14 cannot capture those
        float angle = door.second;
        SCOPED_TRACE(hinge->name);
        Transform* leaf = hinge->transform()->GetChild(0);
        ASSERT_NE(leaf, nullptr);
        // The corner of the leaf's meshes farthest from the hinge, in the world.
        auto farthest = [&] {
            // Starts at the hinge itself, at distance zero, so the first corner away from it takes
            // over. A leaf without meshes would return the hinge position.
            glm::vec3 hingeAt = hinge->transform()->position(), best = hingeAt;
            std::vector<hearth::MeshRenderer*> parts;
            // The second argument includes inactive objects, so hidden parts of the leaf are
            // measured too.
            leaf->sceneObject()->GetComponentsInChildren(parts, true);
            for (auto* p : parts) {
                glm::vec3 lo = p->mesh->boundsMin, hi = p->mesh->boundsMax;
                // The three low bits of k choose the high or low bound on x, y and z, which covers
                // all eight corners. For k = 5 that is high x, low y, high z.
                for (int k = 0; k < 8; ++k) {
                    glm::vec3 corner(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
                    // Goes through the world transform each time, so the same lambda gives a new
                    // answer once the hinge has turned.
                    glm::vec3 w = p->transform()->TransformPoint(corner);
                    if (Flat(w, hingeAt) > Flat(best, hingeAt)) best = w;
                }
            }
            return best;
        };
        // Has to be measured before the hinge is turned below.
        glm::vec3 closedEdge = farthest();
        EXPECT_LT(std::abs(closedEdge.x), 0.2f) << "closed, the leaf reaches the middle of the doorway";
        hinge->transform()->SetLocalEulerAngles({0, angle, 0});
        // The front wall lies on z = 0 and the street is on the negative side, so an edge below
        // -0.5 has swung outwards.
        EXPECT_LT(farthest().z, -0.5f) << "open, it stands out over the pavement";
    }
}

TEST_F(ShopWorldTest, SignFaceSwitchesBetweenTwoDistinctPictures) {
    ASSERT_NE(world.BoardMat, nullptr);
    auto* face = scene->Find("SignFace")->GetComponent<hearth::MeshRenderer>();
    // BoardMat must point at the renderer's own material; a pointer to a copy could be changed
    // without the sign changing.
    EXPECT_EQ(world.BoardMat, &face->material);
    EXPECT_TRUE(face->transform()->IsChildOf(world.SignBoard->transform()));
    // A difference in either colour or texture is enough to tell the two states apart.
    EXPECT_TRUE(world.SignOpen.color != world.SignClose.color ||
                world.SignOpen.texture != world.SignClose.texture);
    EXPECT_EQ(world.BoardMat->color, world.SignClose.color) << "a new sign shows closed";
}

TEST_F(ShopWorldTest, OutlinesStartOffAndViewsStartInactive) {
    for (auto [outline, owner] :
         {std::pair{world.PcOutiline, world.Pc}, std::pair{world.CheckoutOutline, world.Counter},
          std::pair{world.SignBoardOutline, world.SignBoard}}) {
        ASSERT_NE(outline, nullptr);
        EXPECT_FALSE(outline->enabled());
        // The outline must sit on the very object it marks, not on a parent or child.
        EXPECT_EQ(outline->sceneObject(), owner);
    }
    ASSERT_NE(world.FollowCamera, nullptr);
    EXPECT_EQ(world.FollowCamera->target, world.Player->transform());
    // The counter view is kept as a scene object while PcCamera is the component itself, so the
    // component is fetched here to treat both alike.
    auto* counterView = world.CheckOutCamera->GetComponent<hearth::VirtualCamera>();
    for (auto* view : {world.PcCamera, counterView}) {
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->sceneObject()->activeSelf());
        EXPECT_GT(view->priority, 0);
    }
    // Aims one metre above the first queue place, roughly where a standing customer's chest is,
    // and not at the floor.
    glm::vec3 customerChest = world.queuePositions[0]->position() + glm::vec3(0, 1.0f, 0);
    glm::vec3 toCustomer = glm::normalize(customerChest - world.CheckOutCamera->transform()->position());
    // For unit vectors the dot product is the cosine of the angle between them, so 0.95 allows the
    // view to be about 18 degrees off.
    EXPECT_GT(glm::dot(world.CheckOutCamera->transform()->forward(), toCustomer), 0.95f)
        << "the counter view looks at the customer at the counter";
    EXPECT_GT(world.CheckOutCamera->transform()->position().z, world.playerStandPos->position().z - 0.5f)
        << "from the player's side of the counter";
}

TEST_F(ShopWorldTest, PlayerChefAndPoolTemplates) {
    ASSERT_NE(world.Player, nullptr);
    EXPECT_EQ(world.Player->tag, "Player");
    EXPECT_NE(world.Player->GetComponent<hearth::Rigidbody>(), nullptr);
    EXPECT_NE(world.Player->GetComponent<hearth::BoxCollider>(), nullptr);
    EXPECT_EQ(world.crntPlayer, world.Player->GetComponent<hearth::CharacterController>());
    // The controller and the world must share one animator, or movement would drive a different
    // model from the one the rest of the code holds.
    EXPECT_EQ(world.crntPlayer->animator, world.playerAnimator);
    EXPECT_TRUE(world.playerAnimator->transform()->IsChildOf(world.Player->transform()));
    EXPECT_NE(world.playerAnimator->transform(), world.Player->transform()) << "the model is a child";

    ASSERT_NE(world.Chef, nullptr);
    EXPECT_NE(world.chefAgent, nullptr);
    EXPECT_TRUE(world.HandTransform->IsChildOf(world.Chef->transform()));
    EXPECT_TRUE(world.TrayHolder->IsChildOf(world.Chef->transform()));

    ASSERT_GE(world.customerTemplates.size(), 2u);
    for (const ShopCustomer& c : world.customerTemplates) {
        SCOPED_TRACE(c.root->name);
        EXPECT_EQ(c.root->tag, "Customer");
        // Templates stay inactive, as they are there to be copied and should not appear in the
        // shop themselves.
        EXPECT_FALSE(c.root->activeSelf());
        EXPECT_NE(c.navAgent, nullptr);
        EXPECT_NE(c.root->GetComponent<hearth::Rigidbody>(), nullptr);
        // The null test comes first, so a missing holder fails the check without being followed.
        for (Transform* holder : {c.HandTransform, c.CreditCardTransform, c.BagTransform, c.TrayTransform})
            EXPECT_TRUE(holder && holder->IsChildOf(c.root->transform()));
        EXPECT_FALSE(c.CreditCard->activeSelf());
        EXPECT_FALSE(c.HandBurger->activeSelf());
    }
    // Two templates with the same shirt would make copied customers hard to tell apart, so the
    // first two must differ.
    EXPECT_NE(world.customerTemplates[0].root->GetComponent<hearth::CharacterRig>()->look.shirt,
              world.customerTemplates[1].root->GetComponent<hearth::CharacterRig>()->look.shirt);
    for (SceneObject* t : {world.BagTemplate, world.TrayTemplate}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->activeSelf());
        EXPECT_GT(t->transform()->childCount(), 2) << t->name << " carries food";
    }
}

// A pooled copy must carry its own holders, not point into the template.
TEST_F(ShopWorldTest, ACopiedCustomerHasItsOwnHandsAndCard) {
    const ShopCustomer& tmpl = world.customerTemplates[0];
    // Copies the template under a separate parent, so anything found below the copy cannot belong
    // to the template's own tree.
    SceneObject* copy = hearth::Instantiate(tmpl.root, scene->CreateObject("Pool")->transform());
    Transform* card = copy->transform()->Find("CreditCardTransform");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card, tmpl.CreditCardTransform);
    EXPECT_NE(card->Find("CreditCard"), nullptr);
    auto* rig = copy->GetComponent<hearth::CharacterRig>();
    // A hand pointer carried over unchanged from the template would lie outside the copy's tree
    // and fail here.
    EXPECT_TRUE(rig->rightHand()->IsChildOf(copy->transform()));
    EXPECT_TRUE(card->IsChildOf(rig->rightHand()));
}

// One bad layout per row. The name becomes part of the test's name, so it may hold only characters
// that GoogleTest accepts there.
struct BadLayoutCase {
    const char* name;
    const char* text;  // nullptr: no file at all
};

class BadLayout : public ::testing::TestWithParam<BadLayoutCase> {
protected:
    void TearDown() override { Engine::Reset(); }
};

// Follows one bad file the whole way: loading must log it by path and return an empty object, and
// building from that must still give a shop with a player but without queue places or a nav mesh.
TEST_P(BadLayout, IsLoggedAndTheShopIsBuiltBareWithoutCrashing) {
    Log::ClearCapture();
    // One file per process: ctest runs the cases side by side.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("shopworld_bad_layout_" + std::to_string(::getpid()) + ".json"))
                           .string();
    // Removes any leftover first, so the case without a file really finds none.
    std::remove(path.c_str());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is loaded.
    if (GetParam().text) std::ofstream(path) << GetParam().text;
    nlohmann::ordered_json layout = LoadShopLayout(path);
    // All three failures end in the same result, an empty object and not null, so the builder has
    // one kind of bad input to handle.
    EXPECT_TRUE(layout.is_object() && layout.empty());
    EXPECT_TRUE(Log::Contains("Shop layout " + path));

    hearth::Scene& scene = SceneManager::CreateEmptyScene("shop");
    ShopWorld world = BuildShopWorld(scene, layout);
    EXPECT_FALSE(world.navMeshBuilt);
    EXPECT_TRUE(world.queuePositions.empty());
    EXPECT_NE(world.Player, nullptr) << "the parts that need no layout values still exist";
    EXPECT_TRUE(Log::Contains("further problems not listed")) << "a bare layout does not flood the log";
    // Running a few frames shows that the bare shop also survives being updated, not only being
    // built.
    Engine::RunFrames(3);
    std::remove(path.c_str());
}

// The second text breaks off in the middle of an object and fails to parse. The third is valid
// JSON but an array, so it gets past the parser and has to be caught by a check of its type.
INSTANTIATE_TEST_SUITE_P(Files, BadLayout,
                         ::testing::Values(BadLayoutCase{"Missing", nullptr},
                                           BadLayoutCase{"NotJson", "{ \"street\": "},
                                           BadLayoutCase{"NotAnObject", "[1, 2, 3]"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A layout value of the wrong kind is named in the log and replaced, the rest still builds.
TEST(ShopLayoutValues, AWrongValueIsNamedAndTheRestBuilds) {
    Log::ClearCapture();
    nlohmann::ordered_json layout = LoadShopLayout();
    // The index chosen here comes back in the expected message, which shows that the log names the
    // exact entry and not just its group.
    layout["queues"]["checkout"][2]["pos"] = "here";
    layout["counter"]["playerStand"]["yaw"] = "south";
    hearth::Scene& scene = SceneManager::CreateEmptyScene("shop");
    ShopWorld world = BuildShopWorld(scene, layout);
    EXPECT_TRUE(Log::Contains("'queues.checkout[2].pos' is not [x, y, z]"));
    EXPECT_TRUE(Log::Contains("'counter.playerStand.yaw' is not a number"));
    // The faulty place keeps its slot, so the places after it do not move up by one.
    EXPECT_EQ(world.queuePositions.size(), layout["queues"]["checkout"].size());
    EXPECT_TRUE(world.navMeshBuilt);
    // This test has no fixture to clean up after it, so it resets the engine itself.
    Engine::Reset();
}

}  // namespace

TEST_F(ShopWorldTest, TheWayBehindTheCounterIsWideEnoughToWalkThroughWithoutSteering) {
    // Across the passage between the counter's end and the office partition,
    // well over a metre of floor a walker can stand on.
    ASSERT_TRUE(layout["counter"].contains("passage")) << "the passage is marked on the floor";
    // Positions are stored as [x, y, z], so index 2 is the depth at which the passage is crossed.
    const float z = layout["counter"]["passage"]["pos"][2].get<float>();
    // Samples the floor every 0.2 along x. A single point would miss a passage whose middle is
    // walkable but whose sides are not.
    for (float x = 4.5f; x <= 5.9f; x += 0.2f) {
        glm::vec3 onMesh;
        // With a radius of only 0.05, the sample must practically lie on the mesh; a wider search
        // could answer with floor from beside a gap.
        EXPECT_TRUE(nav().SamplePosition({x, 0.0f, z}, onMesh, 0.05f)) << "x " << x;
    }
}
