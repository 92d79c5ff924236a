/*
 * Follows bought packs from the purchase through the countdown to the stock, and through restarts
 * and damaged saves. The queue is kept twice, in a JSON file and in the DeliveryJournal
 * preference; the preference decides, and the file is rewritten to match it. Packs arrive one at a
 * time, each with its own countdown, and leave the queue on arrival. Tests write the saved copies
 * before the game loads, then compare the queue, both copies and the stock.
 */
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Image.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "game/shop/SoundsManager.hpp"
#include "scenarios/economy/EconomyShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Files;
using hearth::PlayerPrefs;

namespace {

// The shop itself, the queue's file path and the delivery pointer are inherited; this class adds
// stepping of game time and the search for files set aside.
class Deliveries : public EconomyShop {
protected:
    // Runs game time in steps of a tenth of a second, the countdown's own
    // step, until pred holds; false after `seconds`.
    static bool RunGame(double seconds, const std::function<bool()>& pred) {
        // The predicate runs before each step and once more after the last, so 0.3 seconds means
        // three steps and up to four calls. A predicate that always returns false just lets the
        // time pass.
        for (int steps = int(seconds * 10); steps > 0; --steps) {
            if (pred()) return true;
            Engine::RunFrames(1, 0.1);
        }
        return pred();
    }
    static std::string Countdown() { return TextOf("StockDeliveryTime"); }
    // Buys these product cards' packs at the PC and walks away from it.
    void Buy(const std::vector<int>& types) {
        OpenPc();
        for (int t : types) Tap("AddToCart" + std::to_string(t));
        Tap("BuyBtn");
        // The delivery panel appears when the PC closes, so a test that looks at it or taps it
        // needs this step.
        ClosePc();
    }
    // Searching from position 0 alone makes this a test for the start of the name; whatever
    // follows the prefix may vary.
    static std::vector<std::string> AsideFiles() {
        std::vector<std::string> out;
        for (const auto& f : std::filesystem::directory_iterator(hearth::AppPaths::persistentDataPath()))
            if (f.path().filename().string().rfind("DeliveryData.json.corrupt-", 0) == 0)
                out.push_back(f.path().string());
        return out;
    }
};

TEST_F(Deliveries, TwoPacksArriveOneAfterTheOtherEachWithItsOwnNameAndCountdown) {
    Continue({{"Equipment0", 1}, {"Equipment1", 1}});
    OpenPc();
    Tap("AddToCart0");
    Tap("AddToCart1");
    Tap("BuyBtn");
    // Timed from the purchase, not from the moment the PC closes.
    const double start = hearth::Time::time;
    std::vector<std::string> seen{Countdown()};
    ClosePc();
    EXPECT_TRUE(Shown("StockDeliveryPanel")) << "shown when the PC closes";
    EXPECT_EQ(TextOf("StockDeliveryName"), "French Fries");
    EXPECT_EQ(Obj("StockDeliveryAvatar")->GetComponent<hearth::ui::Image>()->sprite->name, "Product0");

    ASSERT_TRUE(RunGame(200, [&] {
        // Sampled at every step but stored only on a change, so each text stands in the list once,
        // in the order shown.
        if (seen.empty() || seen.back() != Countdown()) seen.push_back(Countdown());
        return Pref("Item0") > 0;
    }));
    EXPECT_GE(hearth::Time::time - start, 179.9) << "not early (the tenths add up in single precision)";
    EXPECT_LE(hearth::Time::time - start, 181.5);
    // The samples cover both sides of a minute's end and the leading zero, as nine seconds must
    // read 0:09.
    for (const char* text : {"3:00", "2:59", "1:00", "0:59", "0:09", "0:00"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), text), seen.end()) << text;
    EXPECT_EQ(Pref("Item0"), 10);
    // The value -1 is what reads back while no unit of the product has ever arrived.
    EXPECT_EQ(Pref("Item1"), -1) << "the second pack waits its turn";
    EXPECT_TRUE(Shown("StockDeliveryNotifier"));
    EXPECT_EQ(TextOf("StockDeliveryName"), "Cola");
    EXPECT_EQ(Obj("StockDeliveryAvatar")->GetComponent<hearth::ui::Image>()->sprite->name, "Product1");
    // The second pack has its own time of 150 seconds, and the wait of 160 further down allows for
    // it.
    EXPECT_EQ(Countdown(), "2:30");
    EXPECT_EQ(Queued(), 1u);
    EXPECT_EQ(Files::ReadAllText(FilePath()).value_or("").find("French Fries"), std::string::npos)
        << "an arrived pack leaves the file";
    ASSERT_TRUE(RunGame(4, [] { return SoundsManager::Instance->CheckPointSound->isPlaying(); }));

