/*
 * Runs the front end's ad carousel through its cycle and checks which store pages its links open.
 * MakeAds builds the manager on an object that is still switched off and fills its fields; a test
 * then switches it on, runs the engine for a chosen time and reads back the name, picture, colour
 * or log. The expected values depend on the seconds run since the switch-on, so an extra Run call
 * before a check shifts what is on display.
 */
#include <memory>
#include <string>
#include <vector>

#include "FrontendFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/Text.hpp"
#include "engine/platform/OpenURL.hpp"
#include "game/frontend/MainMenuManager.hpp"
#include "game/frontend/QM_CustomAdManager.hpp"

using namespace Hearthline;

namespace {

class Carousel : public FrontendTest {
protected:
    // Returns the manager switched off; the caller activates it once the remaining fields are set.
    // Ad i carries the number i in its name, link and picture and has a red of 0.1 * (i + 1), so a
    // mix-up between ads shows in the compared values.
    QM_CustomAdManager* MakeAds(int count, bool customColour = true) {
        auto data = std::make_shared<QM_CustomAdData>();
        for (int i = 0; i < count; ++i) {
            auto picture = hearth::ui::Sprite::RoundedRect(1, "ad" + std::to_string(i));
            data->_ads.push_back({"App" + std::to_string(i), "com.example.app" + std::to_string(i), picture,
                                  glm::vec4(0.1f * float(i + 1), 0, 0, 1)});
        }
        auto* ads = Make<QM_CustomAdManager>("HouseAdBtn", nullptr, false);
        ads->_AdsData = data;
        ads->_useCustomColor = customColour;
        ads->AdImg = Obj("AdImg", ads->transform())->AddComponent<hearth::ui::Image>();
        ads->NextImg = Obj("NextImg", ads->transform())->AddComponent<hearth::ui::Image>();
        ads->NameBG = Obj("NameBG", ads->transform())->AddComponent<hearth::ui::Image>();
        ads->NameText = Obj("NameText", ads->transform())->AddComponent<hearth::ui::Text>();
        ads->_outline = Obj("Frame", ads->transform())->AddComponent<hearth::ui::Outline>();
        return ads;
    }
    // The name on display (and the next picture) every half second of real
    // time, a quarter second off the changes.
    static std::vector<std::string> Watch(QM_CustomAdManager* ads, double seconds) {
        std::vector<std::string> seen;
        hearth::Engine::RunSeconds(0.25);
        // Two samples per second: 9.5 s gives 19, the last at 0.25 + 18 * 0.5 = 9.25 s, just after
        // the 9 s cycle has begun again.
        for (int i = 0; i < int(seconds * 2); ++i) {
            seen.push_back(ads->NameText->text +
                           (ads->NextImg->sprite ? ">" + ads->NextImg->sprite->name : ""));
            hearth::Engine::RunSeconds(0.5);
        }
        return seen;
    }
};

TEST_F(Carousel, CyclesOnRealTimeWhileTheGameClockIsStopped) {
    hearth::Time::timeScale = 0;
    auto* ads = MakeAds(3);
    ads->sceneObject()->SetActive(true);
    std::vector<std::string> seen = Watch(ads, 9.5);
    // Each ad 2 s, then 1 s of transition with the next one's picture; after
    // the last, ad 0 comes next; the whole cycle takes 9 s.
    const std::vector<std::string> expected = {
        "App0",     "App0",     "App0",     "App0",     "App0>ad1", "App0>ad1", "App1>ad1",
        "App1>ad1", "App1>ad1", "App1>ad1", "App1>ad2", "App1>ad2", "App2>ad2", "App2>ad2",
        "App2>ad2", "App2>ad2", "App2>ad0", "App2>ad0", "App0>ad0",
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(ads->_link, "com.example.app0");
}

TEST_F(Carousel, OneAdRepeatsAndAuthoredColoursCanStay) {
    auto* ads = MakeAds(1, false);
    // With custom colours off, the red that MakeAds gave ad 0 must not replace this value.
    ads->NameBG->color = glm::vec4(0.5f);
    ads->sceneObject()->SetActive(true);
    // At 3 s a round, 7 s lies in the third showing, so the single ad has followed itself twice.
    hearth::Engine::RunSeconds(7);
    EXPECT_EQ(ads->NameText->text, "App0");
    EXPECT_EQ(ads->NextImg->sprite->name, "ad0");
    EXPECT_EQ(ads->NameBG->color, glm::vec4(0.5f));
    // It goes on after the ad last shown when it comes back.
    ads->sceneObject()->SetActive(false);
    EXPECT_EQ(ads->_i, 1);
}

TEST_F(Carousel, StoreLinksOpenThePageOfWhatIsShown) {
    // The command "true" exits without doing anything, so no browser opens; the links are checked
    // through the log instead. The last line of the test puts xdg-open back.
    hearth::SetURLOpener("true");
    auto* ads = MakeAds(2);
    ads->sceneObject()->SetActive(true);
    // Ad 0 takes 2 s plus 1 s of transition, so at 3.5 s ad 1 is on display and its page must
    // open.
    hearth::Engine::RunSeconds(3.5);
    ads->OpenAd();
    EXPECT_TRUE(hearth::Log::Contains("OpenURL: https://play.google.com/store/apps/details?id=com.example.app1"));
    MainMenuManager menu;
    menu.RateUS();
    EXPECT_TRUE(hearth::Log::Contains("OpenURL: https://play.google.com/store/apps/details?id=com.hearthline.diner"));
    menu.MoreGamesLink();
    EXPECT_TRUE(hearth::Log::Contains("OpenURL: https://play.google.com/store/apps/dev?id=Hearthline%20Games"));
    hearth::SetURLOpener("xdg-open");
}

}  // namespace
