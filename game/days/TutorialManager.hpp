#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"

namespace hearth {
class BoxCollider;
class PathLine;
class SceneObject;
class TweenAnimation;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class DayNightCycle;
class EquipmentManager;
class StoreManager;

// The guided first day of a new game: open the shop, buy a licence and its
// stock, set a price, wait for the delivery, take six payments, look into
// the kitchen, let six orders be handed over and rest for the night. Each
// step says what to do in the message box, lights a marker on the floor,
// draws the walking path to it and points a hand at the next control, while
// the controls that do not belong to the step are locked. Its object is
// active only while the tutorial runs; the last one created is published.
class TutorialManager : public hearth::Behaviour<TutorialManager>, public hearth::Published<TutorialManager> {
public:
    // Where the player is on the script; the step buttons and the kitchen
    // marker act only at their own step.
    enum class Step { OpenShop, UsePc, InStore, AwaitDelivery, GoToCounter, Payments, Kitchen, Night, Ended };

    // Glowing floor markers at the door, the PC, the cash counter and the kitchen.
    hearth::SceneObject* OpenShopGlow = nullptr;
    hearth::SceneObject* PcGlow = nullptr;
    hearth::SceneObject* CheckOutGlow = nullptr;
    hearth::SceneObject* KitchenGlow = nullptr;
    // The tutorial's own action buttons, offered by its trigger volumes.
    hearth::SceneObject* OpenOfficeBtn = nullptr;
    hearth::SceneObject* PcBtn = nullptr;
    hearth::SceneObject* CashCounterBtn = nullptr;
    // The message box, its text and its pop-in.
    hearth::SceneObject* TutorialMsgBox = nullptr;
    hearth::ui::Text* TutMsgTxt = nullptr;
    hearth::TweenAnimation* TutMsgTxtAnim = nullptr;
    // Where the message box sits while walking, and at the counter: its
    // rect's anchored position and size for each. At the counter it fills the
    // gap between the order card (left) and the card terminal (right), whose
    // middle is 76 units right of the screen's at every UI size; 580 wide
    // keeps it off both cards up to a UI size of 103%.
    hearth::ui::RectTransform* TutMsgBoxRect = nullptr;
    glm::vec4 MsgBoxWalking{12.0f, -150.0f, 840.0f, 150.0f};
    glm::vec4 MsgBoxAtCounter{76.0f, -22.0f, 580.0f, 150.0f};
    // The walking path from the player to a marker; drawn while its object is active.
    hearth::PathLine* playerPAthDrawer = nullptr;
    // The normal trigger volumes of the sign board, the PC and the cash counter.
    hearth::BoxCollider* SignBoardCol = nullptr;
    hearth::BoxCollider* PcColider = nullptr;
    hearth::BoxCollider* CheckOutCol = nullptr;
    StoreManager* smanager = nullptr;
    EquipmentManager* equipmentManager = nullptr;
    // Pointer hands: the licence buy button, the stock tab, the buy button,
    // the product's add button, the menu tab, the price slider, the set-price
    // button, the PC's close button, the checkout's payment button, the
    // delivery panel.
    hearth::SceneObject* LisenceBuyHand = nullptr;
    hearth::SceneObject* StoreHand = nullptr;
    hearth::SceneObject* BuyHand = nullptr;
    hearth::SceneObject* ProductAddtoCartHand = nullptr;
    hearth::SceneObject* StockHandBtn = nullptr;
    hearth::SceneObject* SliderHand = nullptr;
    hearth::SceneObject* SetPriceHand = nullptr;
    hearth::SceneObject* CloseBtnHand = nullptr;
    hearth::SceneObject* PaymentBtnHand = nullptr;
    hearth::SceneObject* DeliveryHand = nullptr;
    // Buttons locked while the tutorial leads elsewhere.
    hearth::ui::Button* AddProductToCartBtn = nullptr;
    hearth::ui::Button* BuyBtn = nullptr;
    hearth::ui::Button* CloseBtn = nullptr;
    hearth::ui::Button* LeaveCheckOutBtn = nullptr;
    hearth::ui::Button* WatchAdDeliver = nullptr;
    DayNightCycle* dayNightCycle = nullptr;
    // The last step's button and the two hands pointing at it.
    hearth::SceneObject* StartNewDayBtn = nullptr;
    hearth::SceneObject* StartNewDayHand = nullptr;
    hearth::SceneObject* NewDayHandBtn = nullptr;

    // The rest of the game reaches the tutorial as `instance`.
    static inline TutorialManager*& instance = Instance;

    static constexpr int kCustomersToServe = 6;
    static constexpr float kWaitForCustomersSeconds = 10.0f;
    static constexpr float kRestMessageDelay = 4.0f;
    static constexpr float kNewDayButtonDelay = 5.0f;
    static constexpr float kEndSeconds = 2.0f;

    static inline const std::string kOpenShopMsg = "Move on the marked area and open the shop";
    static inline const std::string kUsePcMsg =
        "Great! Now move towards the marked area and use Pc to buy products for shop";
    static inline const std::string kWaitCustomersMsg = "Great! Now wait for the customers";
    static inline const std::string kGoToCounterMsg = "Go to cash counter for customers payment";
    static inline const std::string kKitchenMsg =
        "Great! Now go to the kitchen and check if the order is being prepared";
    static inline const std::string kWaitOrdersMsg = "Great! Now wait for all customers order";
    static inline const std::string kRestMsg =
        "Great now It's time to rest. Since no customers will arrive during the night";
    // "Now receive payments from at least 6 customers : " and the count, its number in green.
    static std::string PaymentsMessage(int TotalCus);

    // The step buttons: each acts (and returns true) only at its own step,
    // so its binding opens the shop, the PC or the checkout only then.
    bool OpenShop();
    bool UsePc();
    bool OnCheckOutBtn();
    void OnBuyLisence();
    void TurnOnCheckOutGlow();
    void UpdateTotalCusPayment(int TotalCus);
    void TurnOnExitBtnFun();
    void OnKitchenGlow();
    void SetNight();
    void EndTutorial();
    // A tutorial trigger volume reached (or left): offers its place's button
    // only while the script waits for it.
    enum class Place { OfficeDoors, PC, CashCounter };
    void OfferButton(Place place, bool show);

    Step step() const { return step_; }
    const std::string& message() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Say(const std::string& text);
    void PlaceMsgBox(glm::vec4 place);
    void ShowPath(hearth::SceneObject* marker);
    void HidePath();
    hearth::Sequence CheckOutGuideCo();
    hearth::Sequence NightCo();
    hearth::Sequence EndCo();

    Step step_ = Step::OpenShop;
    int paid_ = 0;
    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
