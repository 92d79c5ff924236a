/*
 * Exercises a pool that hands out customers, bags and trays and takes them back for reuse. An
 * object is cloned from a template when none is free, placed under the requested parent, and on
 * return switched off and moved under the pooler. The tests build their pools on an inactive
 * object and then activate it, since that is when the pool is filled. They follow objects by
 * pointer, which tells a reused object from a new clone, and read the log for refused calls.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/customers/Alpha_ObjectPooler.hpp"
#include "game/customers/CustomerMovement.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::Log;
using hearth::SceneManager;
using hearth::SceneObject;
using Kind = Alpha_ObjectPooler::ObjTypes;

namespace {

class Pool : public ::testing::Test {
protected:
    void SetUp() override {
        scene = &SceneManager::CreateEmptyScene("shop");
        Log::ClearCapture();
    }
    // Resetting the engine must also clear the static Instance, or the next test would start with
    // a dangling pointer.
    void TearDown() override {
        Engine::Reset();
        EXPECT_EQ(Alpha_ObjectPooler::Instance, nullptr);
    }

    // Templates are inactive, so a spawned object that is active must have been switched on by the
    // pooler.
    SceneObject* Template(const std::string& name, bool customer) {
        auto* t = scene->CreateObject(name);
        t->SetActive(false);
        // The pooler lists this component in TotalCustomers, so customer templates need it.
        if (customer) t->AddComponent<CustomerMovement>();
        return t;
    }

    // One pool per kind, in kind order, with the given templates.
    Alpha_ObjectPooler* MakePooler(std::vector<std::vector<SceneObject*>> templates) {
        auto* o = scene->CreateObject("Pooler");
        // Kept inactive until the pools are filled in, because activation does the loading work
        // and would otherwise see no templates.
        o->SetActive(false);
        auto* p = o->AddComponent<Alpha_ObjectPooler>();
        for (size_t i = 0; i < templates.size(); ++i) {
            Alpha_ObjectPooler::obj pool;
            // The position in the argument is the kind: 0 is Customer, 1 is Bag and 2 is Tray, so
            // an empty list holds the place of a kind without templates.
            pool.objType = static_cast<Kind>(i);
            pool.Templates = templates[i];
            p->Objects.push_back(pool);
        }
        o->SetActive(true);
        return p;
    }

    hearth::Scene* scene = nullptr;
};

}  // namespace

TEST_F(Pool, TakingFromAnEmptyPoolClonesAndReturningMakesItReusable) {
    SceneObject* tmpl = Template("Customer", true);
    auto* pooler = MakePooler({{tmpl}, {Template("Bag", false)}, {Template("Tray", false)}});
    EXPECT_TRUE(pooler->Objects[0].FreeObjs.empty()) << "one template: nothing made at load";
    auto* spot = scene->CreateObject("Spot");

    SceneObject* c = pooler->SpawnCus(Kind::Customer, {1, 0, 2}, {0, 90, 0}, spot->transform());
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, tmpl);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->transform()->parent(), spot->transform());
    EXPECT_EQ(c->transform()->localPosition, glm::vec3(1, 0, 2));
    // Angles are compared with a small tolerance, while the position must match exactly.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(c->transform()->localEulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));
    ASSERT_EQ(pooler->TotalCustomers.size(), 1u);
    EXPECT_EQ(pooler->TotalCustomers[0], c->GetComponent<CustomerMovement>());

    pooler->ReturnObjToPool(Kind::Customer, c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform()->parent(), pooler->transform());
    // The same pointer comes back, so the returned customer was reused and not cloned again.
    EXPECT_EQ(pooler->SpawnCus(Kind::Customer, {}, {}, nullptr), c);
    EXPECT_EQ(c->transform()->parent(), nullptr) << "no parent means the scene root";
    // A reused customer is already in the list and must not be added a second time.
    EXPECT_EQ(pooler->TotalCustomers.size(), 1u);
}

TEST_F(Pool, ReuseIsFirstInFirstOut) {
    auto* pooler = MakePooler({{Template("Customer", true)}});
    SceneObject* a = pooler->SpawnCus(Kind::Customer, {}, {}, nullptr);
    SceneObject* b = pooler->SpawnCus(Kind::Customer, {}, {}, nullptr);
    ASSERT_NE(a, b);
    // a goes back before b, so a queue hands out a first; a stack would give b.
    pooler->ReturnObjToPool(Kind::Customer, a);
    pooler->ReturnObjToPool(Kind::Customer, b);
    EXPECT_EQ(pooler->SpawnCus(Kind::Customer, {}, {}, nullptr), a);
    EXPECT_EQ(pooler->SpawnCus(Kind::Customer, {}, {}, nullptr), b);
}

// With several templates one inactive clone of each is made at load, in template order, while a
// kind with a single template starts empty and clones on demand.
TEST_F(Pool, SeveralTemplatesFillThePoolAtLoad) {
    std::vector<SceneObject*> customers{Template("Kid", true), Template("Adult", true),
                                        Template("Elder", true)};
    std::vector<SceneObject*> trays{Template("Tray", false)};
    auto* pooler = MakePooler({customers, {}, trays});
    const auto& free = pooler->Objects[0].FreeObjs;
    ASSERT_EQ(free.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(free[i]->name, customers[i]->name);
        // The free entries are copies; the templates themselves are not handed out.
        EXPECT_NE(free[i], customers[i]);
        EXPECT_FALSE(free[i]->activeSelf());
    }
    // Customers count from the moment they are cloned, even while all three are still free.
    EXPECT_EQ(pooler->TotalCustomers.size(), 3u);
    EXPECT_TRUE(pooler->Objects[2].FreeObjs.empty());

    auto state = hearth::automation::CollectState();
    EXPECT_EQ(state["Alpha_ObjectPooler.free"]["Customer"], 3);
    // Taking one moves it between the reported numbers: free drops from 3 to 2 and inUse becomes
    // 1.
    pooler->SpawnCus(Kind::Customer, {}, {}, nullptr);
    state = hearth::automation::CollectState();
    EXPECT_EQ(state["Alpha_ObjectPooler.free"]["Customer"], 2);
    EXPECT_EQ(state["Alpha_ObjectPooler.inUse"]["Customer"], 1);
}

TEST_F(Pool, AuthoredFreeObjectsAreHandedOutBeforeCloning) {
    SceneObject* placed = Template("PlacedBag", false);
    auto* o = scene->CreateObject("Pooler");
    // Built by hand, since MakePooler has no way to set FreeObjs before activation.
    o->SetActive(false);
    auto* pooler = o->AddComponent<Alpha_ObjectPooler>();
    pooler->Objects.resize(2);
    pooler->Objects[0].objType = Kind::Customer;
    pooler->Objects[1].objType = Kind::Bag;
    pooler->Objects[1].Templates = {Template("Bag", false)};
    // An object placed in the free list ahead of time is used up first; the second request finds
    // the list empty and gets a clone.
    pooler->Objects[1].FreeObjs = {placed};
    o->SetActive(true);
    EXPECT_EQ(pooler->SpawnCus(Kind::Bag, {}, {}, nullptr), placed);
    EXPECT_NE(pooler->SpawnCus(Kind::Bag, {}, {}, nullptr), placed);
}

TEST_F(Pool, ReturnedTrayLeavesTheHandThatHeldIt) {
    auto* pooler =
        MakePooler({{Template("Customer", true)}, {Template("Bag", false)}, {Template("Tray", false)}});
    SceneObject* customer = pooler->SpawnCus(Kind::Customer, {}, {}, nullptr);
    // The hand is a child of the customer, so the tray hangs two levels below an object of another
    // pool.
    auto* hand = scene->CreateObject("Hand", customer->transform());
    SceneObject* tray = pooler->SpawnCus(Kind::Tray, {}, {}, hand->transform());
    ASSERT_TRUE(tray->activeInHierarchy());

    pooler->ReturnObjToPool(Kind::Tray, tray);
    EXPECT_EQ(tray->transform()->parent(), pooler->transform());
    EXPECT_FALSE(tray->activeSelf());
    // Returning the tray detaches it from the hand and leaves the customer who carried it active.
    EXPECT_EQ(hand->transform()->childCount(), 0);
    EXPECT_TRUE(customer->activeSelf());
}

TEST_F(Pool, ReturningAFreeObjectAgainIsIgnored) {
    auto* pooler = MakePooler({{Template("Customer", true)}, {Template("Bag", false)}});
    SceneObject* bag = pooler->SpawnCus(Kind::Bag, {}, {}, nullptr);
    pooler->ReturnObjToPool(Kind::Bag, bag);
    // The second return must not queue the bag again. With two entries for it, the next two
    // requests would both receive the same object.
    pooler->ReturnObjToPool(Kind::Bag, bag);
    EXPECT_TRUE(Log::Contains("already free"));
    EXPECT_EQ(pooler->Objects[1].FreeObjs.size(), 1u);
    SceneObject* first = pooler->SpawnCus(Kind::Bag, {}, {}, nullptr);
    SceneObject* second = pooler->SpawnCus(Kind::Bag, {}, {}, nullptr);
    EXPECT_EQ(first, bag);
    EXPECT_NE(second, bag) << "one bag must not go to two users";
}

TEST_F(Pool, KindsWithoutAPoolAreRefusedWithAnError) {
    auto* pooler = MakePooler({{Template("Customer", true)}, {Template("Bag", false)}});
    SceneObject* stray = scene->CreateObject("Stray");
    // None is not a poolable kind, and Tray has no pool here because only two were made.
    for (Kind k : {Kind::None, Kind::Tray}) {
        SCOPED_TRACE(ObjTypeName(k));
        Log::ClearCapture();
        EXPECT_EQ(pooler->SpawnCus(k, {}, {}, nullptr), nullptr);
        pooler->ReturnObjToPool(k, stray);
        // One error comes from the spawn and one from the return.
        EXPECT_EQ(Log::Count("no pool for"), 2);
    }
    // A refused return leaves the object as it was: still active and not moved under the pooler.
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(stray->transform()->parent(), nullptr);

    // Here the pool exists but has nothing to clone from, which is reported with a different
    // message.
    auto* empty = MakePooler({{}});
    Log::ClearCapture();
    EXPECT_EQ(empty->SpawnCus(Kind::Customer, {}, {}, nullptr), nullptr);
    EXPECT_TRUE(Log::Contains("no template"));
}
