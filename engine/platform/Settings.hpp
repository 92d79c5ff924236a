#pragma once
#include <string>
#include <string_view>

namespace hearth {

// The user's settings file (TOML) plus overrides from the command line.
// Keys are dotted paths such as "window.fullscreen". A value of the wrong
// type reads as the default (with one warning per key); an integer reads as
// a float, nothing else converts.
class Settings {
public:
    // Replaces the values read from file. A missing file is fine (all
    // defaults); a malformed one is logged as a warning and ignored. Returns
    // false only for a file that exists and could not be used.
    static bool Load(const std::string& path);
    // Forgets file values and overrides (tests).
    static void Reset();

    static bool GetBool(std::string_view key, bool defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, const std::string& defaultValue);
    // Whether the key is set at all (by the file or an override), of any type.
    static bool Has(std::string_view key);

    // Overrides win over the file and survive a later Load.
    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);
};

}  // namespace hearth
