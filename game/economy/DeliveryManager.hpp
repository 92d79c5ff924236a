#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/economy/DeliveryDataHolder.hpp"

namespace hearth {
class SceneObject;
class TweenAnimation;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace hearth

namespace Hearthline {

class ProductDetails;
class RewardedAdController;

// Stock bought on the office PC, on its way: a first-in first-out queue of
// packs. The head pack counts down on the HUD's delivery panel; at zero its
// units join the stock, customers may come again, and the next pack starts.
// The player may cut the wait once per pack for coins, or by watching an ad.
//
// The queue is saved to "DeliveryData.json" in the data folder after every
// change, and a copy of the same text goes into the preference store in the
// same frame as the coins paid for it or the stock it brought. The preference
// store saves all of a frame's changes together, so at a restart that copy is
// the queue that matches the coins and the stock, whatever moment a crash
// hit: the file is rewritten from it when the two differ, and packs in a file
// the store has no copy of were never paid for. After a restart the head pack
// counts down again from its full time. The last one created is published.
class DeliveryManager : public hearth::Behaviour<DeliveryManager> {
public:
    static inline DeliveryManager* Instance = nullptr;

    // The countdown sequence is running.
    bool isDelivering = false;
    DeliveryDataHolder AllDeliveryDta;
    // The HUD panel of the pack being timed.
    hearth::SceneObject* DeliveryPanel = nullptr;
    // Restarted for each pack and each time the panel shows again.
    hearth::TweenAnimation* PanelAnim = nullptr;
    hearth::ui::Text* RemainingTime = nullptr;
    hearth::ui::Image* Avatar = nullptr;
    hearth::ui::Text* AvatarName = nullptr;
    // The stock-arrived notice.
    hearth::SceneObject* DeliveryNotifier = nullptr;
    RewardedAdController* RAC = nullptr;
    // Seconds left for the head pack.
    float wait_Time = 0.0f;
    // The coin speed-up was used on the head pack.
    bool AlreadyBuyed = false;

    static constexpr int kSpeedUpPrice = 100;
    static constexpr float kCountdownStep = 0.1f;
    static constexpr double kCountdownWait = 0.1;
    static constexpr double kNotifierSoundDelay = 0.8;
    static constexpr double kNotifierHold = 2.0;
    static constexpr double kResetSaveDelay = 1.0;
    static inline const std::string kNotEnoughCoins = "Sorry!!! not enough coins";
    static inline const std::string kFileName = "DeliveryData.json";
    // Runs after each save of the file; the crash tests end the process there.
    static inline void (*afterFileSavedForTesting)() = nullptr;

    // "<data folder>/DeliveryData.json".
    static std::string FilePath();
    // "{0}:{1:00}" of the whole seconds: 180 shows 3:00, 9.5 shows 0:09.
    static std::string FormatRemaining(float seconds);

    // One pack of this card joins the queue.
    void AddDelivery(const ProductDetails& iD);
    // A purchase's packs join the queue in cart order, saved once: each
    // save reaches the disk, and a cart of many packs would stall on them.
    void AddDeliveries(const std::vector<ProductDetails*>& cart);
    // The PC opens (false) or closes (true): the panel follows while packs wait.
    void CheckAndActivatePanel(bool Active);
    // Shows the panel only while a pack is being timed.
    void ToggleDeliveryPanel(bool active);
    // Once per pack, for kSpeedUpPrice coins.
    void SpeedUpWithCoin();
    // Through a rewarded ad, as often as wished.
    void _SpeedDeliveryReward();
    void SaveDeliveryToJason();
    // Restores the saved queue and starts its countdown.
    void loadFromJason();
    // A new game: the countdown stops, the panel hides, the queue empties at
    // once and is saved empty a second later.
    void ResetJsonDeliveryDat();
    hearth::Sequence SaveCo();

    void Awake() override;
    // A continued game restores its queue; a new game (the tutorial) does not.
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const hearth::CloneMap& map) override;

private:
    void StartDelivery();
    void Append(const ProductDetails& iD);
    void SkipDeliveryTime();
    hearth::Sequence CountdownCo();
    void Deliver(const deliveryData& d);
    hearth::Sequence NotifierCo();
    void WriteFile(const std::string& text);
    void RestoreWithoutJournal();
    void PublishState();

    int countdown_ = 0;
    int stateProvider_ = 0;
};

}  // namespace Hearthline
