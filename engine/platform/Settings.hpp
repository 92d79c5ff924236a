#pragma once
#include <string>
#include <string_view>

namespace hearth {

// The user's settings file (TOML) plus overrides from the command line.
// Keys are dotted paths such as "window.fullscreen". A value of the wrong
// type reads as the default (with one warning per key); an integer reads as
// a float, nothing else converts. A key under a value that is not a table
// (`window = 5`, then window.width) reads as the default with a warning too.
class Settings {
public:
    // Replaces the values read from file. A missing file is fine (all
    // defaults); a malformed one, one above kMaxFileBytes, one that is not a
    // file, or one nested deeper than the parser can take safely is logged
    // as a warning and ignored. Returns false only for a file that exists and
    // could not be used.
    static bool Load(const std::string& path);
    static constexpr unsigned long long kMaxFileBytes = 1024 * 1024;
    // Dotted-key parts (a.b.c is 3) a key may have; the parser recurses on each.
    static constexpr int kMaxKeyParts = 64;
    // Forgets file values and overrides (tests).
    static void Reset();

    static bool GetBool(std::string_view key, bool defaultValue);
    static int GetInt(std::string_view key, int defaultValue);
    // NaN and infinities read as the default, with a warning.
    static float GetFloat(std::string_view key, float defaultValue);
    // A value outside min..max reads as the default, with a warning naming both.
    static float GetFloatInRange(std::string_view key, float defaultValue, float min, float max);
    static std::string GetString(std::string_view key, const std::string& defaultValue);
    // Whether the key is set at all (by the file or an override), of any type.
    static bool Has(std::string_view key);

    // Overrides win over the file and survive a later Load.
    static void SetBool(std::string_view key, bool value);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, const std::string& value);

    // The player's own choices: Store* put the value in the file's table (a
    // non-table on the way, `window = 5`, is replaced) and drop any override
    // of the key, so the choice reads back at once; Save writes the table.
    static void StoreBool(std::string_view key, bool value);
    static void StoreInt(std::string_view key, int value);
    static void StoreFloat(std::string_view key, float value);
    // Replaces the file Load read atomically, keeping every key it held
    // (comments are lost, so the first line says the game rewrites it). A file
    // Load could not use is first renamed to PATH.broken, so nothing of it is
    // lost. Overrides are never written. False, with a warning, when the file
    // cannot be written; `why` then says so in a few words.
    static bool Save(std::string* why = nullptr);
    static std::string Path();
    static constexpr const char* kHeader =
        "# Hearthline Diner rewrites this file when its settings change; comments are not kept.";
};

}  // namespace hearth
