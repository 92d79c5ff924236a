#pragma once
#include <string>
#include <vector>

namespace Hearthline {

// One product of the shop (a record of content/products.json).
struct ProductInfo {
    int productType = 0;
    std::string name;
    int machine = -1;  // equipment number that cooks it; -1: none
    // Whether stock of it makes the spawner send customers.
    bool bringsCustomers = true;
    int packPrice = 30;
    int deliveryTime = 180;  // seconds for one pack
    int unitsPerPack = 10;
    int marketPrice = 8;
    int minPrice = 1;
    int maxPrice = 16;
};

// One kitchen machine (a record of the file's "machines" list).
struct MachineInfo {
    int machine = 0;
    // Also the name of the machine's object in the shop.
    std::string name;
    // Product types it cooks, in menu order (ascending type).
    std::vector<int> products;
    // What the office PC's licence card calls it.
    std::string title;
    // Coins for its licence.
    int licencePrice = 30;
};

// The one product catalogue: which products there are, their names and
// store figures, which machine cooks each, what each machine offers, and
// which products bring customers. Read once from content/products.json;
// everything else asks here.
//
// To add a field: add the member to ProductInfo or MachineInfo and one line
// to the field table in ProductCatalog.cpp. Members the tables do not list
// are ignored, so the file can carry more than the code reads.
class ProductCatalog {
public:
    // Product types are 0 to 12 and equipment numbers 0 to 5: the saved
    // keys ("Item" + type, "Equipment" + number) and the shop layout's six
    // machines are built on these.
    static constexpr int kProductCount = 13;
    static constexpr int kMachineCount = 6;

    // The shop's catalogue, loaded on first use.
    static const ProductCatalog& Get();
    // Reads a catalogue file. Never fails: a missing or malformed file or
    // record is logged with the file and key to fix, and what it lacks gets
    // neutral values ("Product <type>", "Machine <number>", no machine).
    static ProductCatalog Load(const std::string& path);

    // Indexed by product type; always kProductCount entries.
    const std::vector<ProductInfo>& Products() const { return products_; }
    // Indexed by equipment number; always kMachineCount entries.
    const std::vector<MachineInfo>& Machines() const { return machines_; }

    // The product's name, or "Product <type>" for a type outside the catalogue.
    std::string ProductName(int productType) const;
    // The equipment number that cooks the product; -1 for none.
    int MachineOf(int productType) const;
    // The product types a machine offers, in menu order; empty for an unknown number.
    const std::vector<int>& ProductsOf(int machine) const;
    // The machine's name, or "Machine <number>" for a number outside the catalogue.
    std::string MachineName(int machine) const;
    bool BringsCustomers(int productType) const;
    // Some product that brings customers has stock ("Item" + type above 0).
    bool HasCustomerStock() const;

private:
    std::vector<ProductInfo> products_;
    std::vector<MachineInfo> machines_;
};

}  // namespace Hearthline
