/*
 * Turns the command line into an Options value, or into an exit code when the program should leave
 * at once. CLI11 calls the converters built here while it parses, and each writes straight into
 * the caller's Options, so after an error that object may be partly filled. Preference assignments
 * are first collected as plain text and split and converted only after the whole parse has
 * succeeded.
 */
#include "app/Options.hpp"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "app/BuildVersion.hpp"
#include "engine/automation/Script.hpp"

namespace app {
namespace {

// "KEY=VALUE" with a non-empty key; the value may itself contain '='.
bool SplitAssignment(const std::string& text, std::string& key, std::string& value) {
    // Only the first '=' separates: "a=b=c" gives key "a" and value "b=c", "a=" gives an empty
    // value, and "=x" is refused because its '=' is at position 0.
    size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    key = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

// Returns the error message, or an empty string on success; out is written only on success.
// ParseStringPref has the same signature and convention, which lets ParseCommandLine run both
// through one loop.
std::string ParseIntPref(const std::string& text, PrefOverride& out) {
    std::string key, value;
    if (!SplitAssignment(text, key, value)) return fmt::format("--set-pref '{}': expected KEY=INT", text);
    int v = 0;
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec == std::errc::result_out_of_range)
        return fmt::format("--set-pref '{}': {} does not fit a 32-bit integer", text, value);
    // from_chars stops at the first character it cannot use and still reports success, so "12abc"
    // yields 12 with ptr short of the end. Comparing ptr with the end is what refuses it.
    if (ec != std::errc{} || ptr != value.data() + value.size() || value.empty())
        return fmt::format("--set-pref '{}': '{}' is not an integer", text, value);
    out = {key, v};
    return {};
}

std::string ParseStringPref(const std::string& text, PrefOverride& out) {
    std::string key, value;
    if (!SplitAssignment(text, key, value))
        return fmt::format("--set-pref-str '{}': expected KEY=TEXT", text);
    out = {key, value};
    return {};
}

// Numbers are read whole and exactly: a word, a fraction, an overflow, NaN
// or infinity is refused with what the flag takes (CLI11 would print the
// range of a double, or wrap).
template <class T, class Into>
std::function<void(const std::string&)> Whole(const char* flag, T min, T max, Into& into) {
    // The lambda runs later, during the parse, and holds a reference to the target, which must
    // therefore outlive the parser. The flag name is kept as a bare pointer, so pass a string
    // literal.
    return [flag, min, max, &into](const std::string& text) {
        T v{};
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, v);
        if (text.empty() || ec != std::errc{} || ptr != end || v < min || v > max)
            throw CLI::ValidationError(
                flag, fmt::format("expected a whole number from {} to {}, got '{}'", min, max, text));
        // Reached only when every check has passed, so a refused value leaves the target as it
        // was. An optional target becomes engaged here, which is how later code tells a given 0
        // from a flag that was not used.
        into = v;
    };
}

std::function<void(const std::string&)> Real(const char* flag, double min, double max, double& into) {
    return [flag, min, max, &into](const std::string& text) {
        double v = 0;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, v);
        // from_chars accepts "nan" and "inf" for a double. NaN compares false against both bounds,
        // so the range test alone would let it through; isfinite stops it.
        if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(v) || v < min || v > max)
            throw CLI::ValidationError(
                flag, fmt::format("expected a number from {} to {}, got '{}'", min, max, text));
        into = v;
    };
}

// Only a regular file of sane size: /dev/zero would be read without end and
// a FIFO would block the start for ever.
std::string CheckScriptFile(const std::string& path) {
    std::error_code ec;
    // The error_code overloads report failure through ec instead of throwing a filesystem
    // exception, which the ParseError handler in ParseCommandLine would not catch. Links are
    // followed, so a link to a regular file passes.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status))
        throw CLI::ValidationError("--script", fmt::format("{} does not exist", path));
    if (!std::filesystem::is_regular_file(status))
        throw CLI::ValidationError("--script", fmt::format("{} is not a regular file", path));
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > hearth::automation::kMaxScriptBytes)
        throw CLI::ValidationError("--script", fmt::format("{} is larger than the {} KiB a script may have",
                                                           path, hearth::automation::kMaxScriptBytes / 1024));
    return path;
}

