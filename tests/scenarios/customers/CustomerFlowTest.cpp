/*
 * Follows customers through the real shop: spawning, queueing at the counter, ordering, moving to
 * the pick-up queue, then leaving or sitting down to eat. OpenShop writes the stock and licences,
 * loads the shop and opens it, and ServeAtCounter puts the player behind an order. The tests then
 * either wait for the simulation or call the spawner and order manager directly to skip the steps
 * they do not examine. Customers are pooled, so one who has left is recognised by an inactive
 * object, not a destroyed one.
 */
#include <gtest/gtest.h>

#include "support/RealShop.hpp"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/shop/ProductCatalog.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/customers/SittingManager.hpp"
#include "game/scenes/ShopScene.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;
using hearth::SceneObject;

namespace {

// The real shop, headless, with its stock, licences and prices arranged in
// the store before it loads.
class Customers : public RealShop {
protected:
    Customers() : RealShop(7) {}
    void TearDown() override {
        RealShop::TearDown();
        // The managers must let go of their instance pointers with the scene, or the next test
        // would find dead objects.
        EXPECT_EQ(OrderManager::Instance, nullptr);
        EXPECT_EQ(Alpha_ObjectPooler::Instance, nullptr);
    }

    // A continued game with these prefs; the shop opened, customers every second.
    void OpenShop(const std::vector<std::pair<std::string, int>>& prefs, bool tutorialPlayed = true) {
        // Without these two flags the shop loads as a new game, which wipes the preferences. That
        // is why the tutorial case writes them once more after loading.
        if (tutorialPlayed) {
            PlayerPrefs::SetInt("TutorialPlayed", 1);
            PlayerPrefs::SetInt("firstTimeUpdate", 1);
        }
        for (const auto& [key, value] : prefs) PlayerPrefs::SetInt(key, value);
        ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
        Engine::RunFrames(3);
        game = GameManager::Instance;
        om = OrderManager::Instance;
        ASSERT_NE(game, nullptr);
        ASSERT_NE(om, nullptr);
        spawner = om->CustSpawner;
        ASSERT_NE(spawner, nullptr);
        ASSERT_EQ(game->Cspawner, spawner);
        if (!tutorialPlayed)
            for (const auto& [key, value] : prefs)
                PlayerPrefs::SetInt(key, value);  // after the new-game wipe
        // Equal limits fix the spawn interval at one second. Set before the shop opens, so the
        // first customer already keeps to it.
        spawner->minSpawnTime = spawner->maxSpawnTime = 1.0f;
        Engine::RunSeconds(0.6);
        // This call flips the state instead of setting it, so the check below makes sure the shop
        // ended up open.
        game->ToogleShop();
        ASSERT_TRUE(game->isShopOpen);
    }


    // The customer at the front of the first queue, or null while it is empty. The pick-up queue
    // is not considered.
    CustomerMovement* Head() const {
        return spawner->customers.empty() ? nullptr
                                          : spawner->customers.front()->GetComponent<CustomerMovement>();
    }
    bool HeadAtCounter() const { return Head() && Head()->AtCheckOutCounter; }
    // Counts active bodies in the pool, independently of the spawner's own total. A customer still
    // walking to the exit is included here but no longer in that total.
    int ActiveCustomers() const {
        int n = 0;
        for (CustomerMovement* c : Alpha_ObjectPooler::Instance->TotalCustomers)
            n += c->sceneObject()->activeInHierarchy();
        return n;
    }

    // The player walks up to the counter and starts serving (in the
    // tutorial the tutorial's own button does what the HUD's does).
    void ServeAtCounter() {
        auto* trigger = Obj("CashCounter")->GetComponent<hearth::Collider>();
        glm::vec3 at = trigger->worldShape().center;
        // Placed on the floor at the middle of the counter's trigger; the frames that follow let
        // the trigger react and show the button.
        game->crntPlayer->transform()->SetPosition({at.x, 0.0f, at.z});
        Engine::RunFrames(4);
        if (game->_isTut)
            om->StartCusChat();
        else
            Tap("StartChatCusBtn");
    }

    GameManager* game = nullptr;
    OrderManager* om = nullptr;
    CustomerSpawner* spawner = nullptr;
};

// The plainest shop that can sell: one licensed machine with 40 units of product 0 at a price of
// 12.
const std::vector<std::pair<std::string, int>> kFries = {
    {"Equipment0", 1}, {"Item0", 40}, {"ItemCrntPrice0", 12}};

}  // namespace

