// A purchase and an arrival each change the coins or the stock and the
// delivery queue. A child process plays them and is killed at the moments
// that matter; the next start must find either all of the change or none.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Files.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "scenarios/economy/EconomyShop.hpp"

extern char** environ;

using namespace Hearthline;
using hearth::Files;
using hearth::PlayerPrefs;

namespace {

const char* const kMomentVar = "HEARTH_KILL_AT";
const char* const kDirVar = "HEARTH_KILL_DIR";
const char* const kFries =
    R"({"name":"French Fries","productType":0,"Avatar":{"instanceID":1},"dTime":5,"StockToAdd":10})";

// Where the child dies: after the n-th save of the delivery file (inside the
// frame, before the preference store's save) or, with 0, after the frame.
int gSavesLeft = 0;
void DieAtTheNthSave() {
    if (--gSavesLeft == 0) raise(SIGKILL);
}

std::string DbPath() {
    return hearth::AppPaths::persistentDataPath() + "/prefs.sqlite3";
}

// The child: plays the moment named by the environment and is killed.
class KillChild : public EconomyShop {};

TEST_F(KillChild, Plays) {
    const char* moment = std::getenv(kMomentVar);
    if (!moment) GTEST_SKIP() << "runs only as the kill test's child";
    const std::string what = moment;
    // The parent's saved game, not this run's own folder (which goes).
    if (const char* own = std::getenv("XDG_DATA_HOME")) std::filesystem::remove_all(own);
    ASSERT_TRUE(hearth::AppPaths::SetPersistentDataPath(std::getenv(kDirVar)));
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    gSavesLeft = std::atoi(what.substr(what.find(':') + 1).c_str());
    if (what.rfind("buy", 0) == 0) {
        Load();
        OpenPc();
        Tap("AddToCart0");
        Tap("AddToCart0");
        if (gSavesLeft) DeliveryManager::afterFileSavedForTesting = DieAtTheNthSave;
        Tap("BuyBtn");
    } else {
        if (gSavesLeft) DeliveryManager::afterFileSavedForTesting = DieAtTheNthSave;
        Load();
        RunUntil(
            [] {
                return DeliveryManager::Instance && DeliveryManager::Instance->AllDeliveryDta.allData.empty();
            },
            12.0);
    }
    // The frame has ended: whatever the store keeps is on disk.
    PlayerPrefs::Save();
    raise(SIGKILL);
}

class Kill : public EconomyShop {
protected:
    // A saved game on disk: fryer owned, these coins, stock and queue.
    void Save(int coins, int stock, const std::string& queue) {
        ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
        PlayerPrefs::SetInt("TutorialPlayed", 1);
        PlayerPrefs::SetInt("firstTimeUpdate", 1);
        PlayerPrefs::SetInt("Equipment0", 1);
        PlayerPrefs::SetInt("Coins", coins);
        PlayerPrefs::SetInt("Item0", stock);
        if (!queue.empty()) {
            PlayerPrefs::SetString("DeliveryJournal", queue);
            ASSERT_TRUE(Files::WriteAllText(FilePath(), queue));
        }
        PlayerPrefs::Close();
    }
    // Runs the child at a moment and waits for its death.
    static void RunChild(const std::string& moment) {
        const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kMomentVar) + "=" + moment);
        env.push_back(std::string(kDirVar) + "=" + hearth::AppPaths::persistentDataPath());
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string filter = "--gtest_filter=KillChild.Plays";
        char* argv[] = {const_cast<char*>(exe.c_str()), filter.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << moment << ": the child ended otherwise";
    }
    // The next start, from what the child left on disk.
    void Restart() {
        ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
        Load();
    }
    void TearDown() override {
        PlayerPrefs::Close();
        EconomyShop::TearDown();
    }
};

TEST_F(Kill, APurchaseIsPaidAndQueuedTogetherOrNotAtAll) {
    struct Case {
        const char* moment;
        bool bought;
    };
    for (const Case& c : {Case{"buy:1", false}, Case{"buy:0", true}}) {
        SCOPED_TRACE(c.moment);
        SetUp();
        Save(100, 0, "");
        RunChild(c.moment);
        Restart();
        EXPECT_EQ(Pref("Coins"), c.bought ? 40 : 100);
        EXPECT_EQ(Queued(), c.bought ? 2u : 0u);
        EXPECT_EQ(Files::ReadAllText(FilePath()).value_or(R"({"allData":[]})"),
                  delivery->AllDeliveryDta.ToJson())
            << "the file follows the saved game";
        TearDown();
    }
    SetUp();
}

TEST_F(Kill, AnArrivalAddsItsStockAndLeavesTheQueueTogetherOrNotAtAll) {
    struct Case {
        const char* moment;
        bool arrived;
    };
    for (const Case& c : {Case{"arrive:1", false}, Case{"arrive:0", true}}) {
        SCOPED_TRACE(c.moment);
        SetUp();
        Save(100, 5, std::string(R"({"allData":[)") + kFries + "]}");
        RunChild(c.moment);
        Restart();
        EXPECT_EQ(Pref("Item0"), c.arrived ? 15 : 5);
        if (c.arrived) {
            EXPECT_EQ(Queued(), 0u);
        } else {
            EXPECT_EQ(Queued(), 1u) << "the pack comes again";
            ASSERT_TRUE(RunUntil([&] { return Pref("Item0") == 15; }, 12.0));
        }
        TearDown();
    }
    SetUp();
}

}  // namespace
