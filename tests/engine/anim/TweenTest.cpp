/*
 * Checks the tweens started through the Tweens functions: when they arrive, how they are stopped
 * and what becomes of them when their object or scene goes. A test places transforms with Make,
 * starts tweens on them, steps frames at 60 a second and compares the transform with the target.
 * The returned TweenHandle is used to query, kill or attach a completion callback, and has to stay
 * harmless after its tween has ended. Completion counters are the main evidence, since a finished
 * tween reports exactly once and a killed or orphaned one not at all.
 */
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Sequence.hpp"
#include "engine/core/Time.hpp"

using namespace hearth;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { scene = &SceneManager::CreateEmptyScene("tweens"); }
    void TearDown() override { Engine::Reset(); }

    Transform* Make(const char* name, glm::vec3 at = glm::vec3(0)) {
        Transform* t = scene->CreateObject(name)->transform();
        t->localPosition = at;
        return t;
    }

    Scene* scene = nullptr;
};

// Yaw in degrees of a rotation's forward vector.
float Yaw(glm::quat q) {
    // The result lies between -180 and 180, with 0 along +z and 90 along +x, so a yaw of 190 reads
    // as -170.
    glm::vec3 f = q * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

// Starts a tween and a wait of equal length in the same step and notes the frame in which each one
// ends.
struct Waiter : Behaviour<Waiter> {
    // Has to be set before Run is started, which tweens it straight away.
    Transform* moved = nullptr;
    // Zero means the sequence never got past its wait.
    uint64_t resumedFrame = 0;
    uint64_t completedFrame = 0;
    Sequence Run() {
        Tweens::LocalMove(moved, {3, 0, 0}, 0.5f).OnComplete([this] { completedFrame = Time::frameCount; });
        co_await WaitForSeconds(0.5);
        resumedFrame = Time::frameCount;
    }
};

}  // namespace

TEST_F(TweenTest, ReachesTheTargetExactlyAtItsDurationAndNotBefore) {
    Transform* parent = Make("parent", {10, 0, 0});
    Transform* world = Make("world");
    world->SetParent(parent, false);
    Transform* local = Make("local");
    local->SetParent(parent, false);
    Transform* scaled = Make("scaled");

    int completed = 0;
    // Move takes a world position: under a parent at x = 10 the local x has to end at -9. Going
    // through the parent can cost some rounding, hence the tolerance below, while the local tweens
    // are compared exactly.
    Tweens::Move(world, {1, 2, 3}, 0.5f).OnComplete([&] { ++completed; });
    TweenHandle h = Tweens::LocalMove(local, {0.1f, 0.2f, 0.3f}, 0.5f, Ease::OutBack);
    Tweens::Scale(scaled, {2, 2, 2}, 0.5f, Ease::InOutSine);

    // One frame short of the 30 that make 0.5 s. OutBack is already beyond its target here, so the
    // checks ask for "not equal" instead of "less than".
    Engine::RunFrames(29);
    EXPECT_NE(local->localPosition, glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_NE(scaled->localScale, glm::vec3(2));
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(h.isActive());

    Engine::RunFrames(1);
    glm::vec3 w = world->position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    EXPECT_NEAR(w.z, 3, 1e-5);
    EXPECT_EQ(local->localPosition, glm::vec3(0.1f, 0.2f, 0.3f)) << "lands on the target itself";
    EXPECT_EQ(scaled->localScale, glm::vec3(2));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.isActive());

    // Extra frames show that completion does not repeat and that the finished tweens have left the
    // system's list.
    Engine::RunFrames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(scene->GetSystem<TweenSystem>().tweenCount(), 0u);
}

TEST_F(TweenTest, EndsInTheFrameAWaitOfTheSameLengthResumes) {
    auto* w = scene->CreateObject("waiter")->AddComponent<Waiter>();
    w->moved = Make("moved");
    w->StartSequence(w->Run());
    Engine::RunFrames(40);
    // Without this check, two fields still at zero would pass the comparison that follows.
    EXPECT_NE(w->resumedFrame, 0u);
    EXPECT_EQ(w->completedFrame, w->resumedFrame);
    EXPECT_EQ(w->moved->localPosition, glm::vec3(3, 0, 0));
}

TEST_F(TweenTest, PausedGameFreezesScaledTweensButNotRealTimeOnes) {
    Transform* scaledT = Make("scaled");
    Transform* realT = Make("real");
    Tweens::LocalMove(scaledT, {1, 0, 0}, 0.5f, Ease::Linear);
    // The last argument makes the tween follow real time; it finishes 15 frames into the pause.
    Tweens::LocalMove(realT, {1, 0, 0}, 0.5f, Ease::Linear, true);

    Engine::RunFrames(15);
    float before = scaledT->localPosition.x;
    EXPECT_NEAR(before, 0.5f, 1e-4f);
    Time::timeScale = 0;
    Engine::RunFrames(60);
    // Compared exactly, as a time scale of zero must not add even a rounding error.
    EXPECT_EQ(scaledT->localPosition.x, before);
    EXPECT_EQ(realT->localPosition.x, 1.0f);

    Time::timeScale = 1;
    // The 15 frames before the pause and these 15 make up the full 0.5 s.
    Engine::RunFrames(15);
    EXPECT_EQ(scaledT->localPosition.x, 1.0f);
}

