#pragma once
#include <string>
#include <vector>

#include "game/days/Quest.hpp"

namespace Hearthline {

// The authored quest chain, in play order (content/quests.json).
struct DayQuestData {
    std::vector<Quest> Days;

    // Reads a quest list; a file that cannot be read gives an empty list and
    // an error line, a bad record is skipped with a warning.
    static DayQuestData Load(const std::string& path);
    // content/quests.json, read once.
    static const DayQuestData& Authored();
};

}  // namespace Hearthline
