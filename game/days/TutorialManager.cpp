/*
 * Runs the first-day script as a state machine on step_: a step button tests the step, moves it
 * on, then swaps the message, floor marker, path and pointer hands for those of the next stage.
 * Waiting is done in three sequences, started by TurnOnCheckOutGlow, SetNight and EndTutorial, so
 * those calls return while the script is still going on. Awake shuts the normal trigger volumes
 * and later steps lock buttons; EndCo releases these locks, records the tutorial as played and
 * finally switches the object off.
 */
#include "game/days/TutorialManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/PathLine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/economy/EquipmentManager.hpp"
#include "game/economy/StoreManager.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/OpenDoor.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {
namespace {

// A null pointer is skipped here and in the two helpers below, so the steps can name their objects
// without checking each one first.
void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Interactable(hearth::ui::Button* button, bool on) {
    if (button) button->interactable = on;
}

void Enable(hearth::BoxCollider* col, bool on) {
    if (col) col->SetEnabled(on);
}

const char* StepName(TutorialManager::Step s) {
    using S = TutorialManager::Step;
    // Without a default case, a compiler can warn when a new Step has no name here. The "?" is
    // reached only by a value outside the enumerators.
    switch (s) {
        case S::OpenShop:
            return "OpenShop";
        case S::UsePc:
            return "UsePc";
        case S::InStore:
            return "InStore";
        case S::AwaitDelivery:
            return "AwaitDelivery";
        case S::GoToCounter:
            return "GoToCounter";
        case S::Payments:
            return "Payments";
        case S::Kitchen:
            return "Kitchen";
        case S::Night:
            return "Night";
        case S::Ended:
            return "Ended";
    }
    return "?";
}

}  // namespace

// With TotalCus 2 the line ends in "2/6", only the 2 going through GreenString. The target is
// written out twice as text, so a change to kCustomersToServe does not reach it.
std::string TutorialManager::PaymentsMessage(int TotalCus) {
    return "Now receive payments from at least 6 customers : " +
           GameManager::GreenString(std::to_string(TotalCus)) + "/" + "6";
}

// ---- Life ----

void TutorialManager::Awake() {
    Publish();
    // The normal sign-board, PC and cash-counter volumes stay shut while the
    // tutorial's own volumes offer its buttons.
    Enable(SignBoardCol, false);
    // These volumes stay shut until EndCo, whatever step the script has reached.
    Enable(PcColider, false);
    Enable(CheckOutCol, false);
    state_.Set([this](nlohmann::ordered_json& state) {
        state["TutorialManager.step"] = StepName(step_);
        state["TutorialManager.message"] = message();
        state["TutorialManager.paid"] = paid_;
        // With no OrderManager the two counts are left out of the state, not reported as zero.
        if (OrderManager::Instance) {
            state["TutorialManager.payments"] = OrderManager::Instance->TotalcusCountForTut;
            state["TutorialManager.handOvers"] = OrderManager::Instance->counter;
        }
    });
}

void TutorialManager::Start() {
    step_ = Step::OpenShop;
    ShowPath(OpenShopGlow);
    Show(OpenShopGlow, true);
    Say(kOpenShopMsg);
    Show(TutorialMsgBox, true);
    // The chef stays hidden until UsePc succeeds.
    if (GameManager::Instance) Show(GameManager::Instance->Chef, false);
}

void TutorialManager::OnDestroy() {
    Unpublish();
}

// Reads back what the label shows now, not a stored copy. The static empty string gives the
// returned reference something lasting to refer to when there is no label.
const std::string& TutorialManager::message() const {
    static const std::string none;
    return TutMsgTxt ? TutMsgTxt->text : none;
}

// The pop-in and the sound run on each call, even when the text is unchanged. The box itself is
// not switched on here, so a step that follows a hidden box has to show it too.
void TutorialManager::Say(const std::string& text) {
    if (TutMsgTxt) TutMsgTxt->text = text;
    if (TutMsgTxtAnim) TutMsgTxtAnim->DORestart();
    SoundsManager::Play(&SoundsManager::taskUpdateSound);
}

void TutorialManager::PlaceMsgBox(glm::vec4 place) {
    if (!TutMsgBoxRect) return;
    // The four numbers are x, y, width and height: MsgBoxAtCounter puts a 580 by 150 box at (76,
    // -22).
    TutMsgBoxRect->anchoredPosition = {place.x, place.y};
    TutMsgBoxRect->sizeDelta = {place.z, place.w};
}

