/*
 * Pushes a player object around with a virtual stick and checks where it ends up, which way it
 * faces and what speed its animator is given. A test sets Input::virtualAxis, and sometimes the
 * view yaw, runs engine time, and reads the transform back. The player can be stopped in two
 * independent ways, by solid colliders and by the edge of the navigation mesh, and these are
 * tested apart. The mesh exists only in tests that call Build.
 */
#include <gtest/gtest.h>

#include "NavFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Input.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

using namespace hearth;

namespace {

class Controller : public NavScene {
protected:
    void SetUp() override {
        NavScene::SetUp();
        // The yaw is static and outlives the player, so it is zeroed before and after each test to
        // keep one test's camera from turning the next one's stick.
        CharacterController::viewYawDegrees = 0;
        player = scene->CreateObject("Player");
        player->tag = "Player";
        player->AddComponent<Rigidbody>();
        player->AddComponent<SphereCollider>()->center = {0, 0.9f, 0};
        cc = player->AddComponent<CharacterController>();
        // The animator sits on a child object, so the controller has to look below its own object
        // to find it.
        auto* model = scene->CreateObject("Model", player->transform());
        animator = model->AddComponent<Animator>();
    }
    void TearDown() override {
        CharacterController::viewYawDegrees = 0;
        NavScene::TearDown();
    }
    glm::vec3 pos() const { return player->transform()->position(); }

