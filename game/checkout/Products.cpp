/*
 * Builds the product catalogue by laying the JSON records over a full table of defaults, so a bad
 * file or record costs only its own values. Products loads the table on first use and keeps it;
 * ProductName looks names up in it. The position in the table is the product type, and callers may
 * index by it.
 */
#include "game/checkout/Products.hpp"

#include <optional>
#include <type_traits>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Json.hpp"
#include "game/shop/Content.hpp"

namespace Hearthline {
namespace {

// Sets both the table's length and the highest type accepted from the file, here 12.
constexpr int kProductTypes = 13;

ProductInfo Neutral(int type) {
    ProductInfo p;
    p.productType = type;
    p.name = "Product " + std::to_string(type);
    return p;
}

// Overwrites the field only when the key exists with the right JSON type. A price of 8.5 or "8" is
// not an integer, so the default stays.
template <class T>
void Read(const hearth::json::Json& record, const char* key, T& into) {
    auto it = record.find(key);
    if (it == record.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) into = it->template get<std::string>();
    } else {
        if (it->is_number_integer()) into = it->template get<T>();
    }
}

}  // namespace

std::vector<ProductInfo> LoadProducts(const std::string& path) {
    std::vector<ProductInfo> out;
    for (int t = 0; t < kProductTypes; ++t) out.push_back(Neutral(t));
    std::optional<std::string> text = hearth::Files::ReadAllText(path);
    if (!text) {
        hearth::Log::Error("Products: cannot read {}; products get neutral names and prices", path);
        return out;
    }
    hearth::json::Json doc;
    // The tests run left to right and stop at the first failure, so "products" is looked up only
    // in an object that parsed and contains it.
    if (std::string error = hearth::json::Parse(*text, doc);
        !error.empty() || !doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) {
        hearth::Log::Error("Products: {} is not a product list ({}); products get neutral names and prices",
                           path, error.empty() ? "no \"products\" array" : error);
        return out;
    }
    for (const auto& record : doc["products"]) {
        // Stays -1 for a record that is not an object or has no integer productType, and the range
        // check then rejects it.
        int type = -1;
        if (record.is_object()) Read(record, "productType", type);
        if (type < 0 || type >= kProductTypes) {
            hearth::Log::Warning("Products: a record in {} has no product type from 0 to {}; skipped", path,
                                 kProductTypes - 1);
            continue;
        }
        // Works on the default entry in place: fields absent from the record keep their defaults,
        // and a second record for the same type overrides only the fields it gives.
        ProductInfo& p = out[size_t(type)];
        Read(record, "name", p.name);
        Read(record, "machine", p.machine);
        Read(record, "packPrice", p.packPrice);
        Read(record, "deliveryTime", p.deliveryTime);
        Read(record, "unitsPerPack", p.unitsPerPack);
        Read(record, "marketPrice", p.marketPrice);
        Read(record, "minPrice", p.minPrice);
        Read(record, "maxPrice", p.maxPrice);
    }
    return out;
}

const std::vector<ProductInfo>& Products() {
    // Initialised on the first call only, so later changes to the file are not picked up while the
    // program runs.
    static const std::vector<ProductInfo> products = LoadProducts(ContentPath("products.json"));
    return products;
}

std::string ProductName(int productType) {
    const auto& all = Products();
    if (productType < 0 || size_t(productType) >= all.size()) return "Product " + std::to_string(productType);
    return all[size_t(productType)].name;
}

}  // namespace Hearthline
