/*
 * Takes bought packs into a queue, times the one at the front and adds its units to the stock. New
 * packs and a restored queue both end in StartDelivery, which keeps a single countdown sequence
 * running until the queue is empty. The speed-ups leave the queue alone: they set wait_Time to
 * zero and let that sequence finish the pack. Each save puts the same text in the preference store
 * and in a file, and loading compares the two and takes the store's.
 */
#include "game/economy/DeliveryManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/platform/AppPaths.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/RewardedAdController.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/economy/ProductDetails.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {

using hearth::Log;
using hearth::PlayerPrefs;
using hearth::SceneObject;

namespace {

void Show(SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}

void ButtonClick() {
    if (SoundsManager::Instance) SoundsManager::Instance->PlayBtnClick();
}

// A file that is not a queue is kept for whoever wants to look at it.
void SetAside(const std::string& path) {
    // The time in the name keeps files set aside earlier from being replaced, unless two fall in
    // the same second.
    const std::string aside = path + ".corrupt-" + hearth::DateTime::Now().Format("yyyyMMdd-HHmmss");
    if (std::rename(path.c_str(), aside.c_str()) == 0)
        Log::Warning("DeliveryManager: kept the unreadable delivery file as {}", aside);
    else
        Log::Error("DeliveryManager: could not set the unreadable delivery file aside as {}", aside);
}

}  // namespace

std::string DeliveryManager::FilePath() {
    return hearth::AppPaths::persistentDataPath() + "/" + kFileName;
}

std::string DeliveryManager::FormatRemaining(float seconds) {
    // The cast cuts off the fraction: 65.9 becomes 65 and shows 1:05. Minutes are not split into
    // hours, so 3600 shows 60:00.
    const int s = static_cast<int>(seconds);
    return fmt::format("{0}:{1:02}", s / 60, s % 60);
}

void DeliveryManager::Awake() {
    Instance = this;
    RAC = RewardedAdController::_instance;
    PublishState();
}

void DeliveryManager::OnDestroy() {
    // The provider's callback holds a plain pointer to this object, so it has to go before the
    // object does.
    if (stateProvider_) hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    // A newer manager may have taken Instance over in its Awake, and it must stay published.
    if (Instance == this) Instance = nullptr;
}

void DeliveryManager::Start() {
    // Read from the store, not from the game manager's flag, whose first run
    // may come before or after this one.
    if (PlayerPrefs::GetInt(PrefKeys::TutorialPlayed, 0) != 0) loadFromJason();
}

// ---- The queue ----

void DeliveryManager::AddDelivery(const ProductDetails& iD) {
    // Append, save, start is the order to keep: the queue is on record before its countdown
    // begins. If a pack is already being timed, the new one just waits its turn.
    Append(iD);
    SaveDeliveryToJason();
    StartDelivery();
}

void DeliveryManager::AddDeliveries(const std::vector<ProductDetails*>& cart) {
    for (const ProductDetails* card : cart)
        if (card) Append(*card);
    SaveDeliveryToJason();
    StartDelivery();
}

void DeliveryManager::Append(const ProductDetails& iD) {
    deliveryData d;
    d.name = iD.ProductName;
    d.productType = iD.productType;
    d.Avatar = iD.Avatar;
    // Kept within what a saved queue may hold, or a restart would drop a paid pack.
    d.dTime = std::clamp(iD.DeliveryTime, 0, DeliveryDataHolder::kMaxDeliverySeconds);
    // A negative amount becomes 0, so a delivery cannot take units out of the stock.
    d.StockToAdd = std::max(iD.StockToAdd, 0);
    AllDeliveryDta.allData.push_back(std::move(d));
}

void DeliveryManager::StartDelivery() {
    // A second sequence would count the same wait_Time down twice as fast and remove packs twice.
    // The running one looks at the queue again after each pack, so it finds later additions by
    // itself.
    if (isDelivering || AllDeliveryDta.allData.empty()) return;
    isDelivering = true;
    countdown_ = StartSequence(CountdownCo());
}

