/*
 * Loads the product list over two vectors prefilled with neutral records, so every valid index has
 * an entry whatever the file held. ReadProducts and ReadMachines choose a slot with IdOf and fill
 * it with ReadFields, which follows the member pointers in the field tables. Load then derives
 * each machine's product list from the products themselves. The lookups check their index before
 * using it, and stock is read from the preference store on each call.
 */
#include "game/shop/ProductCatalog.hpp"

#include <climits>
#include <cstdint>
#include <optional>
#include <variant>

#include "engine/core/Log.hpp"
#include "engine/platform/Files.hpp"
#include "engine/platform/Json.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/shop/Content.hpp"
#include "game/shop/PrefKeys.hpp"

namespace Hearthline {
namespace {

using hearth::json::Json;

// The members a record may set: key in the file, member it fills.
template <class Record>
using Member = std::variant<int Record::*, bool Record::*, std::string Record::*>;
// One row of a field table. The kind of member pointer held decides which JSON type ReadFields
// accepts for the key.
template <class Record>
struct Field {
    const char* key;
    Member<Record> member;
    // Ignored for bool and string members. The default leaves just the limits of int.
    int64_t min = INT_MIN;  // whole-number fields: the smallest value taken
};

// productType is not listed because it selects the slot and is set by NeutralProduct. "machine"
// has no minimum here, since ReadProducts checks its range afterwards with a message of its own.
const Field<ProductInfo> kProductFields[] = {
    {"name", &ProductInfo::name},
    {"machine", &ProductInfo::machine},
    {"bringsCustomers", &ProductInfo::bringsCustomers},
    {"packPrice", &ProductInfo::packPrice, 0},
    {"deliveryTime", &ProductInfo::deliveryTime, 0},
    {"unitsPerPack", &ProductInfo::unitsPerPack, 0},
    {"marketPrice", &ProductInfo::marketPrice, 0},
    {"minPrice", &ProductInfo::minPrice, 0},
    {"maxPrice", &ProductInfo::maxPrice, 0},
};

// The products member is not read from the file; Load fills it from the product records.
const Field<MachineInfo> kMachineFields[] = {
    {"name", &MachineInfo::name},
    {"title", &MachineInfo::title},
    {"licencePrice", &MachineInfo::licencePrice, 0},
};

// ProductsOf returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<int> kNoProducts;

// Names a record for a log line: "<file> products[type 2]".
std::string Where(const std::string& path, const char* list, const char* id, int n) {
    return path + " " + list + "[" + id + " " + std::to_string(n) + "]";
}

// Expects an integer node. Unsigned values are compared with INT_MAX before any signed cast,
// because 2^64 - 1 read as int64_t would look like -1 and could pass a negative minimum.
bool FitsInt(const Json& n, int64_t min) {
    if (n.is_number_unsigned())
        return n.get<uint64_t>() <= uint64_t(INT_MAX) && int64_t(n.get<uint64_t>()) >= min;
    const int64_t v = n.get<int64_t>();
    return v >= min && v <= INT_MAX;
}

// Fills every listed member the record carries; a member of the wrong type
// is logged and keeps its value.
template <class Record, size_t N>
void ReadFields(const Json& json, const Field<Record> (&fields)[N], Record& into, const std::string& where) {
    for (const Field<Record>& f : fields) {
        auto it = json.find(f.key);
        if (it == json.end()) continue;
        // The visitor returns false only for a wrong JSON type, which is logged once below for all
        // member kinds.
        bool ok = std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(into.*member)>;
                if constexpr (std::is_same_v<T, std::string>) {
                    if (!it->is_string()) return false;
                } else if constexpr (std::is_same_v<T, bool>) {
                    if (!it->is_boolean()) return false;
                } else {
                    // A number written with a fraction, even 8.0, is not an integer node and
                    // counts as the wrong type.
                    if (!it->is_number_integer()) return false;
                    // Refused, not narrowed: 2^40 must not become a small price.
                    if (!FitsInt(*it, f.min)) {
                        hearth::Log::Warning(
                            "Products: {} \"{}\" is {}, not a whole number from {} to {}; it is left out",
                            where, f.key, it->dump(), f.min, INT_MAX);
                        // True although nothing was stored: the refusal is already logged, and
                        // false would add the wrong-type warning.
                        return true;
                    }
                }
                into.*member = it->template get<T>();
                return true;
            },
            f.member);
        if (!ok)
            hearth::Log::Warning("Products: {} \"{}\" has the wrong type ({}); it is left out", where, f.key,
                                 it->type_name());
    }
}

// The figures come from the member defaults of ProductInfo, such as a pack price of 30 and no
// machine. bringsCustomers defaults to true, so stock of a neutral product still counts in
// HasCustomerStock.
ProductInfo NeutralProduct(int type) {
    ProductInfo p;
    p.productType = type;
    p.name = "Product " + std::to_string(type);
    return p;
}

MachineInfo NeutralMachine(int number) {
    MachineInfo m;
    m.machine = number;
    m.name = "Machine " + std::to_string(number);
    return m;
}

// The record's id under key, or -1 when it has none from 0 to count - 1.
int IdOf(const Json& record, const char* key, int count) {
    if (!record.is_object()) return -1;
    auto it = record.find(key);
    if (it == record.end() || !it->is_number_integer()) return -1;
    // An unsigned id too large for int64_t comes out negative and is refused like any other
    // negative id.
    const auto id = it->get<int64_t>();
    return id >= 0 && id < count ? int(id) : -1;
}

