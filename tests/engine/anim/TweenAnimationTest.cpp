/*
 * Checks TweenAnimation by stepping simulated frames and reading back the position, scale,
 * rotation or faded value it wrote. A test creates an object in the fixture's scene, sets the
 * component's fields, starts it with DORestart or leaves auto-play to do so, then counts frames as
 * a clock. Sixty frames make one second, so 30 frames bring a one-second linear slide to 0.5.
 * Auto-play needs one frame more, because the frame that starts the tween does not advance it. The
 * scene is made anew for each test and Engine::Reset runs after it.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

using namespace hearth;

namespace {

// Stands in for a widget with a colour channel to fade.
struct Tinted : Behaviour<Tinted> {
    // Fades write here through a raw pointer, so a copied object needs its pointer moved to its
    // own alpha.
    float alpha = 1;
};

class TweenAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { scene = &SceneManager::CreateEmptyScene("anim"); }
    void TearDown() override { Engine::Reset(); }

    // A one-second linear local move from (0,0,0) to (1,0,0), not auto-playing.
    TweenAnimation* Slide(int loops = 1, LoopType loopType = LoopType::Restart) {
        // Duration, delay and start value keep their defaults; the frame counts below rely on a
        // one-second duration, no delay and a start at zero.
        auto* a = scene->CreateObject("slide")->AddComponent<TweenAnimation>();
        a->to = {1, 0, 0};
        a->ease = Ease::Linear;
        // Auto-play is on by default, so it must go off before the first frame runs, or the slide
        // would start without DORestart.
        a->autoPlay = false;
        a->loops = loops;
        a->loopType = loopType;
        return a;
    }
    static float X(TweenAnimation* a) { return a->transform()->localPosition.x; }

    Scene* scene = nullptr;
};

}  // namespace

TEST_F(TweenAnimationTest, RestartRewindPauseAndPlay) {
    TweenAnimation* a = Slide();
    int completed = 0;
    a->onComplete.AddListener([&] { ++completed; });
    Engine::RunFrames(10);
    EXPECT_EQ(X(a), 0.0f) << "not auto-playing";

    a->DORestart();
    Engine::RunFrames(30);
    EXPECT_NEAR(X(a), 0.5f, 1e-4f);
    a->DOPause();
    Engine::RunFrames(30);
    EXPECT_NEAR(X(a), 0.5f, 1e-4f);
    EXPECT_FALSE(a->isPlaying());

    a->DOPlay();
    // The 30 frames before the pause still count and the 30 during it do not: 29 more make 59 of
    // 60, and the next frame lands on 1.
    Engine::RunFrames(29);
    EXPECT_LT(X(a), 1.0f) << "plays on from where it was paused";
    Engine::RunFrames(1);
    EXPECT_EQ(X(a), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(a->isComplete());

    a->DOPlay();
    Engine::RunFrames(10);
    EXPECT_EQ(X(a), 1.0f) << "a complete tween does not play again";

    // Rewinding writes the start value at once, without waiting for a frame, and leaves the tween
    // stopped.
    a->DORewind();
    EXPECT_EQ(X(a), 0.0f);
    Engine::RunFrames(30);
    EXPECT_EQ(X(a), 0.0f) << "rewound and stopped";

    a->DORestart();
    Engine::RunFrames(20);
    // Restarting in mid-play drops the 20 frames already played, so a full 60 are needed again.
    // The abandoned run fires no completion, which is why the count ends at 2 and not 3.
    a->DORestart();
    EXPECT_EQ(X(a), 0.0f);
    Engine::RunFrames(60);
    EXPECT_EQ(X(a), 1.0f);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenAnimationTest, LoopsAndYoyo) {
    struct Case {
        int loops;
        LoopType type;
        float at1_5;  // value 1.5 s in
        // 90 and then 495 frames make 585, which is 9.75 s.
        float end;    // value 9.75 s in
        bool completes;
    };
    // At 1.5 s each case is halfway through its second pass, so all give 0.5. A yoyo ends at the
    // start after an even number of passes and at the target after an odd number. The endless loop
    // is at 0.75 of its tenth pass after 9.75 s.
    for (Case k : {Case{3, LoopType::Restart, 0.5f, 1.0f, true},
                   {2, LoopType::Yoyo, 0.5f, 0.0f, true},
                   {3, LoopType::Yoyo, 0.5f, 1.0f, true},
                   {-1, LoopType::Restart, 0.5f, 0.75f, false}}) {
        TweenAnimation* a = Slide(k.loops, k.type);
        int completed = 0;
        a->onComplete.AddListener([&] { ++completed; });
        a->DORestart();
        Engine::RunFrames(90);
        EXPECT_NEAR(X(a), k.at1_5, 1e-3f) << k.loops;
        Engine::RunFrames(495);
        EXPECT_NEAR(X(a), k.end, 1e-3f) << k.loops;
        EXPECT_EQ(completed, k.completes ? 1 : 0) << k.loops;
        EXPECT_EQ(a->isPlaying(), !k.completes);
        // The endless case would otherwise run on beside the next one, and the listener refers to
        // a counter that goes out of scope here.
        Destroy(a->sceneObject());
    }

    // Yoyo runs back along the same curve.
    TweenAnimation* y = Slide(2, LoopType::Yoyo);
    // A curved ease tells the two ways back apart. At 0.25 s OutQuad gives 0.4375; at 1.75 s the
    // mirrored curve gives 0.4375 again, while easing the return afresh would give 1 - 0.9375 =
    // 0.0625.
    y->ease = Ease::OutQuad;
    y->DORestart();
    Engine::RunFrames(15);
    float forward = X(y);
    Engine::RunFrames(90);
    EXPECT_NEAR(X(y), forward, 1e-3f) << "0.25 s before the end of the way back";
}

TEST_F(TweenAnimationTest, BannerDelaySlideInHoldSlideOutAndHide) {
    TweenAnimation* banner = Slide(2, LoopType::Yoyo);
    banner->delay = 0.5f;
    banner->duration = 0.5f;
    banner->loopHold = 2.0f;
    banner->deactivateOnComplete = true;
    // The hold comes once, between the two passes: 0.5 delay + 0.5 in + 2.0 hold + 0.5 out = 3.5
    // s.
    EXPECT_FLOAT_EQ(banner->totalDuration(), 3.5f);

    banner->DORestart();
    Engine::RunFrames(30);
    EXPECT_EQ(X(banner), 0.0f) << "still in its delay";
    Engine::RunFrames(30);
    EXPECT_EQ(X(banner), 1.0f) << "in";
    // This reaches frame 170, still inside the hold, which ends at frame 180. The 40 frames after
    // it end at 210, exactly 3.5 s.
    Engine::RunFrames(110);
    EXPECT_EQ(X(banner), 1.0f) << "holding";
    EXPECT_TRUE(banner->sceneObject()->activeSelf());
    Engine::RunFrames(40);
    EXPECT_EQ(X(banner), 0.0f) << "out";
    EXPECT_FALSE(banner->sceneObject()->activeSelf());

    // Shown again: auto-play restarts it from the start.
    banner->autoPlay = true;
    banner->sceneObject()->SetActive(true);
    // One frame to restart, 30 of delay and 30 of sliding in; the hold has just begun, so the
    // tween still counts as playing.
    Engine::RunFrames(61);
    EXPECT_EQ(X(banner), 1.0f);
    EXPECT_TRUE(banner->isPlaying());
}

TEST_F(TweenAnimationTest, AutoPlayUsesFieldsSetAfterAddingAndFromCurrent) {
    SceneObject* o = scene->CreateObject("panel");
    o->transform()->localScale = glm::vec3(0.5f);
    auto* a = o->AddComponent<TweenAnimation>();
    a->type = TweenAnimationType::Scale;
    // The start value is read from the object when the tween starts, not when the component is
    // added, and is stored in from, where DORewind finds it later.
    a->fromCurrent = true;
    a->to = glm::vec3(1);
    a->duration = 0.5f;
    Engine::RunFrames(1);
    EXPECT_TRUE(a->isPlaying()) << "restarted in the first frame it was active";
    EXPECT_EQ(a->from, glm::vec3(0.5f));
    // The first frame only started the tween, so 29 of its 30 frames have passed here and the next
    // one finishes it.
    Engine::RunFrames(29);
    EXPECT_NE(o->transform()->localScale, glm::vec3(1));
    Engine::RunFrames(1);
    EXPECT_EQ(o->transform()->localScale, glm::vec3(1));
    a->DORewind();
    EXPECT_EQ(o->transform()->localScale, glm::vec3(0.5f));
}

TEST_F(TweenAnimationTest, RealTimeRunsWhilePausedAndScaledDoesNot) {
    TweenAnimation* scaled = Slide();
    TweenAnimation* real = Slide();
    real->realTime = true;
    scaled->DORestart();
    real->DORestart();
    // Both tweens are already running when time stops, so only the clock each one follows can make
    // them differ.
    Time::timeScale = 0;
    Engine::RunFrames(60);
    EXPECT_EQ(X(scaled), 0.0f);
    EXPECT_EQ(X(real), 1.0f);
}

TEST_F(TweenAnimationTest, RotationFollowsTheAnglesAndPunchReturnsToRest) {
    auto* fan = scene->CreateObject("fan")->AddComponent<TweenAnimation>();
    fan->type = TweenAnimationType::LocalRotate;
    // 0 and 360 degrees are the same orientation, so blending between two quaternions would not
    // move at all. The angles themselves have to be interpolated: halfway is 180 degrees, which
    // turns forward to -z.
    fan->to = {0, 360, 0};
    fan->ease = Ease::Linear;
    fan->loops = -1;
    Engine::RunFrames(31);
    glm::vec3 f = fan->transform()->localRotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(f.z, -1.0f, 1e-3f) << "half a full turn, not a standstill";

    SceneObject* number = scene->CreateObject("number");
    number->transform()->localScale = glm::vec3(2);
    auto* punch = number->AddComponent<TweenAnimation>();
    punch->type = TweenAnimationType::PunchScale;
    // For a punch this is the strength of the swing around the rest scale, not a target: the scale
    // starts and ends at 2.
    punch->to = glm::vec3(0.5f);
    punch->duration = 0.4f;
    punch->autoPlay = false;
    punch->DORestart();
    float peak = 0;
    // The 24 frames cover the whole 0.4 s, and the swing peaks somewhere between, so each frame is
    // sampled.
    for (int i = 0; i < 24; ++i) {
        Engine::RunFrames(1);
        peak = std::max(peak, number->transform()->localScale.x);
    }
    EXPECT_GT(peak, 2.2f);
    EXPECT_EQ(number->transform()->localScale, glm::vec3(2));
    punch->DORestart();
    Engine::RunFrames(5);
    // The scale is away from rest here. Taking it as the new rest value would make each
    // interrupted punch leave the object a little off 2.
    punch->DORestart();
    Engine::RunFrames(30);
    EXPECT_EQ(number->transform()->localScale, glm::vec3(2)) << "a restarted punch does not drift";
}

TEST_F(TweenAnimationTest, FadeWritesItsTargetAndCopiesFadeTheirOwn) {
    SceneObject* panel = scene->CreateObject("panel");
    auto* tint = panel->AddComponent<Tinted>();
    auto* fade = panel->AddComponent<TweenAnimation>();
    fade->type = TweenAnimationType::Fade;
    // A fade uses just the x component of from and to.
    fade->from.x = 0;
    fade->to.x = 1;
    fade->duration = 0.5f;
    fade->fadeTarget = &tint->alpha;
    fade->fadeTargetOwner = tint;
    Engine::RunFrames(15);
    EXPECT_GT(tint->alpha, 0.0f);
    EXPECT_LT(tint->alpha, 1.0f);

    SceneObject* copy = Instantiate(panel);
    auto* copyTint = copy->GetComponent<Tinted>();
    // 5 lies outside the fade's range of 0 to 1, so ending on 1 proves that the copy's own fade
    // wrote it.
    copyTint->alpha = 5;
    // With the template's fade paused, its alpha can change only if the copy writes through the
    // template's pointer.
    fade->DOPause();
    Engine::RunFrames(1);
    float original = tint->alpha;
    Engine::RunFrames(60);
    EXPECT_EQ(copyTint->alpha, 1.0f);
    EXPECT_EQ(tint->alpha, original) << "the copy's fade leaves the template alone";

    // A holder destroyed under a running fade is never written to.
    Destroy(copyTint);
    copy->GetComponent<TweenAnimation>()->DORestart();
    Engine::RunFrames(60);
}

TEST_F(TweenAnimationTest, DestroyedWhilePlayingStopsQuietly) {
    TweenAnimation* a = Slide();
    int completed = 0;
    a->onComplete.AddListener([&] { ++completed; });
    a->DORestart();
    Engine::RunFrames(10);
    Destroy(a->sceneObject());
    // Far beyond the 50 frames the slide had left, so a surviving tween would have completed by
    // now.
    Engine::RunFrames(90);
    EXPECT_EQ(completed, 0);
}
