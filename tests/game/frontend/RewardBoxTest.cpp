/*
 * Checks the reward box, which counts an amount up on screen, adds it to the stored coins and then
 * shows its OK button. Reveal opens the box and samples the counter text after every frame, and
 * Steps turns those samples into step sizes. One test lets the box pay, the other marks the amount
 * as paid already and expects the balance to stay put.
 */
#include <string>
#include <vector>

#include "FrontendFixture.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/RewardBox.hpp"

using namespace Hearthline;
using hearth::PlayerPrefs;

namespace {

class Box : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        box = Make<RewardBox>("RewardBox", nullptr, false);
        auto text = [&](const char* name) {
            return Obj(name, box->transform())->AddComponent<hearth::ui::Text>();
        };
        box->cardsFoundText = text("cardsFoundText");
        box->TotalCashText = text("TotalCashText");
        box->TotalCashText2 = text("TotalCashText2");
        box->CoinsCard = Obj("CoinsCard", box->transform());
        box->highlightCash = Obj("highlightCash", box->transform());
        box->OkBtn = Obj("OkBtn", box->transform());
    }
    // Opens the box as the calendar does and records each number it counts
    // through until OK shows; returns the seconds that took.
    double Reveal(int amount, std::vector<int>& counted) {
        // The box is switched on before its type and amount are set, so it has to pick them up
        // after waking; no frame runs in between.
        box->sceneObject()->SetActive(true);
        box->mRewardType = RewardBox::RewardType::coins;
        box->Cashtogive = amount;
        const double start = hearth::Time::time;
        // The limit of 3600 frames ends the loop if OK never shows.
        for (int frame = 0; frame < 60 * 60 && !box->OkBtn->activeSelf(); ++frame) {
            hearth::Engine::RunFrames(1);
            const std::string& t = box->cardsFoundText->text;
            // A number that stays up for several frames is recorded once. Empty text is skipped
            // because stoi throws on it.
            if (!t.empty() && (counted.empty() || std::to_string(counted.back()) != t))
                counted.push_back(std::stoi(t));
        }
        return hearth::Time::time - start;
    }

    RewardBox* box = nullptr;
};

// Differences between neighbours: 0, 10, 20, 21 gives 10, 10, 1. Fewer than two numbers give an
// empty list.
std::vector<int> Steps(const std::vector<int>& counted) {
    std::vector<int> steps;
    for (size_t i = 1; i < counted.size(); ++i) steps.push_back(counted[i] - counted[i - 1]);
    return steps;
}

TEST_F(Box, CountsUpInAcceleratingStepsAndCreditsTheAmountOnce) {
    struct Case {
        int amount;
        std::vector<int> firstSteps;  // the distinct step sizes, in order
    };
    for (const Case& c : {Case{0, {}}, Case{100, {10, 1}}, Case{12000, {1000, 500, 100, 50, 20, 10, 1}}}) {
        SCOPED_TRACE(c.amount);
        PlayerPrefs::SetInt("Coins", 250);
        // Switching the box off lets Reveal open it afresh for each amount.
        box->sceneObject()->SetActive(false);
        std::vector<int> counted;
        double seconds = Reveal(c.amount, counted);
        ASSERT_FALSE(counted.empty());
        EXPECT_EQ(counted.front(), 0);
        EXPECT_EQ(counted.back(), c.amount) << "the count ends on the amount";
        std::vector<int> distinct;
        // Only neighbouring repeats are merged, so 10, 10, 1, 1 becomes 10, 1, while a size that
        // came back later would appear again and fail the comparison.
        for (int s : Steps(counted))
            if (distinct.empty() || distinct.back() != s) distinct.push_back(s);
        EXPECT_EQ(distinct, c.firstSteps);
        EXPECT_EQ(Coins(), 250 + c.amount) << "the balance grows by exactly the amount";
        EXPECT_EQ(box->TotalCashText->text, std::to_string(250 + c.amount))
            << "the total starts from the balance";
        if (c.amount == 0) {
            EXPECT_NEAR(seconds, 1.5, 0.1);
        }
    }
}

TEST_F(Box, AnOpenerThatPaidAlreadyIsNotPaidTwice) {
    PlayerPrefs::SetInt("Coins", 900);  // 300 of it just credited by the calendar
    // Must be set before the box opens. The total then ends on the stored 900 instead of 1200.
    box->creditedByOpener = true;
    std::vector<int> counted;
    Reveal(300, counted);
    EXPECT_EQ(Coins(), 900);
    EXPECT_EQ(box->TotalCashText->text, "900");
    box->OK();
    EXPECT_TRUE(box->Rewarded);
    EXPECT_FALSE(box->sceneObject()->activeSelf());
}

}  // namespace
