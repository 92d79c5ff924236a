#include "game/checkout/OrderManager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/InputPriceManager.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::PlayerPrefs;
using hearth::SceneObject;

namespace {

void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

bool IsTutorial() { return GameManager::Instance && GameManager::Instance->_isTut; }

void KeyClick() {
    if (SoundsManager::Instance) SoundsManager::Instance->PlayKeyBoardBtnClick();
}

}  // namespace

void OrderManager::Awake() {
    Instance = this;
    PublishState();
}

void OrderManager::OnDestroy() {
    if (stateProvider_) hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    if (Instance == this) Instance = nullptr;
}

void OrderManager::StartCusChat() {
    if (GameUIManager::Instance) Show(GameUIManager::Instance->StartChatCusBtn, false);
    OpenCheckOutPanel();
}

void OrderManager::OpenCheckOutPanel() {
    isAtCheckOutCounter = true;
    if (!OrderUpdated && CurrentCustomer) UpdateCusOrder();
    if (GameManager* gm = GameManager::Instance) {
        if (gm->CheckoutOutline) gm->CheckoutOutline->SetEnabled(false);
        gm->SetCrntPlayerTransform(playerStandPos);
    }
    StartSequence(CheckOutPanelCo());
}

hearth::Sequence OrderManager::CheckOutPanelCo() {
    Show(CheckOutCamera, true);
    Show(PlayerUiCanvas, false);
    Show(CheckOutUiCanvas, true);
    Show(FakeBillingScreen, false);
    co_await hearth::WaitForSeconds(kViewSeconds);
    if (OrderUpdated) {
        if (isAtCheckOutCounter) Show(CheckOutBtn, true);
        Show(LeaveCheckOutBtn, false);
    } else {
        if (isAtCheckOutCounter) Show(LeaveCheckOutBtn, true);
        Show(CheckOutBtn, false);
    }
}

void OrderManager::UpdateCusOrder() {
    CurrentCustomer = nullptr;
    if (CustSpawner && !CustSpawner->customers.empty() && CustSpawner->customers.front())
        CurrentCustomer = CustSpawner->customers.front()->GetComponent<CustomerMovement>();
    if (isAtCheckOutCounter && CurrentCustomer) StartSequence(CustomerOrderCo());
}

hearth::Sequence OrderManager::CustomerOrderCo() {
    CurrentOrderedProducts.clear();
    OrderUpdated = true;
    co_await hearth::WaitForSeconds(kTalkSeconds);
    if (CurrentCustomer && CurrentCustomer->animator) CurrentCustomer->animator->SetTrigger("OrderTalk");
    quantityTodeduct.clear();
    GrandTotalPrice = 0;
    for (OrderedProductUI* row : OrderedMenuProducts)
        if (row) row->sceneObject()->SetActive(false);

    availableProducts.clear();
    for (int e = 0; e < kEquipmentCount; ++e) {
        if (PlayerPrefs::GetInt(PrefKeys::EquipmentKey(e), 0) != 1) continue;
        for (int t : GetProductTypesForEquipment(e))
            if (PlayerPrefs::GetInt(PrefKeys::ItemKey(t), 0) >= 1) availableProducts.push_back(t);
    }
    if (availableProducts.empty()) {
        CloseCheckOutPanel();
        OrderUpdated = false;
        if (CurrentCustomer) CurrentCustomer->LeaveQueue();
        if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(kOutOfStockWarning);
        CurrentCustomer = nullptr;
        co_return;
    }

    Shuffle(availableProducts);
    numberOfProducts = hearth::Random::Range(1, std::min(int(availableProducts.size()), kProductBound));
    const bool tutorial = IsTutorial();
    for (int i = 0; i < numberOfProducts; ++i) {
        const int t = availableProducts[size_t(i)];
        OrderedProductUI* row = size_t(t) < OrderedMenuProducts.size() ? OrderedMenuProducts[size_t(t)] : nullptr;
        if (row) row->sceneObject()->SetActive(true);
        const bool scarce = PlayerPrefs::GetInt(PrefKeys::ItemKey(t), 0) < kPlentifulStock;
        const int q = scarce || tutorial ? 1 : hearth::Random::Range(1, kMaxQuantity + 1);
        quantityTodeduct.push_back(q);
        itemPrice = PlayerPrefs::GetInt(PrefKeys::ItemCrntPriceKey(t), 0) * q;
        if (row) row->UpdateProductStats(itemPrice, q);
        UpdateGrandTotal(itemPrice);
        CurrentOrderedProducts.push_back(t);
    }
    if (SoundsManager::Instance) SoundsManager::Instance->scanProductSound();
    if (isAtCheckOutCounter) Invoke(&OrderManager::BtnOn, kButtonSeconds);
}

void OrderManager::BtnOn() {
    Show(CheckOutBtn, true);
    Show(LeaveCheckOutBtn, false);
}

void OrderManager::CloseCheckOutPanel() {
    isAtCheckOutCounter = false;
    KeyClick();
    if (GameManager::Instance && GameManager::Instance->crntPlayer) GameManager::Instance->crntPlayer->SetEnabled(true);
    if (InputPriceManager) InputPriceManager->sceneObject()->SetActive(false);
    Show(CheckOutCamera, false);
    Show(PlayerUiCanvas, true);
    Show(CheckOutUiCanvas, false);
    Show(FakeBillingScreen, true);
    Show(LeaveCheckOutBtn, false);
    Show(CheckOutBtn, false);
}

void OrderManager::UpdateGrandTotal(int newPrice) {
    GrandTotalPrice += newPrice;
    Show(GrandTotalTitle, true);
    if (GrandTotalTxt) GrandTotalTxt->text = "$" + std::to_string(GrandTotalPrice);
}

std::vector<int> OrderManager::GetProductTypesForEquipment(int equipType) {
    switch (equipType) {
        case 0:
            return {0};
        case 1:
            return {1};
        case 2:
            return {2, 3, 4, 6};
        case 3:
            return {5};
        case 4:
            return {7, 8, 9};
        case 5:
            return {10, 11, 12};
        default:
            return {};
    }
}

void OrderManager::Shuffle(std::vector<int>& list) {
    int n = int(list.size());
    while (n > 1) {
        int k = hearth::Random::Range(0, n);
        --n;
        std::swap(list[size_t(n)], list[size_t(k)]);
    }
}

void OrderManager::DeductStockForOrder() {
    for (int i = 0; i < numberOfProducts; ++i) {
        if (size_t(i) >= availableProducts.size() || size_t(i) >= quantityTodeduct.size()) break;
        const std::string key = PrefKeys::ItemKey(availableProducts[size_t(i)]);
        PlayerPrefs::SetInt(key, std::max(PlayerPrefs::GetInt(key, 0) - quantityTodeduct[size_t(i)], 0));
    }
    PlayerPrefs::Save();
}

void OrderManager::PublishState() {
    if (stateProvider_) return;
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["OrderManager.CurrentCustomer"] =
            CurrentCustomer ? nlohmann::ordered_json(CurrentCustomer->sceneObject()->name) : nlohmann::ordered_json();
        state["OrderManager.OrderUpdated"] = OrderUpdated;
        state["OrderManager.CurrentOrderedProducts"] = CurrentOrderedProducts;
        state["OrderManager.quantityTodeduct"] = quantityTodeduct;
        state["OrderManager.GrandTotalPrice"] = GrandTotalPrice;
        state["OrderManager.isAtCheckOutCounter"] = isAtCheckOutCounter;
        state["OrderManager.numberOfProducts"] = numberOfProducts;
        state["OrderManager.availableProducts"] = availableProducts;
    });
}

}  // namespace Hearthline
