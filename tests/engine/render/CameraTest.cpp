/*
 * Checks how the live view is chosen and blended, from the bare choice among virtual cameras up to
 * whole engine frames. Some tests feed a brain by hand with a follow pose, the camera list and a
 * time step, so that a blend can be measured at an exact moment. Others run frames and read the
 * view through the camera component or a billboard. The fixture resets the engine around each test
 * because the camera list and the main camera are reached through static calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Billboard.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/VirtualCamera.hpp"

using namespace hearth;

namespace {

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        scene = &SceneManager::CreateEmptyScene("Cameras");
    }
    void TearDown() override { Engine::Reset(); }

    VirtualCamera* AddVirtual(const char* name, int priority, glm::vec3 at, bool active = true) {
        SceneObject* o = scene->CreateObject(name);
        o->transform()->localPosition = at;
        auto* v = o->AddComponent<VirtualCamera>();
        v->priority = priority;
        o->SetActive(active);
        return v;
    }

    Scene* scene = nullptr;
};

TEST_F(CameraTest, HighestPriorityLiveCameraWinsAndTiesGoToTheLatest) {
    VirtualCamera* low = AddVirtual("Low", 5, {0, 0, 0});
    VirtualCamera* high = AddVirtual("High", 20, {1, 0, 0});
    // Outranks the others at 99 but sits on an inactive object, so it must not be chosen until
    // that is activated.
    VirtualCamera* hidden = AddVirtual("Hidden", 99, {2, 0, 0}, false);
    EXPECT_EQ(CameraBrain::Choose(VirtualCamera::All()), high);

    high->SetEnabled(false);
    EXPECT_EQ(CameraBrain::Choose(VirtualCamera::All()), low);

    // Ties with low at 5; high is disabled by now, so only the order of activation decides.
    VirtualCamera* rival = AddVirtual("Rival", 5, {3, 0, 0});
    EXPECT_EQ(CameraBrain::Choose(VirtualCamera::All()), rival);
    low->sceneObject()->SetActive(false);
    low->sceneObject()->SetActive(true);  // re-activated last, so it wins the tie again
    EXPECT_EQ(CameraBrain::Choose(VirtualCamera::All()), low);

    hidden->sceneObject()->SetActive(true);
    EXPECT_EQ(CameraBrain::Choose(VirtualCamera::All()), hidden);
    // high is still disabled, so switching these three off leaves no candidate and the choice is
    // null.
    for (auto* v : {low, rival, hidden}) v->sceneObject()->SetActive(false);
    EXPECT_EQ(CameraBrain::Choose(VirtualCamera::All()), nullptr);
}

TEST_F(CameraTest, BrainEasesToTheNewViewAndBack) {
    CameraPose follow;
    follow.position = {0, 0, 0};
    VirtualCamera* pc = AddVirtual("PcCamera", 20, {10, 0, 0}, false);
    CameraBrain brain;
    brain.Update(follow, VirtualCamera::All(), 0.1f);
    EXPECT_EQ(brain.pose().position, follow.position);  // first update cuts straight to the view
    EXPECT_EQ(brain.live(), nullptr);

    pc->sceneObject()->SetActive(true);
    // The two steps of 0.25 s complete the blend, so it lasts 0.5 s at most. Half way, x is 0 +
    // 0.5 * 10 = 5.
    brain.Update(follow, VirtualCamera::All(), 0.25f);
    EXPECT_EQ(brain.live(), pc);
    EXPECT_TRUE(brain.isBlending());
    EXPECT_NEAR(brain.pose().position.x, 5.0f, 1e-4f);  // half way in time is half way on the eased curve
    brain.Update(follow, VirtualCamera::All(), 0.25f);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_NEAR(brain.pose().position.x, 10.0f, 1e-4f);

    pc->sceneObject()->SetActive(false);
    brain.Update(follow, VirtualCamera::All(), 0.1f);
    EXPECT_GT(brain.pose().position.x, 0.0f);
    EXPECT_LT(brain.pose().position.x, 10.0f);
    // 0.1 + 0.5 s runs past the end of the blend, so this also checks that the view stops at the
    // target and does not overshoot.
    brain.Update(follow, VirtualCamera::All(), 0.5f);
    EXPECT_NEAR(brain.pose().position.x, 0.0f, 1e-4f);
}

TEST_F(CameraTest, SwitchingMidBlendStartsFromWhatIsOnScreen) {
    CameraPose follow;
    follow.position = {0, 0, 0};
    VirtualCamera* a = AddVirtual("A", 10, {10, 0, 0}, false);
    VirtualCamera* b = AddVirtual("B", 20, {-10, 0, 0}, false);
    CameraBrain brain;
    // The first update cuts to the follow pose, which gives the later blend a view to start from.
    brain.Update(follow, VirtualCamera::All(), 0.0f);
    a->sceneObject()->SetActive(true);
    brain.Update(follow, VirtualCamera::All(), 0.25f);
    float mid = brain.pose().position.x;
    b->sceneObject()->SetActive(true);
    // A step of zero shows the switch alone. The view must stay at mid, on the way from 0 to 10;
    // starting from A's own pose would make it jump to 10.
    brain.Update(follow, VirtualCamera::All(), 0.0f);
    EXPECT_NEAR(brain.pose().position.x, mid, 1e-4f);
    EXPECT_EQ(brain.live(), b);
}

TEST_F(CameraTest, FollowCameraTrailsItsTargetAndHandsOverToVirtualCameras) {
    SceneObject* player = scene->CreateObject("Player");
    SceneObject* camObj = scene->CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->target = player->transform();
    // With zero sharpness the camera is expected to reach its place within one frame, which the
    // move to x = 3 below relies on.
    cam->followSharpness = 0.0f;
    cam->pitchDegrees = 90.0f;  // straight down, so the view sits right above the target
    cam->distance = 5.0f;
    cam->targetOffset = glm::vec3(0.0f);
    VirtualCamera* pc = AddVirtual("PcCamera", 20, {7, 2, 7}, false);

    Engine::RunFrames(2);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_NEAR(glm::distance(cam->livePose().position, glm::vec3(0, 5, 0)), 0.0f, 1e-3f);

    player->transform()->localPosition = {3, 0, 0};
    Engine::RunFrames(1);
    EXPECT_NEAR(glm::distance(camObj->transform()->position(), glm::vec3(3, 5, 0)), 0.0f, 1e-3f);

    pc->sceneObject()->SetActive(true);
    // Longer than the blend, so the view has fully arrived. On the way back it ends at (3, 5, 0),
    // because the player is still at x = 3.
    Engine::RunSeconds(0.6);
    EXPECT_NEAR(glm::distance(Camera::LivePose().position, glm::vec3(7, 2, 7)), 0.0f, 1e-3f);
    pc->sceneObject()->SetActive(false);
    Engine::RunSeconds(0.6);
    EXPECT_NEAR(glm::distance(Camera::LivePose().position, glm::vec3(3, 5, 0)), 0.0f, 1e-3f);
}

TEST_F(CameraTest, PoseYawAndLookAt) {
    CameraPose p;
    // The pitch of 30 is there to show that it does not leak into the yaw.
    p.rotation = EulerDegrees({30.0f, 90.0f, 0.0f});
    EXPECT_NEAR(p.yawDegrees(), 90.0f, 1e-3f);
    VirtualCamera* v = AddVirtual("Counter", 10, {0, 2, 0});
    SceneObject* target = scene->CreateObject("Till");
    // Same height as the camera, so the expected directions are level. pose() is read without
    // running a frame, so it has to follow the target's current position.
    target->transform()->localPosition = {0, 2, 5};
    v->lookAt = target->transform();
    EXPECT_NEAR(glm::distance(v->pose().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    target->transform()->localPosition = {-5, 2, 0};
    EXPECT_NEAR(glm::distance(v->pose().forward(), glm::vec3(-1, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(CameraTest, BillboardTurnsToTheLiveView) {
    AddVirtual("View", 10, {4, 3, 0});
    SceneObject* sign = scene->CreateObject("Sign");
    auto* board = sign->AddComponent<Billboard>();
    Engine::RunFrames(1);
    // The sign is at the origin and the view at (4, 3, 0): dropping the height leaves (4, 0, 0),
    // which is +x.
    EXPECT_NEAR(glm::distance(sign->transform()->forward(), glm::vec3(1, 0, 0)), 0.0f,
                1e-4f);  // upright: level
    board->keepUpright = false;
    Engine::RunFrames(1);
    // Free to tilt, the sign faces (4, 3, 0) / 5 = (0.8, 0.6, 0).
    EXPECT_NEAR(glm::distance(sign->transform()->forward(), glm::normalize(glm::vec3(4, 3, 0))), 0.0f, 1e-4f);
}

}  // namespace
