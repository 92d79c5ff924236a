/*
 * Tests the character figure in two layers. The pose tests call PoseFor and Mix directly and
 * compare angles, with no scene or frames involved. The rig tests put an animator and a rig on one
 * object, set the animator's parameters and step engine frames; the animator's state then picks
 * the pose, and the rig turns it into joint rotations and meshes. A parameter shows in the figure
 * only after frames have run, so each check comes after a run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorControllers.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/CharacterPose.hpp"
#include "engine/render/CharacterRig.hpp"
#include "engine/render/MeshRenderer.hpp"

using namespace hearth;

namespace {

TEST(CharacterPoseTest, EachStateHasItsShape) {
    // The arguments after the state name are the time in seconds, the walking speed and the phase
    // of the stride in radians.
    CharacterPose idle = PoseFor("Idle", 1.0f, 0.0f, 0.0f);
    CharacterPose sit = PoseFor("Sit", 2.0f, 0.0f, 0.0f);
    // Negative when seated, so this is an offset from the standing height and not a height above
    // the floor.
    EXPECT_LT(sit.hipsHeight, -0.25f);
    EXPECT_NEAR(sit.legLeft.forward, 90.0f, 1e-3f);
    EXPECT_NEAR(sit.legRight.knee, 90.0f, 1e-3f);

    // A quarter into the cycle one leg is forward, the other back, arms the other way round.
    CharacterPose walk = PoseFor("Walk", 0.3f, 1.5f, 1.5707963f);
    EXPECT_GT(walk.legLeft.forward, 10.0f);
    EXPECT_LT(walk.legRight.forward, -10.0f);
    EXPECT_LT(walk.armLeft.forward, 0.0f);
    EXPECT_GT(walk.armRight.forward, 0.0f);
    CharacterPose run = PoseFor("Walk", 0.3f, 3.5f, 1.5707963f);
    // Phase and time are the same as for walk, so the longer swing comes from the speed alone.
    EXPECT_GT(run.legLeft.forward, walk.legLeft.forward);

    CharacterPose tray = PoseFor("WalkTray", 0.3f, 1.5f, 1.5707963f);
    // Exact equality: carrying a tray changes the arms and leaves the stride as it was.
    EXPECT_EQ(tray.legLeft.forward, walk.legLeft.forward);
    // Shoulder and elbow bend about the same axis, so their angles add up; from a hanging arm, 90
    // degrees in total brings the forearm level.
    EXPECT_NEAR(tray.armLeft.forward + tray.armLeft.elbow, 90.0f, 1.0f);  // forearms level
    EXPECT_EQ(PoseFor("IdleTray", 1.0f, 0.0f, 0.0f).armRight.elbow, tray.armRight.elbow);

    // Eating lifts the right hand to the mouth at the top of its 2.4 s cycle and brings it back.
    CharacterPose bite = PoseFor("Eat", 1.2f, 0.0f, 0.0f), plate = PoseFor("Eat", 2.4f, 0.0f, 0.0f);
    // 1.2 s is the middle of the cycle and 2.4 s its end, so the elbow is bent most in the first
    // and eased in the second.
    EXPECT_GT(bite.armRight.elbow, 100.0f);
    EXPECT_LT(plate.armRight.elbow, 50.0f);
    EXPECT_LT(bite.hipsHeight, -0.25f);

    EXPECT_GT(PoseFor("Give", 1.0f, 0.0f, 0.0f).armRight.forward, 60.0f);
    // Time matters here: the figure is bent deep at 0.6 s and must be upright again by 1.5 s.
    EXPECT_GT(PoseFor("PickUp", 0.6f, 0.0f, 0.0f).lean, 45.0f);
    EXPECT_NEAR(PoseFor("PickUp", 1.5f, 0.0f, 0.0f).lean, 0.0f, 1e-3f);
    EXPECT_GT(PoseFor("Shrug", 0.5f, 0.0f, 0.0f).shoulderLift, 0.05f);
    EXPECT_GT(PoseFor("Push", 0.5f, 1.0f, 0.0f).armLeft.forward, 60.0f);
    // Two moments are compared because a single angle could not show that the arm moves.
    EXPECT_NE(PoseFor("Talk", 0.2f, 0.0f, 0.0f).armRight.elbow,
              PoseFor("Talk", 0.6f, 0.0f, 0.0f).armRight.elbow);
    // Standing up starts seated and ends upright.
    EXPECT_NEAR(PoseFor("StandUp", 0.0f, 0.0f, 0.0f).hipsHeight, sit.hipsHeight, 0.02f);
    EXPECT_NEAR(PoseFor("StandUp", 1.0f, 0.0f, 0.0f).legLeft.forward, 0.0f, 1e-3f);

    // A state name without a shape falls back to idle. The time matches the idle pose above, so
    // the angles can be compared exactly.
    CharacterPose unknown = PoseFor("Juggle", 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(unknown.armLeft.forward, idle.armLeft.forward);
    EXPECT_EQ(unknown.head, idle.head);
}

TEST(CharacterPoseTest, MixBlendsBetweenTwoPoses) {
    CharacterPose a = PoseFor("Idle", 0.0f, 0.0f, 0.0f), b = PoseFor("Sit", 5.0f, 0.0f, 0.0f);
    EXPECT_EQ(Mix(a, b, 0.0f).legLeft.forward, a.legLeft.forward);
    EXPECT_EQ(Mix(a, b, 1.0f).hipsHeight, b.hipsHeight);
    // The thigh is at 0 degrees in idle and 90 in sit, so half way is 45.
    EXPECT_NEAR(Mix(a, b, 0.5f).legLeft.forward, 45.0f, 1e-3f);
    // Steps get quicker with speed, on top of the longer swing checked above.
    EXPECT_GT(WalkCyclesPerSecond(3.5f), WalkCyclesPerSecond(1.0f));
}

class CharacterRigTest : public testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    // A figure on an object of its own, driven by an animator with that controller.
    struct Figure {
        SceneObject* model;
        Animator* animator;
        CharacterRig* rig;
    };
    static Figure MakeFigure(std::shared_ptr<const AnimatorController> controller) {
        SceneObject* model = SceneManager::CreateEmptyScene("Rig").CreateObject("Model");
        auto* animator = model->AddComponent<Animator>();
        animator->controller = std::move(controller);
        return {model, animator, model->AddComponent<CharacterRig>()};
    }
};

TEST_F(CharacterRigTest, BuildsAFigureAndFollowsItsAnimator) {
    const Figure f = MakeFigure(AnimatorControllers::Customer());
    // The look has to be set before the first frame, which builds the figure from it; the search
    // for HatPuff below depends on that.
    f.rig->look.hatStyle = HatStyle::ChefHat;
    Engine::RunFrames(1);
    ASSERT_TRUE(f.rig->isBuilt());
    std::vector<MeshRenderer*> parts;
    f.model->GetComponentsInChildren(parts);
    // A lower bound, so a figure may gain parts without breaking the test.
    EXPECT_GE(parts.size(), 18u);
    EXPECT_NE(f.model->transform()->Find("HatPuff"), nullptr);
    ASSERT_NE(f.rig->rightHand(), nullptr);
    float standingHand = f.rig->rightHand()->position().y;

    f.animator->SetTrigger("Sit");
    // The change of state and the blend into the seated pose both take frames, so the checks wait
    // 1.5 s.
    Engine::RunSeconds(1.5);
    EXPECT_EQ(f.animator->state(), "Sit");
    EXPECT_LT(f.rig->currentPose().hipsHeight, -0.25f);
    EXPECT_LT(f.rig->rightHand()->position().y, standingHand);  // seated, the hands rest lower

    f.animator->SetBool("Play", true);
    Engine::RunSeconds(1.5);
    EXPECT_EQ(f.animator->state(), "Eat");
}

TEST_F(CharacterRigTest, WalkSwingsTheLegsWithSpeed) {
    const Figure f = MakeFigure(AnimatorControllers::Player());
    f.animator->SetFloat("Speed", 3.0f);
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Engine::RunFrames(1);
        // The swing is periodic, and one frame might catch the legs passing each other; the
        // largest angle over 60 frames, forward or back, does not depend on the moment.
        widest = std::max(widest, std::abs(f.rig->currentPose().legLeft.forward));
    }
    EXPECT_EQ(f.animator->state(), "Walk");
    EXPECT_GT(widest, 25.0f);
}

// Small on screen a figure is drawn with its lighter meshes, and up close with all of its triangles
// again: standing at the top of the scene, and carried by a parent that moves.
TEST_F(CharacterRigTest, AFigureSmallOnScreenIsDrawnWithFewerTriangles) {
    for (bool carried : {false, true}) {
        SCOPED_TRACE(carried ? "carried" : "at the top");
        Engine::Reset();
        Scene& scene = SceneManager::CreateEmptyScene("Rig");
        SceneObject* holder = carried ? scene.CreateObject("Holder") : nullptr;
        SceneObject* model = scene.CreateObject("Model", holder ? holder->transform() : nullptr);
        // When carried, only the parent moves and the model's local position stays the same, so
        // the rig has to judge by where it is in the world.
        Transform* moved = carried ? holder->transform() : model->transform();
        const glm::vec3 close(0.0f, 0.0f, -6.0f);  // no camera: the default view looks from (0, 6, -8)
        moved->SetPosition(close);
        auto* rig = model->AddComponent<CharacterRig>();
        rig->look.hatStyle = HatStyle::Cap;
        rig->look.apron = true;
        // Reads the meshes the renderers hold at the time of the call, so calling it again after a
        // frame shows whether they were swapped.
        auto triangles = [&] {
            std::vector<MeshRenderer*> parts;
            model->GetComponentsInChildren(parts);
            int n = 0;
            for (MeshRenderer* r : parts) n += r->mesh->triangleCount();
            return n;
        };
        Engine::RunFrames(1);
        const int detailed = triangles();
        EXPECT_FALSE(rig->usesFarDetail());
        // From the default view the figure was about 6.3 units away, sqrt(36 + 4); here it is
        // about 48.4, sqrt(36 + 2304).
        moved->SetPosition({0.0f, 0.0f, 40.0f});
        Engine::RunFrames(1);
        EXPECT_TRUE(rig->usesFarDetail());
        // At least a quarter must go: from 1000 triangles, fewer than 750 may remain.
        EXPECT_LT(triangles(), detailed * 3 / 4);
        moved->SetPosition(close);
        Engine::RunFrames(1);
        EXPECT_FALSE(rig->usesFarDetail());
        EXPECT_EQ(triangles(), detailed);
    }
}

// The rig keeps each joint's turn until its angles change; through walking,
// stopping, sitting and eating every joint must still match the pose shown.
TEST_F(CharacterRigTest, EveryJointFollowsThePoseAsItChanges) {
    const Figure f = MakeFigure(AnimatorControllers::Customer());
    const glm::vec3 x(1, 0, 0), z(0, 0, 1);
    auto turn = [](float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), axis); };
    struct Joint {
        const char* name;
        std::function<glm::quat(const CharacterPose&)> expected;
    };
    // Forward angles turn negatively about x, while knees bend the other way. The outward angle
    // has opposite signs left and right, so that both arms move away from the body. The head takes
    // back 35% of the spine's lean: a lean of 20 degrees turns it by -7.
    const std::vector<Joint> joints{
        {"Spine", [](const CharacterPose& p) { return EulerDegrees({p.lean, p.twist, p.tilt}); }},
        {"Head", [&](const CharacterPose& p) { return EulerDegrees(p.head) * turn(-p.lean * 0.35f, x); }},
        {"ShoulderL",
         [&](const CharacterPose& p) { return turn(-p.armLeft.forward, x) * turn(-p.armLeft.out, z); }},
        {"ShoulderR",
         [&](const CharacterPose& p) { return turn(-p.armRight.forward, x) * turn(p.armRight.out, z); }},
        {"ElbowL", [&](const CharacterPose& p) { return turn(-p.armLeft.elbow, x); }},
        {"ElbowR", [&](const CharacterPose& p) { return turn(-p.armRight.elbow, x); }},
        {"ThighL", [&](const CharacterPose& p) { return turn(-p.legLeft.forward, x); }},
        {"ThighR", [&](const CharacterPose& p) { return turn(-p.legRight.forward, x); }},
        {"KneeL", [&](const CharacterPose& p) { return turn(p.legLeft.knee, x); }},
        {"KneeR", [&](const CharacterPose& p) { return turn(p.legRight.knee, x); }},
    };
    int frames = 0, mismatches = 0;
    auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i, ++frames) {
            Engine::RunFrames(1);
            for (const Joint& j : joints) {
                const Transform* t = f.model->transform()->Find(j.name);
                ASSERT_NE(t, nullptr) << j.name;
                const glm::quat want = j.expected(f.rig->currentPose());
                // The absolute value is needed because q and -q are the same rotation. A dot
                // product of 1 - 1e-6 allows about 0.16 degrees of error. Each mismatch is
                // counted, but only the first four are reported, so one stuck joint does not flood
                // the log.
                if (std::abs(glm::dot(t->localRotation, want)) < 1.0f - 1e-6f && ++mismatches < 5)
                    ADD_FAILURE() << j.name << " stale at frame " << frames << " in " << f.animator->state();
            }
        }
    };
    f.animator->SetFloat("Speed", 1.5f);
    run(1.0);
    // Stopping matters as much as moving: a joint whose last change was missed would stay visibly
    // wrong once its angles settle.
    f.animator->SetFloat("Speed", 0.0f);
    run(1.0);
    f.animator->SetTrigger("Sit");
    run(1.0);
    f.animator->SetBool("Play", true);
    run(1.5);
    EXPECT_EQ(f.animator->state(), "Eat");
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