void TutorialManager::ShowPath(hearth::SceneObject* marker) {
    if (!playerPAthDrawer || !marker) return;
    // The destination is set before the line is switched on, so it does not appear pointing at the
    // previous marker. The position is read once; a marker that moves later is not followed.
    playerPAthDrawer->SetDestination(marker->transform()->position());
    playerPAthDrawer->sceneObject()->SetActive(true);
}

void TutorialManager::HidePath() {
    if (playerPAthDrawer) playerPAthDrawer->sceneObject()->SetActive(false);
}

void TutorialManager::OfferButton(Place place, bool show) {
    // A button offered away from its step would open the shop twice, or lock
    // the counter before any customer can come.
    if (show) {
        // Only an offer is filtered; a call with show false passes through and hides the button at
        // any step. Entering the PC volume during OpenShop turns show into false, so PcBtn is
        // hidden, not shown.
        if (place == Place::OfficeDoors) show = step_ == Step::OpenShop;
        if (place == Place::PC) show = step_ == Step::UsePc;
        if (place == Place::CashCounter) show = step_ == Step::GoToCounter;
    }
    if (place == Place::OfficeDoors) Show(OpenOfficeBtn, show);
    if (place == Place::PC) Show(PcBtn, show);
    if (place == Place::CashCounter) Show(CashCounterBtn, show);
}

// ---- The script ----

bool TutorialManager::OpenShop() {
    // The step moves before anything else happens, so a second press fails this test and returns
    // false.
    if (step_ != Step::OpenShop) return false;
    step_ = Step::UsePc;
    Show(OpenOfficeBtn, false);
    Show(OpenShopGlow, false);
    Say(kUsePcMsg);
    // No HidePath is needed first: the new destination replaces the one at the door.
    ShowPath(PcGlow);
    Show(PcGlow, true);
    return true;
}

bool TutorialManager::UsePc() {
    if (step_ != Step::UsePc) return false;
    step_ = Step::InStore;
    if (GameManager::Instance) Show(GameManager::Instance->Chef, true);
    HidePath();
    // Stays locked for the rest of the tutorial; EndCo unlocks it.
    Interactable(WatchAdDeliver, false);
    Show(PcGlow, false);
    Show(LisenceBuyHand, true);
    // The box is out of the way while the store is open, and CheckOutGuideCo brings it back.
    Show(TutorialMsgBox, false);
    Show(PcBtn, false);
    if (smanager) {
        smanager->OpenEquipItems();
        smanager->FocusLisences();
    }
    if (equipmentManager) equipmentManager->ToggleAllBtns(false);
    Show(DeliveryHand, true);
    return true;
}

void TutorialManager::OnBuyLisence() {
    // Tests the tutorial flag, not step_, and leaves the step at whatever it was; the arrival of
    // the delivery is what moves the script on.
    if (!GameManager::InTutorial()) return;
    Show(StoreHand, true);
    Show(LisenceBuyHand, false);
    if (smanager && smanager->StoreBtn)
        if (auto* tab = smanager->StoreBtn->sceneObject()->GetComponent<hearth::ui::Button>())
            tab->interactable = true;
}

void TutorialManager::TurnOnCheckOutGlow() {
    if (!GameManager::InTutorial()) return;
    // Only the first arrival leads to the counter; a later pack changes nothing.
    if (step_ != Step::InStore && step_ != Step::AwaitDelivery) return;
    step_ = Step::AwaitDelivery;
    StartSequence(CheckOutGuideCo());
}

hearth::Sequence TutorialManager::CheckOutGuideCo() {
    Show(DeliveryHand, false);
    Show(TutorialMsgBox, true);
    Say(kWaitCustomersMsg);
    co_await hearth::WaitForSeconds(kWaitForCustomersSeconds);
    // Set only after the ten-second wait, so until then OfferButton keeps the counter button
    // hidden and OnCheckOutBtn returns false.
    step_ = Step::GoToCounter;
    ShowPath(CheckOutGlow);
    Show(CheckOutGlow, true);
    Say(kGoToCounterMsg);
}

