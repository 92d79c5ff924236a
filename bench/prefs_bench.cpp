// Cost of saving on the frame that changes something: the store holds a
// played shop's keys (about 60, plus 140 filler rows), and the frame-end
// commit writes only the keys the frame changed (WAL, synchronous NORMAL,
// in a temp folder). Target: at most 0.3 ms on the frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"

using hearth::PlayerPrefs;

namespace {

class TempStore {
public:
    explicit TempStore(benchmark::State& state) {
        hearth::Log::SetEcho(false);
        dir_ = (std::filesystem::temp_directory_path() / "hearth-prefs-bench-XXXXXX").string();
        if (!::mkdtemp(dir_.data()) || !PlayerPrefs::Open(dir_ + "/prefs.sqlite3")) {
            state.SkipWithError("cannot open a store in a temp folder");
            return;
        }
        for (int i = 0; i < 13; ++i) {
            PlayerPrefs::SetInt("Item" + std::to_string(i), 40);
            PlayerPrefs::SetInt("ItemCrntPrice" + std::to_string(i), 12);
        }
        for (int i = 0; i < 6; ++i) PlayerPrefs::SetInt("Equipment" + std::to_string(i), 1);
        for (int i = 0; i < 140; ++i)
            PlayerPrefs::SetString("Text" + std::to_string(i), "2024/03/05 14:07:" + std::to_string(i % 60));
        PlayerPrefs::SetInt("Coins", 5000);
        PlayerPrefs::Save();
        PlayerPrefs::CommitAtFrameEnd(true);
        ok_ = true;
    }
    ~TempStore() {
        PlayerPrefs::CommitAtFrameEnd(false);
        PlayerPrefs::Close();
        hearth::Engine::Reset();
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }

private:
    std::string dir_;
    bool ok_ = false;
};

void RunFrames(benchmark::State& state, const std::function<void(int)>& change) {
    TempStore store(state);
    if (!store.ok()) return;
    int round = 0;
    for (auto _ : state) {
        change(++round);
        PlayerPrefs::Save();  // as the game's parts ask; the frame's end writes once
        hearth::Engine::Frame(1.0 / 60.0);
        if (PlayerPrefs::HasUnsavedChanges()) state.SkipWithError("the frame did not commit");
    }
}

// A payment: coins in, the stock out, the quest counters up.
void BM_PaymentFrame(benchmark::State& state) {
    RunFrames(state, [](int round) {
        PlayerPrefs::SetInt("Coins", PlayerPrefs::GetInt("Coins") + 12);
        PlayerPrefs::SetInt("Item0", 40 - round % 30);
        PlayerPrefs::SetInt("TotalSoldproducts", round);
        PlayerPrefs::SetInt("TotalPerformedCheckOuts", round);
    });
}
BENCHMARK(BM_PaymentFrame)->Unit(benchmark::kMicrosecond);

// The kitchen's coin speed-up: 100 coins out.
void BM_SpeedUpFrame(benchmark::State& state) {
    RunFrames(state, [](int round) { PlayerPrefs::SetInt("Coins", 100000 - round); });
}
BENCHMARK(BM_SpeedUpFrame)->Unit(benchmark::kMicrosecond);

// A frame that changes nothing writes nothing.
void BM_QuietFrame(benchmark::State& state) {
    RunFrames(state, [](int) {});
}
BENCHMARK(BM_QuietFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
