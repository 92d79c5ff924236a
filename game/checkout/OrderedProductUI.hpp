#pragma once
#include "engine/core/Component.hpp"

namespace hearth::ui {
class Text;
}

namespace Hearthline {

// One product row of the checkout screen: how many units the customer asks
// for and what they come to.
class OrderedProductUI : public hearth::Behaviour<OrderedProductUI> {
public:
    hearth::ui::Text* productQuantity = nullptr;
    hearth::ui::Text* totalQuantityPrice = nullptr;

    // Plain decimal numbers, no currency sign.
    void UpdateProductStats(int _itemPrice, int quantity);

    void RemapReferences(const hearth::CloneMap& map) override;
};

}  // namespace Hearthline