TEST_F(TweenTest, KillStopsTweensOnATransform) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    int completed = 0;
    Tweens::LocalMove(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Scale(a, {3, 3, 3}, 1.0f).OnComplete([&] { ++completed; });
    // Adding 10 instead of 1 tells this tween's completion apart from those of the two killed ones
    // in a single counter.
    TweenHandle other = Tweens::LocalMove(b, {1, 0, 0}, 1.0f).OnComplete([&] { completed += 10; });
    Engine::RunFrames(10);
    glm::vec3 stopped = a->localPosition;

    EXPECT_TRUE(Tweens::IsTweening(a));
    // Kill on a transform stops its move and its scale together and returns how many it stopped.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Engine::RunFrames(60);
    EXPECT_EQ(a->localPosition, stopped);
    EXPECT_EQ(completed, 10) << "killed tweens never complete; the other object's tween is untouched";

    Tweens::LocalMove(b, {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    other = Tweens::Scale(b, {2, 2, 2}, 1.0f).OnComplete([&] { ++completed; });
    // A handle kills its own tween only, so the move on b keeps running and the transform-wide
    // Kill below still finds one. With true the end value is written and the callback fires within
    // the call, without a frame: 10 becomes 11, then 12.
    other.Kill(true);
    EXPECT_EQ(b->localScale, glm::vec3(2)) << "Kill(true) jumps to the end";
    EXPECT_EQ(completed, 11);
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(b->localPosition, glm::vec3(5, 0, 0));
    EXPECT_EQ(completed, 12);
    // A handle that never had a tween must accept calls and report itself inactive.
    TweenHandle().Kill();
    EXPECT_FALSE(TweenHandle().isActive());
}

TEST_F(TweenTest, RotationsTakeTheShortWay) {
    Transform* door = Make("door");
    door->SetLocalEulerAngles({0, 170, 0});
    // From 170 to -170 is 20 degrees through 180 but 340 through 0. Halfway the yaw may read as
    // 180 or -180, so its absolute value is checked.
    Tweens::LocalRotate(door, glm::vec3(0, -170, 0), 1.0f, Ease::Linear);
    Engine::RunFrames(30);
    EXPECT_NEAR(std::abs(Yaw(door->localRotation)), 180.0f, 0.5f) << "through 180, not through 0";
    Engine::RunFrames(30);
    EXPECT_NEAR(Yaw(door->localRotation), -170.0f, 1e-3f);

    // World rotation under a turned parent.
    Transform* parent = Make("parent");
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = Make("child");
    child->SetParent(parent, false);
    // A world yaw of -60 is -150 relative to the parent. Written as a local rotation by mistake,
    // it would show up as a world yaw of 30.
    glm::quat target = EulerDegrees({0, -60, 0});
    Tweens::Rotate(child, target, 0.5f);
    Engine::RunFrames(15);
    float mid = Yaw(child->rotation());
    EXPECT_GT(mid, -60.0f);
    EXPECT_LT(mid, 90.0f);
    Engine::RunFrames(15);
    EXPECT_NEAR(Yaw(child->rotation()), -60.0f, 1e-3f);
}

TEST_F(TweenTest, TweenOnADestroyedObjectEndsSilently) {
    Transform* t = Make("doomed");
    int completed = 0;
    TweenHandle h = Tweens::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
    float seen = 0;
    // This tween has no transform to write to; the object passed in decides how long it lives, so
    // the callback must stop when the object is destroyed.
    Tweens::To(t->sceneObject(), 0, 1, 0.5f, [&](float v) { seen = v; });
    Engine::RunFrames(5);
    Destroy(t->sceneObject());
    Engine::RunFrames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(h.isActive());
    EXPECT_LT(seen, 1.0f);
    // Even a kill that asks for the end value must not fire the callback once the target is gone.
    h.Kill(true);
    EXPECT_EQ(completed, 0);

    EXPECT_FALSE(Tweens::Move(nullptr, {1, 1, 1}, 1).isActive());
}

TEST_F(TweenTest, HandlesOutliveTheirScene) {
    // Five seconds long, so the tween is certainly still running when the engine is reset.
    TweenHandle h = Tweens::LocalMove(Make("t"), {1, 0, 0}, 5.0f);
    Engine::Reset();
    EXPECT_FALSE(h.isActive());
    // OnComplete gives back a handle even when the tween is gone, so the chained call has to do
    // nothing as well.
    h.OnComplete([] {}).Kill(true);
    // The fixture's pointer still named the scene from before the reset.
    scene = &SceneManager::CreateEmptyScene("again");
}

TEST_F(TweenTest, EasingEndsAreExactAndOvershootsPassTheTarget) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                   Ease::OutElastic, Ease::OutBounce, Ease::InOutSine}) {
        // Exact ends matter because tweens are expected to land on the target itself, without a
        // tolerance.
        EXPECT_EQ(EaseValue(e, 0), 0.0f);
        EXPECT_EQ(EaseValue(e, 1), 1.0f);
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    // OutQuad is 1 - (1 - t)², so at 0.5 it gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);

    Transform* t = Make("pop");
    Tweens::LocalMove(t, {1, 0, 0}, 1.0f, Ease::OutBack);
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        Engine::RunFrames(1);
        peak = std::max(peak, t->localPosition.x);
    }
    // The overshoot has to reach the transform too: a tween that clamped its eased value to 1
    // would never get past the target.
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(t->localPosition.x, 1.0f);
}
