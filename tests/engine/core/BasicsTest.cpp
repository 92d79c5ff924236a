/*
 * Checks the engine's basic parts one by one: event lists, random numbers, object handles,
 * transforms and key input. The tests use no fixture, so those that touch shared engine state set
 * or reset it themselves: a seed before drawing, Input::Reset before a tap, Engine::Reset after
 * building a scene. Expected values are worked out by hand or, for transform chains, recomputed
 * from the local values by a second route.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"

using namespace hearth;

TEST(EventListTest, ClearingRemovesOnlyRuntimeListeners) {
    EventList ev;
    int authored = 0, runtime = 0;
    ev.AddPersistentListener([&] { ++authored; });
    ev.AddListener([&] { ++runtime; });
    ev.Invoke();
    // Both listeners have run once by now. Only the persistent one is left for the second raise,
    // which gives 2 and 1.
    ev.RemoveAllListeners();
    ev.Invoke();
    EXPECT_EQ(authored, 2);
    EXPECT_EQ(runtime, 1);
}

TEST(EventListTest, ListenersAddedWhileRaisingWaitForTheNextRaise) {
    EventList ev;
    int late = 0;
    // Each raise adds one more inner listener. The second raise runs the one added by the first
    // but not the one it adds itself, so late is 1 and not 2.
    ev.AddListener([&] { ev.AddListener([&] { ++late; }); });
    ev.Invoke();
    EXPECT_EQ(late, 0);
    ev.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(RandomTest, RangesAndSeeding) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(1, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3})) << "max is exclusive for ints";
    // An empty int range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Range(1.0f, 5.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        ASSERT_GE(v, 1.0f);
        // The float range may include its upper end, unlike the int range above.
        ASSERT_LE(v, 5.0f);
    }
    EXPECT_LT(lo, 1.01f);
    // About one draw in 400 lands above 4.99, so 5000 draws should hold around a dozen. The fixed
    // seed makes the outcome repeatable.
    EXPECT_GT(hi, 4.99f);

    Random::InitState(7);
    int a = Random::Range(0, 1000);
    float b = Random::value();
    // The same seed repeats the sequence only if the draws are made in the same order and with the
    // same ranges: first the int, then the float.
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::value(), b);
}

// Handles look objects up by id in a table freed block by block: an id stays
// dead after its object goes, whatever comes to live at its address or in the
// blocks after it, and the objects that stay are found all along.
TEST(ObjectTest, HandlesTellLiveObjectsFromDestroyedOnesAcrossManyIds) {
    struct Probe : Object {};
    // Lives through all the rounds below, so that its handle is looked up again after thousands of
    // other ids have come and gone.
    auto kept = std::make_unique<Probe>();
    const Handle<Probe> keptHandle(kept.get());
    std::vector<Handle<Probe>> dropped;
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Probe>> batch;
        for (int i = 0; i < 5000; ++i) batch.push_back(std::make_unique<Probe>());
        // Steps of 499 pick indices 0 to 4990, which makes 11 handles a round spread over the
        // whole batch. They are checked once while the batch lives, and again after it has been
        // destroyed at the end of its round.
        for (int i = 0; i < 5000; i += 499) dropped.emplace_back(batch[size_t(i)].get());
        EXPECT_TRUE(dropped.back());
    }
    for (const Handle<Probe>& h : dropped) {
        EXPECT_FALSE(h) << "id " << h.id();
        EXPECT_EQ(Object::FindByInstanceID(h.id()), nullptr);
    }
    auto* first = new Probe;
    const Handle<Probe> old(first);
    delete first;
    auto reborn = std::make_unique<Probe>();  // most likely where the first one was
    // A handle that compared addresses could take the new object for the old one; the id tells
    // them apart.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Handle<Probe>(reborn.get()));
    EXPECT_EQ(keptHandle.Get(), kept.get());
    // Zero, negative ids and ids far above the newest one have to give null instead of reading
    // outside the table.
    EXPECT_EQ(Object::FindByInstanceID(0), nullptr);
    EXPECT_EQ(Object::FindByInstanceID(-3), nullptr);
    EXPECT_EQ(Object::FindByInstanceID(reborn->GetInstanceID() + 100000), nullptr);
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* parent = s.CreateObject("p");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->SetEulerAngles({0, 90, 0});
    auto* child = s.CreateObject("c");
    child->transform()->localPosition = {1, 2, 3};

    // With true the world position is kept: the child stays at (1, 2, 3) although its new parent
    // is moved and turned, so its local values have to change.
    child->transform()->SetParent(parent->transform(), true);
    glm::vec3 w = child->transform()->position();
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 3, 1e-4);

    auto* other = s.CreateObject("o");
    other->transform()->localPosition = {1, 0, 0};
    // With false the local values are kept and the world position follows from the parent: (1, 0,
    // 0) turned by 90 degrees of yaw is (0, 0, -1), and adding the parent's (10, 0, 0) gives (10,
    // 0, -1).
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(other->transform()->localPosition, glm::vec3(1, 0, 0));
    glm::vec3 o = other->transform()->position();
    EXPECT_NEAR(o.x, 10, 1e-4);
    EXPECT_NEAR(o.z, -1, 1e-4) << "a yaw of 90 degrees turns +x to -z";
    EXPECT_EQ(parent->transform()->Find("o"), other->transform());
    Engine::Reset();
}

// A world matrix is kept until something it was made from differs: each change
// below, anywhere up the chain, must show at once in the child's placement.
TEST(TransformTest, WorldPlacementFollowsEveryChangeUpTheChain) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    Transform* g = s.CreateObject("g")->transform();
    Transform* p = s.CreateObject("p", g)->transform();
    Transform* c = s.CreateObject("c", p)->transform();
    Transform* other = s.CreateObject("o")->transform();
    g->localPosition = {1, 0, 0};
    p->localPosition = {0, 2, 0};
    c->localPosition = {0, 0, 3};
    other->localPosition = {-5, 0, 0};
    other->SetLocalEulerAngles({0, 45, 0});
    // The placement made afresh, from the local values up the chain.
    auto fresh = [](const Transform* t) {
        glm::mat4 m(1.0f);
        // Walks from the object to the root and puts each ancestor's translation, rotation and
        // scale on the left, so that the child's own values apply to a point first.
        for (; t; t = t->parent())
            m = glm::translate(glm::mat4(1.0f), t->localPosition) * glm::mat4_cast(t->localRotation) *
                glm::scale(glm::mat4(1.0f), t->localScale) * m;
        return m;
    };
    const glm::vec3 probe(0.5f, -1.0f, 2.0f);
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // The cases run in order and build on each other's results, so moving one changes what the
    // later ones test. The lambdas capture by reference because the last case gives p a new object
    // that c then hangs from.
    const std::vector<Case> cases{
        {"the child moves", [&] { c->localPosition.x += 1.0f; }},
        {"the parent turns", [&] { p->SetLocalEulerAngles({0, 90, 0}); }},
        {"the grandparent grows", [&] { g->localScale = glm::vec3(2.0f); }},
        {"the grandparent moves", [&] { g->localPosition.z -= 4.0f; }},
        {"the parent turns back exactly", [&] { p->localRotation = glm::quat(1, 0, 0, 0); }},
        {"the child changes parent", [&] { c->SetParent(other, false); }},
        {"the new parent turns", [&] { other->SetLocalEulerAngles({30, 0, 0}); }},
        {"the child goes to the root", [&] { c->SetParent(nullptr, false); }},
        {"the child goes back under the parent", [&] { c->SetParent(p, false); }},
        // Its parent gone, the child is put under a new object, quite likely at the old one's address.
        {"the parent is replaced",
         [&] {
             // The child is detached first because destroying a parent destroys its children too.
             // Destruction waits for the end of a frame, hence the one frame that is run before
             // the replacement is made.
             c->SetParent(nullptr, false);
             Destroy(p->sceneObject());
             Engine::RunFrames(1);
             p = s.CreateObject("q", g)->transform();
             p->localPosition = {0, -7, 0};
             c->SetParent(p, false);
         }},
    };
    for (const Case& k : cases) {
        (void)c->TransformPoint(probe);  // made before the change
        (void)c->position();
        k.make();
        const glm::vec3 want = glm::vec3(fresh(c) * glm::vec4(probe, 1.0f));
        const glm::vec3 got = c->TransformPoint(probe);
        EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f) << k.change;
        // The fourth column of the matrix is the translation, which is the object's world
        // position.
        const glm::vec3 at = glm::vec3(fresh(c)[3]);
        EXPECT_NEAR(glm::distance(c->position(), at), 0.0f, 1e-4f) << k.change;
    }
    Engine::Reset();
}

TEST(InputTest, TapIsDownForOneFrame) {
    Input::Reset();
    Input::BeginFrame();
    Input::Tap(KeyCode::Q);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    // The next frame start turns the tap into a release, which is itself visible for one frame:
    // GetKeyUp is true here and false after another BeginFrame.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Q));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Q));
    // Key names ignore case here, a digit means the Alpha key of that number, and an unknown name
    // gives None instead of an error.
    EXPECT_EQ(Input::ParseKey("f11"), KeyCode::F11);
    EXPECT_EQ(Input::ParseKey("7"), KeyCode::Alpha7);
    EXPECT_EQ(Input::ParseKey("nonsense"), KeyCode::None);
}