TEST_F(Customers, TheQueuesFillToTheLimitAndRefillOnlyWhenSomeoneLeavesTheSecondQueue) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return spawner->totalCustomersCount == spawner->maxCustomers; }));
    // At one spawn a second, eight more seconds would reveal a spawner that runs past its limit.
    Engine::RunSeconds(8);
    EXPECT_EQ(spawner->totalCustomersCount, 5);
    EXPECT_EQ(spawner->customers.size(), 5u);
    EXPECT_FALSE(spawner->isSpawning);
    EXPECT_EQ(ActiveCustomers(), 5);
    // A customer's index in the queue decides the place it is sent to.
    for (size_t i = 0; i < spawner->customers.size(); ++i)
        EXPECT_EQ(spawner->customers[i]->GetComponent<CustomerMovement>()->queuePosition,
                  spawner->queuePositions[i]);

    // Paying moves the head to the pick-up queue: still five, nobody new.
    SceneObject* paid = spawner->customers.front();
    // The total covers both queues: four waiting to order and one waiting for food is still five,
    // so no place is free.
    spawner->CustomerServed(paid);
    Engine::RunSeconds(5);
    EXPECT_EQ(spawner->secondQueueCustomers, std::vector<SceneObject*>{paid});
    EXPECT_EQ(spawner->secondQueueOccupied.front(), true);
    EXPECT_EQ(spawner->totalCustomersCount, 5);
    EXPECT_EQ(ActiveCustomers(), 5);

    // Leaving with the food makes room for one more.
    spawner->ServeSecondQueueCustomer(paid);
    // The place is freed as soon as the customer is sent off, not when the exit is reached, so
    // spawning resumes at once.
    EXPECT_EQ(spawner->totalCustomersCount, 4);
    EXPECT_TRUE(spawner->isSpawning);
    ASSERT_TRUE(RunUntil([&] { return spawner->totalCustomersCount == 5; }, 10));
    EXPECT_EQ(spawner->customers.size(), 5u);
    // The leaver stays active during the walk out, so this wait is needed before the active
    // customers are counted again.
    ASSERT_TRUE(RunUntil([&] { return !paid->activeSelf(); }, 40))
        << "the leaver goes back to the pool at the exit";

    // The automation view has to agree with the game once the leaver is back in the pool and the
    // newcomer has arrived.
    auto state = hearth::automation::CollectState();
    EXPECT_EQ(state["CustomerSpawner.totalCustomersCount"], 5);
    EXPECT_EQ(state["CustomerSpawner.customers"].size(), 5u);
    EXPECT_EQ(state["CustomerMovement.active"].size(), 5u);
}

TEST_F(Customers, TheCustomerAtTheCounterReportsOnceEvenWhenTheQueueIsResent) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return HeadAtCounter(); }));
    EXPECT_EQ(hearth::Log::Count("UpdateCusOrder2"), 1);
    EXPECT_EQ(om->CurrentCustomer, Head());
    EXPECT_FALSE(om->OrderUpdated) << "no order while the player is away from the counter";
    // Sending the places out again must not make the waiting customer arrive a second time, as
    // that would report it twice.
    for (int i = 0; i < 3; ++i) {
        spawner->UpdateQueuePositions();
        Engine::RunSeconds(0.5);
    }
    EXPECT_TRUE(Head()->isAtQueuePosition);
    EXPECT_EQ(hearth::Log::Count("UpdateCusOrder2"), 1);
}

