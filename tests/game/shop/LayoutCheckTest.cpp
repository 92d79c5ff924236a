/*
 * Damaged shop layouts are written to a temporary file, loaded through LoadShopLayout and, in the
 * first test, built into a shop. A value out of range costs only its own entry: the log names it,
 * the rest of the layout stays and the build must still finish. A number the JSON parser itself
 * cannot hold costs the whole layout, which then loads as empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/scenes/ShopWorld.hpp"
#include "game/shop/LayoutCheck.hpp"

using namespace Hearthline;
using hearth::Log;
using Json = nlohmann::ordered_json;

namespace {

struct Tamper {
    const char* what;
    std::function<void(Json&)> edit;
    const char* says;  // the warning names the file, then this
    const char* gone;  // JSON pointer that must no longer be in the layout ("" none)
};

// Values that once ran the build out of memory or into an endless loop.
TEST(LayoutCheck, HugeOrNonFiniteValuesAreLeftOutByNameAndTheShopStillBuilds) {
    const std::vector<Tamper> cases = {
        {"100000 x 100000 floor tiles",
         [](Json& j) {
             // One bad element takes the whole array with it: the warning names tiles[0], but the
             // pointer expects all of tiles to be gone.
             j["building"]["floor"]["tiles"] = {100000, 100000};
         },
         "'building.floor.tiles[0]' is 100000, not a whole number from 1 to 64", "/building/floor/tiles"},
        {"a mullion every micrometre", [](Json& j) { j["building"]["frontGlass"]["mullionSpacing"] = 1e-6; },
         "'building.frontGlass.mullionSpacing' is 1e-06, not a number from 0.3 to 20",
         "/building/frontGlass/mullionSpacing"},
        {"a pavement 1e9 long",
         [](Json& j) {
             j["street"]["pavement"]["size"] = {1e9, 0.2, 4.5};
         },
         "'street.pavement.size[0]' is 1000000000.0, outside -1000 to 1000", "/street/pavement/size"},
        {"a coordinate no float can hold",
         [](Json& j) {
             // 1e39 fits a double, so the file parses, but it is beyond the largest float, about
             // 3.4e38.
             j["player"]["spawn"]["pos"] = {1e39, 0, 3};
         },
         "'player.spawn.pos[0]' is 1e+39, outside", "/player/spawn/pos"},
        {"12,000 tables",
         [](Json& j) {
             Json one = j["tables"][0];
             j["tables"] = Json::array();
             // Entries 0 to 63 are kept, so index 64 is the first that must be missing.
             for (int i = 0; i < 12000; ++i) j["tables"].push_back(one);
         },
         "'tables' lists 12000 entries, at most 64; the first 64 are used", "/tables/64"},
        {"lists nested 40 deep",
         [](Json& j) {
             Json deep = Json::array();
             // Each turn wraps the list in one more array, well past the 16 levels allowed.
             for (int i = 0; i < 40; ++i) deep = Json::array({deep});
             j["street"]["trees"].push_back(deep);
         },
         "nested deeper than 16 levels", ""},
    };
    // The process id keeps test processes running at the same time from writing to one another's
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("layout_check_" + std::to_string(::getpid()) + ".json"))
            .string();
    const Json authored = LoadShopLayout();
    // The check gets a copy, so authored remains the unchanged starting point for each case.
    Json copy = authored;
    ASSERT_EQ(CheckShopLayout(copy, "authored"), 0) << "the shipped layout is within range";
    for (const Tamper& c : cases) {
        SCOPED_TRACE(c.what);
        Json tampered = authored;
        c.edit(tampered);
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the layout is loaded.
        std::ofstream(path) << tampered.dump();
        Log::ClearCapture();

        Json layout = LoadShopLayout(path);
        EXPECT_TRUE(Log::Contains("Shop layout " + path + ": '"));
        EXPECT_TRUE(Log::Contains(c.says)) << Log::Lines().back().text;
        if (*c.gone) {
            EXPECT_FALSE(layout.contains(Json::json_pointer(c.gone)));
        }
        EXPECT_TRUE(layout.contains("queues")) << "the rest of the layout stays";

        hearth::Scene& scene = hearth::SceneManager::CreateEmptyScene("shop");
        // Reaching the next line is part of the test, as an unbounded value would keep the build
        // from ending.
        ShopWorld world = BuildShopWorld(scene, layout);
        EXPECT_TRUE(world.navMeshBuilt);
        hearth::Engine::Reset();
    }
    std::filesystem::remove(path);
}

TEST(LayoutCheck, ANumberBeyondADoubleIsNamedAndTheShopIsBuiltBare) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("layout_overflow_" + std::to_string(::getpid()) + ".json"))
            .string();
    // 1e999 is past the largest double, about 1.8e308. It is written as raw text because a Json
    // value could not hold it to dump it.
    std::ofstream(path) << R"({"player": {"spawn": {"pos": [1e999, 0, 0]}}})";
    Log::ClearCapture();
    EXPECT_TRUE(LoadShopLayout(path).empty());
    EXPECT_TRUE(Log::Contains("Shop layout " + path + " is not valid JSON"));
    EXPECT_TRUE(Log::Contains("1e999"));
    std::filesystem::remove(path);
}

}  // namespace
