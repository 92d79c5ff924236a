/*
 * Checks the product catalogue against the machine tables and its price limits, then checks what
 * loading does with bad files. Whatever is wrong with the file, the loader still returns 13
 * entries and logs the reason, so code that indexes by product type keeps working.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/checkout/Products.hpp"

using namespace Hearthline;
using hearth::Log;

TEST(Products, TheCatalogueNamesEveryProductTypeAndItsMachineOffersIt) {
    const auto& all = Products();
    ASSERT_EQ(all.size(), 13u);
    for (const ProductInfo& p : all) {
        SCOPED_TRACE(p.name);
        // Searching backwards from position 0 matches only at the start, so this finds names that
        // begin like the neutral "Product 2".
        EXPECT_EQ(p.name.rfind("Product ", 0), std::string::npos) << "named in content/products.json";
        auto offered = OrderManager::GetProductTypesForEquipment(p.machine);
        EXPECT_NE(std::find(offered.begin(), offered.end(), p.productType), offered.end());
        EXPECT_LE(p.minPrice, p.marketPrice);
        EXPECT_LE(p.marketPrice, p.maxPrice);
    }
}

TEST(Products, AMissingOrDamagedFileGivesNeutralProductsAndSaysWhy) {
    const std::string dir = (std::filesystem::temp_directory_path() / "hearthline-products-test").string();
    std::filesystem::create_directories(dir);
    struct Case {
        const char* file;
        const char* text;  // nullptr: no file at all
        const char* logged;
    };
    // In the last case type 40 is out of range and the name of type 2 is a number, so product 2
    // keeps its neutral name.
    const Case cases[] = {
        {"none.json", nullptr, "Products: cannot read"},
        {"broken.json", "{\"products\": [", "is not a product list"},
        {"wrong.json", "{\"items\": []}", "no \"products\" array"},
        {"bad-type.json",
         "{\"products\": [{\"productType\": 40, \"name\": \"Soup\"}, {\"productType\": 2, \"name\": 7}]}",
         "has no product type from 0 to 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Log::ClearCapture();
        const std::string path = dir + "/" + c.file;
        // The first case writes nothing, which leaves its path without a file.
        if (c.text) {
            ASSERT_TRUE(hearth::Files::WriteAllText(path, c.text));
        }
        auto products = LoadProducts(path);
        ASSERT_EQ(products.size(), 13u);
        EXPECT_EQ(products[2].name, "Product 2");
        EXPECT_TRUE(Log::Contains(c.logged));
    }
    std::filesystem::remove_all(dir);
}
