#pragma once
#include <utility>
#include <vector>

namespace Hearthline {

// One paid order as the kitchen keeps it.
class orderData {
public:
    orderData(std::vector<int> ProductTypes, bool _isdineIn)
        : intProdTypes(std::move(ProductTypes)), DineIn(_isdineIn) {}

    // In the order the customer asked for them; the kitchen's own copy.
    std::vector<int> intProdTypes;
    // Decided at payment.
    bool DineIn = false;
};

// The kitchen's queue of paid orders, first in first out. The head is the
// order being cooked; it stays in the list until its time is up.
class OrderDataHolder {
public:
    std::vector<orderData> allData;
};

}  // namespace Hearthline