TEST_F(Customers, AnOrderIsBuiltFromUnlockedMachinesWithStock) {
    // The soft-drink machine is not licensed: its stock brings customers but is never ordered.
    OpenShop(
        {{"Equipment0", 1}, {"Item0", 40}, {"ItemCrntPrice0", 12}, {"Item1", 30}, {"ItemCrntPrice1", 5}});
    // The player takes the counter before anyone has arrived, which also covers the empty view.
    ServeAtCounter();
    EXPECT_TRUE(om->isAtCheckOutCounter);
    EXPECT_TRUE(Shown("CheckOutUiCanvas"));
    EXPECT_FALSE(Shown("PlayerUiCanvas"));
    EXPECT_TRUE(Shown("CheckOutCamera"));
    Engine::RunSeconds(1.1);
    EXPECT_TRUE(Shown("LeaveCheckOutBtn")) << "no customer yet";

    ASSERT_TRUE(RunUntil([&] { return om->OrderUpdated; }));
    Engine::RunSeconds(1.1);
    // Product 1 has stock and a price, but only product 0 may be ordered.
    ASSERT_EQ(om->CurrentOrderedProducts, std::vector<int>{0});
    // Quantities are stored by position in the order, not by product number, so entry 0 belongs to
    // the first ordered product.
    const int q = om->quantityTodeduct.at(0);
    EXPECT_GE(q, 1);
    EXPECT_LE(q, 4);
    // Price times quantity: three units would come to 36.
    EXPECT_EQ(om->GrandTotalPrice, 12 * q);
    EXPECT_EQ(TextOf("GrandTotalTxt"), "$" + std::to_string(12 * q));
    EXPECT_TRUE(Shown("GrandTotalTitle"));
    EXPECT_TRUE(Shown("OrderedProduct0"));
    for (int t = 1; t < ProductCatalog::kProductCount; ++t)
        EXPECT_FALSE(Shown("OrderedProduct" + std::to_string(t)));
    EXPECT_EQ(om->OrderedMenuProducts[0]->productQuantity->text, std::to_string(q));
    EXPECT_EQ(om->OrderedMenuProducts[0]->totalQuantityPrice->text, std::to_string(12 * q));
    EXPECT_TRUE(Shown("CheckOutBtn"));
    EXPECT_TRUE(Shown("LeaveCheckOutBtn")) << "a stated order may wait while the player walks away";
    EXPECT_FALSE(Shown("Keypad"));
    const auto& fired = om->CurrentCustomer->animator->firedTriggers();
    // Triggers are momentary, so the test looks through the record of those fired instead of at
    // the current animation.
    EXPECT_NE(std::find(fired.begin(), fired.end(), "OrderTalk"), fired.end());

    auto state = hearth::automation::CollectState();
    EXPECT_EQ(state["OrderManager.CurrentCustomer"], om->CurrentCustomer->sceneObject()->name);
    EXPECT_EQ(state["OrderManager.GrandTotalPrice"], 12 * q);
    EXPECT_EQ(state["OrderManager.isAtCheckOutCounter"], true);
}

TEST_F(Customers, NothingToOrderSendsTheCustomerAwayAndTheQueueStepsForward) {
    // Stock of a machine that is not licensed: customers come, nothing can be ordered.
    OpenShop({{"Item1", 30}});
    // A second customer is needed so that someone can step forward when the first gives up.
    ASSERT_TRUE(RunUntil([&] { return spawner->customers.size() >= 2; }));
    ServeAtCounter();
    ASSERT_TRUE(RunUntil([&] { return HeadAtCounter(); }));
    CustomerMovement* leaver = Head();
    SceneObject* next = spawner->customers[1];
    Engine::RunSeconds(0.6);

    EXPECT_FALSE(om->isAtCheckOutCounter) << "the view closes";
    EXPECT_FALSE(Shown("CheckOutUiCanvas"));
    EXPECT_FALSE(om->OrderUpdated);
    EXPECT_EQ(om->CurrentCustomer, nullptr);
    EXPECT_EQ(GameUIManager::Instance->WarningTxt->text, OrderManager::kOutOfStockWarning);

    // Taken while the leaver still counts. The place is given up only after the shrug, so the
    // total and the queue change later.
    const int before = spawner->totalCustomersCount;
    Engine::RunSeconds(2.0);
    const auto& fired = leaver->animator->firedTriggers();
    EXPECT_NE(std::find(fired.begin(), fired.end(), "Expensive"), fired.end());
    EXPECT_EQ(spawner->customers.front(), leaver->sceneObject()) << "still at the counter while it shrugs";
    Engine::RunSeconds(4.0);
    EXPECT_TRUE(leaver->isAtSpawnPoint);
    EXPECT_EQ(spawner->totalCustomersCount, before - 1);
    // The second customer becomes the head and is sent to the first place.
    EXPECT_EQ(spawner->customers.front(), next);
    EXPECT_EQ(next->GetComponent<CustomerMovement>()->queuePosition, spawner->queuePositions[0]);
    ASSERT_TRUE(RunUntil([&] { return !leaver->sceneObject()->activeSelf(); }, 40));
}

