// The cash counter's life, its view, its published state, and the calls
// still waiting for later parts of the shop. Order taking, payment and
// hand-over have their own files.
#include "game/checkout/OrderManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/render/Outlinable.hpp"
#include "game/checkout/InputPriceManager.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/days/QuestManager.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/kitchen/OrderQueueManager.hpp"
#include "game/shop/CharacterHandler.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::SceneObject;

// Tolerates null, so the callers can switch optional scene objects without checking each one.
void OrderManager::Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void OrderManager::Awake() {
    Publish();
    PublishState();
    PublishPaymentState();
}

void OrderManager::OnDestroy() {
    Unpublish();
}

// ---------------------------------------------------------------------------
// The counter view
// ---------------------------------------------------------------------------

void OrderManager::StartCusChat() {
    if (GameUIManager::Instance) Show(GameUIManager::Instance->StartChatCusBtn, false);
    OpenCheckOutPanel();
}

// Enters the counter view. An order already generated for the customer is kept, because
// OrderUpdated stays true until that order is finished with; otherwise a new one is started here,
// alongside the one-second view change.
void OrderManager::OpenCheckOutPanel() {
    if (OrderQueueManager::Instance) OrderQueueManager::Instance->CheckAndActivatePanel(false);
    // Must be set before UpdateCusOrder, which only starts the order sequence while the player is
    // at the counter.
    isAtCheckOutCounter = true;
    // UpdateCusOrder reads the queue's head again, so the customer tested here is not necessarily
    // the one that orders.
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
    // The player may leave during this second. The buttons are therefore decided afterwards from
    // the current flags, and stay hidden if isAtCheckOutCounter has been cleared.
    co_await hearth::WaitForSeconds(kViewSeconds);
    ShowCounterButtons();
}

// The delayed entry point: CustomerOrderCo invokes it half a second after the order is stated, and
// CloseCheckOutPanel cancels it by this same method pointer.
void OrderManager::BtnOn() {
    ShowCounterButtons();
}

// Derives both buttons from the flags alone, so it can be called at any moment and repeatedly. At
// the counter with no order ready only LEAVE shows; with one ready both show; during payment or
// away from the counter neither does.
void OrderManager::ShowCounterButtons() {
    const bool free = isAtCheckOutCounter && !takingPayment;
    Show(CheckOutBtn, free && orderReady);
    Show(LeaveCheckOutBtn, free);
}

// Undoes OpenCheckOutPanel and gives the player control again. It leaves CurrentCustomer,
// OrderUpdated and orderReady alone, which is what lets the same order be offered on return.
// CustomerOrderCo also calls it when there is nothing to sell.
void OrderManager::CloseCheckOutPanel() {
    // Cleared first, so that a view or order sequence still waiting sees that the player has left
    // and does not bring the buttons back.
    isAtCheckOutCounter = false;
    CancelInvoke(&OrderManager::BtnOn);
    if (OrderQueueManager::Instance) OrderQueueManager::Instance->CheckAndActivatePanel(true);
    SoundsManager::Play(&SoundsManager::PlayKeyBoardBtnClick);
    if (GameManager::Instance && GameManager::Instance->crntPlayer)
        GameManager::Instance->crntPlayer->SetEnabled(true);
    // Deactivating the keypad also discards a half-typed amount, since it clears itself when it is
    // next enabled.
    if (InputPriceManager) InputPriceManager->sceneObject()->SetActive(false);
    Show(CheckOutCamera, false);
    Show(PlayerUiCanvas, true);
    Show(CheckOutUiCanvas, false);
    Show(FakeBillingScreen, true);
    Show(LeaveCheckOutBtn, false);
    Show(CheckOutBtn, false);
    if (GameManager::Instance && GameManager::Instance->crntPlayer)
        if (auto* player = GameManager::Instance->crntPlayer->sceneObject()->GetComponent<CharacterHandler>())
            player->OfferCashCounterAgain();
}

// ---------------------------------------------------------------------------
// Published state
// ---------------------------------------------------------------------------

void OrderManager::PublishState() {
    // A second call is a no-op, so the callback is registered once. It captures this and reads the
    // members when it runs, so it reports their values at that moment and not those at
    // registration.
    if (state_.IsSet()) return;
    state_.Set([this](nlohmann::ordered_json& state) {
        // Without a customer the key is still written, with a JSON null, so the set of keys does
        // not vary.
        state["OrderManager.CurrentCustomer"] =
            CurrentCustomer ? nlohmann::ordered_json(CurrentCustomer->sceneObject()->name)
                            : nlohmann::ordered_json();
        state["OrderManager.OrderUpdated"] = OrderUpdated;
        state["OrderManager.orderReady"] = orderReady;
        state["OrderManager.takingPayment"] = takingPayment;
        state["OrderManager.CurrentOrderedProducts"] = CurrentOrderedProducts;
        state["OrderManager.quantityTodeduct"] = quantityTodeduct;
        state["OrderManager.GrandTotalPrice"] = GrandTotalPrice;
        state["OrderManager.isAtCheckOutCounter"] = isAtCheckOutCounter;
        state["OrderManager.numberOfProducts"] = numberOfProducts;
        state["OrderManager.availableProducts"] = availableProducts;
    });
}

void OrderManager::PublishPaymentState() {
    if (paymentState_.IsSet()) return;
    // Same scheme as PublishState, in a slot of its own, for the members that payment and
    // hand-over change.
    paymentState_.Set([this](nlohmann::ordered_json& state) {
        state["OrderManager.AwaitngCus"] =
            AwaitngCus ? nlohmann::ordered_json(AwaitngCus->sceneObject()->name) : nlohmann::ordered_json();
        state["OrderManager.TotalcusCountForTut"] = TotalcusCountForTut;
        state["OrderManager.counter"] = counter;
    });
}

// ---------------------------------------------------------------------------
// Calls into parts of the shop still to come
// ---------------------------------------------------------------------------

// The day report adds one sold order and its amount to the day's totals.
void OrderManager::RecordDaySale(int amount) {
    DayReportManager* report = DayReportManager::Instance;
    if (!report) return;
    ++report->TotalSoldItems;
    report->UpdateTotalProfit(amount);
}

// The daily quests count one checkout (outside the tutorial).
void OrderManager::CountCheckOutQuest() {
    if (QuestManager::Instance) QuestManager::Instance->CheckQuestLimit(Quest::questType::PerformCheckOuts);
}

// The daily quests count every unit of an order as it is stated (outside the tutorial).
void OrderManager::CountSaleQuest(int units) {
    // One call per unit, so a quantity of 3 counts three times, and 0 or less counts nothing. The
    // manager is looked up again before each call. The tutorial test is not made here;
    // CustomerOrderCo makes it before calling.
    for (int u = 0; u < units && QuestManager::Instance; ++u)
        QuestManager::Instance->CheckQuestLimit(Quest::questType::Saleproducts);
}

// The tutorial shows the payment count; from the sixth payment on it offers its exit button.
void OrderManager::ReportTutorialPayment() {
    TutorialManager* tut = TutorialManager::instance;
    if (!tut) return;
    // Passes the count as it stands and does not raise it, so the caller has to count the payment
    // first.
    tut->UpdateTotalCusPayment(TotalcusCountForTut);
    if (TotalcusCountForTut >= kTutorialServings) tut->TurnOnExitBtnFun();
}

// The tutorial starts its night sequence after its sixth hand-over.
void OrderManager::StartTutorialNight() {
    if (TutorialManager::instance) TutorialManager::instance->SetNight();
}

}  // namespace Hearthline
