/*
 * Plays the office PC in the real shop scene by tapping widgets by name, then compares the texts
 * on screen with the stored prefs and the delivery queue. A test first writes its saved game and
 * loads the scene through Continue, then calls OpenPc, which also finds the StoreManager that some
 * tests read directly. Stock purchases go through a cart, while licences and selling prices take
 * effect on their own button. Since a missing int pref reads as -1, the checks can tell "never
 * written" from zero.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiClick.hpp"
#include "engine/ui/UiFocus.hpp"
#include "game/economy/EquipmentManager.hpp"
#include "game/economy/ProductDetails.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/kitchen/MenuItemsManager.hpp"
#include "game/shop/ProductCatalog.hpp"
#include "game/shop/SoundsManager.hpp"
#include "scenarios/economy/EconomyShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;

namespace {

using Store = EconomyShop;

TEST_F(Store, TheExactBalanceBuysTheCartLeavingZeroAndQueuesOnePackEach) {
    // Continue writes its default of 1000 coins first and these prefs after it, so 60 stands. Two
    // packs at 30 each come to exactly 60, the edge where a purchase must still pass. Equipment0
    // is needed because product 0 stays locked without its machine.
    Continue({{"Coins", 60}, {"Equipment0", 1}});
    OpenPc();
    EXPECT_TRUE(Shown("StoreCollection"));
    EXPECT_FALSE(Shown("EquipmentCollection"));
    EXPECT_FALSE(Shown("MenuCollection"));
    Tap("AddToCart0");
    Tap("AddToCart0");
    EXPECT_EQ(TextOf("TotalItemsInCartTxt"), "2");
    EXPECT_EQ(TextOf("TotalItemsPriceTxt"), "$60");

    Tap("BuyBtn");
    EXPECT_EQ(Pref("Coins"), 0);
    EXPECT_EQ(Queued(), 2u);
    // Two taps on the same card give two entries in the queue, not one entry with a doubled
    // amount, so index 1 exists and holds the second pack.
    EXPECT_EQ(delivery->AllDeliveryDta.allData[1].name, "French Fries");
    EXPECT_EQ(Warning(), StoreManager::kPurchased);
    EXPECT_TRUE(SoundsManager::Instance->PurchaseSound->isPlaying());
    EXPECT_EQ(TextOf("TotalItemsInCartTxt"), "0");
    EXPECT_EQ(TextOf("TotalItemsPriceTxt"), "$0");
    EXPECT_EQ(PlayerPrefs::GetString("DeliveryJournal", ""),
              hearth::Files::ReadAllText(FilePath()).value_or(""))
        << "the saved game's copy and the file agree";
}

TEST_F(Store, AnEmptyCartOrTooFewCoinsIsRefusedWithTheWarningAndNothingIsCharged) {
    // One coin short of the two packs at 60, the nearest balance that must be refused.
    Continue({{"Coins", 59}, {"Equipment0", 1}});
    OpenPc();
    Tap("BuyBtn");
    EXPECT_EQ(Warning(), StoreManager::kEmptyCart);
    EXPECT_TRUE(SoundsManager::Instance->WarningSound->isPlaying());

    Engine::RunSeconds(1.0);
    Tap("AddToCart0");
    Tap("AddToCart0");
    Tap("BuyBtn");
    // Both refusals play the same sound, so it is the text that tells this one from the empty cart
    // before it.
    EXPECT_EQ(Warning(), StoreManager::kNotEnoughCoins);
    EXPECT_TRUE(SoundsManager::Instance->WarningSound->isPlaying());
    EXPECT_EQ(Pref("Coins"), 59);
    EXPECT_EQ(Queued(), 0u);
    // SetUp empties the data folder, so a file found here could only come from this test. A
    // refusal must not write even an empty queue.
    EXPECT_FALSE(hearth::Files::Exists(FilePath()));
    EXPECT_EQ(TextOf("TotalItemsInCartTxt"), "2") << "the cart is kept";

    Tap("ClearCartBtn");
    EXPECT_EQ(TextOf("TotalItemsInCartTxt"), "0");
    EXPECT_EQ(TextOf("TotalItemsPriceTxt"), "$0");
}

TEST_F(Store, AProductWhoseMachineIsNotOwnedStaysOutOfTheCart) {
    Continue({{"Equipment0", 1}});
    OpenPc();
    EXPECT_FALSE(Locked(0));
    EXPECT_TRUE(Locked(1));
    // The locked card's button still takes the tap and answers with a warning. The refusal happens
    // in the handler, so the counter has to be checked as well as the lock picture.
    Tap("AddToCart1");
    EXPECT_EQ(TextOf("TotalItemsInCartTxt"), "0");
    EXPECT_EQ(Warning(), ProductDetails::kNeedsLicence);
    // The cart is still empty at this point, so buying must neither queue a pack nor touch the
    // 1000 coins that Continue gave.
    Tap("BuyBtn");
    EXPECT_EQ(Queued(), 0u);
    EXPECT_EQ(Pref("Coins"), 1000);
}

TEST_F(Store, ThePcOpensOnTheStockTabWithAnEmptyCartAndTabsTintTheirButtons) {
    Continue({{"Equipment0", 1}});
    OpenPc();
    auto tint = [](const char* tab) { return Obj(tab)->GetComponent<hearth::ui::Image>()->color; };
    EXPECT_EQ(tint("StoreBtn"), store->SelColor);
    EXPECT_EQ(tint("EquipmentBtn"), store->UnSelColor);
    // Puts something in the cart so that the empty cart after reopening proves a reset and not
    // just an unused cart.
    Tap("AddToCart0");
    Tap("MenuButton");
    EXPECT_TRUE(Shown("MenuCollection"));
    EXPECT_FALSE(Shown("StoreCollection"));
    EXPECT_EQ(tint("MenuButton"), store->SelColor);
    EXPECT_EQ(tint("StoreBtn"), store->UnSelColor);
    // ClosePc also moves the player back to the spawn point, so the next OpenPc is a fresh walk up
    // to the PC and not a second tap on the spot.
    ClosePc();
    OpenPc();
    EXPECT_TRUE(Shown("StoreCollection"));
    EXPECT_EQ(tint("StoreBtn"), store->SelColor);
    EXPECT_EQ(TextOf("TotalItemsInCartTxt"), "0");
    // The counter is only text; the list behind it must be empty too.
    EXPECT_TRUE(store->ItemTypes.empty());
}

// Tab from the first button round to it again, as a keyboard player would.
std::set<std::string> TabRound() {
    std::set<std::string> reached;
    // Starts with nothing focused, so the round does not depend on what an earlier tap left in
    // focus.
    hearth::ui::Focus::Clear();
    // The limit ends the walk even if the ring never comes back to a name it has seen.
    for (int i = 0; i < 200; ++i) {
        hearth::ui::Focus::Next();
        hearth::ui::Selectable* at = hearth::ui::Focus::Current();
        // Stops when nothing can take focus or when a name comes up a second time. With a ring of
        // A, B and C, the fourth step lands on A again, the insert fails and three names are
        // returned. Controls are told apart by name alone, so names within a ring have to be
        // unique.
        if (!at || !reached.insert(at->sceneObject()->name).second) break;
    }
    hearth::ui::Focus::Clear();
    return reached;
}

size_t CountPrefix(const std::set<std::string>& names, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, which makes this a "starts
    // with" test. "BuyEquipment" counts BuyEquipment1 but not BuyBtn.
    return static_cast<size_t>(std::count_if(names.begin(), names.end(),
                                             [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
}

// A keyboard or pad player reaches every control of the open tab, the tabs
// and the close button, and none of the hidden tabs' controls nor the owned
// licence's buy button.
TEST_F(Store, TabReachesEveryControlOfTheOpenPcTabAndSkipsHiddenOnes) {
    Continue({{"Equipment0", 1}});
    OpenPc();
    struct Case {
        const char* tab;
        std::vector<std::pair<std::string, size_t>> controls;  // name prefix, how many reached
    };
    // Thirteen cart buttons are expected although only machine 0 is owned, because locked cards
    // stay in the ring. Of the six licences one is owned, which leaves five buy buttons.
    const Case cases[] = {
        {"StoreBtn",
         {{"AddToCart", 13}, {"BuyBtn", 1}, {"ClearCartBtn", 1}, {"BuyEquipment", 0}, {"PriceSlider", 0}}},
        {"EquipmentBtn", {{"BuyEquipment", 5}, {"AddToCart", 0}, {"BuyBtn", 0}, {"PriceSlider", 0}}},
        {"MenuButton", {{"PriceSlider", 13}, {"AddToCart", 0}, {"BuyEquipment", 0}}},
    };
    // The PC stays open from case to case, so each round also shows that the controls of the tab
    // before it have left the ring.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Tap(c.tab);
        Engine::RunFrames(2);
        const std::set<std::string> reached = TabRound();
        for (const char* always : {"StoreBtn", "EquipmentBtn", "MenuButton", "ClosePcBtn"})
            EXPECT_TRUE(reached.count(always)) << always;
        for (const auto& [prefix, count] : c.controls)
            EXPECT_EQ(CountPrefix(reached, prefix), count) << prefix;
        EXPECT_FALSE(reached.count("BuyEquipment0")) << "an owned licence offers nothing to press";
    }
}

// ---- Licences ----

TEST_F(Store, ALicenceShowsItsMachineUnlocksItsProductsAndTurnsToOwned) {
    Continue({{"Coins", 750}});
    // Checked before anything is bought, so that finding the machine active later can only be the
    // purchase's doing.
    ASSERT_FALSE(game->KitchenEquips[2]->activeSelf());
    OpenPc();
    EXPECT_TRUE(Locked(2));
    Tap("EquipmentBtn");
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Shown("BuyEquipment" + std::to_string(i)));
        EXPECT_FALSE(Shown("Owned" + std::to_string(i)));
    }
    EXPECT_NE(TextOf("MachineName2"), "");

    Tap("BuyEquipment3");  // dearer than the coins
    EXPECT_EQ(Warning(), EquipmentManager::kNotEnoughCoins);
    EXPECT_EQ(Pref("Coins"), 750);
    // -1 means the key was never written: a refused licence leaves no trace in the saved game.
    EXPECT_EQ(Pref("Equipment3"), -1);

    Tap("BuyEquipment2");  // the stove costs exactly the balance
    EXPECT_EQ(Pref("Coins"), 0);
    EXPECT_EQ(Pref("Equipment2"), 1);
    EXPECT_FALSE(Shown("BuyEquipment2"));
    EXPECT_TRUE(Shown("Owned2"));
    EXPECT_TRUE(game->KitchenEquips[2]->activeSelf());
    auto* menu = hearth::SceneManager::GetActiveScene()->FindObjectOfType<MenuItemsManager>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->StoveItems.empty());
    // No scene is loaded between the purchase and this check, so the entries must be switched on
    // by the purchase itself. The oven's entries stay off because only one licence was bought.
    for (hearth::SceneObject* entry : menu->StoveItems)
        EXPECT_TRUE(entry->activeSelf()) << "on the menu board at once";
    for (hearth::SceneObject* entry : menu->OvenItems) EXPECT_FALSE(entry->activeSelf());

    Tap("StoreBtn");
    // One licence opens several products at once, here these four. Product 0 hangs on another
    // machine and stays locked.
    for (int type : {2, 3, 4, 6}) EXPECT_FALSE(Locked(type)) << type;
    EXPECT_TRUE(Locked(0));
}

// ---- Selling prices ----

TEST_F(Store, EditorsStartAtTheMarketPriceAndOnlyAConfirmedPriceIsStored) {
    Continue({{"Equipment0", 1}});
    // Loading the shop writes no price. The market prices are stored by the time the PC is open,
    // which the loop below checks for each product.
    EXPECT_FALSE(PlayerPrefs::HasKey("ItemCrntPrice0"));
    OpenPc();
    const auto& products = ProductCatalog::Get().Products();
    for (const ProductInfo& p : products)
        EXPECT_EQ(Pref("ItemCrntPrice" + std::to_string(p.productType)), p.marketPrice) << p.name;

    // Changed while the PC is already open, so the menu tab has to show the present stock and not
    // a figure taken when the PC was opened.
    PlayerPrefs::SetInt("Item0", 7);
    Tap("MenuButton");
    auto* slider = Obj("PriceSlider0")->GetComponent<hearth::ui::Slider>();
    EXPECT_EQ(slider->value(), float(products[0].marketPrice));
    EXPECT_EQ(slider->minValue(), float(products[0].minPrice));
    EXPECT_EQ(slider->maxValue(), float(products[0].maxPrice));
    EXPECT_EQ(TextOf("Price0"), "$" + std::to_string(products[0].marketPrice));
    EXPECT_EQ(TextOf("MarketPrice0"), "$" + std::to_string(products[0].marketPrice));
    EXPECT_EQ(TextOf("CurrentStock0"), "7");
    EXPECT_EQ(TextOf("CurrentStock1"), "0");
    EXPECT_FALSE(Shown("SetPrice0"));

    std::string why;
    // 13 has to lie within product 0's price range and differ from its market price, or the checks
    // for an unconfirmed move would prove nothing.
    ASSERT_TRUE(hearth::ui::SetSlider("PriceSlider0", 13.0f, &why)) << why;
    Engine::RunFrames(1);
    EXPECT_EQ(TextOf("Price0"), "$13");
    EXPECT_TRUE(Shown("SetPrice0"));
    EXPECT_EQ(Pref("ItemCrntPrice0"), products[0].marketPrice) << "not confirmed yet";

    // Leaving the tab and coming back makes the editor read the stored price again, which drops
    // the move.
    Tap("StoreBtn");
    Tap("MenuButton");
    EXPECT_EQ(slider->value(), float(products[0].marketPrice)) << "an unconfirmed move is forgotten";
    EXPECT_FALSE(Shown("SetPrice0"));

    ASSERT_TRUE(hearth::ui::SetSlider("PriceSlider0", 13.0f, &why)) << why;
    Engine::RunFrames(1);
    Tap("SetPrice0");
    EXPECT_EQ(Pref("ItemCrntPrice0"), 13);
    EXPECT_FALSE(Shown("SetPrice0"));
    Tap("StoreBtn");
    Tap("MenuButton");
    EXPECT_EQ(TextOf("Price0"), "$13");

    // Load keeps the prefs as they are but replaces the scene, so the slider pointer above must
    // not be used after it, and store is stale until OpenPc finds the new one.
    Load();  // the next start's defaults leave a stored price alone
    OpenPc();
    EXPECT_EQ(Pref("ItemCrntPrice0"), 13);
}

}  // namespace

namespace {

// Every card's button and every licence is in reach on the 1280x720 screen,
// nothing drawn over it, and each adds its own catalogue price.
TEST_F(Store, EveryCardAndLicenceTakesATapAtItsCataloguePrice) {
    // Enough coins for all the licences and one pack of each product. No machine is owned yet, so
    // the licences must be bought first: a locked card would refuse its tap.
    Continue({{"Coins", 100000}});
    OpenPc();
    Tap("EquipmentBtn");
    int spent = 0;
    for (const MachineInfo& m : ProductCatalog::Get().Machines()) {
        Tap("BuyEquipment" + std::to_string(m.machine));
        spent += m.licencePrice;
        // Checked after each licence against the running sum, so a wrong price is reported with
        // the name of its machine and not just as a wrong total at the end.
        EXPECT_EQ(Pref("Coins"), 100000 - spent) << m.name;
    }
    Tap("StoreBtn");
    int total = 0;
    for (const ProductInfo& p : ProductCatalog::Get().Products()) {
        Tap("AddToCart" + std::to_string(p.productType));
        total += p.packPrice;
    }
    EXPECT_EQ(TextOf("TotalItemsInCartTxt"), std::to_string(ProductCatalog::kProductCount));
    EXPECT_EQ(TextOf("TotalItemsPriceTxt"), "$" + std::to_string(total));
    Tap("BuyBtn");
    // An assertion that stops the test, because the loop below indexes the queue and must not run
    // past its end.
    ASSERT_EQ(Queued(), size_t(ProductCatalog::kProductCount));
    for (const ProductInfo& p : ProductCatalog::Get().Products()) {
        // The queue keeps the order of the taps. Using the type as an index relies on the
        // catalogue listing types 0, 1, 2 and so on in order, which the first check in the loop
        // confirms.
        const deliveryData& d = delivery->AllDeliveryDta.allData[size_t(p.productType)];
        EXPECT_EQ(d.productType, p.productType);
        EXPECT_EQ(d.dTime, p.deliveryTime);
        EXPECT_EQ(d.StockToAdd, p.unitsPerPack);
    }
}

}  // namespace

namespace {

// The tutorial's locks: which of the store's buttons each focus leaves usable.
TEST_F(Store, EachTutorialFocusLocksAndUnlocksItsButtons) {
    Continue({{"Equipment0", 1}});
    OpenPc();
    auto usable = [](const char* name) {
        return Obj(name)->GetComponent<hearth::ui::Button>()->interactable;
    };
    struct Case {
        const char* focus;
        void (*operation)(StoreManager&);
        // The expected state of each button after the operation, true meaning it can be pressed.
        bool close, equipment, stock, menu, clear;
    };
    const Case cases[] = {
        {"FocusLisences", [](StoreManager& s) { s.FocusLisences(); }, false, false, false, false, true},
        {"FocusOnStock", [](StoreManager& s) { s.FocusOnStock(); }, true, false, false, true, true},
        {"FocusOnproducts", [](StoreManager& s) { s.FocusOnproducts(); }, true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        // Turns all five buttons on before each case, so a button found locked was locked by this
        // operation and not by the one before. The close button is set by hand because AllEnable
        // leaves it alone.
        store->AllEnable();
        Obj("ClosePcBtn")->GetComponent<hearth::ui::Button>()->interactable = true;
        c.operation(*store);
        EXPECT_EQ(usable("ClosePcBtn"), c.close);
        EXPECT_EQ(usable("EquipmentBtn"), c.equipment);
        EXPECT_EQ(usable("StoreBtn"), c.stock);
        EXPECT_EQ(usable("MenuButton"), c.menu);
        EXPECT_EQ(usable("ClearCartBtn"), c.clear);
    }
    // Locked first, so that AllEnable would be caught if it switched the close button on.
    Obj("ClosePcBtn")->GetComponent<hearth::ui::Button>()->interactable = false;
    store->AllEnable();
    for (const char* name : {"EquipmentBtn", "StoreBtn", "MenuButton", "ClearCartBtn"})
        EXPECT_TRUE(usable(name)) << name;
    EXPECT_FALSE(usable("ClosePcBtn")) << "the close button is left to the tutorial";
}

}  // namespace
