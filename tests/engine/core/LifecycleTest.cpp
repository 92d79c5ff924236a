/*
 * Checks when the engine calls component hooks and how long objects live, through scene loading,
 * activation, destruction and cloning. Recorder components append their hook calls to a shared
 * list, and the tests compare that list with the expected order after stepping a number of frames.
 * Awake and OnEnable come as soon as an object is active in a running scene, Start comes in the
 * next frame before the first Update, and destruction waits for the end of the frame. Scene
 * registrations and the call list outlast a single test, so the fixture clears them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

using namespace hearth;

namespace {

std::vector<std::string> g_calls;

struct Recorder : Behaviour<Recorder> {
    std::string tagName;
    explicit Recorder(std::string n = "") : tagName(std::move(n)) {}
    void Awake() override { g_calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tagName + ".OnEnable"); }
    void OnDisable() override { g_calls.push_back(tagName + ".OnDisable"); }
    void Start() override { g_calls.push_back(tagName + ".Start"); }
    // Counted instead of logged, so that g_calls holds only the other hooks and its last entry
    // stays meaningful after several frames.
    void Update() override { ++updates; }
    void OnDestroy() override { g_calls.push_back(tagName + ".OnDestroy"); }
    int updates = 0;
};

class Lifecycle : public ::testing::Test {
protected:
    // Cleared at the start of a test, so that hooks logged while the previous test was torn down
    // do not count.
    void SetUp() override { g_calls.clear(); }
    void TearDown() override {
        Engine::Reset();
        // Registered scene ids are static state; without this a scene from one test could still be
        // loaded in the next.
        SceneManager::ClearRegistry();
    }
};

}  // namespace

TEST_F(Lifecycle, SceneActivationAwakesAllThenStartsBeforeFirstUpdate) {
    SceneManager::RegisterScene(5, "Test", [](SceneBuild& b) {
        b.Step([](Scene& s) {
            s.CreateObject("a")->AddComponent<Recorder>("a");
            auto* hidden = s.CreateObject("hidden");
            // Deactivated before the component is added, so the object is already inactive when
            // the scene activates and its hooks stay out of the first list.
            hidden->SetActive(false);
            hidden->AddComponent<Recorder>("hidden");
            s.CreateObject("b")->AddComponent<Recorder>("b");
        });
    });
    ASSERT_TRUE(SceneManager::LoadScene(5));
    EXPECT_TRUE(g_calls.empty()) << "nothing wakes while the scene is being built";
    Engine::RunFrames(1);
    // Each object gets Awake and OnEnable as a pair, in order of creation, and the Start calls
    // follow only when both objects are awake. A Start may therefore rely on the other objects'
    // Awake having run.
    std::vector<std::string> expected{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"};
    EXPECT_EQ(g_calls, expected);

    g_calls.clear();
    // The true argument makes Find return inactive objects too. Activation calls Awake and
    // OnEnable inside SetActive, while Start is left to the next frame.
    SceneManager::GetActiveScene()->Find("hidden", true)->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    Engine::RunFrames(1);
    EXPECT_EQ(g_calls.back(), "hidden.Start");
}

TEST_F(Lifecycle, AddedToActiveSceneWakesAtOnceAndStartsAtNextUpdate) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* r = s.CreateObject("x")->AddComponent<Recorder>("x");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    Engine::RunFrames(2);
    EXPECT_EQ(g_calls.back(), "x.Start");
    // Start and the first Update share a frame, so two frames give two updates.
    EXPECT_EQ(r->updates, 2);
}

TEST_F(Lifecycle, DisabledComponentAwakesButDoesNotStartOrUpdate) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* obj = s.CreateObject("x");
    obj->SetActive(false);
    auto* r = obj->AddComponent<Recorder>("x");
    // Disabled while its object is still inactive, so the activation below finds a component that
    // may wake but not be enabled. OnEnable and Start are then held back until SetEnabled(true).
    r->SetEnabled(false);
    obj->SetActive(true);
    Engine::RunFrames(3);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake"}));
    EXPECT_EQ(r->updates, 0);
    r->SetEnabled(true);
    Engine::RunFrames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, ParentDeactivationDisablesChildrenAndReactivationDoesNotReawake) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* parent = s.CreateObject("p");
    auto* child = s.CreateObject("c", parent->transform());
    child->AddComponent<Recorder>("c");
    // Drops the Awake and OnEnable logged on creation, so that the list shows only what the
    // parent's change causes.
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag is untouched by its parent, which is why it becomes active again
    // without a call on the child itself.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrame) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* obj = s.CreateObject("x");
    auto* r = obj->AddComponent<Recorder>("x");
    // The handle can be asked after the object is gone, whereas obj and r dangle once the frame
    // has run.
    Handle<Recorder> h(r);
    Destroy(obj);
    EXPECT_TRUE(h) << "still there until the frame ends";
    EXPECT_EQ(s.Find("x"), obj);
    Engine::RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_EQ(s.Find("x"), nullptr);
    EXPECT_EQ(g_calls.back(), "x.OnDestroy");
}

TEST_F(Lifecycle, DestroyingAParentDestroysItsChildren) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* parent = s.CreateObject("p");
    auto* child = s.CreateObject("c", parent->transform());
    Handle<Recorder> h(child->AddComponent<Recorder>("c"));
    Destroy(parent);
    Engine::RunFrames(1);
    EXPECT_FALSE(h);
    EXPECT_TRUE(s.objects().empty());
}

TEST_F(Lifecycle, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::RegisterScene(1, "Menu", [](SceneBuild& b) {
        // The index is captured by value because the steps run during later frames, long after the
        // loop has ended.
        for (int i = 0; i < 4; ++i) b.Step([i](Scene& s) { s.CreateObject("step" + std::to_string(i)); });
    });
    Scene& old = SceneManager::CreateEmptyScene("old");
    old.CreateObject("oldThing")->AddComponent<Recorder>("old");
    auto* keep = old.CreateObject("keeper");
    keep->AddComponent<Recorder>("keep");
    // Takes the object out of the old scene's fate: it is found in the persistent scene at the
    // end, with no OnDestroy logged.
    DontDestroyOnLoad(keep);

    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // The first frame completes one of the four steps, for a progress of 0.9 * 1/4 = 0.225. Eight
    // frames are more than the steps need, so the last readings show the load being held at 0.9
    // with the old scene still active.
    for (int i = 0; i < 8; ++i) {
        Engine::RunFrames(1);
        progress.push_back(op->progress);
    }
    EXPECT_FLOAT_EQ(progress.front(), 0.9f * 1 / 4);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "old");

    op->allowSceneActivation = true;
    // One frame after permission is given, the new scene is active and the old one's objects have
    // been destroyed.
    Engine::RunFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_NE(SceneManager::GetActiveScene()->Find("step3"), nullptr);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "old.OnDestroy"), g_calls.end());
    EXPECT_EQ(std::find(g_calls.begin(), g_calls.end(), "keep.OnDestroy"), g_calls.end());
    EXPECT_NE(SceneManager::PersistentScene().Find("keeper"), nullptr);
}

TEST_F(Lifecycle, LoadingAnUnknownSceneIsRefused) {
    EXPECT_FALSE(SceneManager::LoadScene(77));
    EXPECT_EQ(SceneManager::LoadSceneAsync(77), nullptr);
}

namespace {
struct Holder : Behaviour<Holder> {
    SceneObject* inner = nullptr;
    SceneObject* outside = nullptr;
    // A clone starts with the template's pointers. Fix swaps a pointer to an object inside the
    // copied tree for its counterpart and returns others unchanged, so inner and outside can be
    // treated alike.
    void RemapReferences(const CloneMap& m) override {
        inner = m.Fix(inner);
        outside = m.Fix(outside);
    }
};
}  // namespace

TEST_F(Lifecycle, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* outside = s.CreateObject("outside");
    auto* tmpl = s.CreateObject("tmpl");
    tmpl->tag = "Customer";
    auto* hand = s.CreateObject("hand", tmpl->transform());
    hand->transform()->localPosition = {0, 1, 0};
    auto* h = tmpl->AddComponent<Holder>();
    h->inner = hand;
    h->outside = outside;
    tmpl->SetActive(false);

    SceneObject* copy = Instantiate(tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->tag, "Customer");
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_NE(ch->inner, hand);
    // The copy's reference has to lead to the hand under the copy itself, while the object outside
    // the tree stays shared by both.
    EXPECT_EQ(ch->inner, copy->transform()->Find("hand")->sceneObject());
    EXPECT_EQ(ch->inner->transform()->localPosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(ch->outside, outside);
    EXPECT_NE(copy->GetInstanceID(), tmpl->GetInstanceID());
}

namespace {
struct Ticking : Component {
    int fixed = 0, frames = 0, late = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++frames; }
    void LateUpdate() override { ++late; }
};
// Overrides nothing itself: the hooks come from Ticking, given as the base in the second template
// argument. This is the case in which looking only at the class's own overrides would miss them.
struct InheritsTicks : Behaviour<InheritsTicks, Ticking> {};
struct OwnUpdateOnly : Behaviour<OwnUpdateOnly> {
    int frames = 0;
    void Update() override { ++frames; }
};
}  // namespace

TEST_F(Lifecycle, HooksInheritedThroughABaseComponentStillRun) {
    Scene& s = SceneManager::CreateEmptyScene("t");
    auto* a = s.CreateObject("a")->AddComponent<InheritsTicks>();
    auto* b = s.CreateObject("b")->AddComponent<OwnUpdateOnly>();
    // Cloned before the first frame, so that the copy lives through the same six frames as its
    // original and must reach the same count.
    auto* copy = Instantiate(a->sceneObject())->GetComponent<InheritsTicks>();
    Engine::RunFrames(6);  // 0.1 s: five fixed ticks at 50 Hz
    EXPECT_EQ(a->frames, 6);
    EXPECT_EQ(a->late, 6);
    EXPECT_EQ(a->fixed, 5);
    EXPECT_EQ(b->frames, 6);
    EXPECT_EQ(copy->frames, 6) << "a clone keeps its hooks";
}
