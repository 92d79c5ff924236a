/*
 * Checks the gate that stops play while there is no working connection. A local HTTP server plays
 * the possible answers to a probe, each test points the probe setting at one of its paths, and
 * frames are run until the gate leaves its Checking state. The results are read from the gate's
 * state, its panel, the time scale and the number of ad network starts in the log. Probes take
 * real time on other threads, so the waiting is bounded by the wall clock and not by a frame
 * count.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/ads/MobileAds.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Reachability.hpp"
#include "engine/platform/Settings.hpp"
#include "engine/platform/WebRequest.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiClick.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/InternetChecker.hpp"

using hearth::Engine;
using hearth::Settings;
using hearth::Time;
using Hearthline::AdsManager;
using Hearthline::InternetChecker;

namespace {

// The gate on, in a scene of its own with the ads facade, against a
// loopback server with the answers a probe can meet.
class Gate : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/generate_204",
                   [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server.Get("/portal", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>sign in</html>", "text/html");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/generate_204");
        });
        // Sleeps in 10 ms slices and looks at release between them, so a test that ends early does
        // not wait out the whole delay.
        server.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            const int ms = std::stoi(req.get_param_value("ms"));
            for (int waited = 0; waited < ms && !release; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = 204;
        });
        // The system picks a free port, and binding before the thread starts means the number is
        // known by the time ProbeAt builds an address.
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // The listen call blocks until the server is stopped, so it needs its own thread.
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

        hearth::Log::ClearCapture();
        Settings::SetBool("net.requireConnection", true);
        Settings::SetFloat("ads.latencySeconds", 0);
        hearth::Reachability::Force(false);  // the facade's own start initialises nothing
        AdsManager::Build(hearth::SceneManager::PersistentScene());
        hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("Gate");
        hearth::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<hearth::ui::Canvas>();
        canvas->AddComponent<hearth::ui::RectTransform>();
        gate = InternetChecker::Build(scene, canvas->transform());
        // Lets the start-up code run while the network is still forced off; only afterwards is it
        // switched on for the tests.
        Engine::RunFrames(2);
        hearth::Reachability::Force(true);
    }
    void TearDown() override {
        // The order matters: release ends a sleeping /slow handler, stop ends the listen call, and
        // only then can join return. The handlers use this fixture's members, so the thread has to
        // be finished before the fixture goes away.
        release = true;
        server.stop();
        thread.join();
        Engine::Reset();
        hearth::ads::MobileAds::Reset();
        // Nullopt lifts the forced answer, so later tests do not inherit it.
        hearth::Reachability::Force(std::nullopt);
        Settings::Reset();
    }

    void ProbeAt(const std::string& path) {
        // Changes the setting only; the next CheckInternetNow is what sends a probe there.
        Settings::SetString("net.probeUrl", "http://127.0.0.1:" + std::to_string(port) + path);
    }
    // Frames, with real time passing for the probes and the ad network, until pred holds.
    static bool Until(const std::function<bool()>& pred, double realSeconds = 8) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!pred()) {
            // The condition is tested before the limit, so one that already holds returns true
            // without running a frame.
            if (std::chrono::steady_clock::now() > limit) return false;
            Engine::Frame(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // True for Online, Offline and Off alike, so callers still have to check which one it is.
    bool Settled() const { return gate->State() != InternetChecker::GateState::Checking; }
    bool PanelShown() const { return gate->noInternetPanel->activeSelf(); }
    // Counts a log line, starting from zero because SetUp clears the capture.
    static int AdsStarts() { return hearth::Log::Count("Adapter: HouseAdsAdapter is initialized."); }

    httplib::Server server;
    std::thread thread;
    std::atomic<bool> release{false};
    int port = 0;
    InternetChecker* gate = nullptr;
};

}  // namespace

TEST_F(Gate, OnlyA204ComesBackOnline) {
    struct Case {
        const char* path;
        bool online;
    };
    // Good and bad answers alternate, so the panel and the clock are seen going both ways. /moved
    // leads to a 204 but is itself a redirect, and counts as offline. /slow would answer 204 after
    // six seconds, so the probe has to give up before that.
    for (const Case& c : {Case{"/portal", false}, Case{"/generate_204", true}, Case{"/fail", false},
                          Case{"/moved", false}, Case{"/generate_204", true}, Case{"/slow?ms=6000", false}}) {
        ProbeAt(c.path);
        gate->CheckInternetNow(false);
        EXPECT_EQ(gate->State(), InternetChecker::GateState::Checking) << c.path;
        ASSERT_TRUE(Until([&] { return Settled(); })) << c.path;
        EXPECT_EQ(PanelShown(), !c.online) << c.path;
        EXPECT_EQ(Time::timeScale, c.online ? 1.0f : 0.0f) << c.path;
        EXPECT_EQ(gate->State(),
                  c.online ? InternetChecker::GateState::Online : InternetChecker::GateState::Offline)
            << c.path;
    }
    // Each check passed false, so even the successful probes must not start the ad network.
    EXPECT_EQ(AdsStarts(), 0);
}

TEST_F(Gate, NoNetworkShowsThePanelAtOnceAndRetryBringsPlayBack) {
    hearth::Reachability::Force(false);
    gate->CheckInternetNow(false);
    // No frame has run since the call, so the panel comes up within it, and no request is sent.
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(hearth::WebRequest::Running(), 0u);

    hearth::Reachability::Force(true);
    ProbeAt("/generate_204");
    std::string why;
    ASSERT_TRUE(hearth::ui::Click("RetryBtn", &why)) << why;
    ASSERT_TRUE(Until([&] { return !PanelShown(); }));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The retry asks for the ad network too, once per successful probe.
    ASSERT_TRUE(Until([] { return AdsStarts() == 1; }));
    // This probe succeeds too, but with false it must not add a start. The ten extra frames give
    // an unwanted one time to appear.
    gate->CheckInternetNow(false);
    ASSERT_TRUE(Until([&] { return Settled(); }));
    Engine::RunFrames(10);
    EXPECT_EQ(AdsStarts(), 1);
}

TEST_F(Gate, ASuccessLeavesAClockItDidNotStopAlone) {
    ProbeAt("/generate_204");
    // The clock stands still before the gate does anything, so a success has no stop of its own to
    // undo.
    Time::timeScale = 0;  // the pause menu's
    gate->CheckInternetNow(false);
    ASSERT_TRUE(Until([&] { return Settled(); }));
    EXPECT_EQ(Time::timeScale, 0.0f);

    // Paused, then offline, then back: still paused.
    ProbeAt("/portal");
    gate->CheckInternetNow(false);
    ASSERT_TRUE(Until([&] { return Settled(); }));
    ASSERT_TRUE(PanelShown());
    ProbeAt("/generate_204");
    gate->CheckInternetNow(true);
    ASSERT_TRUE(Until([&] { return Settled(); }));
    EXPECT_FALSE(PanelShown());
    // The failed probe found the clock already at 0, so recovery hides the panel and leaves the 0
    // in place.
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST_F(Gate, TwoQuickChecksTheNewestDecides) {
    ProbeAt("/slow?ms=1500");
    // This check asks for the ads and would succeed after 1.5 seconds; the next one starts while
    // it is still waiting and fails quickly.
    gate->CheckInternetNow(true);
    ProbeAt("/portal");
    gate->CheckInternetNow(false);
    // The flag now holds the newer call's argument, not the true from the first.
    EXPECT_FALSE(gate->InitialLize);
    ASSERT_TRUE(Until([&] { return PanelShown(); }));
    // The older probe answers 204 later; the panel stays and the clock stays stopped.
    ASSERT_TRUE(Until([&] { return Settled(); }));
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(AdsStarts(), 0);
}

TEST_F(Gate, OffByTheSettingItNeitherProbesNorBlocks) {
    Settings::SetBool("net.requireConnection", false);
    hearth::Reachability::Force(false);
    // The network is forced away and ads are asked for, the case that would block play if the
    // setting were on.
    gate->CheckInternetNow(true);
    EXPECT_EQ(gate->State(), InternetChecker::GateState::Off);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(hearth::WebRequest::Running(), 0u);
}