    ASSERT_TRUE(RunGame(160, [&] { return Pref("Item1") > 0; }));
    Engine::RunFrames(2, 0.1);
    EXPECT_EQ(Pref("Item1"), 10);
    EXPECT_FALSE(Shown("StockDeliveryPanel"));
    EXPECT_FALSE(delivery->isDelivering);
    // The finished queue is written as an empty list; the file is not deleted.
    EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""), R"({"allData":[]})");
}

TEST_F(Deliveries, ARestartMidCountdownStartsThePackAgainAndANewPurchaseQueuesBehindIt) {
    Continue({{"Equipment0", 1}, {"Equipment1", 1}});
    Buy({0});
    // Thirty of the 180 seconds pass, which leaves about 150.
    RunGame(30, [] { return false; });
    EXPECT_NEAR(delivery->wait_Time, 150.0f, 1.0f);

    Load();  // the game starts again from what it saved
    EXPECT_EQ(Queued(), 1u);
    EXPECT_TRUE(delivery->isDelivering);
    // The time already waited is not kept over a restart, so the pack begins again at 180.
    EXPECT_GT(delivery->wait_Time, 179.0f) << "from the full time again";
    EXPECT_FALSE(Shown("StockDeliveryPanel")) << "it shows the next time the PC closes";

    Buy({1});
    EXPECT_EQ(Queued(), 2u);
    // The fall over ten seconds measures the speed: a second countdown running beside the first
    // would take off about 20 instead of 10.
    const float before = delivery->wait_Time;
    RunGame(10, [] { return false; });
    EXPECT_NEAR(before - delivery->wait_Time, 10.0f, 0.3f) << "one countdown, at its own speed";
    // The two packs need about 180 and 150 seconds one after the other, so 400 leaves room.
    ASSERT_TRUE(RunGame(400, [&] { return Pref("Item1") > 0; }));
    EXPECT_EQ(Pref("Item0"), 10);
    EXPECT_EQ(Pref("Item1"), 10);
}

