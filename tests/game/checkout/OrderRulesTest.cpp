/*
 * Checks how customer orders are put together, priced, shown and taken out of stock. The fixture
 * builds a counter scene with one row for each product type, and Stock writes machines, units and
 * prices to PlayerPrefs, from which the order logic reads them. Generate then seeds the random
 * generator, asks for an order and lets simulated time pass before a test looks at the rows and
 * totals. Rules that depend on chance are tested over many seeds, by comparing the set of results
 * seen with the full set expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/shop/ProductCatalog.hpp"
#include "game/checkout/OrderedProductUI.hpp"
#include "game/customers/CustomerMovement.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/shop/GameManager.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;

namespace {

// A counter with its rows, a spawner holding one customer at its head and
// the player standing at the counter.
class Order : public ::testing::Test {
protected:
    void SetUp() override {
        // Stock and prices live in PlayerPrefs, which outlasts a scene, so leftovers are wiped
        // before and after each test.
        PlayerPrefs::DeleteAll();
        scene = &hearth::SceneManager::CreateEmptyScene("counter");
        auto* customer = scene->CreateObject("Customer1");
        animator = customer->AddComponent<hearth::Animator>();
        animator->controller = hearth::AnimatorControllers::Customer();
        customer->AddComponent<CustomerMovement>()->animator = animator;
        spawner = scene->CreateObject("CustomerSpawner")->AddComponent<CustomerSpawner>();
        spawner->customers = {customer};

        om = scene->CreateObject("OrderManager")->AddComponent<OrderManager>();
        om->CustSpawner = spawner;
        // Rows are added in product type order, so a row's index in OrderedMenuProducts is its
        // product type; VisibleRows and the price checks index by it.
        for (int t = 0; t < ProductCatalog::kProductCount; ++t) {
            auto* row =
                scene->CreateObject("OrderedProduct" + std::to_string(t))->AddComponent<OrderedProductUI>();
            row->productQuantity =
                scene->CreateObject("productQuantity", row->transform())->AddComponent<hearth::ui::Text>();
            row->totalQuantityPrice =
                scene->CreateObject("totalQuantityPrice", row->transform())->AddComponent<hearth::ui::Text>();
            om->OrderedMenuProducts.push_back(row);
        }
        om->GrandTotalTitle = scene->CreateObject("GrandTotalTitle");
        om->GrandTotalTitle->SetActive(false);
        om->GrandTotalTxt = scene->CreateObject("GrandTotalTxt")->AddComponent<hearth::ui::Text>();
        om->isAtCheckOutCounter = true;
        Engine::RunFrames(1);
    }
    void TearDown() override {
        // The tutorial test sets this pointer by hand to an object of the scene, so it is cleared
        // before the engine is reset.
        GameManager::Instance = nullptr;
        Engine::Reset();
        PlayerPrefs::DeleteAll();
    }

    // Marks a machine as owned and gives its products their units, all at the same price. A test
    // that needs a different price for one product overwrites its key afterwards.
    void Stock(int equipment, std::map<int, int> items, int price = 0) {
        PlayerPrefs::SetInt("Equipment" + std::to_string(equipment), 1);
        for (auto [type, units] : items) {
            PlayerPrefs::SetInt("Item" + std::to_string(type), units);
            PlayerPrefs::SetInt("ItemCrntPrice" + std::to_string(type), price);
        }
    }

    // One order for the customer at the head, seeded.
    void Generate(uint32_t seed) {
        // Seeding right before the order makes each result repeatable for its seed.
        hearth::Random::InitState(seed);
        // The flag is lowered first, so that finding it raised afterwards shows that this call
        // produced an order.
        om->OrderUpdated = false;
        om->UpdateCusOrder();
        // The rows and totals are read after this stretch of simulated time, not straight after
        // the request.
        Engine::RunSeconds(0.6);
    }

    // Walks the types upwards, so the result is sorted whatever order the products were picked in.
    std::vector<int> VisibleRows() const {
        std::vector<int> out;
        for (int t = 0; t < ProductCatalog::kProductCount; ++t)
            if (om->OrderedMenuProducts[size_t(t)]->sceneObject()->activeSelf()) out.push_back(t);
        return out;
    }

    hearth::Scene* scene = nullptr;
    hearth::Animator* animator = nullptr;
    CustomerSpawner* spawner = nullptr;
    OrderManager* om = nullptr;
};

}  // namespace

TEST(OrderTables, EachMachineOffersItsProductsInMenuOrder) {
    // Machine 6 and machine -1 check that an id without products gives an empty list.
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {0, {0}}, {1, {1}}, {2, {2, 3, 4, 6}}, {3, {5}}, {4, {7, 8, 9}}, {5, {10, 11, 12}}, {6, {}}, {-1, {}},
    };
    for (const auto& [equipment, products] : table)
        EXPECT_EQ(ProductCatalog::Get().ProductsOf(equipment), products)
            << "equipment " << equipment;
}

TEST(OrderTables, ShuffleKeepsTheEntriesAndReachesEveryOrder) {
    std::vector<int> empty, one{7};
    // Lists of no entries and of one entry must pass through unchanged.
    OrderManager::Shuffle(empty);
    OrderManager::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});

    // Three entries have 3! = 6 orders, and 300 shuffles from a fixed seed must reach all of them.
    // Sorting a copy of each result shows that no entry was lost or doubled.
    std::set<std::vector<int>> seen;
    hearth::Random::InitState(11);
    for (int i = 0; i < 300; ++i) {
        std::vector<int> list{1, 2, 3};
        OrderManager::Shuffle(list);
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
        seen.insert(list);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(Order, TheNumberOfProductsFollowsWhatCanBeOrdered) {
    // The upper bound grows with the number of distinct products that can be ordered: 1 or 2 types
    // allow one product, 3 types allow two, and 4 or 6 types allow three.
    struct Case {
        std::vector<int> equipment;
        int maxProducts;
    };
    // Fryer: 1 type; stove: 4; ice cream: 3; ice cream + griller: 6.
    const std::vector<Case> cases = {{{0}, 1}, {{1, 0}, 1}, {{4}, 2}, {{2}, 3}, {{4, 5}, 3}};
    for (const Case& c : cases) {
        // Machines and stock of the previous case would otherwise add to what can be ordered.
        PlayerPrefs::DeleteAll();
        for (int e : c.equipment) {
            std::map<int, int> items;
            for (int t : ProductCatalog::Get().ProductsOf(e)) items[t] = 20;
            Stock(e, items);
        }
        std::set<int> counts;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Generate(seed);
            counts.insert(om->numberOfProducts);
            // The scene is reused for all seeds, so this also shows that rows of earlier orders
            // are hidden again.
            ASSERT_EQ(VisibleRows().size(), size_t(om->numberOfProducts));
        }
        // Equal sets mean that each count from 1 to the maximum turned up and nothing above it
        // did.
        std::set<int> expected;
        for (int n = 1; n <= c.maxProducts; ++n) expected.insert(n);
        EXPECT_EQ(counts, expected) << "machines " << c.equipment.front() << " (" << c.equipment.size()
                                    << ")";
    }
}

TEST_F(Order, RowsAndTotalDescribeTheOrderAtTheStockPrices) {
    Stock(2, {{2, 20}, {3, 20}, {4, 20}, {6, 20}}, 7);
    // One product gets its own price, so a total worked out with another row's price would not
    // match.
    PlayerPrefs::SetInt("ItemCrntPrice3", 11);
    Generate(5);
    ASSERT_TRUE(om->OrderUpdated);
    ASSERT_EQ(om->CurrentOrderedProducts.size(), om->quantityTodeduct.size());
    std::vector<int> ordered = om->CurrentOrderedProducts;
    // The ordered products are the leading entries of availableProducts, the list that
    // DeductStockForOrder pairs with the quantities by index.
    EXPECT_TRUE(std::equal(ordered.begin(), ordered.end(), om->availableProducts.begin()));
    int total = 0;
    for (size_t i = 0; i < ordered.size(); ++i) {
        int t = ordered[i], q = om->quantityTodeduct[i];
        // Two units of product 3 make a line of 11 * 2 = 22, and two of another product make 14.
        int line = (t == 3 ? 11 : 7) * q;
        total += line;
        EXPECT_EQ(om->OrderedMenuProducts[size_t(t)]->productQuantity->text, std::to_string(q));
        EXPECT_EQ(om->OrderedMenuProducts[size_t(t)]->totalQuantityPrice->text, std::to_string(line));
    }
    // The order may list its products in any sequence while VisibleRows is ascending, so a sort is
    // needed before comparing.
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(VisibleRows(), ordered);
    EXPECT_EQ(om->GrandTotalPrice, total);
    EXPECT_EQ(om->GrandTotalTxt->text, "$" + std::to_string(total));
    EXPECT_TRUE(om->GrandTotalTitle->activeSelf());
    // Exactly one trigger has fired, so the customer starts talking once for the order.
    EXPECT_EQ(animator->firedTriggers(), std::vector<std::string>{"OrderTalk"});
}

TEST_F(Order, ScarceStockAndTheTutorialAskForOneOfEach) {
    struct Case {
        int stock;
        bool tutorial;
        std::set<int> quantities;
    };
    // With 4 units or fewer one piece is asked for, with 5 the quantity ranges from 1 to 4, and in
    // the tutorial it is one even with 50 in stock.
    const std::vector<Case> cases = {
        {4, false, {1}}, {1, false, {1}}, {5, false, {1, 2, 3, 4}}, {50, true, {1}}};
    auto* gmObject = scene->CreateObject("GameManager");
    // The object stays inactive, so the component serves as a plain holder of the tutorial flag,
    // and Instance is set by hand below.
    gmObject->SetActive(false);
    auto* gm = gmObject->AddComponent<GameManager>();
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        Stock(0, {{0, c.stock}}, 3);
        gm->_isTut = c.tutorial;
        GameManager::Instance = gm;
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            Generate(seed);
            ASSERT_EQ(om->quantityTodeduct.size(), 1u);
            seen.insert(om->quantityTodeduct[0]);
        }
        // For a stock of 5 all four quantities must show up within the 40 seeds, not just stay in
        // range.
        EXPECT_EQ(seen, c.quantities) << "stock " << c.stock << (c.tutorial ? " in the tutorial" : "");
    }
}

TEST_F(Order, StockDeductionStopsAtZeroAndSaves) {
    // Product 3 has 2 units and 4 are ordered, so it stops at 0 instead of -2; product 7 goes from
    // 9 to 9 - 3 = 6.
    PlayerPrefs::SetInt("Item3", 2);
    PlayerPrefs::SetInt("Item7", 9);
    om->availableProducts = {3, 7, 12};
    om->quantityTodeduct = {4, 3};
    // The third available product lies beyond this count, so its stock must not be touched.
    om->numberOfProducts = 2;
    om->DeductStockForOrder();
    // The default of -1 tells a saved zero apart from a key that was not written.
    EXPECT_EQ(PlayerPrefs::GetInt("Item3", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Item7", -1), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("Item12"));
}
