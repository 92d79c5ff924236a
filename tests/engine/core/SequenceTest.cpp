/*
 * Runs coroutine sequences, delayed calls and tasks on a live scene and checks on which frame they
 * resume and what ends them. Runner's coroutines leave their mark in counters: a test starts one,
 * advances the engine by an exact number of frames, and reads steps, resumedAt or liveFrames.
 * Frames are a sixtieth of a second, so a wait in seconds turns into a frame count that can be
 * checked exactly. Engine::Reset after each test throws the scene away together with whatever is
 * still running in it.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

using namespace hearth;

namespace {

struct Runner : Behaviour<Runner> {
    int steps = 0;
    uint64_t resumedAt = 0;
    Sequence Wait(double s) {
        // Counted before the first wait, so a count of 1 straight after StartSequence proves that
        // the body already ran up to its co_await.
        ++steps;
        co_await WaitForSeconds(s);
        resumedAt = Time::frameCount;
        ++steps;
    }
    Sequence WaitReal(double s) {
        co_await WaitForSecondsRealtime(s);
        ++steps;
    }
    Sequence Forever() {
        for (;;) {
            co_await NextFrame{};
            ++steps;
        }
    }
    Sequence Inner() {
        co_await WaitForSeconds(0.05);
        ++steps;
    }
    Sequence Outer() {
        co_await Inner();
        ++steps;
        co_await Inner();
        steps += 10;
    }
    void Ping() { ++steps; }

    // Counts live frames of the nested sequences below through a guard local.
    struct Guard {
        int* live;
        explicit Guard(int* l) : live(l) { ++*live; }
        ~Guard() { --*live; }
    };
    // Reads 3 while Top, Middle and Leaf are all suspended. The guards are locals of the
    // coroutines, so the count falls back to 0 only when those coroutine frames have been
    // destroyed, whether they finished or were stopped.
    int liveFrames = 0;
    Sequence Leaf() {
        Guard g(&liveFrames);
        co_await WaitForSeconds(10);
    }
    Sequence Middle() {
        Guard g(&liveFrames);
        co_await Leaf();
    }
    Sequence Top() {
        Guard g(&liveFrames);
        co_await Middle();
        ++steps;
    }
    Sequence ShortLeaf() {
        Guard g(&liveFrames);
        co_await NextFrame{};
    }
    Sequence ShortMiddle() {
        Guard g(&liveFrames);
        co_await ShortLeaf();
        co_await ShortLeaf();
    }
};

class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& s = SceneManager::CreateEmptyScene("t");
        obj = s.CreateObject("runner");
        r = obj->AddComponent<Runner>();
    }
    void TearDown() override { Engine::Reset(); }
    SceneObject* obj = nullptr;
    Runner* r = nullptr;
};

}  // namespace

TEST_F(Sequences, RunsSynchronouslyToTheFirstWait) {
    r->StartSequence(r->Wait(1));
    EXPECT_EQ(r->steps, 1);
}

TEST_F(Sequences, ScaledWaitsCountFramesAsTheClockAdvances) {
    struct Case {
        double seconds;
        uint64_t frames;
    };
    for (Case c : {Case{0.1, 6}, Case{0.0, 1}, Case{1.0, 60}}) {
        r->steps = 0;
        uint64_t start = Time::frameCount;
        r->StartSequence(r->Wait(c.seconds));
        // The two spare frames let a late resume show up as a wrong number. resumedAt is written
        // by the sequence itself, so running longer does not blur the result.
        Engine::RunFrames(static_cast<int>(c.frames) + 2);
        EXPECT_EQ(r->resumedAt - start, c.frames) << c.seconds << " s";
    }
}

TEST_F(Sequences, TimeScaleZeroFreezesScaledButNotRealtimeWaits) {
    Runner* real = obj->AddComponent<Runner>();
    r->StartSequence(r->Wait(0.1));
    real->StartSequence(real->WaitReal(0.1));
    Time::timeScale = 0;
    Engine::RunFrames(30);
    // Both counts are 1 for opposite reasons: the scaled runner has only taken the step before its
    // wait, while the realtime runner, which counts after its wait, has finished.
    EXPECT_EQ(r->steps, 1);
    EXPECT_EQ(real->steps, 1);
    Time::timeScale = 1;
    Engine::RunFrames(7);
    EXPECT_EQ(r->steps, 2);
}

TEST_F(Sequences, DeactivationStopsSequencesButDisablingDoesNot) {
    r->StartSequence(r->Forever());
    Engine::RunFrames(2);
    EXPECT_EQ(r->steps, 2);
    r->SetEnabled(false);
    Engine::RunFrames(2);
    EXPECT_EQ(r->steps, 4);
    obj->SetActive(false);
    obj->SetActive(true);
    // Reactivating the object does not revive what deactivation stopped, so the count stays at 4.
    Engine::RunFrames(3);
    EXPECT_EQ(r->steps, 4);
}

TEST_F(Sequences, StopSequenceAndStopAll) {
    int a = r->StartSequence(r->Forever());
    r->StartSequence(r->Forever());
    Engine::RunFrames(1);
    EXPECT_EQ(r->steps, 2);
    r->StopSequence(a);
    Engine::RunFrames(1);
    EXPECT_EQ(r->steps, 3);
    r->StopAllSequences();
    Engine::RunFrames(1);
    EXPECT_EQ(r->steps, 3);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
    obj->SetActive(false);
    // An id of 0 means that nothing was started.
    EXPECT_EQ(r->StartSequence(r->Forever()), 0);
    EXPECT_TRUE(Log::Contains("inactive"));
}

TEST_F(Sequences, NestedSequencesRunInOrder) {
    r->StartSequence(r->Outer());
    Engine::RunFrames(2);
    EXPECT_EQ(r->steps, 0);
    Engine::RunFrames(1);  // 0.05 s at 60 frames a second is three frames
    // The inner sequence ends on the third frame and the outer one carries on within that same
    // frame, so both add their step and 0 becomes 2. The second inner wait begins there, and three
    // frames later 1 and 10 are added together, giving 13.
    EXPECT_EQ(r->steps, 2);
    Engine::RunFrames(2);
    EXPECT_EQ(r->steps, 2);
    Engine::RunFrames(1);
    EXPECT_EQ(r->steps, 13);
}

TEST_F(Sequences, NestedFramesEndWithTheirParent) {
    int id = r->StartSequence(r->Top());
    Engine::RunFrames(2);
    EXPECT_EQ(r->liveFrames, 3);
    r->StopSequence(id);
    // A frame passes before the count is read, so the test does not demand that the nested frames
    // be freed inside StopSequence itself.
    Engine::RunFrames(1);
    EXPECT_EQ(r->liveFrames, 0) << "stopping the parent frees the nested frames";

    r->StartSequence(r->ShortMiddle());
    Engine::RunFrames(4);
    EXPECT_EQ(r->liveFrames, 0) << "finished grandchildren are freed as the chain goes on";
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequences) {
    r->StartSequence(r->Forever());
    Destroy(obj);
    Engine::RunFrames(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->sequences().RunningCount(), 0u);
}

TEST_F(Sequences, DelayedCallsFireOnceOnScaledTimeAndCanBeCancelled) {
    r->Invoke(&Runner::Ping, 0.5f);
    EXPECT_TRUE(r->IsInvoking(&Runner::Ping));
    // Half a second is 30 frames: after 29 the call is still due, after 31 it has fired, and
    // another 60 show that it does not repeat.
    Engine::RunFrames(29);
    EXPECT_EQ(r->steps, 0);
    Engine::RunFrames(2);
    EXPECT_EQ(r->steps, 1);
    Engine::RunFrames(60);
    EXPECT_EQ(r->steps, 1);

    r->Invoke(&Runner::Ping, 0.1f);
    r->CancelInvoke(&Runner::Ping);
    EXPECT_FALSE(r->IsInvoking(&Runner::Ping));
    Engine::RunFrames(20);
    EXPECT_EQ(r->steps, 1);
}

namespace {
// The handle is passed by value, so the coroutine keeps its own copy across the wait. It has to be
// tested after resuming because the object may have been destroyed in the meantime. The int behind
// out must outlive the task.
Sequence TaskBody(Handle<SceneObject> target, int* out) {
    co_await WaitForSecondsRealtime(0.05);
    if (!target) {
        Log::Error("task: target object is gone");
        co_return;
    }
    *out = 1;
}
}  // namespace

TEST_F(Sequences, TasksCheckTheirHandlesAfterEachWait) {
    int out = 0;
    TaskRef ok = StartTask(TaskBody(Handle<SceneObject>(obj), &out));
    Engine::RunFrames(5);
    EXPECT_TRUE(ok->isDone);
    EXPECT_EQ(out, 1);

    out = 0;
    TaskRef gone = StartTask(TaskBody(Handle<SceneObject>(obj), &out));
    Destroy(obj);
    Engine::RunFrames(5);
    // isDone says only that the body has ended. An early co_return sets it as well, which is why
    // out is checked separately.
    EXPECT_TRUE(gone->isDone);
    EXPECT_EQ(out, 0);
    EXPECT_TRUE(Log::Contains("target object is gone"));
}
