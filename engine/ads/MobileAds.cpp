#include "engine/ads/MobileAds.hpp"

#include <fmt/format.h>

#include <deque>
#include <mutex>

#include "engine/ads/AdNetwork.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace hearth::ads {
namespace {

constexpr size_t kHistoryLines = 12;
constexpr int kInspectorSortOrder = 31000;

struct State {
    std::mutex mutex;
    std::deque<std::string> history;
    InitializationStatus status;
    int inspectorId = 0;
};
State& S() {
    static State s;
    return s;
}

InitializationStatus AdapterStates(double latency) {
    InitializationStatus status;
    status.adapters["HouseAdsAdapter"] = {AdapterStatus::State::Ready, "Serves the studio's own promotions.",
                                          latency};
    status.adapters["MediationAdapter"] = {AdapterStatus::State::NotReady,
                                           "No mediation partners on this platform.", 0};
    return status;
}

// Rewrites the inspector's text from the network's current state each frame.
class AdInspectorView : public Behaviour<AdInspectorView> {
public:
    ui::Text* body = nullptr;
    std::function<void(const AdError*)> onClosed;

    void Update() override {
        if (!body) return;
        const NetworkConfig c = AdNetwork::Config();
        std::string text = "<b>Adapters</b>\n";
        const InitializationStatus status = MobileAds::LastStatus();
        if (status.adapters.empty()) text += "  not initialised\n";
        for (const auto& [name, a] : status.adapters)
            text += fmt::format("  {}: {} - {}\n", name,
                                a.InitializationState == AdapterStatus::State::Ready ? "ready" : "not ready",
                                a.Description);
        text += fmt::format(
            "<b>Network</b>\n  fill rate {:.0f}%, latency {:.1f} s, break {:.0f} s, open failures {:.0f}%\n"
            "  callbacks on the {} thread, {} request(s) in flight\n<b>Latest events</b>\n",
            c.fillRate * 100, c.latencySeconds, c.breakSeconds, c.openFailRate * 100,
            AdNetwork::RaiseAdEventsOnMainThread() ? "main" : "network", AdNetwork::PendingJobs());
        for (const std::string& line : MobileAds::History()) text += "  " + line + "\n";
        body->text = text;
    }
};

void CloseInspector() {
    auto* obj = dynamic_cast<SceneObject*>(Object::FindByInstanceID(S().inspectorId));
    S().inspectorId = 0;
    if (!obj || obj->isDestroyed()) return;
    auto* view = obj->transform()->Find("AdInspector")->sceneObject()->GetComponent<AdInspectorView>();
    auto done = view ? view->onClosed : nullptr;
    Destroy(obj);
    if (done) done(nullptr);
}

void BuildInspector(std::function<void(const AdError*)> onClosed) {
    Scene& s = SceneManager::PersistentScene();
    SceneObject* canvas = s.CreateObject("AdInspectorCanvas");
    canvas->AddComponent<ui::Canvas>()->sortOrder = kInspectorSortOrder;
    canvas->AddComponent<ui::RectTransform>();
    SceneObject* panel = s.CreateObject("AdInspector", canvas->transform());
    panel->AddComponent<ui::RectTransform>()->Place({1, 1}, {-40, -170}, {1100, 620}, {1, 1});
    auto* back = panel->AddComponent<ui::Image>();
    back->sprite = ui::Sprite::RoundedRect(24);
    back->color = {0.05f, 0.06f, 0.1f, 0.92f};

    SceneObject* title = s.CreateObject("AdInspectorTitle", panel->transform());
    title->AddComponent<ui::RectTransform>()->Stretch(32, 540, 140, 16);
    auto* t = title->AddComponent<ui::Text>();
    t->text = "Ad inspector";
    t->fontSize = 44;
    t->bold = true;
    t->color = {1.0f, 0.85f, 0.45f, 1.0f};
    t->raycastTarget = false;

    SceneObject* bodyObj = s.CreateObject("AdInspectorBody", panel->transform());
    bodyObj->AddComponent<ui::RectTransform>()->Stretch(32, 24, 32, 96);
    auto* body = bodyObj->AddComponent<ui::Text>();
    body->fontSize = 26;
    body->raycastTarget = false;
    body->color = {0.85f, 0.92f, 1.0f, 1.0f};

    SceneObject* close = s.CreateObject("AdInspectorClose", panel->transform());
    close->AddComponent<ui::RectTransform>()->Place({1, 1}, {-20, -20}, {110, 64}, {1, 1});
    auto* face = close->AddComponent<ui::Image>();
    face->sprite = ui::Sprite::RoundedRect(16);
    face->color = {0.91f, 0.38f, 0.3f, 1.0f};
    SceneObject* word = s.CreateObject("Text", close->transform());
    word->AddComponent<ui::RectTransform>()->Stretch();
    auto* w = word->AddComponent<ui::Text>();
    w->text = "Close";
    w->fontSize = 30;
    w->bold = true;
    w->color = {1.0f, 1.0f, 1.0f, 1.0f};
    w->raycastTarget = false;
    w->SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    close->AddComponent<ui::Button>()->onClick.AddPersistentListener([] { CloseInspector(); });

    auto* view = panel->AddComponent<AdInspectorView>();
    view->body = body;
    view->onClosed = std::move(onClosed);
    view->Update();
    S().inspectorId = canvas->GetInstanceID();
}

}  // namespace

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    const double latency = AdNetwork::Config().latencySeconds;
    AdNetwork::Schedule(latency, [onComplete, latency] {
        InitializationStatus status = AdapterStates(latency);
        {
            std::lock_guard lock(S().mutex);
            S().status = status;
        }
        Record("Initialised the adapters");
        AdNetwork::Deliver([onComplete, status] {
            if (onComplete) onComplete(status);
        });
    });
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool on) {
    AdNetwork::SetRaiseAdEventsOnMainThread(on);
}

void MobileAds::OpenAdInspector(std::function<void(const AdError*)> onClosed) {
    if (IsAdInspectorOpen()) return;
    BuildInspector(std::move(onClosed));
}

bool MobileAds::IsAdInspectorOpen() {
    auto* obj = dynamic_cast<SceneObject*>(Object::FindByInstanceID(S().inspectorId));
    return obj && !obj->isDestroyed();
}

void MobileAds::Record(std::string line) {
    std::lock_guard lock(S().mutex);
    S().history.push_back(std::move(line));
    while (S().history.size() > kHistoryLines) S().history.pop_front();
}

std::vector<std::string> MobileAds::History() {
    std::lock_guard lock(S().mutex);
    return {S().history.begin(), S().history.end()};
}

InitializationStatus MobileAds::LastStatus() {
    std::lock_guard lock(S().mutex);
    return S().status;
}

void MobileAds::Reset() {
    AdNetwork::Reset();
    std::lock_guard lock(S().mutex);
    S().history.clear();
    S().status = {};
    S().inspectorId = 0;
}

}  // namespace hearth::ads
