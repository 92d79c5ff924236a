#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace hearth::ui {
class RectTransform;
}

namespace Hearthline {

// Stacks the checkout screen's visible product rows from the top of their
// list, so an order of any products reads as one list without gaps, and
// shows a hint while the list is empty.
class OrderListLayout : public hearth::Behaviour<OrderListLayout> {
public:
    std::vector<hearth::ui::RectTransform*> rows;
    float rowHeight = 150.0f;
    float spacing = 14.0f;
    hearth::SceneObject* emptyHint = nullptr;

    void Arrange();
    void LateUpdate() override { Arrange(); }
    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
