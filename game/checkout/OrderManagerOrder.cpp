// The cash counter, order taking: the current customer, its generated
// order, the rows and the total, and the stock the paid order takes.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/ProductCatalog.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::PlayerPrefs;

// Resets the customer first, so an empty queue leaves none. Away from the counter it only picks
// the customer; OpenCheckOutPanel starts the order later, as OrderUpdated is still false then.
void OrderManager::UpdateCusOrder() {
    CurrentCustomer = nullptr;
    if (CustSpawner && !CustSpawner->customers.empty() && CustSpawner->customers.front())
        CurrentCustomer = CustSpawner->customers.front()->GetComponent<CustomerMovement>();
    if (isAtCheckOutCounter && CurrentCustomer) StartSequence(CustomerOrderCo());
}

hearth::Sequence OrderManager::CustomerOrderCo() {
    CurrentOrderedProducts.clear();
    // Set before the first wait, so that leaving and coming back during it does not start a second
    // order for the same customer.
    OrderUpdated = true;
    orderReady = false;
    co_await hearth::WaitForSeconds(kTalkSeconds);
    if (CurrentCustomer && CurrentCustomer->animator) CurrentCustomer->animator->SetTrigger("OrderTalk");
    quantityTodeduct.clear();
    GrandTotalPrice = 0;
    for (OrderedProductUI* row : OrderedMenuProducts)
        if (row) row->sceneObject()->SetActive(false);

    // A product can be ordered when its machine's key holds 1 and at least one unit is in stock.
    availableProducts.clear();
    for (int e = 0; e < ProductCatalog::kMachineCount; ++e) {
        if (PlayerPrefs::GetInt(PrefKeys::EquipmentKey(e), 0) != 1) continue;
        for (int t : ProductCatalog::Get().ProductsOf(e))
            if (PlayerPrefs::GetInt(PrefKeys::ItemKey(t), 0) >= 1) availableProducts.push_back(t);
    }
    // Nothing to sell: the view closes, the customer leaves the queue and the order flag is
    // released, so the next customer can get an order.
    if (availableProducts.empty()) {
        CloseCheckOutPanel();
        OrderUpdated = false;
        if (CurrentCustomer) CurrentCustomer->LeaveQueue();
        if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(kOutOfStockWarning);
        CurrentCustomer = nullptr;
        co_return;
    }

    Shuffle(availableProducts);
    // The upper bound is exclusive, as Shuffle's indexing also relies on: 6 available products
    // give 1 to 3 lines, 3 available give 1 or 2.
    numberOfProducts = hearth::Random::Range(1, std::min(int(availableProducts.size()), kProductBound));
    const bool tutorial = GameManager::InTutorial();
    for (int i = 0; i < numberOfProducts; ++i) {
        const int t = availableProducts[size_t(i)];
        OrderedProductUI* row =
            size_t(t) < OrderedMenuProducts.size() ? OrderedMenuProducts[size_t(t)] : nullptr;
        if (row) row->sceneObject()->SetActive(true);
        // Stock of 5 or more covers the largest quantity, 4; below that a single unit is ordered,
        // so a line does not exceed the stock seen here.
        const bool scarce = PlayerPrefs::GetInt(PrefKeys::ItemKey(t), 0) < kPlentifulStock;
        const int q = scarce || tutorial ? 1 : hearth::Random::Range(1, kMaxQuantity + 1);
        quantityTodeduct.push_back(q);
        // The line total, not the unit price: 3 units at 30 give 90.
        itemPrice = PlayerPrefs::GetInt(PrefKeys::ItemCrntPriceKey(t), 0) * q;
        if (row) row->UpdateProductStats(itemPrice, q);
        UpdateGrandTotal(itemPrice);
        CurrentOrderedProducts.push_back(t);
        if (!tutorial) CountSaleQuest(q);
    }
    SoundsManager::Play(&SoundsManager::scanProductSound);
    orderReady = true;
    // If the player has walked away, orderReady is enough: reopening the view shows the buttons
    // from it.
    if (isAtCheckOutCounter) Invoke(&OrderManager::BtnOn, kButtonSeconds);
}

// Adds to the running total, which CustomerOrderCo resets to 0 for each order: lines of 90 and 40
// end as "$130".
void OrderManager::UpdateGrandTotal(int newPrice) {
    GrandTotalPrice += newPrice;
    Show(GrandTotalTitle, true);
    if (GrandTotalTxt) GrandTotalTxt->text = "$" + std::to_string(GrandTotalPrice);
}

void OrderManager::Shuffle(std::vector<int>& list) {
    int n = int(list.size());
    while (n > 1) {
        // Drawn before n drops, so the last open slot can pick itself: with 4 entries k is 0 to 3
        // and swaps with index 3, which is then final.
        int k = hearth::Random::Range(0, n);
        --n;
        std::swap(list[size_t(n)], list[size_t(k)]);
    }
}

// Relies on the order being the first numberOfProducts entries of availableProducts, with
// quantities at the same indexes, so neither list may be rebuilt or reordered between stating the
// order and this call. Stock 7 less 3 stores 4.
void OrderManager::DeductStockForOrder() {
    for (int i = 0; i < numberOfProducts; ++i) {
        if (size_t(i) >= availableProducts.size() || size_t(i) >= quantityTodeduct.size()) break;
        const std::string key = PrefKeys::ItemKey(availableProducts[size_t(i)]);
        PlayerPrefs::SetInt(key, std::max(PlayerPrefs::GetInt(key, 0) - quantityTodeduct[size_t(i)], 0));
    }
    PlayerPrefs::Save();
}

}  // namespace Hearthline
