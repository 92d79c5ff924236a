/*
 * Checks the chef, who works the machines for an order and carries finished orders to the counter.
 * ActivateMachines turns products into a queue of machines that the chef walks to one by one; a
 * delivery takes a bag or tray from the pool, carries it to the counter and passes it to the
 * checkout. A delivery can cut into a round of machines, which has to finish afterwards. The tests
 * step the engine until a gesture or flag appears and then check position, queue, pool and
 * animator together.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/kitchen/ChefManager.hpp"
#include "tests/game/kitchen/KitchenFixture.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Log;
using hearth::SceneObject;
using hearth::Transform;
using Kind = Alpha_ObjectPooler::ObjTypes;

namespace {

// The kitchen on a 12 m floor: the chef at its idle spot, one spot per
// machine along the back, the counter spot in front, and a pool of bags
// and trays.
class Chef : public Kitchen {
protected:
    void SetUp() override {
        Kitchen::SetUp();
        hearth::NavBuildInput floor;
        floor.floors.push_back({{0.0f, -0.1f, 0.0f}, {12.0f, 0.2f, 12.0f}});
        // The chef walks by the nav mesh agent, so a failed build ends SetUp here instead of
        // showing up later as timeouts.
        ASSERT_TRUE(scene->GetSystem<hearth::NavMesh>().Build(floor));

        SceneObject* body = scene->CreateObject("Chef");
        chef = body->AddComponent<ChefManager>();
        chef->agent = body->AddComponent<hearth::NavMeshAgent>();
        chef->agent->speed = 3.0f;
        chef->agent->stoppingDistance = 0.1f;
        chef->animator = body->AddComponent<hearth::Animator>();
        chef->animator->controller = hearth::AnimatorControllers::Chef();
        chef->HandTransform = scene->CreateObject("Hand", body->transform())->transform();
        chef->TrayTransForm = scene->CreateObject("TrayHold", body->transform())->transform();
        // The x positions run from -4 to 4 in steps of 1.6, in the order of the machine numbers,
        // so EquipsPos[m] is the spot of machine m.
        for (int m = 0; m < 6; ++m)
            chef->EquipsPos.push_back(Spot("Spot" + std::to_string(m), {-4.0f + 1.6f * m, 0, 3}, 0));
        // A different yaw from the machine spots, so standing here and facing a machine can be
        // told apart.
        chef->idlePosition = Spot("Idle", {0, 0, 0}, 90);
        chef->deliveryPosition = Spot("Delivery", {0, 0, -3}, 180);
        orders->ShopingBagPos = Spot("BagPlace", {0, 1, -4}, 180);
        queue->chefManager = chef;
        orders->chefManager = chef;

        SceneObject* poolObj = scene->CreateObject("Pooler");
        pooler = poolObj->AddComponent<Alpha_ObjectPooler>();
        // The index equals the object type: 1 holds bags, 2 holds trays, and 0 gets no template.
        // The tests read Objects[1] and Objects[2] on that basis.
        pooler->Objects.resize(3);
        const char* names[] = {"", "BagTemplate", "TrayTemplate"};
        for (int k = 0; k < 3; ++k) {
            pooler->Objects[k].objType = static_cast<Kind>(k);
            if (k == 0) continue;
            SceneObject* tmpl = scene->CreateObject(names[k]);
            tmpl->SetActive(false);
            pooler->Objects[k].Templates.push_back(tmpl);
        }
    }

    Transform* Spot(const std::string& name, glm::vec3 at, float yaw) {
        Transform* t = scene->CreateObject(name)->transform();
        t->localPosition = at;
        t->SetLocalEulerAngles({0, yaw, 0});
        return t;
    }
    // Measured on the floor only, so a difference in height does not count.
    float DistanceTo(const Transform* t) const {
        glm::vec3 d = chef->transform()->position() - t->position();
        return glm::length(glm::vec2(d.x, d.z));
    }
    // The machines worked so far, in the order they started working.
    std::vector<int> Worked() {
        for (int m = 0; m < 6; ++m)
            if (Working(machines[m]) && std::find(worked.begin(), worked.end(), m) == worked.end())
                worked.push_back(m);
        return worked;
    }
    // Looks at the machines each time the condition is tested, so their starting order is caught
    // while the chef moves.
    bool RunRecording(const std::function<bool()>& done, double seconds) {
        return RunUntil(
            [&] {
                Worked();
                return done();
            },
            seconds);
    }

    ChefManager* chef = nullptr;
    Alpha_ObjectPooler* pooler = nullptr;
    std::vector<int> worked;
};

}  // namespace

// Several products can share a machine: 2, 3, 4 and 6 all give machine 2. Numbers outside 0 to 12
// give -1.
TEST(ChefTable, EachProductIsCookedOnTheMachineThatOffersItAtTheCounter) {
    const std::vector<std::pair<std::vector<int>, int>> table = {
        {{0}, 0},       {{1}, 1},          {{2, 3, 4, 6}, 2}, {{5}, 3},
        {{7, 8, 9}, 4}, {{10, 11, 12}, 5}, {{-1, 13, 99}, -1}};
    for (const auto& [products, machine] : table)
        for (int p : products) EXPECT_EQ(ChefManager::GetMachineId(p), machine) << "product " << p;
}

TEST_F(Chef, ProductsOfOneMachineSendTheChefThereOnceAndThenToItsIdleSpot) {
    Begin();
    chef->ActivateMachines({2, 3, 4});
    EXPECT_TRUE(chef->isProcessingOrder);
    EXPECT_TRUE(chef->orderQueue.empty()) << "machine 2 queued once and taken at once";
    EXPECT_TRUE(chef->animator->GetBool("Walk"));

    ASSERT_TRUE(RunRecording([&] { return Fired(chef->animator, "Push") == 1; }, 10));
    EXPECT_LE(DistanceTo(chef->EquipsPos[2]), 0.3f);
    EXPECT_FALSE(chef->animator->GetBool("Walk"));
    EXPECT_TRUE(Worked().empty()) << "the machine starts a second after the push";
    // Runs just past the second between the push and the machine's start.
    Engine::RunSeconds(1.05);
    EXPECT_EQ(Worked(), std::vector<int>{2});
    Engine::RunSeconds(0.5);
    const float yaw = chef->transform()->eulerAngles().y;
    // The remainder maps the angle to -180 to 180, so a yaw of 359 counts as -1 and passes as
    // close to 0.
    EXPECT_NEAR(std::remainder(yaw, 360.0f), 0.0f, 2.0f) << "facing the machine";

    ASSERT_TRUE(RunUntil([&] { return !chef->isProcessingOrder; }, 4));
    EXPECT_TRUE(chef->animator->GetBool("Walk")) << "off to the idle spot";
    ASSERT_TRUE(RunUntil([&] { return !chef->animator->GetBool("Walk"); }, 10));
    EXPECT_LE(DistanceTo(chef->idlePosition), 0.3f);
    EXPECT_EQ(Fired(chef->animator, "Push"), 1);
    EXPECT_TRUE(Working(machines[2])) << "machines work on until the order is ready";
}

TEST_F(Chef, MachinesAreVisitedInTheOrderOfTheProductsAndWorkAddedMeanwhileJoinsTheRound) {
    Begin();
    // Without an idle spot there is no walk after the last machine, so the final position can be
    // checked.
    chef->idlePosition = nullptr;
    chef->ActivateMachines({7, 10});
    // Products 7 and 10 need machines 4 and 5. Machine 4 is taken from the queue at once, which
    // leaves 5.
    EXPECT_EQ(std::vector<int>(chef->orderQueue.begin(), chef->orderQueue.end()), std::vector<int>{5});
    ASSERT_TRUE(RunRecording([&] { return Worked().size() == 1; }, 12));
    chef->ActivateMachines({0, 11});  // machine 5 is still queued: only the fryer is added
    EXPECT_EQ(std::vector<int>(chef->orderQueue.begin(), chef->orderQueue.end()), (std::vector<int>{5, 0}));
    ASSERT_TRUE(RunRecording([&] { return !chef->isProcessingOrder; }, 30));
    // The order is 4, 5, 0, so the round follows the requests and not the machine numbers.
    EXPECT_EQ(Worked(), (std::vector<int>{4, 5, 0}));
    EXPECT_EQ(Fired(chef->animator, "Push"), 3);

    // Without an idle spot the chef stays where the work ended.
    Engine::RunSeconds(2);
    EXPECT_LE(DistanceTo(chef->EquipsPos[0]), 0.3f);
    EXPECT_FALSE(chef->animator->GetBool("Walk"));
}

TEST_F(Chef, ABagIsCarriedInHandSetOnTheCounterAndHandedToTheCheckout) {
    Begin();
    queue->AddDelivery({0}, false);
    queue->AddDelivery({1}, false);  // waits for the hand-over of the first
    // Ends the wait for the first order, so its delivery starts within the next second.
    queue->SkipDeliveryTime();
    ASSERT_TRUE(RunUntil([&] { return chef->_isDelivering; }, 1)) << "the checkout sends the chef";
    SceneObject* bag = chef->newBag;
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->transform()->parent(), chef->HandTransform);
    EXPECT_TRUE(bag->activeSelf());
    EXPECT_TRUE(chef->animator->GetBool("Walk"));
    EXPECT_FALSE(chef->animator->GetBool("TrayWalk"));
    // One bag is out of the pool; the test follows this same object until it is free again.
    EXPECT_EQ(pooler->Objects[1].inUseCount(), 1);

    ASSERT_TRUE(RunUntil([&] { return Fired(chef->animator, "Give") == 1; }, 15)) << "at the counter";
    EXPECT_LE(DistanceTo(chef->deliveryPosition), 0.3f);
    EXPECT_FALSE(chef->animator->GetBool("Walk"));
    // Counted from the give gesture, the bag is still in the hand at 0.55 s, belongs to the
    // counter at 0.65 s and lies in its final place at 1.25 s, with the delivery still open.
    Engine::RunSeconds(0.55);
    EXPECT_EQ(bag->transform()->parent(), chef->HandTransform) << "the give gesture comes first";
    Engine::RunSeconds(0.1);
    EXPECT_EQ(bag->transform()->parent(), orders->ShopingBagPos);
    Engine::RunSeconds(0.6);
    EXPECT_LT(glm::length(bag->transform()->localPosition), 0.01f);
    EXPECT_TRUE(chef->_isDelivering);

    // Nobody waits in this kitchen: the checkout puts the bag back in its pool.
    Engine::RunSeconds(0.5);
    EXPECT_FALSE(chef->_isDelivering);
    EXPECT_TRUE(Log::Contains("nobody is waiting for this order"));
    EXPECT_FALSE(bag->activeSelf());
    EXPECT_EQ(pooler->Objects[1].FreeObjs, std::vector<SceneObject*>{bag});
    EXPECT_EQ(pooler->Objects[1].inUseCount(), 0);

    // Three seconds after reaching the counter the next order starts.
    Engine::RunSeconds(1.15);
    EXPECT_FALSE(queue->CoStarted);
    Engine::RunSeconds(0.15);
    EXPECT_TRUE(queue->CoStarted);
    EXPECT_LE(DistanceTo(chef->deliveryPosition), 0.3f) << "the chef stays until the next order's work";
}

TEST_F(Chef, ATrayIsCarriedOnTheTrayHoldAndSetDownWithoutTheGiveGesture) {
    Begin();
    chef->DeliverDineInToCustomer();
    SceneObject* tray = chef->newBag;
    ASSERT_NE(tray, nullptr);
    // A tray uses its own hold and its own walk flag, and the plain Walk flag has to stay off.
    EXPECT_EQ(tray->transform()->parent(), chef->TrayTransForm);
    EXPECT_TRUE(chef->animator->GetBool("TrayWalk"));
    EXPECT_FALSE(chef->animator->GetBool("Walk"));
    // A tray fires no gesture to wait for, so the change of parent marks its arrival.
    ASSERT_TRUE(RunUntil([&] { return tray->transform()->parent() == orders->ShopingBagPos; }, 15));
    EXPECT_EQ(Fired(chef->animator, "Give"), 0);
    EXPECT_FALSE(chef->animator->GetBool("TrayWalk"));
    ASSERT_TRUE(RunUntil([&] { return !chef->_isDelivering; }, 1.2));
    EXPECT_EQ(pooler->Objects[2].FreeObjs, std::vector<SceneObject*>{tray});
}

TEST_F(Chef, WithoutACounterSpotNothingIsTakenFromThePool) {
    Begin();
    // The spot has to be checked before the pool is asked, or a bag would be taken out with
    // nowhere to go.
    chef->deliveryPosition = nullptr;
    chef->DeliverTakeAwayBagToCustomer();
    chef->DeliverDineInToCustomer();
    EXPECT_FALSE(chef->_isDelivering);
    EXPECT_EQ(chef->newBag, nullptr);
    EXPECT_EQ(pooler->Objects[1].inUseCount() + pooler->Objects[2].inUseCount(), 0);
}

TEST_F(Chef, AnOrderReadyMidRoundSendsTheChefToTheCounterAtOnceAndTheRoundStillEnds) {
    Begin();
    chef->ActivateMachines({0, 2});
    Engine::RunSeconds(0.3);
    // The fryer is 5 m from the idle spot, and at 3 m/s the chef covers at most 0.9 m in 0.3 s, so
    // the delivery surely interrupts the walk.
    ASSERT_GT(DistanceTo(chef->EquipsPos[0]), 0.5f) << "still on the way to the fryer";
    chef->DeliverTakeAwayBagToCustomer();
    // Read before another frame runs, so the delivery call itself must set the new destination.
    EXPECT_LT(glm::distance(chef->agent->destination(), chef->deliveryPosition->position()), 0.05f);
    ASSERT_TRUE(RunUntil([&] { return Fired(chef->animator, "Give") == 1; }, 15));
    EXPECT_LE(DistanceTo(chef->deliveryPosition), 0.3f) << "the counter first";
    // Waits for both flags, since the delivery and the round end separately. Machine 0 in the list
    // shows that the walk cut short was taken up again and not skipped.
    ASSERT_TRUE(RunRecording([&] { return !chef->_isDelivering && !chef->isProcessingOrder; }, 30));
    EXPECT_EQ(Worked(), (std::vector<int>{0, 2}))
        << "the interrupted step and the rest of the round still run";
    EXPECT_EQ(pooler->Objects[1].inUseCount(), 0);
}
