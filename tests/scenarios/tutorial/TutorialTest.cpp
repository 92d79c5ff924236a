/*
 * Plays the tutorial of a new game from opening the shop to the morning of day two, then checks
 * that leaving early restarts it and that a finished one stays away. NewGame loads the scene and
 * takes the managers, StandIn moves the player between areas, and the stocking and payment helpers
 * tap through the screens. The order of the calls matters, because buttons are offered or
 * pressable only at their own step; the helpers check this on the way by reading messages, hands
 * and glows.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "support/RealShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;
using Step = TutorialManager::Step;

namespace {

// A new game's first day in the real shop, played through the tutorial's
// buttons, the PC's, the checkout's and the player's walks.
class Tutorial : public RealShop {
protected:
    Tutorial() : RealShop(11) {}

    // Sets no saved values itself, so whether the tutorial starts depends on what the store holds.
    // Calling it again reloads the scene and replaces the manager pointers, which would otherwise
    // point into the old one.
    void NewGame() {
        ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
        Engine::RunFrames(3);
        Engine::RunSeconds(0.6);
        game = GameManager::Instance;
        tut = TutorialManager::instance;
        om = OrderManager::Instance;
        ASSERT_TRUE(game && tut && om);
        // Equal bounds leave no spread in the spawn time, so customers come at a short and
        // predictable interval.
        game->Cspawner->minSpawnTime = game->Cspawner->maxSpawnTime = 1.0f;
    }
    // The player walks into a trigger volume (leaving the last one first).
    void StandIn(const std::string& volume) {
        // Going by the spawn point makes each call a fresh entry, even when the player already
        // stands in the same volume.
        game->crntPlayer->transform()->SetPosition(game->PlayerSpawnPoint->position());
        Engine::RunFrames(4);
        glm::vec3 at = Obj(volume)->GetComponent<hearth::Collider>()->worldShape().center;
        game->crntPlayer->transform()->SetPosition({at.x, 0.0f, at.z});
        Engine::RunFrames(4);
    }
    // Gives false for an object with no Button as well as for a button that cannot be pressed now.
    static bool Pressable(const std::string& name) {
        auto* b = Obj(name)->GetComponent<hearth::ui::Button>();
        return b && b->IsInteractable();
    }
    std::string Msg() const { return tut->message(); }

    // Licence, stock and price on the PC, as the hands lead.
    void StockTheShop() {
        StandIn("TutPcArea");
        Tap("TutPcBtn");
        EXPECT_TRUE(Shown("EquipmentCollection"));
        EXPECT_TRUE(Shown("LisenceBuyHand"));
        EXPECT_FALSE(Pressable("BuyEquipment1")) << "only the pointed licence can be bought";
        EXPECT_FALSE(Pressable("ClosePcBtn"));
        Tap("BuyEquipment0");
        EXPECT_EQ(PlayerPrefs::GetInt("Equipment0", 0), 1);
        EXPECT_TRUE(Shown("StoreHand"));
        Tap("StoreBtn");
        EXPECT_TRUE(Shown("ProductAddtoCartHand"));
        // Nothing is in the cart yet, so buying stays locked until AddToCart0 has been tapped.
        EXPECT_FALSE(Pressable("BuyBtn"));
        Tap("AddToCart0");
        EXPECT_TRUE(Shown("BuyHand"));
        Tap("BuyBtn");
        // The licence and the cart together cost 280 of the starting 1000, leaving 720.
        EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1000 - 250 - 30);
        EXPECT_TRUE(Shown("StockHandBtn"));
        Tap("MenuButton");
        EXPECT_TRUE(Shown("SliderHand"));
        // Moving the slider only picks the price and brings up the next hand; SetPrice0 is what
        // must store the 10.
        Obj("PriceSlider0")->GetComponent<hearth::ui::Slider>()->SetValue(10);
        Engine::RunFrames(1);
        EXPECT_TRUE(Shown("SetPriceHand"));
        Tap("SetPrice0");
        EXPECT_EQ(PlayerPrefs::GetInt("ItemCrntPrice0", 0), 10);
        EXPECT_TRUE(Shown("CloseBtnHand"));
        Tap("ClosePcBtn");
        EXPECT_FALSE(Shown("PcUiCanvas"));
    }
    // The customer at the counter pays its exact total.
    void TakeOnePayment() {
        // Waits for the order as well as the button, because the total typed in below has to be
        // that of this customer.
        ASSERT_TRUE(RunUntil([&] { return om->OrderUpdated && Shown("CheckOutBtn"); }, 60));
        Tap("CheckOutBtn");
        ASSERT_TRUE(RunUntil([&] { return Shown("TakeCCBtn"); }, 1.2));
        Tap("TakeCCBtn");
        ASSERT_TRUE(RunUntil([&] { return Shown("Keypad"); }, 1.2));
        // The step's message sits between the order and the terminal, hiding neither.
        EXPECT_TRUE(Apart("TutorialMsgBox", "OrderPanel"));
        EXPECT_TRUE(Apart("TutorialMsgBox", "Terminal"));
        // Types the total digit by digit: 45 would tap Key4, then Key5. The explicit std::string
        // is needed, since adding a char to a plain literal would move a pointer instead of
        // joining text.
        for (char digit : std::to_string(om->GrandTotalPrice)) Tap(std::string("Key") + digit);
        Tap("KeypadOkBtn");
        // Lets the payment finish, so that callers read the message and count that follow it.
        Engine::RunSeconds(1.1);
    }

    // Two rectangles are apart if one ends before the other begins on either axis; touching edges
    // count as apart. With x from 0 to 100 and from 100 to 180 the result is true. If x runs 0 to
    // 100 against 50 to 150 and y 0 to 50 against 40 to 90, no comparison holds and it is false.
    static bool Apart(const std::string& a, const std::string& b) {
        const hearth::ui::Rect ra = Obj(a)->GetComponent<hearth::ui::RectTransform>()->ScreenRect();
        const hearth::ui::Rect rb = Obj(b)->GetComponent<hearth::ui::RectTransform>()->ScreenRect();
        return ra.max.x <= rb.min.x || rb.max.x <= ra.min.x || ra.max.y <= rb.min.y || rb.max.y <= ra.min.y;
    }

    GameManager* game = nullptr;
    TutorialManager* tut = nullptr;
    OrderManager* om = nullptr;
};

// Adds up the four quest counters, a missing key counting as 0, so one comparison with 0 shows
// that none has grown.
int QuestCounters() {
    int sum = 0;
    for (const char* key : {PrefKeys::TotalunlockedEquips, PrefKeys::TotalSoldproducts,
                            PrefKeys::TotalPurchasedproducts, PrefKeys::TotalPerformedCheckOuts})
        sum += PlayerPrefs::GetInt(key, 0);
    return sum;
}

}  // namespace

TEST_F(Tutorial, LeadsANewGameThroughItsFirstDayToDayTwo) {
    NewGame();
    // A short day: the clock must wait for the tutorial's customers.
    game->daynightCycle->dayLengthInSeconds = 20.0f;
    EXPECT_TRUE(game->_isTut);
    EXPECT_EQ(Msg(), TutorialManager::kOpenShopMsg);
    EXPECT_TRUE(Shown("TutorialMsgBox"));
    EXPECT_TRUE(Shown("OpenShopGlow"));
    EXPECT_TRUE(Shown("PlayerPathLine"));
    EXPECT_FALSE(game->Chef->activeSelf());
    EXPECT_FALSE(Shown("QuestManager"));

    // Each step button is offered at its own step only.
    StandIn("TutPcArea");
    EXPECT_FALSE(Shown("TutPcBtn"));
    StandIn("TutCounterArea");
    EXPECT_FALSE(Shown("CashCounterBtn"));
    StandIn("TutDoorsArea");
    Tap("OpenOfficeBtn");
    EXPECT_TRUE(game->isShopOpen);
    EXPECT_EQ(Msg(), TutorialManager::kUsePcMsg);
    EXPECT_TRUE(Shown("PcGlow"));
    StandIn("TutDoorsArea");
    EXPECT_FALSE(Shown("OpenOfficeBtn")) << "the door button does not close the shop again";

    StockTheShop();
    EXPECT_TRUE(game->Chef->activeSelf());
    EXPECT_FALSE(Pressable("DeliveryAdBtn"));
    Engine::RunSeconds(1.0);  // the delivery panel slides in
    Tap("DeliveryCoinBtn");
    // The stock grows only once the delivery has arrived, so this waits for the saved amount and
    // not for a fixed time.
    ASSERT_TRUE(RunUntil([] { return PlayerPrefs::GetInt("Item0", 0) > 0; }, 2));
    EXPECT_EQ(Msg(), TutorialManager::kWaitCustomersMsg);
    // The margin of 0.2 s puts the check just past the tutorial's own wait; the message before it
    // is the waiting one.
    Engine::RunSeconds(TutorialManager::kWaitForCustomersSeconds + 0.2);
    EXPECT_EQ(Msg(), TutorialManager::kGoToCounterMsg);
    EXPECT_TRUE(Shown("CheckOutGlow"));

    StandIn("TutCounterArea");
    Tap("CashCounterBtn");
    EXPECT_EQ(Msg(), TutorialManager::PaymentsMessage(0));
    // Spells the text out, because comparing with PaymentsMessage alone would also pass if that
    // function worded the count wrongly.
    EXPECT_NE(Msg().find("<color=#00ff00ff><b>0</b></color>/6"), std::string::npos);
    for (int paid = 1; paid <= 6; ++paid) {
        TakeOnePayment();
        EXPECT_FALSE(Pressable("LeaveCheckOutBtn"));
        // The sixth payment replaces the count with the kitchen message, which is checked after
        // the loop.
        if (paid < 6) {
            EXPECT_EQ(Msg(), TutorialManager::PaymentsMessage(paid));
        }
    }
    EXPECT_EQ(om->TotalcusCountForTut, 6);
    EXPECT_EQ(Msg(), TutorialManager::kKitchenMsg);
    EXPECT_FALSE(Shown("CheckOutUiCanvas")) << "the sixth payment closes the checkout";
    EXPECT_TRUE(game->daynightCycle->isDayTime) << "night waits for the tutorial";
    // The clock stands at the hold value despite the 20-second day, so the customers can still be
    // served.
    EXPECT_FLOAT_EQ(game->daynightCycle->timeOfDay, DayNightCycle::kTutorialHold);
    // A seventh payment says 7/6 and leads to the kitchen again.
    tut->UpdateTotalCusPayment(7);
    EXPECT_NE(Msg().find("7</b></color>/6"), std::string::npos);
    tut->TurnOnExitBtnFun();
    EXPECT_EQ(Msg(), TutorialManager::kKitchenMsg);

    StandIn("TutKitchenArea");
    EXPECT_EQ(Msg(), TutorialManager::kWaitOrdersMsg);
    EXPECT_FALSE(Shown("KitchenGlow"));
    // Night may fall only after six orders are handed over, which happens well after the payments;
    // the current count is printed if the wait runs out.
    ASSERT_TRUE(RunUntil([&] { return om->counter >= 6; }, 400)) << om->counter << " hand-overs";
    Engine::RunFrames(2);
    EXPECT_FALSE(game->daynightCycle->isDayTime);
    // The two delays run one after the other: first the rest message appears, then the hand at the
    // new-day button.
    Engine::RunSeconds(TutorialManager::kRestMessageDelay + 0.1);
    EXPECT_EQ(Msg(), TutorialManager::kRestMsg);
    Engine::RunSeconds(TutorialManager::kNewDayButtonDelay + 0.1);
    EXPECT_FALSE(Shown("StartNewDayBtn")) << "the HUD's end-day button stays away in the tutorial";
    EXPECT_TRUE(Shown("StartNewDayHand"));
    EXPECT_EQ(QuestCounters(), 0) << "nothing in the tutorial counts for a quest";

    // TutorialPlayed is stored by this tap and not before, which is why a game left earlier begins
    // the tutorial anew.
    Tap("TutStartNewDayBtn");
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialPlayed", 0), 1);
    EXPECT_FALSE(game->_isTut);
    EXPECT_TRUE(Shown("NewDayLoadPanel"));
    // After the closing wait the tutorial's object is off, and what it held back returns: quests,
    // spawning and the delivery ad button.
    Engine::RunSeconds(TutorialManager::kEndSeconds + 0.1);
    EXPECT_FALSE(tut->sceneObject()->activeSelf());
    EXPECT_TRUE(Shown("QuestManager"));
    EXPECT_TRUE(game->Cspawner->SpawnCus);
    EXPECT_TRUE(Obj("DeliveryAdBtn")->GetComponent<hearth::ui::Button>()->interactable);

    Tap("NewDayBtn");
    ASSERT_TRUE(RunUntil([&] { return game->daynightCycle->isDayTime; }, 10));
    EXPECT_EQ(game->daynightCycle->CurrrentDay, 2);
    // The normal triggers work again.
    StandIn("PC");
    EXPECT_TRUE(Shown("PcBtn"));
}

TEST_F(Tutorial, LeavingBeforeTheEndStartsItAgainOnTheNextStart) {
    NewGame();
    StandIn("TutDoorsArea");
    Tap("OpenOfficeBtn");
    StockTheShop();
    // The licence, stock and price are saved by now, but the finished mark is not, so the next
    // load discards them and restores the 1000 coins.
    EXPECT_EQ(PlayerPrefs::GetInt("TutorialPlayed", 0), 0);

    NewGame();
    EXPECT_TRUE(game->_isTut);
    EXPECT_EQ(tut->step(), Step::OpenShop);
    EXPECT_EQ(Msg(), TutorialManager::kOpenShopMsg);
    EXPECT_EQ(CurrencyManager::instance->GetCoins(), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt("Equipment0", 0), 0);
}

TEST_F(Tutorial, AContinuedGameHasNoTutorialAndItsTriggersWork) {
    PlayerPrefs::SetInt("TutorialPlayed", 1);
    PlayerPrefs::SetInt("firstTimeUpdate", 1);
    ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
    Engine::RunFrames(3);
    Engine::RunSeconds(0.6);
    // The tutorial's object is still in the scene but inactive, so it has not registered itself as
    // the instance, and the ordinary PC trigger stays on.
    EXPECT_EQ(TutorialManager::instance, nullptr);
    EXPECT_FALSE(Obj("TutorialManager")->activeSelf());
    EXPECT_TRUE(Obj("PC")->GetComponent<hearth::Collider>()->enabled());
}