TEST_F(Customers, ScarceStockAndTheTutorialOrderOneOfEach) {
    struct Case {
        int stock;
        bool tutorial;
    };
    // The cases separate the two reasons for single units: four in stock in a normal game, and
    // plenty of stock during the tutorial.
    for (Case c : {Case{4, false}, Case{40, true}}) {
        SCOPED_TRACE(c.tutorial ? "tutorial" : "four in stock");
        OpenShop({{"Equipment2", 1},
                  {"Item2", c.stock},
                  {"Item3", c.stock},
                  {"Item4", c.stock},
                  {"Item6", c.stock}},
                 !c.tutorial);
        EXPECT_EQ(game->_isTut, c.tutorial);
        ServeAtCounter();
        // The customer can be marked as having an order before the quantities are there, so both
        // are awaited.
        ASSERT_TRUE(RunUntil([&] { return om->OrderUpdated && !om->quantityTodeduct.empty(); }));
        Engine::RunSeconds(0.1);
        for (int q : om->quantityTodeduct) EXPECT_EQ(q, 1);
        // Both cases share one test, so the scene and preferences are cleared in between.
        // Otherwise the tutorial case would find the TutorialPlayed flag left by the first.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
    }
}

TEST_F(Customers, PaidStockIsDeductedButNeverBelowZero) {
    OpenShop({{"Equipment4", 1}, {"Item7", 6}, {"Item8", 6}, {"Item9", 6}});
    ServeAtCounter();
    ASSERT_TRUE(RunUntil([&] { return om->OrderUpdated && !om->quantityTodeduct.empty(); }));
    Engine::RunSeconds(0.1);
    // Sold elsewhere meanwhile: the first ordered product is down to one unit.
    const int first = om->CurrentOrderedProducts.front();
    // The stock shrinks after the order was stated, so the order may ask for more than is left.
    // Two units from one would give -1, but the stored stock must stop at 0.
    PlayerPrefs::SetInt("Item" + std::to_string(first), 1);
    om->DeductStockForOrder();
    // The fallback of -1 tells a stored zero from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Item" + std::to_string(first), -1), 0);
    for (size_t i = 1; i < om->CurrentOrderedProducts.size(); ++i) {
        const int t = om->CurrentOrderedProducts[i];
        // The other products still had their six units, so an order of two leaves four.
        EXPECT_EQ(PlayerPrefs::GetInt("Item" + std::to_string(t), -1), 6 - om->quantityTodeduct[i]);
    }
}

TEST_F(Customers, TheSecondQueueStepsForwardAndOnlyItsHeadIsServed) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return spawner->customers.size() >= 3; }));
    // Copied first, because CustomerServed takes customers out of the queue being read.
    std::vector<SceneObject*> abc(spawner->customers.begin(), spawner->customers.begin() + 3);
    for (SceneObject* c : abc) spawner->CustomerServed(c);
    ASSERT_EQ(spawner->secondQueueCustomers, abc);
    auto placeOf = [&](SceneObject* c) { return c->GetComponent<CustomerMovement>()->queuePosition; };
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(placeOf(abc[i]), spawner->secondQueuePositions[i]);

    // Asking for the middle customer must change nothing: food is handed out strictly from the
    // front.
    spawner->ServeSecondQueueCustomer(abc[1]);
    EXPECT_EQ(spawner->secondQueueCustomers, abc) << "only the head is served";
    spawner->ServeSecondQueueCustomer(abc[0]);
    EXPECT_EQ(spawner->secondQueueCustomers, (std::vector<SceneObject*>{abc[1], abc[2]}));
    EXPECT_EQ(placeOf(abc[1]), spawner->secondQueuePositions[0]);
    EXPECT_EQ(placeOf(abc[2]), spawner->secondQueuePositions[1]);
    // The occupied flags have to shift with the customers. With two left, the first two places are
    // taken and the third is free.
    EXPECT_TRUE(spawner->secondQueueOccupied[0]);
    EXPECT_TRUE(spawner->secondQueueOccupied[1]);
    EXPECT_FALSE(spawner->secondQueueOccupied[2]);
    // True without a single frame having run, so the flag marks a customer who has been sent to
    // the exit, not one who has reached it.
    EXPECT_TRUE(abc[0]->GetComponent<CustomerMovement>()->isAtSpawnPoint);

    ASSERT_TRUE(RunUntil([&] { return !spawner->customers.empty(); }));
    SceneObject* next = spawner->customers.front();
    spawner->CustomerServed(next);
    // Two customers still wait, so the newcomer gets index 2, the place freed when the others
    // moved up.
    EXPECT_EQ(placeOf(next), spawner->secondQueuePositions[2]) << "the next payer takes the freed last place";
}

