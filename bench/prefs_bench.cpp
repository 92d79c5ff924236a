// Cost of committing the preference store: 200 keys, half ints, half strings,
// one transaction per save (WAL, synchronous FULL) in a temp folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"

using hearth::PlayerPrefs;

namespace {

void BM_PrefsSave200Keys(benchmark::State& state) {
    hearth::Log::SetEcho(false);
    std::string dir = (std::filesystem::temp_directory_path() / "hearth-prefs-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    if (!PlayerPrefs::Open(dir + "/prefs.sqlite3")) {
        state.SkipWithError("cannot open the store");
        return;
    }
    for (int i = 0; i < 100; ++i) {
        if (i < 99) PlayerPrefs::SetInt("Item" + std::to_string(i), i * 7);  // with "Coins", 100 ints
        PlayerPrefs::SetString("Text" + std::to_string(i), "2024/03/05 14:07:" + std::to_string(i % 60));
    }
    int round = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt("Coins", ++round);  // a save always follows a change in the game
        if (!PlayerPrefs::Save()) state.SkipWithError("save failed");
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSave200Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
