/*
 * Keeps the parsed TOML table and a map of overrides in one shared state, and answers typed reads
 * from them. A read looks in the overrides first, then in the table, and falls back to the
 * caller's default with a warning when the value does not fit. Set* touches only the overrides;
 * Store* edits the table, which Save writes to the path given to the last Load. Load also records
 * whether the file was usable, and Save relies on that to decide if the old file must be moved
 * aside first.
 */
#include "engine/platform/Settings.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"

namespace hearth {
namespace {

struct Missing {};
struct Unusable {};  // present, but a table, array or date
using Value = std::variant<Missing, Unusable, bool, int64_t, double, std::string>;

struct SettingsState {
    toml::table file;
    // std::less<> lets find and contains take a string_view without building a string for each
    // read.
    std::map<std::string, Value, std::less<>> overrides;
    std::set<std::string, std::less<>> warned;
    std::string path;
    // True from a failed Load until Save has moved that file aside.
    bool fileUnusable = false;
};

// Built on first use, so settings can be read or set before any Load; the path is then empty and
// Save refuses.
SettingsState& State() {
    static SettingsState state;
    return state;
}

// An override hides the file's value even when its type is the wrong one for the getter.
// value_exact converts nothing, so the variant keeps the type as written: 5 is an int64_t, 5.0 a
// double. A node that matches none of the four types becomes Unusable, which lets getters tell a
// wrong value from an absent one.
Value Lookup(std::string_view key) {
    auto& s = State();
    if (auto it = s.overrides.find(key); it != s.overrides.end()) return it->second;
    const toml::node_view node = s.file.at_path(key);
    if (auto v = node.value_exact<bool>()) return Value{*v};
    if (auto v = node.value_exact<int64_t>()) return Value{*v};
    if (auto v = node.value_exact<double>()) return Value{*v};
    if (auto v = node.value_exact<std::string>()) return Value{*v};
    if (node) return Unusable{};
    return Missing{};
}

// Takes the whole phrase that follows the key. Load, Reset and Store* clear the memory of past
// warnings, so a new value can warn again.
void WarnOnce(std::string_view key, const std::string& why) {
    auto& s = State();
    if (s.warned.contains(key)) return;
    s.warned.emplace(key);
    Log::Warning("Settings: {} {}; using the default", key, why);
}

// A string literal picks this overload and gets "is not " put in front, while a std::string goes
// to the one above unchanged.
void WarnOnce(std::string_view key, const char* wanted) {
    WarnOnce(key, std::string("is not ") + wanted);
}

bool Present(const Value& v) {
    return !std::holds_alternative<Missing>(v);
}

// window.width is missing because window = 5: say so, rather than default quietly.
void WarnIfUnderAValue(std::string_view key) {
    auto& s = State();
    // For a.b.c this checks a, then a.b, but not the full key, which is already known to be
    // missing. The warning names the shortest prefix that is in the way.
    for (size_t dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.', dot + 1)) {
        const std::string_view head = key.substr(0, dot);
        const toml::node_view node = s.file.at_path(head);
        if (node && !node.is_table()) {
            WarnOnce(key, fmt::format("cannot be read: {} is not a table", head));
            return;
        }
    }
}

// Getters read through here; Has uses plain Lookup, so asking whether a key exists does not warn.
Value LookupChecked(std::string_view key) {
    Value v = Lookup(key);
    if (!Present(v)) WarnIfUnderAValue(key);
    return v;
}

// The longest dotted key in the text, counted as the parser would split it:
// strings and comments are skipped; '=', ',', brackets and line ends end a key.
int MostKeyParts(std::string_view text) {
    int most = 1, parts = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // Three equal quotes open a multi-line string, which only three more can close.
            const std::string_view quote =
                text.substr(i, 3) == std::string(3, c) ? text.substr(i, 3) : text.substr(i, 1);
            size_t j = i + quote.size();
            // A backslash escapes the next character in double quotes only; single-quoted TOML
            // strings have no escapes.
            while (j < text.size() && text.substr(j, quote.size()) != quote)
                j += (c == '"' && text[j] == '\\') ? 2 : 1;
            // Stops on the last closing quote, as the loop's ++i steps past it: for "a.b" at 0, j
            // ends at 4 and i becomes 4. The min is needed for an unclosed string, where j can
            // pass the end of the text.
            i = std::min(j + quote.size(), text.size()) - 1;
        } else if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
        } else if (c == '.') {
            // In [a.b.c] the bracket resets the count to 1 and two dots raise it to 3. A number
            // such as 1.5 counts as 2 parts, which is far below the limit.
            most = std::max(most, ++parts);
        } else if (c == '=' || c == ',' || c == '[' || c == ']' || c == '{' || c == '}' || c == '\n') {
            parts = 1;
        }
    }
    return most;
}