// Each round of the outer loop handles one pack: show it, count down, remove it, save, deliver.
// The reference to the head is used only before the first wait, because the queue can change while
// the sequence is suspended.
hearth::Sequence DeliveryManager::CountdownCo() {
    while (!AllDeliveryDta.allData.empty()) {
        const deliveryData& head = AllDeliveryDta.allData.front();
        if (Avatar) Avatar->sprite = head.Avatar;
        if (AvatarName) AvatarName->text = head.name;
        if (PanelAnim) PanelAnim->DORestart();
        AlreadyBuyed = false;
        wait_Time = float(head.dTime);
        // Zero still counts as a pass, so a pack with a dTime of 0 shows 0:00 and arrives after
        // one wait of 0.1 seconds. When a speed-up sets wait_Time to zero, the current wait ends
        // first, then one more pass shows 0:00.
        while (wait_Time >= 0.0f) {
            if (RemainingTime) RemainingTime->text = FormatRemaining(wait_Time);
            wait_Time -= kCountdownStep;
            co_await hearth::WaitForSeconds(kCountdownWait);
        }
        if (AllDeliveryDta.allData.empty()) break;
        // Copied, because the erase below destroys the element that Deliver still needs.
        const deliveryData done = AllDeliveryDta.allData.front();
        AllDeliveryDta.allData.erase(AllDeliveryDta.allData.begin());
        // No wait may come between this save and Deliver. Both change the preference store, and in
        // one frame they are saved together; split apart, a crash could leave the pack gone from
        // the queue with its units not in stock.
        SaveDeliveryToJason();
        Deliver(done);
    }
    Show(DeliveryPanel, false);
    // Lets the next StartDelivery begin a new countdown.
    isDelivering = false;
}

void DeliveryManager::Deliver(const deliveryData& d) {
    const std::string key = PrefKeys::ItemKey(d.productType);
    // Added as long long and then capped: 2147483600 in stock plus 100 would overflow an int, and
    // is stored as 2147483647.
    const long long stock = static_cast<long long>(PlayerPrefs::GetInt(key, 0)) + d.StockToAdd;
    PlayerPrefs::SetInt(key, static_cast<int>(std::min<long long>(stock, INT_MAX)));
    Log::Info("DeliveryManager: {} units of {} arrived", d.StockToAdd, d.name);
    if (GameManager::Instance) GameManager::Instance->CheckCusSpawnCondition();
    // Runs as its own sequence, so the next pack's countdown does not wait the 2.8 seconds the
    // notice stays up.
    StartSequence(NotifierCo());
    if (GameManager::InTutorial() && TutorialManager::instance)
        TutorialManager::instance->TurnOnCheckOutGlow();
}

hearth::Sequence DeliveryManager::NotifierCo() {
    Show(DeliveryNotifier, true);
    co_await hearth::WaitForSeconds(kNotifierSoundDelay);
    if (SoundsManager::Instance) SoundsManager::Instance->PlayCheckPSound();
    co_await hearth::WaitForSeconds(kNotifierHold);
    Show(DeliveryNotifier, false);
}

// ---- The panel and the speed-ups ----

void DeliveryManager::CheckAndActivatePanel(bool Active) {
    // With no packs queued the panel is left as it is, whichever way it was asked to go.
    if (AllDeliveryDta.allData.empty()) return;
    Show(DeliveryPanel, Active);
    if (Active && PanelAnim) PanelAnim->DORestart();
}

void DeliveryManager::ToggleDeliveryPanel(bool active) {
    // Unlike CheckAndActivatePanel, this hides the panel when asked to show it with nothing being
    // timed, and does not restart the animation.
    Show(DeliveryPanel, active && isDelivering);
}