    SceneObject* player = nullptr;
    CharacterController* cc = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(Controller, MovesWithTheStickRelativeToTheCameraYaw) {
    Build();
    struct Case {
        float yaw;
        glm::vec2 axis;
        glm::vec3 expected;  // direction in the world
    };
    // Yaw turns the stick about the vertical axis: forward becomes (sin yaw, 0, cos yaw) and right
    // becomes (cos yaw, 0, -sin yaw). At 90 degrees forward is +x and right is -z; at 180 forward
    // is -z, so pulling back walks toward +z.
    const Case cases[] = {
        {0, {0, 1}, {0, 0, 1}},   {0, {1, 0}, {1, 0, 0}},    {90, {0, 1}, {1, 0, 0}},
        {90, {1, 0}, {0, 0, -1}}, {180, {0, -1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " axis " << c.axis.x << "," << c.axis.y);
        player->transform()->SetPosition({0, 0, 0});
        CharacterController::viewYawDegrees = c.yaw;
        Input::virtualAxis = c.axis;
        Engine::RunSeconds(1.0);
        Input::virtualAxis = {0, 0};
        glm::vec3 moved = pos();
        // After one second from the origin, the distance covered equals the speed. The dot product
        // measures it along the expected direction, and the flat length below rules out sideways
        // drift on top of it.
        EXPECT_NEAR(glm::dot(moved, c.expected), cc->speed, 0.1f);
        EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), cc->speed, 0.1f);
        glm::vec3 f = player->transform()->forward();
        EXPECT_GT(glm::dot(f, c.expected), 0.99f) << "faces the way it walks";
    }
    player->transform()->SetPosition({0, 0, 0});
    CharacterController::viewYawDegrees = 0;
    Input::virtualAxis = {0, 0.5f};
    Engine::RunSeconds(1.0);
    EXPECT_NEAR(pos().z, cc->speed * 0.5f, 0.1f) << "half a push, half the speed";
}

TEST_F(Controller, TurnsSmoothlyAtItsTurnSpeed) {
    Build();
    Input::virtualAxis = {0, -1};  // straight back: a half turn
    Engine::RunFrames(1);
    glm::vec3 f = player->transform()->forward();
    // The player starts out facing +z, so the z part of its forward vector is the cosine of the
    // angle turned. The clamp keeps a rounding error just past 1 from making acos return NaN.
    float turned = glm::degrees(std::acos(glm::clamp(f.z, -1.0f, 1.0f)));
    EXPECT_NEAR(turned, cc->turnSpeed / 60.0f, 1.0f);
    Engine::RunSeconds(0.3);
    EXPECT_LT(player->transform()->forward().z, -0.99f);
}

TEST_F(Controller, SolidCollidersBlockItUntilDisabled) {
    Build();
    auto* door = scene->CreateObject("Door");
    door->transform()->localPosition = {0, 1, 2};
    auto* boxCol = door->AddComponent<BoxCollider>();
    // The door is centred at z = 2 and 0.2 thick, so its near face is at 1.9 and the player's
    // centre stops one radius short of that. Build cuts out only the boxes in the fixture's input,
    // so the collider alone does the blocking.
    boxCol->size = {4, 2, 0.2f};
    Input::virtualAxis = {0, 1};
    Engine::RunSeconds(1.5);
    EXPECT_NEAR(pos().z, 2 - 0.1f - cc->radius, 0.02f);
    // The stick is still fully pushed here, so the animator's speed has to come from the movement
    // achieved and not from the input.
    EXPECT_LT(animator->GetFloat("Speed"), 0.1f) << "pressing against the door is standing";

    boxCol->SetEnabled(false);
    Engine::RunSeconds(0.5);
    EXPECT_GT(pos().z, 2.5f);
}

TEST_F(Controller, StaysOnTheMesh) {
    // This box has no collider: only the hole it leaves in the mesh can stop the player. Its near
    // side is at z = 1.5, and the mesh ends short of that by the agent's radius.
    AddObstacle({0, 0.5f, 2}, {2, 1, 1});
    Build();
    Input::virtualAxis = {0, 1};
    Engine::RunSeconds(1.0);
    EXPECT_LT(pos().z, 1.5f - 0.25f) << "stopped by the obstacle cut from the mesh";
    Input::virtualAxis = {1, 0};
    Engine::RunSeconds(3.0);
    EXPECT_LT(pos().x, 6 - 0.25f);
    // Getting past 5 shows that the player went on to the floor's edge and did not stay stuck at
    // the obstacle.
    EXPECT_GT(pos().x, 5);
    EXPECT_NEAR(pos().y, 0, 0.1f);
}

TEST_F(Controller, DisabledItIgnoresTheStick) {
    Build();
    Engine::RunFrames(1);
    cc->SetEnabled(false);
    Input::virtualAxis = {0, 1};
    Engine::RunSeconds(0.5);
    EXPECT_EQ(pos(), glm::vec3(0, 0, 0));
    cc->SetEnabled(true);
    Engine::RunSeconds(0.5);
    EXPECT_GT(pos().z, 1);
}

TEST_F(Controller, SetsSpeedOnTheAnimatorAmongItsChildren) {
    Build();
    Input::virtualAxis = {0, 1};
    Engine::RunSeconds(0.3);
    EXPECT_NEAR(animator->GetFloat("Speed"), cc->speed, 0.05f);
    EXPECT_NEAR(glm::length(cc->velocity()), cc->speed, 0.05f);
    Input::virtualAxis = {0, 0};
    Engine::RunFrames(1);
    // Exactly zero after a single frame, so the speed is not eased out.
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
}

TEST_F(Controller, WorksWithoutAMeshOrColliders) {
    Input::virtualAxis = {1, 0};
    Engine::RunSeconds(1.0);
    EXPECT_NEAR(pos().x, cc->speed, 0.1f);
}

TEST_F(Controller, AgentsWalkRoundThePlayer) {
    Build();
    player->transform()->SetPosition({0, 0, 0});
    cc->SetEnabled(false);  // standing at the counter still blocks the way
    auto* a = Agent("customer", {-4, 0, 0});
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    float closest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        Engine::RunFrames(1);
        // The smallest gap over the whole walk is what counts, since an agent could cut through
        // the player and still arrive properly.
        closest = std::min(closest, Flat(a->transform()->position(), pos()));
        if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance) break;
    }
    EXPECT_LT(Flat(a->transform()->position(), {4, 0, 0}), 0.2f);
    // The factor of 0.8 tolerates a slight overlap of the two radii while passing.
    EXPECT_GT(closest, (a->radius + cc->radius) * 0.8f);
    EXPECT_EQ(pos(), glm::vec3(0, 0, 0)) << "the crowd does not push the player";

    player->SetActive(false);  // gone from the shop: agents walk straight through
    ASSERT_TRUE(a->SetDestination({-4, 0, 0}));
    // Start over for the way back, or the gap from the first walk would be mixed in. The straight
    // line from x = 4 to -4 runs through the origin, where the player stood.
    closest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        Engine::RunFrames(1);
        closest = std::min(closest, Flat(a->transform()->position(), {0, 0, 0}));
    }
    EXPECT_LT(closest, 0.1f);
}