void ReadProducts(const Json& list, const std::string& path, std::vector<ProductInfo>& out) {
    // Tracks which types had a record, to report both duplicates and gaps.
    std::vector<bool> seen(out.size(), false);
    for (const Json& record : list) {
        const int type = IdOf(record, "productType", ProductCatalog::kProductCount);
        if (type < 0) {
            hearth::Log::Warning("Products: a record in {} has no product type from 0 to {}; skipped", path,
                                 ProductCatalog::kProductCount - 1);
            continue;
        }
        const std::string where = Where(path, "products", "productType", type);
        if (seen[size_t(type)])
            hearth::Log::Warning("Products: {} is listed twice; the later record is used", where);
        seen[size_t(type)] = true;
        ProductInfo& p = out[size_t(type)];
        // Starts again from neutral values, so a repeated record inherits nothing from the earlier
        // one. If the first sets packPrice to 50 and the second omits it, the price is 30.
        p = NeutralProduct(type);
        ReadFields(record, kProductFields, p, where);
        // Load uses this number as an index after testing only that it is not negative, so
        // anything too large must become -1 here.
        if (p.machine < -1 || p.machine >= ProductCatalog::kMachineCount) {
            hearth::Log::Warning(
                "Products: {} \"machine\" is {}, not an equipment number from 0 to {}; no machine "
                "cooks it",
                where, p.machine, ProductCatalog::kMachineCount - 1);
            p.machine = -1;
        } else if (p.machine == -1) {
            hearth::Log::Warning("Products: {} has no \"machine\"; no machine cooks it", where);
        }
    }
    for (int t = 0; t < ProductCatalog::kProductCount; ++t)
        if (!seen[size_t(t)])
            hearth::Log::Warning(
                "Products: {} has no record for product type {}; it is \"Product {}\" and no "
                "machine cooks it",
                path, t, t);
}

void ReadMachines(const Json& doc, const std::string& path, std::vector<MachineInfo>& out) {
    auto list = doc.find("machines");
    if (list == doc.end() || !list->is_array()) {
        hearth::Log::Warning("Products: {} has no \"machines\" array; machines get neutral names", path);
        // Products read earlier are kept; only the machine names, titles and licence prices stay
        // at their defaults.
        return;
    }
    for (const Json& record : *list) {
        const int number = IdOf(record, "machine", ProductCatalog::kMachineCount);
        if (number < 0) {
            hearth::Log::Warning(
                "Products: a record in {} \"machines\" has no machine number from 0 to {}; skipped", path,
                ProductCatalog::kMachineCount - 1);
            continue;
        }
        // There is no reset here, so a second record for the same machine replaces just the
        // members it carries.
        MachineInfo& m = out[size_t(number)];
        ReadFields(record, kMachineFields, m, Where(path, "machines", "machine", number));
    }
}

}  // namespace

ProductCatalog ProductCatalog::Load(const std::string& path) {
    ProductCatalog c;
    // Pushed in ascending order, so the position in each vector equals the type or machine number.
    for (int t = 0; t < kProductCount; ++t) c.products_.push_back(NeutralProduct(t));
    for (int e = 0; e < kMachineCount; ++e) c.machines_.push_back(NeutralMachine(e));
    std::optional<std::string> text = hearth::Files::ReadAllText(path);
    Json doc;
    // The order of the tests below matters. The document must be known to be an object before
    // "products" is looked up, since a string key on an array throws. On an object lacking the
    // key, the lookup adds a null, which then fails the array test.
    if (!text) {
        hearth::Log::Error(
            "Products: cannot read {}; products get neutral names and prices, and no machine cooks them",
            path);
    } else if (std::string error = hearth::json::Parse(*text, doc);
               !error.empty() || !doc.is_object() || !doc["products"].is_array()) {
        hearth::Log::Error(
            "Products: {} is not a product list ({}); products get neutral names and prices, and no "
            "machine cooks them",
            path, error.empty() ? "no \"products\" array" : error);
    } else {
        ReadProducts(doc["products"], path, c.products_);
        ReadMachines(doc, path, c.machines_);
    }
    // Runs whether or not the file could be read. Walking products by type gives the ascending
    // menu order: types 4 and 9 on machine 2 give {4, 9}. Neutral products have machine -1 and
    // join no list.
    for (const ProductInfo& p : c.products_)
        if (p.machine >= 0) c.machines_[size_t(p.machine)].products.push_back(p.productType);
    return c;
}

const ProductCatalog& ProductCatalog::Get() {
    // Initialised once, on the first call; later edits to the file are not seen until the program
    // restarts.
    static const ProductCatalog catalog = Load(ContentPath("products.json"));
    return catalog;
}

std::string ProductCatalog::ProductName(int productType) const {
    if (productType < 0 || productType >= kProductCount) return "Product " + std::to_string(productType);
    return products_[size_t(productType)].name;
}

int ProductCatalog::MachineOf(int productType) const {
    if (productType < 0 || productType >= kProductCount) return -1;
    return products_[size_t(productType)].machine;
}

const std::vector<int>& ProductCatalog::ProductsOf(int machine) const {
    if (machine < 0 || machine >= kMachineCount) return kNoProducts;
    return machines_[size_t(machine)].products;
}

std::string ProductCatalog::MachineName(int machine) const {
    if (machine < 0 || machine >= kMachineCount) return "Machine " + std::to_string(machine);
    return machines_[size_t(machine)].name;
}

bool ProductCatalog::BringsCustomers(int productType) const {
    return productType >= 0 && productType < kProductCount && products_[size_t(productType)].bringsCustomers;
}

// Stops at the first match. A product with no stored stock key counts as 0.
bool ProductCatalog::HasCustomerStock() const {
    for (const ProductInfo& p : products_)
        if (p.bringsCustomers && hearth::PlayerPrefs::GetInt(PrefKeys::ItemKey(p.productType), 0) > 0)
            return true;
    return false;
}

}  // namespace Hearthline