void DeliveryManager::SpeedUpWithCoin() {
    ButtonClick();
    if (!isDelivering) {
        // Nothing is counting down, so there is nothing to pay for.
        Log::Info("DeliveryManager: no delivery is on its way; the speed-up is not charged");
        return;
    }
    CurrencyManager* coins = CurrencyManager::instance;
    const int balance = coins ? PlayerPrefs::GetInt(coins->_coinsPref, coins->_CoinDefaultValue) : 0;
    // A balance equal to the price is enough: 100 coins buy the speed-up, 99 do not.
    if (!coins || balance < kSpeedUpPrice || AlreadyBuyed) {
        if (GameUIManager::Instance) GameUIManager::Instance->ShowWarning(kNotEnoughCoins);
        return;
    }
    // Stays set until the countdown moves on to the next pack, so pressing again before this one
    // arrives does not charge twice.
    AlreadyBuyed = true;
    coins->SubtractCurrency(coins->_coinsPref, kSpeedUpPrice);
    wait_Time = 0.0f;
}

void DeliveryManager::_SpeedDeliveryReward() {
    ButtonClick();
    if (!RAC) {
        Log::Warning("DeliveryManager: no rewarded-ad controller; the delivery speed-up ad is not available");
        return;
    }
    // Earlier listeners are removed first, or each press would leave one more behind and an old
    // one would fire with this reward.
    RAC->OnReward.RemoveAllListeners();
    // The reward can come after this manager is destroyed. The handle is asked for the object at
    // that moment, and nothing happens if it is gone.
    RAC->OnReward.AddListener([h = hearth::Handle<DeliveryManager>(this)] {
        if (DeliveryManager* d = h.Get()) d->SkipDeliveryTime();
    });
    RAC->ShowAd();
}

void DeliveryManager::SkipDeliveryTime() {
    // Acts on whichever pack is at the front when the reward comes. With none being timed it has
    // no effect, as the next pack sets wait_Time from its own dTime.
    wait_Time = 0.0f;
}

// ---- Saving and restoring ----

void DeliveryManager::WriteFile(const std::string& text) {
    // A failed write is only logged, because loadFromJason restores from the store's copy and
    // writes the file again.
    if (!hearth::Files::WriteAllText(FilePath(), text))
        Log::Error("DeliveryManager: could not write {}; the saved game keeps the queue", FilePath());
    if (afterFileSavedForTesting) afterFileSavedForTesting();
}

void DeliveryManager::SaveDeliveryToJason() {
    // One string serves both copies, since loadFromJason compares them character by character.
    const std::string text = AllDeliveryDta.ToJson();
    PlayerPrefs::SetString(PrefKeys::DeliveryJournal, text);
    WriteFile(text);
}

// Without the saved game's copy no pack of this game was ever paid for: a
// file with packs is one a crash left before the payment was saved.
void DeliveryManager::RestoreWithoutJournal() {
    const std::string path = FilePath();
    if (!hearth::Files::Exists(path)) {
        Log::Warning("JSON file not found.");
        return;
    }
    const std::optional<std::string> text = hearth::Files::ReadAllText(path);
    // Read into a local holder, so nothing from this file reaches the live queue. A file with an
    // empty queue passes without a message: that is what SaveCo leaves after a reset, when the
    // store has no copy either.
    DeliveryDataHolder read;
    const DeliveryDataHolder::ReadResult r = text ? read.FromJson(*text) : DeliveryDataHolder::ReadResult{};
    if (!text || r.corrupt) {
        Log::Error("DeliveryManager: {} is not a delivery queue ({}); no deliveries are pending", path,
                   text ? r.error : "unreadable");
        if (text) SetAside(path);
    } else if (!read.allData.empty()) {
        Log::Warning(
            "DeliveryManager: {} holds {} deliveries the saved game never paid for; they are dropped", path,
            read.allData.size());
        SetAside(path);
    }
}