// What the game saved (the file and the saved game's copy of it, which agree)
// is broken or hostile.
TEST_F(Deliveries, ABrokenOrHostileQueueIsLoggedAndNothingFailsAfterIt) {
    // A valid record, placed after the bad ones in the mixed cases to show that reading goes on
    // past a dropped record.
    const std::string fries =
        R"({"name":"French Fries","productType":0,"Avatar":{"instanceID":3},"dTime":180,"StockToAdd":10})";
    struct Case {
        const char* what;
        std::string saved;
        size_t kept;      // records restored
        bool setAside;    // the file was not a queue and is kept beside
        const char* log;  // a line that says so
    };
    // There are two kinds of damage. Text that does not parse, or a record with a missing or
    // mistyped member, costs the whole queue and the file is set aside. A null or a value out of
    // range costs only that record, and the good ones stay.
    const Case cases[] = {
        {"nothing saved", "", 0, false, "JSON file not found."},
        {"not JSON", "{\"allData\":[{", 0, true, "is not a delivery queue"},
        {"no allData", R"({"queue":[]})", 0, true, "is not a delivery queue"},
        {"a member missing", R"({"allData":[{"name":"X","productType":0,"dTime":5,"StockToAdd":1}]})", 0,
         true, "is not a delivery queue"},
        {"a member of the wrong type",
         R"({"allData":[{"name":"X","productType":0,"Avatar":{"instanceID":1},"dTime":"5","StockToAdd":1}]})",
         0, true, "is not a delivery queue"},
        {"an unknown product",
         R"({"allData":[{"name":"X","productType":40,"Avatar":{"instanceID":1},"dTime":5,"StockToAdd":1},)" +
             fries + "]}",
         1, false, "dropped"},
        {"negative units, a huge time, null",
         R"({"allData":[null,{"name":"X","productType":1,"Avatar":{"instanceID":1},"dTime":5,"StockToAdd":-9},)"
         R"({"name":"X","productType":1,"Avatar":{"instanceID":1},"dTime":999999999,"StockToAdd":1},)" +
             fries + "]}",
         1, false, "dropped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is set up and torn down by hand for every case, so no file, log line or
        // preference carries over to the next.
        SetUp();
        if (!c.saved.empty()) {
            ASSERT_TRUE(Files::WriteAllText(FilePath(), c.saved));
            // Both copies get the same text, so the case tests the content and not a disagreement
            // between them.
            PlayerPrefs::SetString("DeliveryJournal", c.saved);
        }
        Continue({{"Equipment0", 1}});
        EXPECT_EQ(Queued(), c.kept);
        EXPECT_EQ(delivery->isDelivering, c.kept > 0);
        EXPECT_TRUE(hearth::Log::Contains(c.log));
        EXPECT_EQ(AsideFiles().size(), c.setAside ? 1u : 0u);
        if (!c.saved.empty()) {
            // The file must equal the queue in memory, so a dropped record cannot come back at the
            // next start.
            EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""), delivery->AllDeliveryDta.ToJson())
                << "rewritten without what could not be read";
            EXPECT_EQ(PlayerPrefs::GetString("DeliveryJournal", ""), delivery->AllDeliveryDta.ToJson());
        }
        if (c.kept) {
            EXPECT_EQ(delivery->AllDeliveryDta.allData[0].name, "French Fries");
        }
        // A purchase after the damage shows that the queue still works: it grows by one and both
        // copies agree again.
        Buy({0});
        EXPECT_EQ(Queued(), c.kept + 1);
        EXPECT_EQ(PlayerPrefs::GetString("DeliveryJournal", ""), Files::ReadAllText(FilePath()).value_or(""));
        TearDown();
    }
    // The last case has torn the fixture down, so it is set up once more for the TearDown that
    // gtest runs after the body.
    SetUp();
}

// Packs in a file the saved game has no copy of were never paid for: a crash
// came between the file and the payment's save.
TEST_F(Deliveries, AFileTheSavedGameNeverPaidForBringsNothing) {
    // The first file is a well-formed queue with a pack due after one second, so only the lack of
    // a saved copy can be the reason to refuse it.
    const std::string cases[] = {
        R"({"allData":[{"name":"French Fries","productType":0,"Avatar":{"instanceID":3},"dTime":1,"StockToAdd":10}]})",
        "garbage",
    };
    for (const std::string& file : cases) {
        SCOPED_TRACE(file);
        SetUp();
        // Only the file is written; the preference stays unset.
        ASSERT_TRUE(Files::WriteAllText(FilePath(), file));
        Continue({{"Equipment0", 1}});
        EXPECT_EQ(Queued(), 0u);
        EXPECT_EQ(AsideFiles().size(), 1u);
        // Three seconds are more than the pack's one, so it would have arrived by now had it been
        // accepted.
        RunGame(3, [] { return false; });
        EXPECT_EQ(Pref("Item0"), -1);
        TearDown();
    }
    SetUp();
}

