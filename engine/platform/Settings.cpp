#include "engine/platform/Settings.hpp"

#include <toml++/toml.h>

#include <limits>
#include <map>
#include <optional>
#include <set>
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
    std::map<std::string, Value, std::less<>> overrides;
    std::set<std::string, std::less<>> warned;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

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

void WarnOnce(std::string_view key, const char* wanted) {
    auto& s = State();
    if (s.warned.contains(key)) return;
    s.warned.emplace(key);
    Log::Warning("Settings: {} is not {}; using the default", key, wanted);
}

bool Present(const Value& v) {
    return !std::holds_alternative<Missing>(v);
}

}  // namespace

bool Settings::Load(const std::string& path) {
    auto& s = State();
    s.file = toml::table{};
    s.warned.clear();
    if (!Files::Exists(path)) return true;
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) {
        Log::Warning("Settings: {} could not be read; using defaults", path);
        return false;
    }
    try {
        s.file = toml::parse(*text, std::string_view(path));
    } catch (const toml::parse_error& e) {
        const auto& at = e.source().begin;
        Log::Warning("Settings: {} is malformed ({} at line {}, column {}); using defaults", path,
                     e.description(), at.line, at.column);
        return false;
    }
    return true;
}

void Settings::Reset() {
    auto& s = State();
    s.file = toml::table{};
    s.overrides.clear();
    s.warned.clear();
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
    const auto v = Lookup(key);
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    if (Present(v)) WarnOnce(key, "true or false");
    return defaultValue;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    const auto v = Lookup(key);
    const int64_t* i = std::get_if<int64_t>(&v);
    if (i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
        return static_cast<int>(*i);
    if (Present(v)) WarnOnce(key, "a whole number in range");
    return defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) {
    const auto v = Lookup(key);
    if (const double* d = std::get_if<double>(&v)) return static_cast<float>(*d);
    if (const int64_t* i = std::get_if<int64_t>(&v)) return static_cast<float>(*i);
    if (Present(v)) WarnOnce(key, "a number");
    return defaultValue;
}

std::string Settings::GetString(std::string_view key, const std::string& defaultValue) {
    const auto v = Lookup(key);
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

}  // namespace hearth
