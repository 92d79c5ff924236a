/*
 * Exercises the geometric side of the physics code: how a collider's world shape follows its
 * object, and what rays, sphere overlaps and sliding moves report against it. The fixture gives
 * each test an empty scene, and the tests place boxes and spheres in it, then either compare
 * worldShape() and Overlaps directly or ask the scene's PhysicsWorld. No engine frame runs in
 * between, so new, moved and disabled colliders must count at once. Expected positions are worked
 * out from half sizes and radii.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Geometry.hpp"
#include "engine/physics/PhysicsWorld.hpp"

using namespace hearth;

namespace {

class Queries : public ::testing::Test {
protected:
    void SetUp() override { scene = &SceneManager::CreateEmptyScene("queries"); }
    void TearDown() override { Engine::Reset(); }

    // The size is the full edge length, so a box of size 1 at x = 3 spans 2.5 to 3.5. The yaw
    // turns it about the vertical axis only.
    BoxCollider* Box(const char* name, glm::vec3 pos, glm::vec3 size, float yawDegrees = 0) {
        auto* o = scene->CreateObject(name);
        o->transform()->localPosition = pos;
        o->transform()->SetEulerAngles({0, yawDegrees, 0});
        auto* b = o->AddComponent<BoxCollider>();
        b->size = size;
        return b;
    }
    PhysicsWorld& world() { return scene->GetSystem<PhysicsWorld>(); }

    Scene* scene = nullptr;
};

// Builds a shape without any scene object, so Overlaps can be probed at a point. Only the fields a
// sphere needs are filled in.
WorldShape Sphere(glm::vec3 c, float r) {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

}  // namespace

TEST_F(Queries, BoxesAreOrientedWithTheirObject) {
    // A 2 m cube turned 45 degrees: its corners along the axes reach 1.41 m,
    // the corners of its bounding square are empty.
    WorldShape box = Box("b", {0, 0, 0}, {2, 2, 2}, 45)->worldShape();
    struct Case {
        glm::vec3 at;
        float radius;
        bool overlaps;
    };
    // The turned faces lie 1 m from the centre along the diagonals. The second sphere sits 1.34 m
    // out on a diagonal, so its 0.1 m radius leaves a gap; the third reaches in to z = -1.5, short
    // of the corner at -1.41. The last one hangs 0.05 m above the top face and overlaps by its
    // radius.
    const Case spheres[] = {
        {{1.3f, 0, 0}, 0.05f, true},
        {{0.95f, 0, 0.95f}, 0.1f, false},
        {{0, 0, -1.6f}, 0.1f, false},
        {{0, 1.05f, 0}, 0.1f, true},
    };
    for (const Case& c : spheres) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
        EXPECT_EQ(Overlaps(box, Sphere(c.at, c.radius)), c.overlaps);
    }
    WorldShape flat = Box("f", {1.9f, 0, 0}, {0.4f, 0.4f, 0.4f})->worldShape();
    EXPECT_FALSE(Overlaps(box, flat)) << "inside the bounding square but past the turned face";
    // At 30 degrees the nearest corner of this bar comes to about x = 1.28 and 0.127 to the side.
    // The big box covers points whose two distances add up to less than 1.414, and these add up to
    // 1.407, so the overlap is only a few millimetres deep.
    WorldShape turned = Box("t", {1.9f, 0, 0}, {1.2f, 0.4f, 0.4f}, 30)->worldShape();
    EXPECT_TRUE(Overlaps(box, turned));
}

TEST_F(Queries, ScaleAndParentsShapeTheCollider) {
    auto* parent = scene->CreateObject("parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->localScale = {2, 2, 2};
    auto* child = scene->CreateObject("child", parent->transform());
    child->transform()->localPosition = {1, 0, 0};
    auto* s = child->AddComponent<SphereCollider>();
    // The offset is in local units and gets scaled as well: the parent's scale of 2 turns 1 into y
    // = 2, and the child's local x of 1 into 10 + 2 = 12. The radius is left at its default, so
    // the expected 1 is 0.5 doubled.
    s->center = {0, 1, 0};
    WorldShape w = s->worldShape();
    EXPECT_NEAR(w.center.x, 12, 1e-4);
    EXPECT_NEAR(w.center.y, 2, 1e-4);
    EXPECT_NEAR(w.radius, 1, 1e-4);
}

TEST_F(Queries, RaycastFindsTheNearestSolidHitWithItsNormal) {
    Box("near", {3, 0, 0}, {1, 1, 1});
    Box("far", {6, 0, 0}, {1, 1, 1});
    auto* zone = Box("zone", {1.5f, 0, 0}, {1, 1, 1});
    zone->isTrigger = true;
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out in metres, 2.5 to
    // the near face at 3 - 0.5. The trigger zone from x = 1 to 2 lies in front and is passed over
    // by default.
    ASSERT_TRUE(world().Raycast({0, 0, 0}, {2, 0, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);

    ASSERT_TRUE(world().Raycast({0, 0, 0}, {1, 0, 0}, hit, INFINITY, true));
    EXPECT_EQ(hit.collider->name(), "zone");
    // The nearest solid face is at 2.5, so a limit of 2 finds nothing.
    EXPECT_FALSE(world().Raycast({0, 0, 0}, {1, 0, 0}, hit, 2.0f)) << "beyond max distance";
    EXPECT_FALSE(world().Raycast({3, 0, 0}, {0, 1, 0}, hit)) << "starting inside does not hit";

    // The sphere spans x = 3.4 to 5.6, just past the near box's face at 3.5 and the far box's at
    // 5.5. It stays clear of the zone, which ends at 2.
    auto hits = world().OverlapSphere({4.5f, 0, 0}, 1.1f, false);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(world().OverlapSphere({1.5f, 0, 0}, 0.1f, false).size(), 0u);
    EXPECT_EQ(world().OverlapSphere({1.5f, 0, 0}, 0.1f, true).size(), 1u);
}

TEST_F(Queries, SolidColliderBlocksTheMoveUntilItIsDisabled) {
    // A doorway bar across x = 2 (1.6 to 2.4), the player walking along +x.
    auto* door = Box("boxCol", {2, 1, 0}, {0.8f, 2, 4});
    const float r = 0.3f;
    glm::vec3 p = world().SlideMove(nullptr, {0, 0, 0}, {4, 0, 0}, r);
    EXPECT_NEAR(p.x, 1.6f - r, 1e-3) << "stops touching the near face, however long the step";
    // Resting exactly against a face does not count as blocked; otherwise a player who had walked
    // up to a wall would be reported as stuck in it.
    EXPECT_FALSE(world().Blocked(nullptr, p, r));
    EXPECT_TRUE(world().Blocked(nullptr, {2, 0, 0}, r));

    // With the bar off, the same step covers its full 4 m. Afterwards the bar comes back as a
    // trigger, so the second free passage is due to that flag and not to being disabled.
    door->SetEnabled(false);
    p = world().SlideMove(nullptr, {0, 0, 0}, {4, 0, 0}, r);
    EXPECT_NEAR(p.x, 4, 1e-4);
    door->isTrigger = true;
    door->SetEnabled(true);
    EXPECT_NEAR(world().SlideMove(nullptr, {0, 0, 0}, {4, 0, 0}, r).x, 4, 1e-4) << "triggers never block";
}

TEST_F(Queries, MoveSlidesAlongWallsAndIgnoresFloorsAndItsOwnBody) {
    Box("wall", {0, 1, 2}, {10, 2, 0.2f});     // along x at z = 2
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});  // below the step height
    Box("thin", {-3, 1, 0}, {0.05f, 2, 3});    // thin post across x = -3
    // The tray has no Rigidbody of its own and hangs below the player, so it belongs to the
    // player's body. Its box surrounds the start position and would stop each move if held parts
    // counted.
    auto* player = scene->CreateObject("player");
    player->AddComponent<Rigidbody>();
    auto* self = player->AddComponent<SphereCollider>();
    auto* held = scene->CreateObject("tray", player->transform());
    held->AddComponent<BoxCollider>()->size = {1, 1, 1};

    const float r = 0.3f;
    // The wall's near face is at z = 1.9, so the centre stops at 1.6 while x still reaches 1.
    glm::vec3 p = world().SlideMove(self, {0, 0, 0}, {1, 0, 3}, r);
    EXPECT_NEAR(p.z, 2 - 0.1f - r, 1e-3);
    EXPECT_NEAR(p.x, 1, 1e-3) << "the part along the wall is kept";

    // The step of 6 m is far longer than the 0.05 m post is thick, so testing only the end
    // position would miss it.
    p = world().SlideMove(self, {0, 0, 0}, {-6, 0, 0}, r);
    EXPECT_NEAR(p.x, -3 + 0.025f + r, 1e-3) << "a single long step does not tunnel through";

    p = world().SlideMove(self, {0, 0, 0}, {0, 0, -3}, r);
    EXPECT_NEAR(p.z, -3, 1e-4) << "floor, own collider and held objects do not block";
}

TEST_F(Queries, TheShapeFollowsEveryChangeAboveAndInTheCollider) {
    auto* top = scene->CreateObject("top");
    auto* mid = scene->CreateObject("mid", top->transform());
    auto* other = scene->CreateObject("other");
    other->transform()->localPosition = {0, 0, 7};
    auto* obj = scene->CreateObject("box", mid->transform());
    auto* box = obj->AddComponent<BoxCollider>();
    auto* ball = obj->AddComponent<SphereCollider>();
    // The changes pile up: each one acts on the state left by those before it, so their order
    // matters. The grandparent's scale, for instance, is applied with the parent already turned.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"own position",
         [&] {
             obj->transform()->localPosition = {1, 0, 0};
         }},
        {"parent rotation",
         [&] {
             mid->transform()->SetEulerAngles({0, 30, 0});
         }},
        {"grandparent scale",
         [&] {
             top->transform()->localScale = {2, 1, 2};
         }},
        {"grandparent position",
         [&] {
             top->transform()->localPosition = {0, 3, 0};
         }},
        {"another parent", [&] { obj->transform()->SetParent(other->transform(), false); }},
        {"no parent", [&] { obj->transform()->SetParent(nullptr, false); }},
        {"centre",
         [&] {
             box->center = ball->center = {0, 1, 0};
         }},
        {"size and radius",
         [&] {
             box->size = {1, 2, 3};
             ball->radius = 0.25f;
         }},
    };
    // Both shapes are read before the change, so a shape remembered from that read and not
    // refreshed afterwards would fail the comparisons below.
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)box->worldShape();
        (void)ball->worldShape();
        change();
        const Transform* t = obj->transform();
        WorldShape b = box->worldShape();
        EXPECT_LT(glm::distance(b.center, t->TransformPoint(box->center)), 1e-5f);
        EXPECT_LT(glm::distance(b.half, glm::abs(box->size * t->lossyScale()) * 0.5f), 1e-5f);
        EXPECT_LT(glm::distance(b.axes[0], t->right()), 1e-5f);
        WorldShape s = ball->worldShape();
        EXPECT_LT(glm::distance(s.center, t->TransformPoint(ball->center)), 1e-5f);
        // A sphere stays a sphere under uneven scale and takes the largest axis: a scale of (2, 1,
        // 2) doubles the radius.
        const glm::vec3 scale = glm::abs(t->lossyScale());
        EXPECT_NEAR(s.radius, ball->radius * std::max({scale.x, scale.y, scale.z}), 1e-5f);
    }
}
