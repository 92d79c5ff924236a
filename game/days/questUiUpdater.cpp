/*
 * Fills in a quest widget and marks it finished. Nothing here takes the green or the tick away
 * again, so a new quest needs a fresh copy of the widget.
 */
#include "game/days/questUiUpdater.hpp"

#include "engine/anim/TweenAnimation.hpp"
#include "engine/ui/Text.hpp"

namespace Hearthline {

void questUiUpdater::UpdateQuest(const std::string& QuestDis, int totalnum, int currentnum) {
    if (QuestDescription) QuestDescription->text = QuestDis;
    if (numofcars) numofcars->text = "(" + std::to_string(currentnum) + "/" + std::to_string(totalnum) + ")";
    if (NumAnim) NumAnim->DORestart();
    // A total of 5 with 3 done shows "(3/5)" and stops here; 5 of 5 goes on to the finished look.
    if (currentnum < totalnum) return;
    if (numofcars) numofcars->color = {0.0f, 1.0f, 0.0f, 1.0f};
    if (TickCompleted) TickCompleted->SetActive(true);
}

void questUiUpdater::ShowAllDone(const std::string& text) {
    if (QuestDescription) QuestDescription->text = text;
    if (numofcars) numofcars->text.clear();
    if (TickCompleted) TickCompleted->SetActive(true);
}

// Points a cloned widget at its own parts instead of the template's.
void questUiUpdater::RemapReferences(const hearth::CloneMap& map) {
    QuestDescription = map.Fix(QuestDescription);
    numofcars = map.Fix(numofcars);
    TickCompleted = map.Fix(TickCompleted);
    NumAnim = map.Fix(NumAnim);
}

}  // namespace Hearthline
