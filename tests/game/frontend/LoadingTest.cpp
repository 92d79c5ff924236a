/*
 * Checks the two loaders, which show a panel while a scene loads, and the random background of the
 * loading panel. Each loader test builds its loader with MakeLoader, requests the registered
 * target scene and steps the engine until Loaded reports the switch. LoadingScreen is held back by
 * a minimum wait, SplashLoading by the ads facade's canStartGame flag. That facade is reached
 * through a global pointer, so the tests that need it set it before the loader runs.
 */
#include <string>

#include "FrontendFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/frontend/LoadingScreen.hpp"
#include "game/frontend/RandomBg.hpp"
#include "game/frontend/SplashLoading.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::SceneManager;

namespace {

constexpr int kTarget = 5;

class Loading : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // A scene that takes three frames to build.
        SceneManager::RegisterScene(kTarget, "Target", [](hearth::SceneBuild& b) {
            for (int i = 0; i < 3; ++i) b.Step([](hearth::Scene&) {});
        });
    }
    // Serves both loader classes, as they share the field names used here. The fields are filled
    // before the object is switched on.
    template <class T>
    T* MakeLoader() {
        T* loader = Make<T>("Loader", nullptr, false);
        loader->loadingPanel = Obj("Panel", loader->transform());
        loader->loadingPanel->SetActive(false);
        // The object expression depends on T, so the template keyword is needed for the compiler
        // to read the angle bracket as a template argument list.
        loader->sliderBar = Obj("Bar", loader->transform())->template AddComponent<hearth::ui::Image>();
        loader->loadingText = Obj("Text", loader->transform())->template AddComponent<hearth::ui::Text>();
        loader->sceneObject()->SetActive(true);
        return loader;
    }
    void TearDown() override {
        // The facade belongs to the scene that the base TearDown resets; clearing the pointer
        // first keeps the next test from finding a destroyed object.
        AdsManager::instance = nullptr;
        FrontendTest::TearDown();
    }
    static bool Loaded() { return SceneManager::GetActiveScene()->buildIndex() == kTarget; }
    // A facade that has not woken, so the test decides when the game may start.
    static AdsManager* Facade(bool canStart) {
        auto* ads = Make<AdsManager>("AdsManager", nullptr, false);
        ads->canStartGame = canStart;
        AdsManager::instance = ads;
        return ads;
    }
};

TEST_F(Loading, StaysUpForItsWaitOnRealTimeAndCountsTruncatedPercent) {
    hearth::Time::timeScale = 0;  // a connectivity panel has stopped the game clock
    auto* screen = MakeLoader<LoadingScreen>();
    screen->LoadScene(kTarget);
    EXPECT_TRUE(screen->loadingPanel->activeSelf());
    // 998 steps of 5 ms: 4.99 s.
    Engine::RunFrames(998, 0.005);
    EXPECT_FALSE(Loaded()) << "the scene is ready long before the wait is over";
    // 4.99 of 5 s is 99.8 percent, and cutting off the fraction gives 99 where rounding would give
    // 100. Six more steps reach 5.02 s and the switch.
    EXPECT_EQ(screen->loadingText->text, "99%");
    EXPECT_NEAR(screen->sliderBar->fillAmount, 0.999f, 1e-3f);
    Engine::RunFrames(6, 0.005);
    EXPECT_TRUE(Loaded());
}

TEST_F(Loading, ASecondRequestDoesNotRestartTheLoad) {
    auto* screen = MakeLoader<LoadingScreen>();
    screen->LoadScene(kTarget);
    Engine::RunSeconds(3);
    screen->LoadScene(kTarget);
    // The timer still holds the first 3 s. With 2.1 s more it passes the 5 s wait, while a
    // restarted load would stand at only 2.1 s.
    EXPECT_GE(screen->_loadingTimer, 2.9f);
    Engine::RunSeconds(2.1);
    EXPECT_TRUE(Loaded());
}

TEST_F(Loading, TheSplashFillsWithTheLoadAndSwitchesOnceAllowed) {
    Facade(true);
    auto* splash = MakeLoader<SplashLoading>();
    splash->LoadScene(kTarget);
    float last = -1;
    bool rising = true;
    for (int f = 0; f < 60 && !Loaded(); ++f) {
        // Progress is read before each frame, so last ends as the value seen just before the frame
        // that switched scenes.
        if (splash->progress() < last) rising = false;
        last = splash->progress();
        Engine::RunFrames(1);
    }
    EXPECT_TRUE(rising);
    EXPECT_TRUE(Loaded());
    EXPECT_FLOAT_EQ(last, 1.0f) << "full at the engine's 0.9";
}

TEST_F(Loading, TheSplashWaitsAtAFullBarForTheAdsFacade) {
    AdsManager* ads = Facade(false);
    auto* splash = MakeLoader<SplashLoading>();
    splash->LoadScene(kTarget);
    // The three build steps are long done after 5 s, so the flag alone holds the scene back.
    Engine::RunSeconds(5);
    EXPECT_FALSE(Loaded());
    EXPECT_FLOAT_EQ(splash->progress(), 1.0f);
    EXPECT_EQ(splash->loadingText->text, "100%");
    ads->canStartGame = true;
    Engine::RunFrames(3);
    EXPECT_TRUE(Loaded());
}

TEST_F(Loading, EachShowingDrawsABackground) {
    auto* bg = Make<RandomBg>("LoadingPanel", nullptr, false);
    bg->LoadingImg = bg->sceneObject()->AddComponent<hearth::ui::Image>();
    for (const char* name : {"a", "b", "c"}) bg->randomBg.push_back(hearth::ui::Sprite::RoundedRect(1, name));
    int seen[3] = {};
    for (int i = 0; i < 300; ++i) {
        bg->sceneObject()->SetActive(true);
        ASSERT_EQ(bg->LoadingImg->sprite, bg->randomBg[size_t(bg->shown())]);
        ++seen[bg->shown()];
        bg->sceneObject()->SetActive(false);
    }
    // An even draw gives about 100 each with a spread of about 8, so 60 lies far below chance. The
    // seeded random source makes the counts repeatable.
    for (int n : seen) EXPECT_GT(n, 60);
}

}  // namespace
