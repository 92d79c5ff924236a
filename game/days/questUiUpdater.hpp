#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace hearth {
class TweenAnimation;
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

// The HUD widget of the current quest: its task, its progress figure "(3/5)"
// and, once the target is reached, a green figure and a tick.
class questUiUpdater : public hearth::Behaviour<questUiUpdater> {
public:
    hearth::ui::Text* QuestDescription = nullptr;
    hearth::ui::Text* numofcars = nullptr;
    hearth::SceneObject* TickCompleted = nullptr;
    // The figure's punch, replayed at each update.
    hearth::TweenAnimation* NumAnim = nullptr;

    void UpdateQuest(const std::string& QuestDis, int totalnum, int currentnum);
    // The widget's state once no quest is left to show.
    void ShowAllDone(const std::string& text);

    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
