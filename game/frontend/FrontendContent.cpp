/*
 * Builds the front end's settings by starting from the defaults in FrontendContent and letting
 * four readers overwrite them, one content file each. The readers share ReadFile, which turns an
 * unreadable or malformed file into an empty optional, and that makes a reader return with its
 * part untouched. Waits and daily coins therefore fall back to the struct's values, while prizes
 * and house ads start as empty lists and grow by one entry per accepted record. The readers touch
 * separate fields, so their order doesn't matter, but the check for an empty prize list has to
 * come after ReadPrizes.
 */
#include "game/frontend/FrontendContent.hpp"

#include <optional>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Json.hpp"
#include "game/shop/Content.hpp"

namespace Hearthline {
namespace {

using hearth::Log;
using hearth::json::Json;

// Returns the document only when its root is an object and, if listKey is given, that key holds an
// array. Callers can then index the list without checking again. Pass a null listKey for a file
// without a required list.
std::optional<Json> ReadFile(const std::string& file, const char* listKey) {
    const std::string path = ContentPath(file);
    std::optional<std::string> text = hearth::Files::ReadAllText(path);
    if (!text) {
        Log::Error("Front end: cannot read {}; built-in values are used", path);
        return std::nullopt;
    }
    Json doc;
    std::string error = hearth::json::Parse(*text, doc);
    if (error.empty() && !doc.is_object()) error = "not an object";
    // contains() has to come before operator[], so that the key is looked up only once it is known
    // to exist.
    if (error.empty() && listKey && !(doc.contains(listKey) && doc[listKey].is_array()))
        error = std::string("no \"") + listKey + "\" list";
    if (!error.empty()) {
        Log::Error("Front end: {} cannot be used ({}); built-in values are used", path, error);
        return std::nullopt;
    }
    return doc;
}

// A missing group or key silently gives the fallback; a value that is present but not a number, or
// outside 0 to max, also logs a warning. Both ends are accepted: with max 60, 60 is taken and 61
// leaves the fallback in place.
float Seconds(const Json& doc, const char* group, const char* key, float fallback, float max) {
    if (!doc.contains(group) || !doc[group].is_object()) return fallback;
    const Json& g = doc[group];
    if (!g.contains(key)) return fallback;
    if (!g[key].is_number() || g[key].get<double>() < 0 || g[key].get<double>() > max) {
        Log::Warning("Front end: {}.{} must be a number from 0 to {}; {} is used", group, key, max, fallback);
        return fallback;
    }
    return g[key].get<float>();
}

template <class T>
void Read(const Json& record, const char* key, T& into) {
    auto it = record.find(key);
    if (it == record.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) into = it->template get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) into = it->template get<bool>();
    } else {
        if (it->is_number_integer()) into = it->template get<T>();
    }
}

// "#rrggbb"; white for anything else.
glm::vec4 Colour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return glm::vec4(1.0f);
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) return glm::vec4(1.0f);
        v = v * 16 + static_cast<unsigned>(d);
    }
    // Each digit shifted v left by four bits, so red sits in the top byte of 24. "#ff8000" gives
    // 255, 128 and 0, which become 1.0, about 0.5 and 0.0; alpha is 1.
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
}

void ReadWaits(FrontendContent& c) {
    auto doc = ReadFile("frontend.json", nullptr);
    if (!doc) return;
    c.splashWait = Seconds(*doc, "splash", "waitTime", c.splashWait, 60);
    c.loadingWait = Seconds(*doc, "loadingScreen", "waitTime", c.loadingWait, 60);
    // This value is in hours, not seconds; the helper only checks the range, here up to 720 hours,
    // or 30 days.
    c.hoursBetweenFreeSpins =
        Seconds(*doc, "spinWheel", "hoursBetweenFreeSpins", c.hoursBetweenFreeSpins, 24 * 30);
    c.adWait = Seconds(*doc, "houseAds", "waitTime", c.adWait, 600);
    c.adTransition = Seconds(*doc, "houseAds", "transitionTime", c.adTransition, 600);
}

void ReadDailyRewards(FrontendContent& c) {
    auto doc = ReadFile("daily_rewards.json", "rewards");
    if (!doc) return;
    const Json& list = (*doc)["rewards"];
    // The number of days must match exactly, so a list of another length is refused as a whole.
    // Past this point the same index is valid in both lists, and a bad day costs only that day its
    // authored amount.
    if (list.size() != c.dailyCoins.size()) {
        Log::Error("Front end: daily_rewards.json needs {} days, it has {}; built-in values are used",
                   c.dailyCoins.size(), list.size());
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // -1 stands for "nothing read": an entry that is no object, or has no integer amount,
        // fails the range test below just like a negative one.
        int coins = -1;
        if (list[i].is_object()) Read(list[i], "coins", coins);
        if (coins < 0 || coins > 1'000'000)
            Log::Warning(
                "Front end: day {} of daily_rewards.json has no coin amount from 0 to 1000000; {} is used",
                i + 1, c.dailyCoins[i]);
        else
            c.dailyCoins[i] = coins;
    }
}

void ReadPrizes(FrontendContent& c) {
    auto doc = ReadFile("prizes.json", "prizes");
    if (!doc) return;
    for (const Json& record : (*doc)["prizes"]) {
        if (!record.is_object()) continue;
        PrizeRecord p;
        Read(record, "name", p.name);
        Read(record, "value", p.value);
        Read(record, "addValue", p.addValue);
        Read(record, "prefsValue", p.prefsValue);
        Read(record, "priority", p.priority);
        Read(record, "art", p.art);
        // A record that leaves out prefsValue keeps the default "Coins" and passes; only an
        // explicit empty string is refused. Priority has no lower limit here, as 0 or less is a
        // valid way to keep a prize from being drawn.
        if (p.prefsValue.empty() || p.priority > 10'000) {
            Log::Warning("Front end: the prize \"{}\" needs a key and a priority up to 10000; skipped",
                         p.name);
            continue;
        }
        c.prizes.push_back(std::move(p));
    }
}

void ReadHouseAds(FrontendContent& c) {
    auto doc = ReadFile("house_ads.json", "ads");
    if (!doc) return;
    for (const Json& record : (*doc)["ads"]) {
        if (!record.is_object()) continue;
        HouseAdRecord a;
        std::string colour;
        Read(record, "name", a.name);
        Read(record, "link", a.link);
        Read(record, "color", colour);
        Read(record, "art", a.art);
        a.color = Colour(colour);
        c.houseAds.push_back(std::move(a));
    }
}

}  // namespace

FrontendContent LoadFrontendContent() {
    FrontendContent c;
    ReadWaits(c);
    ReadDailyRewards(c);
    ReadPrizes(c);
    ReadHouseAds(c);
    // Covers a file that failed to load, an empty list and a list whose records were all skipped.
    // The returned content therefore has at least one prize.
    if (c.prizes.empty()) {
        Log::Error("Front end: there are no wheel prizes; the wheel offers 100 coins");
        c.prizes.push_back({"Coins", 100, true, "Coins", 100, "coins"});
    }
    return c;
}

}  // namespace Hearthline
