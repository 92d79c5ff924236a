#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth {
class SceneObject;
}

namespace Hearthline {

// The menu board on the kitchen wall: one group of entries per machine,
// shown once that machine's licence is bought. Groups of locked machines
// keep the visibility the scene gave them (hidden).
class MenuItemsManager : public hearth::Behaviour<MenuItemsManager> {
public:
    std::vector<hearth::SceneObject*> FryerItems;
    std::vector<hearth::SceneObject*> SoftDrinksItems;
    std::vector<hearth::SceneObject*> StoveItems;
    std::vector<hearth::SceneObject*> OvenItems;
    std::vector<hearth::SceneObject*> iceCreamShakeItems;
    std::vector<hearth::SceneObject*> GrillerItems;

    // The group of equipment number e (0 to 5); nullptr for any other number.
    const std::vector<hearth::SceneObject*>* GroupOf(int e) const;
    // Shows every group whose licence key reads exactly 1; hides nothing.
    void UpdateMenu();

    // A licence bought while the board is on show counts the next time it becomes active.
    void OnEnable() override;
    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