// The table that holds the key's last part, made on the way as needed.
toml::table& ParentTable(std::string_view key, std::string_view& leaf) {
    toml::table* table = &State().file;
    for (size_t dot = key.find('.'); dot != std::string_view::npos; dot = key.find('.')) {
        const std::string part(key.substr(0, dot));
        toml::node* node = table->get(part);
        if (!node || !node->is_table()) table->insert_or_assign(part, toml::table{});
        // Fetched again because the node found above may have been null or just replaced.
        table = table->get(part)->as_table();
        key.remove_prefix(dot + 1);
    }
    leaf = key;
    return *table;
}

template <typename T>
void Store(std::string_view key, T value) {
    auto& s = State();
    // The override has to go, or Lookup would keep returning it instead of the value stored below.
    s.overrides.erase(std::string(key));
    s.warned.erase(std::string(key));
    std::string_view leaf;
    toml::table& table = ParentTable(key, leaf);
    table.insert_or_assign(std::string(leaf), value);
}

}  // namespace

bool Settings::Load(const std::string& path) {
    auto& s = State();
    s.file = toml::table{};
    s.warned.clear();
    s.path = path;
    // Assumed unusable until proven otherwise, so each early return below leaves the flag set for
    // Save. Only a missing file and a full parse clear it.
    s.fileUnusable = true;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        s.fileUnusable = false;
        return true;
    }
    if (!std::filesystem::is_regular_file(status)) {
        Log::Warning("Settings: {} is not a file; using defaults", path);
        return false;
    }
    // On an error file_size returns the largest possible value, so a file whose size cannot be
    // read is refused here too.
    if (std::filesystem::file_size(path, ec) > Settings::kMaxFileBytes) {
        Log::Warning("Settings: {} is larger than {} KiB; using defaults", path,
                     Settings::kMaxFileBytes / 1024);
        return false;
    }
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
        Log::Warning("Settings: {} could not be read; using defaults", path);
        return false;
    }
    // Must run before the parse: running out of stack in the parser's recursion is not an
    // exception the handlers below could catch.
    if (int parts = MostKeyParts(*text); parts > Settings::kMaxKeyParts) {
        Log::Warning("Settings: {} has a key of {} dotted parts (at most {}); using defaults", path, parts,
                     Settings::kMaxKeyParts);
        return false;
    }
    try {
        s.file = toml::parse(*text, std::string_view(path));
    } catch (const toml::parse_error& e) {
        const auto& at = e.source().begin;
        Log::Warning("Settings: {} is malformed ({} at line {}, column {}); using defaults", path,
                     e.description(), at.line, at.column);
        return false;
    } catch (const std::exception& e) {
        s.file = toml::table{};
        Log::Warning("Settings: {} could not be parsed ({}); using defaults", path, e.what());
        return false;
    }
    s.fileUnusable = false;
    return true;
}