void DeliveryManager::loadFromJason() {
    if (!PlayerPrefs::HasKey(PrefKeys::DeliveryJournal)) {
        RestoreWithoutJournal();
        StartDelivery();
        return;
    }
    const std::string path = FilePath();
    const std::string journal = PlayerPrefs::GetString(PrefKeys::DeliveryJournal, "");
    const std::optional<std::string> file =
        hearth::Files::Exists(path) ? hearth::Files::ReadAllText(path) : std::nullopt;
    // A missing file also compares as different, so it is written again below.
    bool rewrite = file != journal;
    if (!file) {
        Log::Warning("JSON file not found.");
    } else if (rewrite) {
        // A crash between the file and the store's save, or a hand-edited file.
        Log::Warning("DeliveryManager: {} did not match the saved game; the saved game's queue is used",
                     path);
        DeliveryDataHolder onDisk;
        // Parsed only to decide whether to keep the file. One that reads as a queue but differs is
        // simply overwritten.
        if (onDisk.FromJson(*file).corrupt) SetAside(path);
    }
    const DeliveryDataHolder::ReadResult r = AllDeliveryDta.FromJson(journal);
    if (r.corrupt) {
        Log::Error("DeliveryManager: {} is not a delivery queue ({}); no deliveries are pending", path,
                   r.error);
        // Here the file holds the same bad text as the store. It must be moved before the save
        // below writes over it; when the two differed, the file was dealt with above.
        if (file && !rewrite) SetAside(path);
        rewrite = true;
    }
    // Saving after a drop or a corrupt copy puts the cleaned queue in both places, so the next
    // start does not meet the same bad records.
    if (rewrite || r.dropped) SaveDeliveryToJason();
    StartDelivery();
}

void DeliveryManager::ResetJsonDeliveryDat() {
    StartSequence(SaveCo());
}

hearth::Sequence DeliveryManager::SaveCo() {
    // An old game's pack must not arrive in the new one.
    if (countdown_) StopSequence(countdown_);
    countdown_ = 0;
    isDelivering = false;
    wait_Time = 0.0f;
    Show(DeliveryPanel, false);
    AllDeliveryDta.allData.clear();
    // A new game's wipe leaves the store without a copy; the next purchase makes one.
    PlayerPrefs::DeleteKey(PrefKeys::DeliveryJournal);
    co_await hearth::WaitForSeconds(kResetSaveDelay);
    // Writes the queue as it stands after the delay, so a pack bought within that second is in the
    // file too. Only the file is written: SaveDeliveryToJason would put back the store's copy
    // deleted above.
    WriteFile(AllDeliveryDta.ToJson());
}

// ---- Automation ----

void DeliveryManager::RemapReferences(const hearth::CloneMap& map) {
    // RAC is not in this list, as Awake takes it from the ad controller's own instance pointer.
    DeliveryPanel = map.Fix(DeliveryPanel);
    PanelAnim = map.Fix(PanelAnim);
    RemainingTime = map.Fix(RemainingTime);
    Avatar = map.Fix(Avatar);
    AvatarName = map.Fix(AvatarName);
    DeliveryNotifier = map.Fix(DeliveryNotifier);
}

void DeliveryManager::PublishState() {
    // Keeps a second call from adding another provider, whose number would replace the first and
    // leave that one registered after OnDestroy.
    if (stateProvider_) return;
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        auto queue = nlohmann::ordered_json::array();
        for (const deliveryData& d : AllDeliveryDta.allData)
            queue.push_back({{"name", d.name},
                             {"productType", d.productType},
                             {"dTime", d.dTime},
                             {"StockToAdd", d.StockToAdd}});
        state["DeliveryManager.allData"] = std::move(queue);
        state["DeliveryManager.wait_Time"] = wait_Time;
        state["DeliveryManager.AlreadyBuyed"] = AlreadyBuyed;
        state["DeliveryManager.isDelivering"] = isDelivering;
        state["DeliveryManager.StockDeliveryTime"] = RemainingTime ? RemainingTime->text : "";
        state["DeliveryManager.StockDeliveryPanel"] = DeliveryPanel && DeliveryPanel->activeInHierarchy();
    });
}

}  // namespace Hearthline