TEST_F(Deliveries, TheSavedGamesCopyWinsOverAFileThatDisagrees) {
    const std::string journal =
        R"({"allData":[{"name":"French Fries","productType":0,"Avatar":{"instanceID":3},"dTime":180,"StockToAdd":10}]})";
    PlayerPrefs::SetString("DeliveryJournal", journal);
    // The file is unreadable while the preference holds a good queue, so the pack must come from
    // the preference, and the old file is kept beside the rewritten one.
    ASSERT_TRUE(Files::WriteAllText(FilePath(), "garbage"));
    Continue({{"Equipment0", 1}});
    EXPECT_EQ(Queued(), 1u);
    EXPECT_TRUE(delivery->isDelivering);
    EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""), delivery->AllDeliveryDta.ToJson());
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(Deliveries, TheCoinSpeedUpWorksOncePerPackAndAtExactlyAHundredCoins) {
    // Two packs at 30 coins take 60 of the 160 and leave exactly the 100 that the speed-up costs.
    Continue({{"Coins", 160}, {"Equipment0", 1}});
    Buy({0, 0});
    ASSERT_EQ(Pref("Coins"), 100);
    Tap("DeliveryCoinBtn");
    EXPECT_EQ(Pref("Coins"), 0);
    std::vector<std::string> seen{Countdown()};
    ASSERT_TRUE(RunGame(0.3, [&] {
        // The text is stored before the stock is checked, so the step on which the pack arrives is
        // sampled too.
        seen.push_back(Countdown());
        return Pref("Item0") == 10;
    })) << "arrives at once";
    EXPECT_NE(std::find(seen.begin(), seen.end(), "0:00"), seen.end()) << "0:00 shows once on the way";

    PlayerPrefs::SetInt("Coins", 1000);
    // Gives the next pack time to start its countdown before it is sped up.
    Engine::RunFrames(2, 0.1);
    Tap("DeliveryCoinBtn");
    EXPECT_EQ(Pref("Coins"), 900) << "the next pack starts with the speed-up unused";
    // The second tap on the same pack is refused and costs nothing; the warning is the one for too
    // few coins, though 900 are left.
    Tap("DeliveryCoinBtn");
    EXPECT_EQ(Warning(), DeliveryManager::kNotEnoughCoins);
    EXPECT_EQ(Pref("Coins"), 900);
    ASSERT_TRUE(RunGame(0.3, [&] { return Pref("Item0") == 20; }));
    Engine::RunFrames(2, 0.1);
    EXPECT_FALSE(Shown("StockDeliveryPanel"));
}

TEST_F(Deliveries, TooFewCoinsOrNoAdsSpeedNothingUp) {
    // After the pack's 30 coins 99 remain, one short of the price.
    Continue({{"Coins", 129}, {"Equipment0", 1}});
    Buy({0});
    Tap("DeliveryCoinBtn");
    EXPECT_EQ(Warning(), DeliveryManager::kNotEnoughCoins);
    EXPECT_EQ(Pref("Coins"), 99);
    Tap("DeliveryAdBtn");
    RunGame(5, [] { return false; });
    // Five seconds of ordinary countdown leave about 175, so a value above 170 shows that neither
    // button shortened it.
    EXPECT_GT(delivery->wait_Time, 170.0f);
    EXPECT_EQ(Queued(), 1u);
}

TEST_F(Deliveries, AResetStopsTheCountdownSoNoOldPackArrivesAndTheQueueStaysUsable) {
    Continue({{"Equipment0", 1}});
    Buy({0});
    RunGame(20, [] { return false; });
    delivery->ResetJsonDeliveryDat();
    EXPECT_FALSE(Shown("StockDeliveryPanel"));
    EXPECT_FALSE(delivery->isDelivering);
    RunGame(2, [] { return false; });
    EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""), R"({"allData":[]})");
    // Longer than a pack's full 180 seconds, so a countdown that had survived the reset would have
    // delivered by now.
    RunGame(200, [] { return false; });
    EXPECT_EQ(Pref("Item0"), -1);

    Buy({0});
    EXPECT_TRUE(delivery->isDelivering);
    ASSERT_TRUE(RunGame(190, [&] { return Pref("Item0") == 10; }));
}

TEST_F(Deliveries, ANewGameLeavesTheOldQueueUnreadAndEmptiesItsFile) {
    Continue({{"Equipment0", 1}});
    Buy({0});
    // Marks the tutorial as unplayed, so the next load is a new game with the old queue still
    // saved.
    PlayerPrefs::SetInt("TutorialPlayed", 0);
    Load();
    EXPECT_EQ(Queued(), 0u);
    EXPECT_FALSE(delivery->isDelivering);
    // The preference is gone right after the load, while the file is checked only after a further
    // second and a half.
    EXPECT_FALSE(PlayerPrefs::HasKey("DeliveryJournal"));
    RunGame(1.5, [] { return false; });
    EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(""), R"({"allData":[]})");
    // Runs past the old pack's full time to show that it does not arrive in the new game.
    RunGame(200, [] { return false; });
    EXPECT_EQ(Pref("Item0"), -1);
}

}  // namespace
