#pragma once
#include <string>
#include <vector>

namespace Hearthline {

// One product of the shop's catalogue (content/products.json).
struct ProductInfo {
    int productType = 0;
    std::string name;
    int machine = 0;  // equipment number
    int packPrice = 30;
    int deliveryTime = 180;  // seconds for one pack
    int unitsPerPack = 10;
    int marketPrice = 8;
    int minPrice = 1;
    int maxPrice = 16;
};

// The catalogue, read once from content/products.json and indexed by
// product type. A missing or malformed file or record is logged and its
// products get neutral defaults named "Product <type>", so every type from
// 0 to 12 is always there.
const std::vector<ProductInfo>& Products();
// Reads a catalogue file; exposed for tests.
std::vector<ProductInfo> LoadProducts(const std::string& path);
// The product's name, or "Product <type>" for a type outside the catalogue.
std::string ProductName(int productType);

}  // namespace Hearthline
