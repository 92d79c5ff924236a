/*
 * Checks the prize wheel and the manager that decides who may spin it. SpinWheel draws a prize by
 * weight, turns to it and writes the award; SpinManager offers free and paid spins, takes the
 * coins and runs the countdown to the next free spin. Both keep their state in the preferences,
 * and the manager's buttons also depend on whether the wheel is turning. The fixture leaves the
 * wheel switched off, so a test can change the prizes before OpenWheel wakes it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "FrontendFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/SpinManager.hpp"
#include "game/frontend/SpinWheel.hpp"

using namespace Hearthline;
using hearth::PlayerPrefs;

namespace {

// 14,400,000 is below 2^24, so a float still holds it exactly.
constexpr float kFourHoursMs = 4 * 3600 * 1000.0f;

// key names the preference that the award is written to, separate from the name on the label. add
// chooses between adding value to the stored amount and replacing it.
QM_Reward Prize(const std::string& name, int value, const std::string& key = "Coins", int priority = 100,
                bool add = true) {
    QM_Reward p;
    p._name = name;
    p.value = value;
    p.prefsValue = key;
    p.priority = priority;
    p.addValue = add;
    return p;
}

class Wheel : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        panel = Obj("SpinPanel");
        wheel = Make<SpinWheel>("Wheel", panel->transform(), false);
        for (int i = 0; i < 8; ++i) wheel->prize.push_back(Prize("Coins", 100 * (i + 1)));
        wheel->rewardPanel = Obj("SpinRewardPanel", panel->transform());
        wheel->rewardPanel->SetActive(false);
    }
    // Switches the manager on and runs a frame, so preferences that it should find at its start,
    // such as the last free spin, have to be stored before this call.
    SpinManager* MakeSpins() {
        auto* spins = Make<SpinManager>("SpinManager", nullptr, false);
        // Each pair holds the address of a manager field, so the assignment in the loop fills the
        // manager itself.
        for (auto [field, name] :
             {std::pair{&spins->FreeSpinBtn, "FreeSpinBtn"}, std::pair{&spins->SpinBtn, "SpinBtn"},
              std::pair{&spins->AdSpinBtn, "AdSpinBtn"}, std::pair{&spins->CloseSpinBtn, "CloseSpinBtn"}}) {
            *field = Obj(name, panel->transform());
            (*field)->AddComponent<hearth::ui::Button>();
        }
        spins->SpinBtn->SetActive(false);
        spins->MainTimeTxt = Obj("MainTimeTxt")->AddComponent<hearth::ui::Text>();
        spins->timeText = Obj("timeText")->AddComponent<hearth::ui::Text>();
        spins->TimeToOpen = kFourHoursMs;
        spins->_spinPanel = panel;
        spins->_spinWheel = wheel;
        spins->sceneObject()->SetActive(true);
        hearth::Engine::RunFrames(1);
        return spins;
    }
    void OpenWheel() {
        wheel->sceneObject()->SetActive(true);
        hearth::Engine::RunFrames(1);
    }
    bool Interactable(hearth::SceneObject* o) { return o->GetComponent<hearth::ui::Button>()->interactable; }
    // Runs the spin to its end; the game seconds it took.
    double SpinToEnd() {
        const double start = hearth::Time::time;
        // 1200 frames are 20 s at 60 frames a second, more than the longest spin of 8 * 1.5 = 12
        // s. The limit keeps a wheel that never stops from hanging the test.
        for (int f = 0; f < 60 * 20 && wheel->spinning; ++f) hearth::Engine::RunFrames(1);
        return hearth::Time::time - start;
    }

    hearth::SceneObject* panel = nullptr;
    SpinWheel* wheel = nullptr;
};

TEST_F(Wheel, DrawsByPriority) {
    // The weights add up to 250, so the expected shares are 100 / 250 = 0.4 twice, 50 / 250 = 0.2
    // and 0.
    wheel->prize = {Prize("A", 1, "A", 100), Prize("B", 1, "B", 100), Prize("C", 1, "C", 50),
                    Prize("D", 1, "D", 0)};
    OpenWheel();
    constexpr int kDraws = 20000;
    int seen[4] = {};
    for (int i = 0; i < kDraws; ++i) ++seen[wheel->DrawPrize()];
    // Binomial spread at 20000 draws is under 0.4 %; 1.5 % leaves no room for a wrong weight.
    EXPECT_NEAR(seen[0] / double(kDraws), 0.4, 0.015);
    EXPECT_NEAR(seen[1] / double(kDraws), 0.4, 0.015);
    EXPECT_NEAR(seen[2] / double(kDraws), 0.2, 0.015);
    EXPECT_EQ(seen[3], 0) << "a prize of priority 0 is never drawn";
}

TEST_F(Wheel, StopsWithTheDrawnPrizeUnderThePointer) {
    for (int count : {8, 7}) {
        SCOPED_TRACE(count);
        wheel->sceneObject()->SetActive(false);
        // The list already has eight prizes, so the first pass leaves it alone and the second
        // drops the last one. The wheel is off meanwhile and wakes with the new count.
        wheel->prize.resize(size_t(count), Prize("Coins", 10));
        OpenWheel();
        // Whole-number division: eight prizes give 45 degrees each, seven give 51 with 3 degrees
        // left over.
        EXPECT_EQ(wheel->anglePerItem, 360 / count);
        for (int spin = 0; spin < 4; ++spin) {
            wheel->Spin(0);
            const double seconds = SpinToEnd();
            EXPECT_GE(wheel->randomTime, 3);
            EXPECT_LE(wheel->randomTime, 8);
            // randomTime counts full turns as well as time: a value of 5 means 7.5 s.
            EXPECT_NEAR(seconds, wheel->randomTime * 1.5, 0.05);
            // With eight prizes, item 3 and randomTime 5 this is 45 * 3 + 5 * 360 = 1935 degrees.
            // The earlier spins of the loop do not add to the angle.
            const float expected = float(wheel->anglePerItem * wheel->itemNumber + wheel->randomTime * 360);
            EXPECT_FLOAT_EQ(wheel->angle(), expected);
            EXPECT_TRUE(wheel->rewardPanel->activeSelf());
        }
    }
}

TEST_F(Wheel, TheAwardIsWrittenBeforeThePanelShows) {
    wheel->prize = {Prize("XP", 50, "Xp")};
    PlayerPrefs::SetInt("Xp", 20);
    OpenWheel();
    wheel->Spin(0);
    SpinToEnd();
    // 20 stored plus 50 won. The label uses the prize's name, XP, and the log uses its key, Xp.
    EXPECT_EQ(PlayerPrefs::GetInt("Xp", 0), 70);
    EXPECT_EQ(wheel->lastPrize(), "50 XP");
    EXPECT_TRUE(hearth::Log::Contains("Prize Xp : 70"));
    // A prize that does not add replaces the stored amount.
    wheel->sceneObject()->SetActive(false);
    wheel->prize = {Prize("Level", 3, "Xp", 100, false)};
    OpenWheel();
    wheel->Spin(0);
    SpinToEnd();
    EXPECT_EQ(PlayerPrefs::GetInt("Xp", 0), 3);
}

TEST_F(Wheel, APaidSpinNeedsTheCoinsAndTheButtonSaysSo) {
    auto* spins = MakeSpins();
    // Set after the manager has started, because a first start grants a free spin.
    PlayerPrefs::SetInt("hasFreeSpin", 0);
    PlayerPrefs::SetInt("Coins", 99);
    OpenWheel();
    hearth::Engine::RunFrames(2);
    EXPECT_FALSE(Interactable(spins->SpinBtn));
    // Called directly, past the disabled button, so the method itself has to refuse.
    spins->UsePaidSpin();
    EXPECT_FALSE(wheel->spinning) << "a refused payment gives no spin";
    EXPECT_EQ(Coins(), 99);
    PlayerPrefs::SetInt("Coins", 150);
    hearth::Engine::RunFrames(2);
    EXPECT_TRUE(Interactable(spins->SpinBtn));
    spins->UsePaidSpin();
    EXPECT_TRUE(wheel->spinning);
    // 150 - 50 shows the price of 100, so the 99 coins above were one short.
    EXPECT_EQ(Coins(), 50);
}

TEST_F(Wheel, TheFirstSpinIsFreeAndTheFreeSpinWaitsForTheWheel) {
    auto* spins = MakeSpins();
    // Read with a fallback of 0, so the grant must really have been stored at the start.
    EXPECT_EQ(PlayerPrefs::GetInt("hasFreeSpin", 0), 1);
    EXPECT_TRUE(spins->FreeSpinBtn->activeSelf());
    EXPECT_EQ(spins->MainTimeTxt->text, "SPIN NOW !");
    spins->OpenSpinPanel();
    OpenWheel();
    PlayerPrefs::SetInt("Coins", 500);
    spins->UsePaidSpin();
    ASSERT_TRUE(wheel->spinning);
    hearth::Engine::RunFrames(2);
    EXPECT_FALSE(Interactable(spins->FreeSpinBtn));
    EXPECT_FALSE(Interactable(spins->CloseSpinBtn));
    // Both buttons are disabled, yet the methods are called directly: each must check the turning
    // wheel for itself, or the free spin would be used up without a turn.
    spins->UseFreeSpin();
    spins->CloseSpinPanel();
    EXPECT_EQ(PlayerPrefs::GetInt("hasFreeSpin", 0), 1) << "the free spin is kept while the wheel turns";
    EXPECT_TRUE(spins->isSpinPanelOpened);
    // Taken after the payment. Every prize from SetUp adds at least 100 coins, so the balance must
    // rise whichever one is drawn.
    const int before = Coins();
    SpinToEnd();
    EXPECT_GT(Coins(), before) << "the paid spin still pays out";
    spins->UseFreeSpin();
    EXPECT_TRUE(wheel->spinning);
    EXPECT_EQ(PlayerPrefs::GetInt("hasFreeSpin", 1), 0);
    EXPECT_FALSE(spins->FreeSpinBtn->activeSelf());
    EXPECT_TRUE(spins->SpinBtn->activeSelf()) << "the paid spin takes its place";
}

TEST_F(Wheel, TheTimerGivesAFreeSpinAfterTheIntervalAndSurvivesAClockSetBack) {
    PlayerPrefs::SetInt("hasFreeSpin", 0);
    // The time is stored as a tick count in text. One hour of the four has passed, which leaves
    // three on the clock.
    PlayerPrefs::SetString("lastFreeSpinUsed", std::to_string(start_.AddSeconds(-3600).Ticks()));
    auto* spins = MakeSpins();
    EXPECT_FALSE(spins->FreeSpinBtn->activeSelf());
    EXPECT_TRUE(spins->SpinBtn->activeSelf()) << "waiting, the paid spin is offered";
    EXPECT_EQ(spins->MainTimeTxt->text, "3h 00m 00s");
    EXPECT_EQ(spins->timeText->text, "3h 00m 00s");
    SetNow(1.0);
    hearth::Engine::RunFrames(2);
    EXPECT_EQ(spins->MainTimeTxt->text, "2h 00m 00s") << "the countdown ticks on the fixed tick";
    // 3 hours and 3.6 seconds after the start, so just over four hours since the last free spin.
    SetNow(3.0 + 1e-3);
    hearth::Engine::RunFrames(2);
    EXPECT_TRUE(spins->FreeSpinBtn->activeSelf());
    EXPECT_FALSE(spins->AdSpinBtn->activeSelf());

    // Set back: the last free spin lies two days ahead.
    PlayerPrefs::SetString("lastFreeSpinUsed", std::to_string(start_.AddDays(2).Ticks()));
    SetNow(0);
    spins->sceneObject()->SetActive(false);
    // The old manager goes first, and a frame runs, so that only the new one works from the stored
    // time.
    Destroy(spins->sceneObject());
    hearth::Engine::RunFrames(1);
    spins = MakeSpins();
    EXPECT_FALSE(spins->FreeSpinBtn->activeSelf()) << "no free spin for a clock set back";
    // The time ahead of the clock is replaced by the current one, so a full interval starts now.
    EXPECT_EQ(PlayerPrefs::GetString("lastFreeSpinUsed", ""), std::to_string(start_.Ticks()));
    EXPECT_EQ(spins->MainTimeTxt->text, "4h 00m 00s") << "and no wait longer than one interval";
}

TEST_F(Wheel, AnUnreadableLastSpinTimeCountsFromNow) {
    PlayerPrefs::SetInt("hasFreeSpin", 0);
    // The text begins with digits, so a parser that stops at the first letter would accept 12; the
    // whole string has to be a number.
    PlayerPrefs::SetString("lastFreeSpinUsed", "12abc");
    auto* spins = MakeSpins();
    EXPECT_TRUE(hearth::Log::Contains("cannot be read"));
    EXPECT_EQ(PlayerPrefs::GetString("lastFreeSpinUsed", ""), std::to_string(start_.Ticks()));
    EXPECT_FALSE(spins->FreeSpinBtn->activeSelf());
}

TEST(WheelText, TimeLeftAndLabels) {
    EXPECT_EQ(SpinManager::TimeLeftText(kFourHoursMs, 0), "4h 00m 00s");
    // 14400 s less 4029 s is 10371 s, or 2 h 52 m 51 s. In the next line more than the interval
    // has passed, and the text stays at zero.
    EXPECT_EQ(SpinManager::TimeLeftText(kFourHoursMs, 4029 * 1000ull), "2h 52m 51s");
    EXPECT_EQ(SpinManager::TimeLeftText(kFourHoursMs, 5 * 3600 * 1000ull), "0h 00m 00s");
    EXPECT_EQ(SpinWheel::SegmentLabel(Prize("Coins", 500)), "500 Coins");
    // A prize that does not add has no amount on its label, only a space and the name.
    EXPECT_EQ(SpinWheel::SegmentLabel(Prize("Mystery", 9, "Coins", 100, false)), " Mystery");
}

}  // namespace