void Settings::Reset() {
    auto& s = State();
    s.path.clear();
    s.fileUnusable = false;
    s.file = toml::table{};
    s.overrides.clear();
    s.warned.clear();
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    const auto v = LookupChecked(key);
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (Present(v)) WarnOnce(key, "true or false");
    return defaultValue;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    const auto v = LookupChecked(key);
    const int64_t* i = std::get_if<int64_t>(&v);
    // Compared as int64_t before the cast, so 3000000000 gives the default where int has 32 bits,
    // rather than a wrapped number.
    if (i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
        return static_cast<int>(*i);
    if (Present(v)) WarnOnce(key, "a whole number in range");
    return defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    const auto v = LookupChecked(key);
    if (const double* d = std::get_if<double>(&v)) {
        // A double can be finite and still too large for a float: 1e300 is turned away here.
        if (std::isfinite(*d) && std::abs(*d) <= std::numeric_limits<float>::max())
            return static_cast<float>(*d);
        WarnOnce(key, "a finite number");
        return defaultValue;
    }
    // Every int64_t lies within float's range, so no check is needed, but large values are
    // rounded: 16777217 reads as 16777216.
    if (const int64_t* i = std::get_if<int64_t>(&v)) return static_cast<float>(*i);
    if (Present(v)) WarnOnce(key, "a number");
    return defaultValue;
}

float Settings::GetFloatInRange(std::string_view key, float defaultValue, float min, float max) {
    const float v = GetFloat(key, defaultValue);
    // The default passes through this test as well; one outside the range is still returned, with
    // a warning.
    if (v >= min && v <= max) return v;
    WarnOnce(key, fmt::format("is {}, outside {} to {}", v, min, max));
    return defaultValue;
}

std::string Settings::GetString(std::string_view key, const std::string& defaultValue) {
    const auto v = LookupChecked(key);
    if (const std::string* str = std::get_if<std::string>(&v)) return *str;
    if (Present(v)) WarnOnce(key, "text");
    return defaultValue;
}

bool Settings::Has(std::string_view key) {
    return Present(Lookup(key));
}

void Settings::SetBool(std::string_view key, bool value) {
    State().overrides[std::string(key)] = value;
}
void Settings::SetInt(std::string_view key, int value) {
    State().overrides[std::string(key)] = int64_t{value};
}
void Settings::SetFloat(std::string_view key, float value) {
    State().overrides[std::string(key)] = double{value};
}
void Settings::SetString(std::string_view key, const std::string& value) {
    State().overrides[std::string(key)] = value;
}

void Settings::StoreBool(std::string_view key, bool value) {
    Store(key, value);
}
void Settings::StoreInt(std::string_view key, int value) {
    Store(key, int64_t{value});
}
void Settings::StoreFloat(std::string_view key, float value) {
    // Through text, so 0.8f is kept as 0.8 and not 0.800000011920929.
    Store(key, std::stod(fmt::format("{}", value)));
}

std::string Settings::Path() {
    return State().path;
}

bool Settings::Save(std::string* why) {
    auto& s = State();
    // Logs and fills `why` in one place, so every failing return reports the same reason to both.
    auto fail = [&](const std::string& reason) {
        Log::Warning("Settings: {} {}; the change lasts until the game closes", s.path, reason);
        if (why) *why = reason;
        return false;
    };
    if (s.path.empty()) return fail("has no path");
    // The table holds nothing of the unusable file, only what was stored since, so writing over it
    // would lose the player's text. If the move fails, nothing is written.
    if (s.fileUnusable) {
        std::error_code ec;
        if (std::filesystem::exists(s.path, ec)) std::filesystem::rename(s.path, s.path + ".broken", ec);
        if (ec) return fail("could not be read and could not be moved aside (" + ec.message() + ")");
        Log::Warning("Settings: {} could not be read; kept as {}.broken", s.path, s.path);
        // Cleared so that the next Save does not move away the good file written below.
        s.fileUnusable = false;
    }
    std::error_code ec;
    const auto folder = std::filesystem::path(s.path).parent_path();
    // An error here is not reported by itself; the result of the write decides.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::ostringstream text;
    // Relaxed precision: 0.6 is written as 0.6, not 0.59999999999999998.
    text << kHeader << "\n\n"
         << toml::toml_formatter(
                s.file, toml::toml_formatter::default_flags | toml::format_flags::relaxed_float_precision)
         << "\n";
    if (!Files::WriteAllText(s.path, text.str())) return fail("could not be written");
    return true;
}

}  // namespace hearth
