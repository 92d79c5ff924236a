#pragma once
// The command line of hearthline-diner (see README.md for the table).
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

struct PrefOverride {
    std::string key;
    std::variant<int, std::string> value;
};

struct Options {
    std::string dataDir;
    bool headless = false;
    double fixedStepHz = 0;  // 0: real clock in a window, 60 headless
    std::optional<int> scene;
    std::optional<uint32_t> seed;
    std::string script;
    std::optional<int64_t> frames;
    std::string screenshot;
    std::string probeUrl;
    bool offline = false;  // no connectivity gate for this run
    bool dev = false;
    bool verbose = false;  // debug lines of the log on stderr (also with --dev)
    std::vector<PrefOverride> prefs;  // --set-pref ones first, then --set-pref-str
};

enum ExitCode : int {
    kExitOk = 0,
    kExitStartup = 1,    // no window, or nothing to run
    kExitUsage = 2,      // a bad flag or value, an unknown scene
    kExitScript = 3,     // the script failed or did not finish
    kExitDataInUse = 4,  // another copy of the game runs on the same data folder
};

// Fills options from argv. Returns an exit code to leave with at once
// (help shown, or a bad command line reported), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

}  // namespace app
