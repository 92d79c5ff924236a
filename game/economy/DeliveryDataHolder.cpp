/*
 * Turns the delivery queue into JSON text and back. ToJson writes one record for each delivery, in
 * queue order. FromJson parses the text, then takes each record through two checks: MissingMember
 * for shape and OutOfRange for values. A bad shape fails the whole text, while a bad value costs
 * only that record. Records gather in a local list that replaces allData at the end.
 */
#include "game/economy/DeliveryDataHolder.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/platform/Json.hpp"
#include "game/checkout/ProductIcons.hpp"
#include "game/shop/ProductCatalog.hpp"

namespace Hearthline {
namespace {

using hearth::json::Json;

// Pictures are not engine objects here, so each picture (by its name) gets a
// run-local number the first time it is saved, which is all the file's
// Avatar member promises.
int PictureId(const hearth::ui::SpriteRef& picture) {
    // The size is read before the insert, so the first name gets 1, the next new name 2, and a
    // repeated name keeps its number. 0 stays free to mean no picture.
    static std::map<std::string, int> ids;
    if (!picture) return 0;
    auto [it, added] = ids.try_emplace(picture->name, int(ids.size()) + 1);
    return it->second;
}

// A number written with a fraction, such as 5.0, is not an integer here and fails the check.
bool IsInt(const Json& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_number_integer();
}

// Empty when the record has every member with its type.
std::string MissingMember(const Json& record) {
    auto name = record.find("name");
    if (name == record.end() || !name->is_string()) return "name";
    if (!IsInt(record, "productType")) return "productType";
    auto avatar = record.find("Avatar");
    if (avatar == record.end() || !avatar->is_object() || !IsInt(*avatar, "instanceID")) return "Avatar";
    if (!IsInt(record, "dTime")) return "dTime";
    if (!IsInt(record, "StockToAdd")) return "StockToAdd";
    return {};
}

// Empty when the record's values are ones the game can deliver.
std::string OutOfRange(const Json& record) {
    // Needs a record that MissingMember has passed, because the members are read without looking
    // for them first. Values are compared as long long, so one too big for an int is caught before
    // FromJson narrows it. With 12 products, types 0 to 11 pass and 12 does not.
    const auto type = record["productType"].get<long long>();
    if (type < 0 || type >= static_cast<long long>(ProductCatalog::Get().Products().size()))
        return "productType";
    const auto seconds = record["dTime"].get<long long>();
    if (seconds < 0 || seconds > DeliveryDataHolder::kMaxDeliverySeconds) return "dTime";
    const auto units = record["StockToAdd"].get<long long>();
    if (units < 0 || units > INT32_MAX) return "StockToAdd";
    return {};
}

}  // namespace

std::string DeliveryDataHolder::ToJson() const {
    // Made an array from the start, so an empty queue is saved as an empty list and not as null,
    // which FromJson would refuse.
    Json records = Json::array();
    for (const deliveryData& d : allData)
        records.push_back(Json{{"name", d.name},
                               {"productType", d.productType},
                               {"Avatar", Json{{"instanceID", PictureId(d.Avatar)}}},
                               {"dTime", d.dTime},
                               {"StockToAdd", d.StockToAdd}});
    return hearth::json::Dump(Json{{"allData", std::move(records)}});
}

DeliveryDataHolder::ReadResult DeliveryDataHolder::FromJson(std::string_view text) {
    // Cleared before anything can fail, so every early return leaves an empty queue.
    allData.clear();
    ReadResult result;
    Json doc;
    if (std::string error = hearth::json::Parse(text, doc); !error.empty()) {
        result.corrupt = true;
        result.error = error;
        return result;
    }
    auto list = doc.is_object() ? doc.find("allData") : doc.end();
    if (!doc.is_object() || list == doc.end() || !list->is_array()) {
        result.corrupt = true;
        result.error = "no \"allData\" array";
        return result;
    }
    std::vector<deliveryData> read;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& record = (*list)[i];
        if (record.is_null()) {
            hearth::Log::Warning("DeliveryManager: delivery {} is empty; dropped", i);
            result.dropped = true;
            continue;
        }
        std::string member = record.is_object() ? MissingMember(record) : "the record itself";
        if (!member.empty()) {
            result.corrupt = true;
            result.error = "delivery " + std::to_string(i) + " has no valid " + member;
            return result;
        }
        // Returns the name of the offending member, which also picks the value to print in the
        // warning.
        if (std::string bad = OutOfRange(record); !bad.empty()) {
            hearth::Log::Warning("DeliveryManager: delivery {} has {} {} out of range; dropped", i, bad,
                                 record[bad].dump());
            result.dropped = true;
            continue;
        }
        deliveryData d;
        d.name = record["name"].get<std::string>();
        d.productType = record["productType"].get<int>();
        // The saved Avatar number is checked for its type but not used, since it means nothing in
        // another run.
        d.Avatar = ProductIcon(d.productType);
        d.dTime = record["dTime"].get<int>();
        d.StockToAdd = record["StockToAdd"].get<int>();
        read.push_back(std::move(d));
    }
    // Moved in only after the last record passed, so a corrupt third record does not leave the
    // first two queued.
    allData = std::move(read);
    return result;
}

}  // namespace Hearthline
