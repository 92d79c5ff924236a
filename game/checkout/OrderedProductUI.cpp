/*
 * Writes an order row's two numbers into its texts, skipping a text that is not set.
 */
#include "game/checkout/OrderedProductUI.hpp"

#include <string>

#include "engine/ui/Text.hpp"

namespace Hearthline {

void OrderedProductUI::UpdateProductStats(int _itemPrice, int quantity) {
    if (productQuantity) productQuantity->text = std::to_string(quantity);
    // Nothing is multiplied here: for 3 units at 8 the caller passes 24.
    if (totalQuantityPrice) totalQuantityPrice->text = std::to_string(_itemPrice);
}

void OrderedProductUI::RemapReferences(const hearth::CloneMap& map) {
    productQuantity = map.Fix(productQuantity);
    totalQuantityPrice = map.Fix(totalQuantityPrice);
}

}  // namespace Hearthline