bool TutorialManager::OnCheckOutBtn() {
    if (step_ != Step::GoToCounter) return false;
    step_ = Step::Payments;
    Show(CashCounterBtn, false);
    Show(PaymentBtnHand, true);
    Show(CheckOutGlow, false);
    HidePath();
    // The player cannot leave the counter with this button until EndCo; TurnOnExitBtnFun closes
    // the panel itself.
    Interactable(LeaveCheckOutBtn, false);
    PlaceMsgBox(MsgBoxAtCounter);
    // Puts "0/6" in the box straight away, before the first payment is reported.
    UpdateTotalCusPayment(0);
    return true;
}

// Takes the running total, not an increment, and does not move the step on when the total reaches
// six; TurnOnExitBtnFun does that.
void TutorialManager::UpdateTotalCusPayment(int TotalCus) {
    paid_ = TotalCus;
    Say(PaymentsMessage(TotalCus));
}

void TutorialManager::TurnOnExitBtnFun() {
    if (OrderManager::Instance) OrderManager::Instance->CloseCheckOutPanel();
    // Moving on only from Payments keeps a call at Night or Ended from setting the script back.
    if (step_ == Step::Payments) step_ = Step::Kitchen;
    PlaceMsgBox(MsgBoxWalking);
    Say(kKitchenMsg);
    ShowPath(KitchenGlow);
    Show(KitchenGlow, true);
}

void TutorialManager::OnKitchenGlow() {
    // Before the payments the kitchen has nothing to show.
    if (step_ != Step::Kitchen) return;
    HidePath();
    Show(KitchenGlow, false);
    // The step stays at Kitchen while the orders are handed over; SetNight ends it.
    Say(kWaitOrdersMsg);
}

void TutorialManager::SetNight() {
    // Night can follow any earlier step, but it starts once: a repeated call, or one after the
    // end, does nothing.
    if (step_ == Step::Night || step_ == Step::Ended) return;
    step_ = Step::Night;
    StartSequence(NightCo());
}

hearth::Sequence TutorialManager::NightCo() {
    HidePath();
    // Clears the kitchen marker in case the player never walked to it.
    Show(KitchenGlow, false);
    if (dayNightCycle) dayNightCycle->timeOfDay = DayNightCycle::kDayEnd;
    co_await hearth::WaitForSeconds(kRestMessageDelay);
    Show(TutorialMsgBox, true);
    Say(kRestMsg);
    // The delays add up: the rest message comes 4 seconds after nightfall and the new-day button 5
    // seconds later, at 9.
    co_await hearth::WaitForSeconds(kNewDayButtonDelay);
    Show(TutorialMsgBox, false);
    Show(StartNewDayBtn, true);
    Show(StartNewDayHand, true);
    Show(NewDayHandBtn, true);
}

void TutorialManager::EndTutorial() {
    // Ended is set before the sequence starts, so a second press cannot run the closing steps
    // twice.
    if (step_ == Step::Ended) return;
    step_ = Step::Ended;
    StartSequence(EndCo());
}

hearth::Sequence TutorialManager::EndCo() {
    Interactable(WatchAdDeliver, true);
    if (equipmentManager) equipmentManager->ToggleAllBtns(true);
    Interactable(AddProductToCartBtn, true);
    Interactable(LeaveCheckOutBtn, true);
    Interactable(BuyBtn, true);
    if (smanager) smanager->AllEnable();
    Enable(PcColider, true);
    Enable(CheckOutCol, true);
    GameManager* game = GameManager::Instance;
    if (game) Show(game->TutUi, false);
    Show(StartNewDayBtn, false);
    Show(StartNewDayHand, false);
    Show(PaymentBtnHand, false);
    hearth::PlayerPrefs::SetInt(PrefKeys::TutorialPlayed, 1);
    // On disk at once: a game closed at the report must not replay the tutorial over a wiped store.
    hearth::PlayerPrefs::Save();
    // From here InTutorial-style checks on this flag see a normal game, two seconds before
    // customers and quests are switched on.
    if (game) game->_isTut = false;
    Enable(SignBoardCol, true);
    co_await hearth::WaitForSeconds(kEndSeconds);
    // Fetched again because the manager may have gone or been replaced during the wait, which
    // would leave the earlier pointer dangling.
    game = GameManager::Instance;
    if (game && game->Cspawner) game->Cspawner->SpawnCus = true;
    if (game && game->_OfficeDoors) game->_OfficeDoors->CloseDoors();
    if (game) Show(game->questManager, true);
    // Comes last, once the sequence has nothing left to do.
    sceneObject()->SetActive(false);
}

}  // namespace Hearthline
