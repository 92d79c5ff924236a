/*
 * Pins down the text form of the delivery queue: what is written, what is read back and how bad
 * input is treated. Reading has two levels of failure. Broken text, or a member that is missing or
 * of the wrong type, makes the whole queue corrupt and empty, while a null record or a value out
 * of range costs just that record. The picture is saved as an id that means nothing in another
 * run, so it is restored from the product type.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/Log.hpp"
#include "game/checkout/ProductIcons.hpp"
#include "game/economy/DeliveryDataHolder.hpp"

using namespace Hearthline;

namespace {

// The picture is taken from the type, as reading does, so a packed record and its reread copy can
// be compared.
deliveryData Pack(std::string name, int type, int seconds, int units) {
    deliveryData d;
    d.name = std::move(name);
    d.productType = type;
    d.Avatar = ProductIcon(type);
    d.dTime = seconds;
    d.StockToAdd = units;
    return d;
}

TEST(DeliveryFile, IsOneCompactLineWithMembersInTheirOrderAndReadsBack) {
    DeliveryDataHolder queue;
    EXPECT_EQ(queue.ToJson(), R"({"allData":[]})");
    queue.allData = {Pack("French Fries", 0, 180, 10), Pack("Cola \"XL\"", 1, 150, 12)};
    const std::string text = queue.ToJson();
    // The picture's identity is run-local; everything else is fixed.
    const std::string shape =
        std::regex_replace(text, std::regex(R"("instanceID":[1-9][0-9]*)"), R"("instanceID":N)");
    // The pattern replaces only ids that start with 1 to 9, so an id of 0 would stay in the text
    // and fail this comparison.
    EXPECT_EQ(
        shape,
        R"({"allData":[{"name":"French Fries","productType":0,"Avatar":{"instanceID":N},"dTime":180,"StockToAdd":10},)"
        R"({"name":"Cola \"XL\"","productType":1,"Avatar":{"instanceID":N},"dTime":150,"StockToAdd":12}]})");

    DeliveryDataHolder read;
    const auto r = read.FromJson(text);
    EXPECT_FALSE(r.corrupt);
    EXPECT_FALSE(r.dropped);
    ASSERT_EQ(read.allData.size(), 2u);
    EXPECT_EQ(read.allData[1].name, "Cola \"XL\"");
    EXPECT_EQ(read.allData[1].productType, 1);
    EXPECT_EQ(read.allData[1].dTime, 150);
    EXPECT_EQ(read.allData[1].StockToAdd, 12);
    ASSERT_NE(read.allData[1].Avatar, nullptr);
    EXPECT_EQ(read.allData[1].Avatar->name, ProductIcon(1)->name) << "the picture comes from the product type";
    // Even the picture ids match, so asking twice for the icon of one type has to give the same
    // object within a run.
    EXPECT_EQ(read.ToJson(), text);
}

// A valid record, used as the good neighbour of bad ones. Its id of 7 need not belong to a real
// picture.
const char* const kRecord =
    R"({"name":"Burger","productType":2,"Avatar":{"instanceID":7},"dTime":200,"StockToAdd":10})";

std::string Queue(const std::string& records) {
    return R"({"allData":[)" + records + "]}";
}

// A text that is not a queue at all reads as an empty queue, whatever it holds.
TEST(DeliveryFile, ATextThatIsNoQueueReadsAsCorruptAndEmpty) {
    // The first four entries are broken text or a bare array, the next three lack a proper allData
    // array, and the rest hold a record with a missing or mistyped member. A fraction such as 2.5
    // counts as a wrong type. In the last entry a valid record is lost because of the 42 after it.
    const std::string cases[] = {
        "",
        "{\"allData\":[",
        "not json",
        "[]",
        "{}",
        R"({"allData":{}})",
        R"({"allData":"x"})",
        Queue(R"({"productType":2,"Avatar":{"instanceID":7},"dTime":200,"StockToAdd":10})"),
        Queue(R"({"name":3,"productType":2,"Avatar":{"instanceID":7},"dTime":200,"StockToAdd":10})"),
        Queue(R"({"name":"B","productType":"2","Avatar":{"instanceID":7},"dTime":200,"StockToAdd":10})"),
        Queue(R"({"name":"B","productType":2.5,"Avatar":{"instanceID":7},"dTime":200,"StockToAdd":10})"),
        Queue(R"({"name":"B","productType":2,"Avatar":7,"dTime":200,"StockToAdd":10})"),
        Queue(R"({"name":"B","productType":2,"dTime":200,"StockToAdd":10})"),
        Queue(R"({"name":"B","productType":2,"Avatar":{"instanceID":7},"dTime":true,"StockToAdd":10})"),
        Queue(R"({"name":"B","productType":2,"Avatar":{"instanceID":7},"dTime":200})"),
        Queue(std::string(kRecord) + ",42"),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        DeliveryDataHolder read;
        // An entry from before the call shows that a failed read still clears the queue and does
        // not leave old deliveries in place.
        read.allData.push_back(Pack("left over", 0, 1, 1));
        const auto r = read.FromJson(text);
        EXPECT_TRUE(r.corrupt);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(read.allData.empty());
    }
}

// A record of the right types but impossible values is dropped on its own.
TEST(DeliveryFile, ARecordOutOfRangeIsDroppedWithALogLineAndTheOthersKept) {
    // Type 13 and 86401 seconds are one past their limits. The value 4294967296 is 2 to the power
    // of 32 and would wrap to 0 in a 32-bit int, so the range must be checked before narrowing.
    const std::string cases[] = {
        "null",
        R"({"name":"X","productType":13,"Avatar":{"instanceID":1},"dTime":10,"StockToAdd":10})",
        R"({"name":"X","productType":-1,"Avatar":{"instanceID":1},"dTime":10,"StockToAdd":10})",
        R"({"name":"X","productType":99999999999,"Avatar":{"instanceID":1},"dTime":10,"StockToAdd":10})",
        R"({"name":"X","productType":1,"Avatar":{"instanceID":1},"dTime":10,"StockToAdd":-5})",
        R"({"name":"X","productType":1,"Avatar":{"instanceID":1},"dTime":-1,"StockToAdd":10})",
        R"({"name":"X","productType":1,"Avatar":{"instanceID":1},"dTime":86401,"StockToAdd":10})",
        R"({"name":"X","productType":1,"Avatar":{"instanceID":1},"dTime":10,"StockToAdd":4294967296})",
    };
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        hearth::Log::ClearCapture();
        DeliveryDataHolder read;
        // The bad record stands between two good ones, so a reader that stopped at it would keep
        // one record instead of two.
        const auto r = read.FromJson(Queue(std::string(kRecord) + "," + bad + "," + kRecord));
        EXPECT_FALSE(r.corrupt);
        EXPECT_TRUE(r.dropped);
        EXPECT_EQ(read.allData.size(), 2u);
        EXPECT_TRUE(hearth::Log::Contains("dropped"));
    }
    DeliveryDataHolder edges;
    // The accepted ranges, ends included, are 0 to 12 for the type, 0 to 86400 for the seconds and
    // 0 to 2147483647 for the units. An empty name and a picture id of 0 pass as well.
    const auto r = edges.FromJson(Queue(
        R"({"name":"","productType":12,"Avatar":{"instanceID":0},"dTime":0,"StockToAdd":0},)"
        R"({"name":"Y","productType":0,"Avatar":{"instanceID":5,"extra":1},"dTime":86400,"StockToAdd":2147483647,"more":[]})"));
    EXPECT_FALSE(r.corrupt);
    EXPECT_FALSE(r.dropped) << "the ends of each range, and members the game does not know, are fine";
    EXPECT_EQ(edges.allData.size(), 2u);
}

}  // namespace
