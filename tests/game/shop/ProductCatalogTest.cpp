/*
 * The product catalogue is tested twice over: the shipped content for names, machines and price
 * order, and small hand-written files for how loading copes with bad input. Loading does not give
 * up on a bad file. It returns all 13 products and 6 machines, with neutral values wherever a
 * record or member is missing or refused, and logs the reason. The log capture is shared, so each
 * load is preceded by clearing it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/shop/ProductCatalog.hpp"

using namespace Hearthline;
using hearth::Log;

namespace {

// Writes text to a file of its own and loads it as a catalogue.
class CatalogFile : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(dir_); }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // With a null text nothing is written and the returned path names a file that does not exist,
    // which is how a test asks for a missing file.
    std::string Write(const std::string& file, const char* text) {
        const std::string path = dir_ + "/" + file;
        if (text) {
            EXPECT_TRUE(hearth::Files::WriteAllText(path, text));
        }
        return path;
    }

    const std::string dir_ =
        (std::filesystem::temp_directory_path() / ("hearthline-catalog-test-" + std::to_string(::getpid())))
            .string();
};

}  // namespace

TEST(ProductCatalogContent, NamesEveryProductTypeAndItsMachineOffersIt) {
    const ProductCatalog& c = ProductCatalog::Get();
    const auto& all = c.Products();
    ASSERT_EQ(all.size(), 13u);
    for (const ProductInfo& p : all) {
        SCOPED_TRACE(p.name);
        // Searching backwards from position 0 can match only at the start, so this tests for the
        // prefix of the placeholder names, such as "Product 2", given to products without a name.
        EXPECT_EQ(p.name.rfind("Product ", 0), std::string::npos) << "named in content/products.json";
        const auto& offered = c.ProductsOf(p.machine);
        // The link is checked both ways: the machine's list holds the product, and the product
        // leads back to that machine.
        EXPECT_NE(std::find(offered.begin(), offered.end(), p.productType), offered.end());
        EXPECT_EQ(c.MachineOf(p.productType), p.machine);
        EXPECT_LE(p.minPrice, p.marketPrice);
        EXPECT_LE(p.marketPrice, p.maxPrice);
    }
}

TEST(ProductCatalogContent, MachinesCarryTheShopsNamesAndOnlySteakBringsNoCustomers) {
    const ProductCatalog& c = ProductCatalog::Get();
    const char* names[] = {"Fryer", "SoftDrink", "Stove", "Oven", "IceCreamVend", "ElectricGriller"};
    for (int e = 0; e < ProductCatalog::kMachineCount; ++e) EXPECT_EQ(c.MachineName(e), names[e]);
    // Machines run from 0 to 5 and products from 0 to 12, so 6 and 13 are the first numbers
    // outside. They get a made-up name, or -1 for the machine, instead of an error.
    EXPECT_EQ(c.MachineName(6), "Machine 6");
    EXPECT_EQ(c.ProductName(13), "Product 13");
    EXPECT_EQ(c.MachineOf(13), -1);
    for (int t = 0; t < ProductCatalog::kProductCount; ++t) EXPECT_EQ(c.BringsCustomers(t), t != 12) << t;
    EXPECT_FALSE(c.BringsCustomers(-1));

    hearth::PlayerPrefs::DeleteAll();
    // Five units of product 12 do not count, while one unit of product 11 does.
    hearth::PlayerPrefs::SetInt("Item12", 5);
    EXPECT_FALSE(c.HasCustomerStock());
    hearth::PlayerPrefs::SetInt("Item11", 1);
    EXPECT_TRUE(c.HasCustomerStock());
    hearth::PlayerPrefs::DeleteAll();
}

TEST_F(CatalogFile, AMissingOrDamagedFileGivesNeutralProductsAndSaysWhy) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: no file at all
        const char* logged;
    };
    // In the last case type 40 is out of range, so its record is dropped; type 2 is valid, but its
    // name is a number, so it keeps "Product 2". That is why one set of checks fits all the cases.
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
        ProductCatalog catalog = ProductCatalog::Load(Write(c.file, c.text));
        // These sizes are asserted because the checks below index into the lists.
        ASSERT_EQ(catalog.Products().size(), 13u);
        ASSERT_EQ(catalog.Machines().size(), 6u);
        EXPECT_EQ(catalog.Products()[2].name, "Product 2");
        EXPECT_EQ(catalog.MachineOf(2), -1);
        EXPECT_TRUE(catalog.ProductsOf(2).empty());
        EXPECT_TRUE(Log::Contains(c.logged));
    }
}

TEST_F(CatalogFile, BadMembersNameTheFileAndKeyAndExtraMembersAreIgnored) {
    // Product 0 has a price of the wrong type and an unknown member, product 1 a machine outside 0
    // to 5, and types 4 and up have no record. Machine 7 is out of range too.
    const std::string path = Write("members.json", R"({"products": [
        {"productType": 0, "name": "Fries", "machine": 0, "packPrice": "cheap", "futureField": [1, 2]},
        {"productType": 1, "name": "Cola", "machine": 9},
        {"productType": 2, "name": "Burger", "machine": 2, "bringsCustomers": false},
        {"productType": 3, "name": "Cheeseburger", "machine": 2}],
      "machines": [{"machine": 2, "name": "Stove", "licencePrice": 500}, {"machine": 7, "name": "Wok"}]})");
    Log::ClearCapture();
    ProductCatalog c = ProductCatalog::Load(path);

    EXPECT_EQ(c.ProductName(0), "Fries");
    // Only the bad member falls back to its default; the name from the same record is kept.
    EXPECT_EQ(c.Products()[0].packPrice, ProductInfo{}.packPrice);
    EXPECT_TRUE(Log::Contains(path + " products[productType 0] \"packPrice\" has the wrong type"));
    EXPECT_FALSE(Log::Contains("futureField"));

    EXPECT_EQ(c.MachineOf(1), -1);
    EXPECT_TRUE(Log::Contains(path + " products[productType 1] \"machine\" is 9"));
    // Product 2 brings no customers but is still offered by its machine; product 3 leaves the
    // member out and gets true.
    EXPECT_EQ(c.ProductsOf(2), (std::vector<int>{2, 3}));
    EXPECT_FALSE(c.BringsCustomers(2));
    EXPECT_TRUE(c.BringsCustomers(3));
    EXPECT_TRUE(Log::Contains(path + " has no record for product type 4"));

    EXPECT_EQ(c.MachineName(2), "Stove");
    // Machine 0 has no record in the file, so it goes by its placeholder name.
    EXPECT_EQ(c.MachineName(0), "Machine 0");
    EXPECT_TRUE(Log::Contains("has no machine number from 0 to 5"));
}

TEST_F(CatalogFile, NumbersThatDoNotFitOrPricesBelowZeroAreRefusedNotNarrowed) {
    // Cut to 32 bits, 1099511627776 (2^40) would become 0 and 4294967306 (2^32 + 10) would become
    // 10, both believable values. 9223372036854775808 is 2^63, one more than a signed 64-bit
    // integer holds.
    const std::string path = Write("numbers.json", R"({"products": [
        {"productType": 0, "machine": 0, "packPrice": 1099511627776, "unitsPerPack": 9223372036854775808,
         "marketPrice": -5, "minPrice": -1, "deliveryTime": 4294967306, "maxPrice": 2147483647}],
      "machines": [{"machine": 0, "licencePrice": -300}]})");
    Log::ClearCapture();
    ProductCatalog c = ProductCatalog::Load(path);
    const ProductInfo& p = c.Products()[0];
    // A default-constructed record supplies the expected values, so the test does not repeat the
    // defaults.
    const ProductInfo neutral;
    EXPECT_EQ(p.packPrice, neutral.packPrice);
    EXPECT_EQ(p.unitsPerPack, neutral.unitsPerPack);
    EXPECT_EQ(p.marketPrice, neutral.marketPrice);
    EXPECT_EQ(p.minPrice, neutral.minPrice);
    EXPECT_EQ(p.deliveryTime, neutral.deliveryTime);
    EXPECT_EQ(p.maxPrice, 2147483647) << "the largest int still fits";
    for (const char* says : {"\"packPrice\" is 1099511627776, not a whole number from 0 to 2147483647",
                             "\"unitsPerPack\" is 9223372036854775808", "\"marketPrice\" is -5",
                             "\"deliveryTime\" is 4294967306", "\"licencePrice\" is -300"})
        EXPECT_TRUE(Log::Contains(says)) << says;
    EXPECT_TRUE(Log::Contains(path + " products[productType 0] \"packPrice\""));
}
