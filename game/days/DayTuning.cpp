/*
 * Reads the day-cycle document into a DayTuning that begins with its defaults. Entries are checked
 * one by one, so a bad one costs only itself and the rest of the file still applies; an unreadable
 * or malformed document leaves all defaults in place.
 */
#include "game/days/DayTuning.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Json.hpp"
#include "game/shop/Content.hpp"

namespace Hearthline {
namespace {

using Json = hearth::json::Json;

bool ParseHex(const std::string& text, glm::vec4& out) {
    // Checked first because std::stoul throws on text without digits and would accept a mere
    // prefix, such as 12 from 12zzzz.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const unsigned long v = std::stoul(text, nullptr, 16);
    // Two digits per channel: ff8000 gives red 1, green 128/255 (about 0.5) and blue 0. Alpha is
    // fixed at 1.
    out = {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, 1.0f};
    return true;
}

ColorGradient ReadGradient(const Json& doc, const char* key, const std::string& path) {
    ColorGradient g;
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array()) {
        hearth::Log::Error("DayTuning: {} has no \"{}\" list; it stays white", path, key);
        return g;
    }
    for (const Json& k : *it) {
        ColorGradient::Key key_;
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_string() &&
            ParseHex(k[1].get<std::string>(), key_.color)) {
            key_.time = std::clamp(k[0].get<float>(), 0.0f, 1.0f);
            g.keys.push_back(key_);
        } else {
            hearth::Log::Warning("DayTuning: a \"{}\" key in {} is not [time, \"rrggbb\"]; skipped", key,
                                 path);
        }
    }
    // Keys may stand in any order in the file; those with equal times keep their file order.
    std::stable_sort(g.keys.begin(), g.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return g;
}

float ReadPositive(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    // Zero, negative and non-numeric values give the fallback, just as a missing key does.
    return it != j.end() && it->is_number() && it->get<float>() > 0.0f ? it->get<float>() : fallback;
}

}  // namespace

DayTuning DayTuning::Load(const std::string& path) {
    DayTuning t;
    std::optional<std::string> text = hearth::Files::ReadAllText(path);
    Json doc;
    // The order matters: text is dereferenced only when the file was read.
    if (!text || !hearth::json::Parse(*text, doc).empty() || !doc.is_object()) {
        hearth::Log::Error("DayTuning: cannot read {}; the day keeps its built-in length and plain colours",
                           path);
        return t;
    }
    t.dayLengthInMinutes = ReadPositive(doc, "dayLengthInMinutes", t.dayLengthInMinutes);
    t.lightColor = ReadGradient(doc, "lightColor", path);
    t.skyboxColor = ReadGradient(doc, "skyboxColor", path);
    if (auto bar = doc.find("newDayBar"); bar != doc.end() && bar->is_object()) {
        t.newDayBarDelay = ReadPositive(*bar, "delay", t.newDayBarDelay);
        t.newDayBarSeconds = ReadPositive(*bar, "seconds", t.newDayBarSeconds);
    }
    return t;
}

DayTuning DayTuning::Authored() {
    // Reads the file on each call, unlike DayQuestData::Authored, which keeps its result.
    return Load(ContentPath("day_cycle.json"));
}

}  // namespace Hearthline