TEST_F(Customers, ADineInCustomerSitsEatsForTwentyFiveSecondsAndLeavesTheChairFree) {
    OpenShop(kFries);
    ASSERT_TRUE(RunUntil([&] { return HeadAtCounter(); }));
    SceneObject* diner = spawner->customers.front();
    auto* agent = diner->GetComponent<CustomerMovement>();
    spawner->CustomerServed(diner);
    ASSERT_TRUE(RunUntil([&] { return agent->isAtQueuePosition; }));
    // The tray is taken from the pool and attached by hand, so no kitchen order has to be
    // prepared.
    SceneObject* tray = Alpha_ObjectPooler::Instance->SpawnCus(Alpha_ObjectPooler::ObjTypes::Tray, {}, {},
                                                               agent->TrayTransform);
    agent->Tray = tray;
    const int freeChairs = SittingManager::Instance->GetAvailableChairCount();
    spawner->ServeSecondQueueCustomerDineIn(diner);
    // The chair is reserved when the customer sets off, so no one else can be given it during the
    // walk.
    EXPECT_EQ(SittingManager::Instance->GetAvailableChairCount(), freeChairs - 1);
    EXPECT_TRUE(agent->animator->GetBool("TrayWalk"));
    ASSERT_TRUE(RunUntil([&] { return agent->isAtSittingPosition; }));

    // Navigation is off while seated, and the body rests kSeatDrop below the chair's marked point.
    EXPECT_FALSE(agent->navAgent->enabled());
    EXPECT_FALSE(agent->animator->GetBool("TrayWalk"));
    glm::vec3 seat = agent->sittingPosition->position() - glm::vec3(0.0f, CustomerMovement::kSeatDrop, 0.0f);
    EXPECT_LT(glm::distance(diner->transform()->position(), seat), 1e-3f);
    // The tray is detached from the customer and stands at its own spot, so it no longer follows
    // the body.
    EXPECT_EQ(tray->transform()->parent(), nullptr);
    EXPECT_LT(glm::distance(tray->transform()->position(), agent->TrayPos->position()), 1e-3f);
    EXPECT_TRUE(hearth::Log::Contains(diner->name + " is sitting at"));

    // The meal begins about two seconds after sitting down. The customer is still seated after 2.1
    // + 24.0 = 26.1 seconds and gone after 27.2, which brackets 2 + 25 = 27.
    Engine::RunSeconds(2.1);
    EXPECT_TRUE(agent->animator->GetBool("Play"));
    EXPECT_TRUE(agent->HandBurger->activeSelf());
    Engine::RunSeconds(24.0);
    EXPECT_TRUE(agent->isAtSittingPosition) << "still eating";
    Engine::RunSeconds(1.1);
    EXPECT_FALSE(agent->isAtSittingPosition);
    // Getting up returns the chair at once, while the customer is still on the way out.
    EXPECT_EQ(SittingManager::Instance->GetAvailableChairCount(), freeChairs);
    EXPECT_FALSE(agent->HandBurger->activeSelf());
    EXPECT_EQ(agent->Tray, nullptr);
    EXPECT_FALSE(tray->activeSelf()) << "the tray is back in its pool";
    EXPECT_TRUE(agent->isAtSpawnPoint);
    const auto& fired = agent->animator->firedTriggers();
    EXPECT_NE(std::find(fired.begin(), fired.end(), "Sit"), fired.end());
    EXPECT_NE(std::find(fired.begin(), fired.end(), "Leave"), fired.end());
    ASSERT_TRUE(RunUntil([&] { return !diner->activeSelf(); }, 40));
    // Reaching the exit is also an arrival, so the sitting message must not be logged again there.
    EXPECT_EQ(hearth::Log::Count(diner->name + " is sitting at"), 1)
        << "the exit is not mistaken for the chair";
}
