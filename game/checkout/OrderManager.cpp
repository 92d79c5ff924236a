#include "game/checkout/OrderManager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenAnimation.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/InputPriceManager.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/customers/SittingManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/kitchen/ChefManager.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/ProductCatalog.hpp"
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
    PublishPaymentState();
}

void OrderManager::OnDestroy() {
    if (stateProvider_) hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    if (paymentStateProvider_) hearth::automation::RemoveStateProvider(paymentStateProvider_);
    paymentStateProvider_ = 0;
    if (Instance == this) Instance = nullptr;
}

void OrderManager::StartCusChat() {
    if (GameUIManager::Instance) Show(GameUIManager::Instance->StartChatCusBtn, false);
    OpenCheckOutPanel();
}

void OrderManager::OpenCheckOutPanel() {
    if (OrderQueueManager::Instance) OrderQueueManager::Instance->CheckAndActivatePanel(false);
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
    for (int e = 0; e < ProductCatalog::kMachineCount; ++e) {
        if (PlayerPrefs::GetInt(PrefKeys::EquipmentKey(e), 0) != 1) continue;
        for (int t : ProductCatalog::Get().ProductsOf(e))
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
    if (OrderQueueManager::Instance) OrderQueueManager::Instance->CheckAndActivatePanel(true);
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

// ---------------------------------------------------------------------------
// Payment and hand-over
// ---------------------------------------------------------------------------

namespace {

using hearth::Handle;
using hearth::Log;
using hearth::Transform;
using Kind = Alpha_ObjectPooler::ObjTypes;

constexpr glm::vec3 kBagInHandOffset{0.0f, -0.25f, 0.0f};
const glm::quat kNoTurn{1.0f, 0.0f, 0.0f, 0.0f};

void Play(void (SoundsManager::*sound)()) {
    if (SoundsManager::Instance) (SoundsManager::Instance->*sound)();
}

// Shows a message, and plays its pop again if it is on show already.
void ShowMessage(SceneObject* message) {
    if (!message) return;
    const bool wasShown = message->activeSelf();
    message->SetActive(true);
    if (auto* pop = message->GetComponent<hearth::TweenAnimation>(); pop && wasShown) pop->DORestart();
}

void CarryTo(SceneObject* item, Transform* holder, glm::vec3 localPosition) {
    if (!item || !holder) return;
    item->transform()->SetParent(holder, true);
    hearth::Tweens::LocalMove(item->transform(), localPosition, OrderManager::kCarryTween);
    hearth::Tweens::LocalRotate(item->transform(), kNoTurn, OrderManager::kCarryTween);
}

void SetIdle(const Handle<CustomerMovement>& customer) {
    if (CustomerMovement* c = customer.Get(); c && c->animator) c->animator->SetBool("Idle", true);
}

// The card goes from the customer's hand to the counter; real time, so a
// paused game still finishes the exchange.
hearth::Sequence TakeCardTask(Handle<CustomerMovement> customer, Handle<SceneObject> card,
                              Handle<SceneObject> place1, Handle<SceneObject> place2) {
    SceneObject* c = card.Get();
    SceneObject* p1 = place1.Get();
    if (!c || !p1) {
        Log::Error("GiveCC: the card or its first place on the counter is gone; the card stays where it is");
        co_return;
    }
    c->transform()->SetParent(p1->transform(), true);
    hearth::Tweens::Move(c->transform(), p1->transform()->position(), OrderManager::kCardTakeTween,
                         hearth::Ease::OutQuad, true);
    hearth::Tweens::Rotate(c->transform(), p1->transform()->rotation(), OrderManager::kCardTakeTween,
                           hearth::Ease::OutQuad, true);
    co_await hearth::WaitForSecondsRealtime(OrderManager::kCardTakePause);
    c = card.Get();
    SceneObject* p2 = place2.Get();
    if (!c || !p2) {
        Log::Error("GiveCC: the card or its second place on the counter is gone; the card exchange stops");
        co_return;
    }
    hearth::Tweens::Move(c->transform(), p2->transform()->position(), OrderManager::kCardTakeTween,
                         hearth::Ease::OutQuad, true);
    SetIdle(customer);
}

hearth::Sequence ReturnCardTask(Handle<CustomerMovement> customer, Handle<SceneObject> card,
                                Handle<SceneObject> hand) {
    SceneObject* c = card.Get();
    SceneObject* h = hand.Get();
    if (!c || !h) {
        Log::Error("GiveCC: the card or the customer's card hand is gone; the card is not given back");
        co_return;
    }
    c->transform()->SetParent(h->transform(), true);
    hearth::Tweens::LocalMove(c->transform(), glm::vec3(0.0f), OrderManager::kCardReturnTween,
                              hearth::Ease::OutQuad, true);
    hearth::Tweens::LocalRotate(c->transform(), kNoTurn, OrderManager::kCardReturnTween,
                                hearth::Ease::OutQuad, true);
    co_await hearth::WaitForSecondsRealtime(OrderManager::kCardHideDelay);
    c = card.Get();
    if (!c) {
        Log::Error("GiveCC: the card is gone before it could be put away");
        co_return;
    }
    c->SetActive(false);
    SetIdle(customer);
}

SceneObject* OwnerOf(Transform* t) {
    return t ? t->sceneObject() : nullptr;
}

}  // namespace

void OrderManager::ProceedToCheckOut() {
    KeyClick();
    Show(LeaveCheckOutBtn, false);
    Show(CheckOutBtn, false);
    if (!CurrentCustomer) {
        Log::Warning("ProceedToCheckOut: nobody is at the counter to pay");
        return;
    }
    StartSequence(CardOfferCo());
}

hearth::Sequence OrderManager::CardOfferCo() {
    if (CurrentCustomer) CurrentCustomer->GiveCreditCardAnim();
    co_await hearth::WaitForSeconds(kCardGestureSeconds);
    Show(TakeCCBtn, true);
}

void OrderManager::TakeCC() {
    Show(TakeCCBtn, false);
    StartSequence(TakeCCCo());
}

hearth::Sequence OrderManager::TakeCCCo() {
    GiveCC(false);
    co_await hearth::WaitForSeconds(kKeypadDelay);
    if (InputPriceManager) InputPriceManager->sceneObject()->SetActive(true);
    Show(InputValueLog, true);
}

void OrderManager::GiveCC(bool takingback) {
    CustomerMovement* customer = CurrentCustomer;
    if (!customer || !customer->CreditCard) {
        Log::Error("GiveCC: there is no customer card to move");
        return;
    }
    if (takingback)
        hearth::StartTask(
            ReturnCardTask(customer, customer->CreditCard, OwnerOf(customer->CreditCardTransform)));
    else
        hearth::StartTask(
            TakeCardTask(customer, customer->CreditCard, OwnerOf(CreditCardPos1), OwnerOf(CreditCardPos2)));
}

void OrderManager::OnOkBtn() {
    if (!InputPriceManager || !CurrentCustomer) {
        Log::Warning("OnOkBtn: no payment is being taken");
        return;
    }
    const int amount = InputPriceManager->_CurrentInputValue;
    if (amount != GrandTotalPrice) {
        Play(&SoundsManager::warningSound);
        ShowMessage(PaymentWarning);
        return;
    }
    Play(&SoundsManager::CashSound);
    RecordDaySale(amount);
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(amount);
    InputPriceManager->sceneObject()->SetActive(false);
    Show(InputValueLog, false);
    ShowMessage(PaymentSuccessfull);
    StartSequence(PaymentCo());
}

hearth::Sequence OrderManager::PaymentCo() {
    OrderUpdated = false;
    DeductStockForOrder();
    Show(GrandTotalTitle, false);
    CustomerMovement* customer = CurrentCustomer;
    if (customer) customer->GiveCreditCardAnim();
    GiveCC(true);
    co_await hearth::WaitForSeconds(kServeDelay);
    if (CustSpawner && customer) CustSpawner->CustomerServed(customer->sceneObject());
    for (OrderedProductUI* row : OrderedMenuProducts)
        if (row) row->sceneObject()->SetActive(false);
    const bool dineIn = hearth::Random::Range(0, 2) == 1;
    if (OrderQueueManager::Instance) OrderQueueManager::Instance->AddDelivery(CurrentOrderedProducts, dineIn);
    Show(LeaveCheckOutBtn, true);
    CurrentCustomer = nullptr;
    if (IsTutorial())
        ReportTutorialPayment();
    else
        CountCheckOutQuest();
}

void OrderManager::SpawnTakeAwayBag(bool _dineIn) {
    if (!chefManager) {
        Log::Error("SpawnTakeAwayBag: there is no chef to bring the order");
        return;
    }
    if (_dineIn && SittingManager::Instance && SittingManager::Instance->AreThereAvailableChairs())
        chefManager->DeliverDineInToCustomer();
    else
        chefManager->DeliverTakeAwayBagToCustomer();
}

void OrderManager::GrabShopingBag(SceneObject* currentBag, bool isDine) {
    SceneObject* head = CustSpawner && !CustSpawner->secondQueueCustomers.empty()
                            ? CustSpawner->secondQueueCustomers.front()
                            : nullptr;
    CustomerMovement* customer = head ? head->GetComponent<CustomerMovement>() : nullptr;
    if (!customer) {
        Log::Warning("GrabShopingBag: nobody is waiting for this order; the {} goes back to its pool",
                     isDine ? "tray" : "bag");
        if (currentBag && Alpha_ObjectPooler::Instance)
            Alpha_ObjectPooler::Instance->ReturnObjToPool(isDine ? Kind::Tray : Kind::Bag, currentBag);
        return;
    }
    AwaitngCus = customer;
    if (isDine) {
        Tray = currentBag;
        if (customer->animator) customer->animator->SetTrigger("IdleTray");
        StartSequence(TrayHandOverCo(customer, customer->TrayTransform));
    } else {
        newBag = currentBag;
        if (customer->animator) customer->animator->SetTrigger("PickUp");
        StartSequence(BagHandOverCo(customer, customer->HandTransform));
    }
}

hearth::Sequence OrderManager::TrayHandOverCo(CustomerMovement* customer, Transform* TrayTransform) {
    SceneObject* tray = Tray;
    customer->Tray = tray;
    co_await hearth::WaitForSeconds(kHoldDelay);
    CarryTo(tray, TrayTransform, glm::vec3(0.0f));
    if (CustSpawner) CustSpawner->ServeSecondQueueCustomerDineIn(customer->sceneObject());
    if (AwaitngCus == customer) AwaitngCus = nullptr;
    co_await hearth::WaitForSeconds(kEndDayCheckDelay);
    FinishHandOver();
}

hearth::Sequence OrderManager::BagHandOverCo(CustomerMovement* customer, Transform* HandTransform) {
    SceneObject* bag = newBag;
    customer->Bag = bag;
    co_await hearth::WaitForSeconds(kHoldDelay);
    CarryTo(bag, HandTransform, kBagInHandOffset);
    co_await hearth::WaitForSeconds(kBagInHand);
    CarryTo(bag, customer->BagTransform, glm::vec3(0.0f));
    if (CustSpawner) CustSpawner->ServeSecondQueueCustomer(customer->sceneObject());
    if (AwaitngCus == customer) AwaitngCus = nullptr;
    co_await hearth::WaitForSeconds(kEndDayCheckDelay);
    FinishHandOver();
}

void OrderManager::FinishHandOver() {
    if (GameManager::Instance) GameManager::Instance->CheckEndDay();
    if (!IsTutorial()) return;
    ++counter;
    TutorialManager* tutorial = GameManager::Instance ? GameManager::Instance->tutorialManager : nullptr;
    if (counter < kTutorialServings || !tutorial) return;
}

// The day report, the quests and the tutorial take these calls once they are
// part of the shop; until then only the counters kept here move.
void OrderManager::RecordDaySale(int /*amount*/) {}

void OrderManager::CountCheckOutQuest() {
    SceneObject* quests = GameManager::Instance ? GameManager::Instance->questManager : nullptr;
    if (!quests) return;
}

void OrderManager::ReportTutorialPayment() {
    ++TotalcusCountForTut;
    TutorialManager* tutorial = GameManager::Instance ? GameManager::Instance->tutorialManager : nullptr;
    if (!tutorial) return;
}

void OrderManager::PublishPaymentState() {
    if (paymentStateProvider_) return;
    paymentStateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["OrderManager.AwaitngCus"] =
            AwaitngCus ? nlohmann::ordered_json(AwaitngCus->sceneObject()->name) : nlohmann::ordered_json();
        state["OrderManager.TotalcusCountForTut"] = TotalcusCountForTut;
        state["OrderManager.counter"] = counter;
    });
}

}  // namespace Hearthline
