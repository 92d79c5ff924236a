/*
 * Covers the mapping between plain structs and JSON text, including references to engine objects,
 * which are written as instance IDs and looked up again on reading. Parse and Read report trouble
 * as a text, empty on success, and must leave their target as it was when they fail.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.hpp"
#include "engine/platform/Json.hpp"

namespace {

struct Picture : hearth::Object {};

struct Record {
    std::string name;
    int productType = 0;
    Picture* Avatar = nullptr;
    int dTime = 0;
    int StockToAdd = 0;
};
// The order of the names here is the order in the written text.
HEARTH_JSON_FIELDS(Record, name, productType, Avatar, dTime, StockToAdd)

struct Holder {
    std::vector<Record> allData;
    hearth::Handle<Picture> cover;
};
HEARTH_JSON_FIELDS(Holder, allData, cover)

}  // namespace

namespace json = hearth::json;

TEST(Json, WritesCompactlyInDeclarationOrderWithObjectReferences) {
    Picture fries;
    Holder h;
    h.allData.push_back({"Fries", 3, &fries, 30, 20});
    h.allData.push_back({"Soda", 1, nullptr, 5, 12});
    h.cover = &fries;
    const std::string id = std::to_string(fries.GetInstanceID());
    EXPECT_EQ(json::Write(h),
              "{\"allData\":[{\"name\":\"Fries\",\"productType\":3,\"Avatar\":{\"instanceID\":" + id +
                  "},\"dTime\":30,\"StockToAdd\":20},{\"name\":\"Soda\",\"productType\":1,\"Avatar\":"
                  "{\"instanceID\":0},\"dTime\":5,\"StockToAdd\":12}],\"cover\":{\"instanceID\":" +
                  id + "}}");
    // A null reference is still written, with ID 0, so the member is present in the text.
    EXPECT_EQ(json::Write(Holder{}), "{\"allData\":[],\"cover\":{\"instanceID\":0}}");
}

TEST(Json, ReadsBackReferencesToLiveObjectsOnly) {
    Picture kept;
    int goneId = 0;
    std::string text;
    {
        // This picture dies at the end of the block, while the text keeps its ID. Reading that ID
        // back must give null and not a dangling pointer.
        Picture gone;
        goneId = gone.GetInstanceID();
        text = json::Write(Holder{{{"a", 1, &kept, 2, 3}, {"b", 4, &gone, 5, 6}}, &gone});
    }
    Holder back;
    ASSERT_EQ(json::Read(text, back), "");
    ASSERT_EQ(back.allData.size(), 2u);
    EXPECT_EQ(back.allData[0].Avatar, &kept);
    EXPECT_EQ(back.allData[1].Avatar, nullptr);
    EXPECT_EQ(back.allData[1].StockToAdd, 6);
    EXPECT_FALSE(back.cover);

    json::Json parsed;
    ASSERT_EQ(json::Parse(text, parsed), "");
    // The raw ID can still be read after its object is gone; only resolving it needs a live one.
    EXPECT_EQ(json::RefId(parsed["cover"]), goneId);
    EXPECT_EQ(json::Resolve<Picture>(parsed["allData"][0]["Avatar"]), &kept);
    // Neither a bare string nor an ID given as text is a reference, so both count as 0.
    EXPECT_EQ(json::RefId(json::Json("instanceID")), 0);
    EXPECT_EQ(json::RefId(json::Json::parse(R"({"instanceID":"7"})")), 0);
}

TEST(Json, BadTextGivesAnErrorAndLeavesTheTargetAlone) {
    for (const char* bad : {"", "{", "{\"allData\":}", "[1,2", "{\"allData\":[]} trailing", "\xff\xfe"}) {
        json::Json out = {{"kept", true}};
        EXPECT_NE(json::Parse(bad, out), "") << bad;
        EXPECT_EQ(out, (json::Json{{"kept", true}})) << bad;
    }
    Holder h;
    h.allData.push_back({"keep", 1, nullptr, 2, 3});
    // These are valid JSON, but their types do not fit the struct. The record already in the
    // holder shows that nothing was half overwritten.
    for (const char* wrongShape :
         {R"({"allData":[{"productType":"three"}]})", R"({"allData":{}})", "[]", "42"}) {
        EXPECT_NE(json::Read(wrongShape, h), "") << wrongShape;
        ASSERT_EQ(h.allData.size(), 1u) << wrongShape;
        EXPECT_EQ(h.allData[0].name, "keep");
    }
}

TEST(Json, MissingMembersKeepDefaultsAndInvalidTextNeverThrows) {
    Holder h;
    ASSERT_EQ(json::Read(R"({"allData":[{"name":"Tea"}]})", h), "");
    ASSERT_EQ(h.allData.size(), 1u);
    EXPECT_EQ(h.allData[0].name, "Tea");
    EXPECT_EQ(h.allData[0].dTime, 0);

    Holder none;
    EXPECT_EQ(json::Read("{}", none), "");
    EXPECT_TRUE(none.allData.empty());

    // A byte that is not valid UTF-8 is written as the replacement character U+FFFD.
    EXPECT_EQ(json::Dump(json::Json{{"name", "bad \xff byte"}}), "{\"name\":\"bad \xEF\xBF\xBD byte\"}");
}
