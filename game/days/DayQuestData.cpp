/*
 * Turns the quest file into a list of checked Quest values. Load parses the document and hands
 * each record to ReadQuest, which takes or refuses it as a whole. Refused records are left out, so
 * positions in Days can differ from those in the file.
 */
#include "game/days/DayQuestData.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Json.hpp"
#include "game/shop/Content.hpp"

namespace Hearthline {
namespace {

using Json = hearth::json::Json;

// Writes to q only after text, type and amount have passed, so a refused record leaves it
// untouched.
bool ReadQuest(const Json& r, Quest& q) {
    if (!r.is_object()) return false;
    auto text = r.find("questTxt");
    auto amount = r.find("amount");
    auto kind = r.find("type");
    if (text == r.end() || !text->is_string() || amount == r.end() || !amount->is_number_integer() ||
        kind == r.end() || !kind->is_number_integer())
        return false;
    const int k = kind->get<int>();
    const int target = amount->get<int>();
    if (k < 0 || k >= Quest::kKinds || target < 1) return false;
    q.questTxt = text->get<std::string>();
    q.amount = target;
    q._currentType = static_cast<Quest::questType>(k);
    // The reward is optional: a missing or non-integer one keeps the Quest default of 500, a
    // negative one becomes 0.
    if (auto reward = r.find("reward"); reward != r.end() && reward->is_number_integer())
        q._questReward = std::max(0, reward->get<int>());
    return true;
}

}  // namespace

DayQuestData DayQuestData::Load(const std::string& path) {
    DayQuestData data;
    std::optional<std::string> text = hearth::Files::ReadAllText(path);
    if (!text) {
        hearth::Log::Error("Quests: cannot read {}; there are no quests", path);
        return data;
    }
    Json doc;
    // The tests run left to right, so the lookup of the list is reached only for a parsed object.
    if (std::string error = hearth::json::Parse(*text, doc);
        !error.empty() || !doc.is_object() || !doc.contains("quests") || !doc["quests"].is_array()) {
        hearth::Log::Error("Quests: {} is not a quest list ({}); there are no quests", path,
                           error.empty() ? "no \"quests\" array" : error);
        return data;
    }
    for (const Json& record : doc["quests"]) {
        Quest q;
        if (ReadQuest(record, q))
            data.Days.push_back(std::move(q));
        else
            hearth::Log::Warning(
                "Quests: a record in {} needs questTxt, a type 0 to 3 and an amount of 1 or more; "
                "skipped",
                path);
    }
    return data;
}

const DayQuestData& DayQuestData::Authored() {
    // Loaded on the first call; later changes to the file show after a restart.
    static const DayQuestData data = Load(ContentPath("quests.json"));
    return data;
}

}  // namespace Hearthline