void AddFlags(CLI::App& cli, Options& o) {
    cli.add_option("--data-dir", o.dataDir, "Folder of the preference store and the game's files")
        ->type_name("DIR");
    cli.add_flag("--headless", o.headless, "No window: silent audio and the fixed-step clock");
    cli.add_option_function<std::string>("--fixed-step", Real("--fixed-step", 1.0, 10000.0, o.fixedStepHz),
                                         "Fixed-step clock at HZ frames a second (default 60 headless)")
        ->type_name("HZ");
    cli.add_option_function<std::string>("--scene", Whole("--scene", 0, INT_MAX, o.scene),
                                         "Start at scene N instead of the first one")
        ->type_name("N");
    // The type is spelled out because 0 is an int and UINT32_MAX is unsigned, so T could not be
    // deduced from the two bounds. The same holds for --frames.
    cli.add_option_function<std::string>("--seed", Whole<uint32_t>("--seed", 0, UINT32_MAX, o.seed),
                                         "Seed every random draw")
        ->type_name("N");
    // The file is checked while parsing, so a bad path ends as a usage error before any store or
    // window is opened.
    cli.add_option_function<std::string>(
           "--script", [&o](const std::string& path) { o.script = CheckScriptFile(path); },
           "Run an automation script (docs/automation.md)")
        ->type_name("FILE");
    cli.add_option_function<std::string>("--frames", Whole<int64_t>("--frames", 1, INT64_MAX, o.frames),
                                         "Stop after N frames")
        ->type_name("N");
    cli.add_option("--screenshot", o.screenshot, "Save the last frame as PNG (window mode)")
        ->type_name("FILE");
    cli.add_option("--probe-url", o.probeUrl, "Address of the connectivity probe")->type_name("URL");
    cli.add_flag("--offline", o.offline, "Play with no network: no connection check (net.requireConnection)");
    cli.add_flag("--dev", o.dev, "Development keys and the inspector overlay (F1)");
    cli.add_flag("--verbose", o.verbose, "Also print the game's debug lines to the log");
}

}  // namespace

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
    CLI::App cli{"Hearthline Diner: run a small fast-food shop.", "hearthline-diner"};
    AddFlags(cli, options);
    cli.set_version_flag("--version", "hearthline-diner " HEARTHLINE_VERSION, "Print the version and quit");
    std::vector<std::string> intPrefs, stringPrefs;
    cli.add_option("--set-pref", intPrefs,
                   "Store KEY=INT in the preferences before the game starts (repeatable)")
        ->type_name("KEY=INT")
        ->take_all();
    cli.add_option("--set-pref-str", stringPrefs,
                   "Store KEY=TEXT in the preferences before the game starts (repeatable)")
        ->type_name("KEY=TEXT")
        ->take_all();
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help, the version or the error text and returns 0 for the first two.
        // CLI11's various nonzero codes are folded into kExitUsage, so callers see only this
        // program's own codes.
        int code = cli.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    // Order matters to whoever applies the list front to back: with the same key given to both
    // flags, the text value is stored last and wins.
    for (const auto& [texts, parse] :
         {std::pair{&intPrefs, &ParseIntPref}, std::pair{&stringPrefs, &ParseStringPref}}) {
        for (const auto& text : *texts) {
            PrefOverride p;
            if (auto why = parse(text, p); !why.empty()) {
                fmt::print(stderr, "{}\n", why);
                return kExitUsage;
            }
            options.prefs.push_back(std::move(p));
        }
    }
    return std::nullopt;
}

}  // namespace app
