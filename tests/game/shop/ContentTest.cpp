#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/shop/Content.hpp"

using namespace Hearthline;
namespace fs = std::filesystem;

namespace {

// A scratch tree: prefix/bin (the executable's folder), prefix/share/hearthline-diner,
// bin/content, an installed copy elsewhere and a custom folder; `fill` puts the layout into some.
class ContentFolders : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("content-search-" + std::to_string(::getpid()));
    std::string bin = (root / "prefix/bin").string();
    std::string beside = (root / "prefix/share/hearthline-diner").string();
    std::string next = (root / "prefix/bin/content").string();
    std::string installed = (root / "usr/share/hearthline-diner").string();
    std::string custom = (root / "mine").string();

    void SetUp() override {
        for (const auto& d : {bin, beside, next, installed, custom}) fs::create_directories(d);
    }
    void TearDown() override { fs::remove_all(root); }
    static void Fill(const std::string& dir) { std::ofstream(fs::path(dir) / "shop_layout.json") << "{}"; }
};

TEST_F(ContentFolders, TheFirstFolderHoldingTheLayoutWinsInTheDocumentedOrder) {
    struct Case {
        std::vector<std::string> filled;
        std::string want;
    };
    const std::vector<Case> cases = {
        {{next, beside, installed}, next},
        {{beside, installed}, beside},
        {{installed}, installed},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        for (const auto& d : c.filled) Fill(d);
        ContentSearch s = FindContent("", bin, installed);
        EXPECT_EQ(s.dir, c.want);
        EXPECT_EQ(s.tried.back().dir, c.want) << "the search stops at the first hit";
    }
}

TEST_F(ContentFolders, TheVariableIsTheOnlyPlaceWhenSet) {
    Fill(custom);
    Fill(next);
    EXPECT_EQ(FindContent(custom, bin, installed).dir, custom);
    // A variable naming an empty folder does not fall back to another copy.
    ContentSearch wrong = FindContent(beside, bin, installed);
    EXPECT_EQ(wrong.dir, "");
    ASSERT_EQ(wrong.tried.size(), 1u);
    EXPECT_EQ(wrong.tried[0].why, "HEARTHLINE_CONTENT_DIR");
}

TEST_F(ContentFolders, NoneFoundListsEveryPlaceAndThePathsNameTheFirst) {
    ContentSearch s = FindContent("", bin, installed);
    EXPECT_EQ(s.dir, "");
    EXPECT_EQ(DescribeContentSearch(s), next + " (next to the executable), " + beside +
                                            " (beside the executable's bin folder), " + installed +
                                            " (the install prefix)");
}

// The test runner itself finds the build tree's content through the link next to it.
TEST(GameContent, TheBuildTreeHasItsContentNextToThePrograms) {
    EXPECT_FALSE(GameContent().dir.empty()) << DescribeContentSearch(GameContent());
    EXPECT_TRUE(fs::exists(ContentPath("products.json")));
}

}  // namespace
