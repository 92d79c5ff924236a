/*
 * Builds small navigation meshes from boxes and questions them directly, with no agents walking.
 * The tests cover paths, nearest points, raycasts and moves along the surface, then which
 * obstacles cut the floor, what a failed build leaves behind, and how a collider becomes a box.
 * Expected numbers follow from the 12 m floor and the box sizes, less the agent's radius of 0.3,
 * by which walkable ground is drawn in from edges.
 */
#include <gtest/gtest.h>

#include "NavFixture.hpp"
#include "engine/physics/BoxCollider.hpp"

using namespace hearth;

namespace {

// Whether a segment crosses an axis-aligned square footprint (sampled finely).
bool CrossesSquare(glm::vec3 a, glm::vec3 b, glm::vec2 center, float half) {
    // Checks 201 evenly spaced points, about 4 cm apart on an 8 m segment. The y of center holds
    // the world z.
    for (int i = 0; i <= 200; ++i) {
        glm::vec3 p = glm::mix(a, b, i / 200.0f);
        if (std::abs(p.x - center.x) < half && std::abs(p.z - center.y) < half) return true;
    }
    return false;
}

using NavMeshQueries = NavScene;

}  // namespace

TEST_F(NavMeshQueries, PathGoesRoundAnObstacleAndKeepsTheAgentRadiusFromIt) {
    AddObstacle({0, 0.5f, 0}, {2, 1, 2});
    Build();
    EXPECT_TRUE(mesh().IsBuilt());
    EXPECT_GT(mesh().polygonCount(), 0);

    std::vector<glm::vec3> path = mesh().FindPath({-4, 0, 0}, {4, 0, 0});
    // Two points would be a straight line; at least one corner is needed to get round.
    ASSERT_GE(path.size(), 3u) << "a straight line would cross the obstacle";
    EXPECT_NEAR(path.front().x, -4, 0.05);
    EXPECT_NEAR(path.back().x, 4, 0.05);
    // The square is 0.15 larger than the obstacle on each side, so a segment must keep clear of it
    // and not just miss it.
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_FALSE(CrossesSquare(path[i - 1], path[i], {0, 0}, 1.0f + 0.15f)) << "segment " << i;
    for (auto& p : path) EXPECT_NEAR(p.y, 0, 0.1);

    glm::vec3 onMesh;
    // The point lies off centre in z, so the nearest ground is beyond the z side of the hole, 1.1
    // m away, and not beyond an x side at 1.3 m.
    ASSERT_TRUE(mesh().SamplePosition({0, 0, 0.2f}, onMesh));
    EXPECT_GE(std::abs(onMesh.z), 1.0f + 0.25f) << "the obstacle's footprint is cut out";
    EXPECT_FALSE(mesh().SamplePosition({30, 0, 0}, onMesh));
    // With no mesh nearby, ClosestPoint hands its argument back unchanged, while SamplePosition
    // reports failure.
    EXPECT_EQ(mesh().ClosestPoint({30, 0, 0}), glm::vec3(30, 0, 0));
    glm::vec3 above = mesh().ClosestPoint({2, 1.0f, 2});
    EXPECT_NEAR(above.y, 0, 0.1);
}

TEST_F(NavMeshQueries, RaycastAndSurfaceMovesStopAtTheMeshEdge) {
    AddObstacle({0, 0.5f, 0}, {2, 1, 2});
    Build();
    NavMeshHit hit;
    EXPECT_TRUE(mesh().Raycast({-4, 0, 0}, {4, 0, 0}, hit));
    EXPECT_NEAR(hit.position.x, -1.3f, 0.15) << "stops at the obstacle, less the agent radius";
    // The normal points back toward where the ray came from.
    EXPECT_LT(hit.normal.x, -0.9f);
    EXPECT_FALSE(mesh().Raycast({-4, 0, 3}, {4, 0, 3}, hit));
    // Without a hit, the position is the ray's end point.
    EXPECT_EQ(hit.position, glm::vec3(4, 0, 3));

    glm::vec3 end;
    // The target is beyond the floor's edge at x = 6. The x part of the move is cut short there
    // while the z part is kept.
    ASSERT_TRUE(mesh().MoveAlongSurface({4, 0, 0}, {9, 0, 1}, end));
    EXPECT_NEAR(end.x, 6 - 0.3f, 0.15) << "held inside the floor's eroded edge";
    EXPECT_NEAR(end.z, 1, 0.15) << "slides along the edge";
    EXPECT_FALSE(mesh().MoveAlongSurface({40, 0, 0}, {41, 0, 0}, end));
}

TEST_F(NavMeshQueries, ObstaclesOnlyCutWhereAnAgentCannotPass) {
    AddObstacle({-3, 2.5f, 0}, {2, 0.2f, 2});    // a shelf above head height
    AddObstacle({3, 1.0f, 0}, {2, 0.1f, 2});     // a table top at knee height
    AddObstacle({0, 0.075f, 3}, {2, 0.15f, 2});  // a step low enough to climb
    Build();
    glm::vec3 p;
    ASSERT_TRUE(mesh().SamplePosition({-3, 0, 0}, p, 0.2f));
    EXPECT_LT(Flat(p, {-3, 0, 0}), 0.05f);
    ASSERT_TRUE(mesh().SamplePosition({3, 0, 0}, p, 2.0f));
    // The table top reaches 1 m from its centre, so the nearest walkable point must lie farther
    // out than that.
    EXPECT_GT(Flat(p, {3, 0, 0}), 1.0f);
    ASSERT_TRUE(mesh().SamplePosition({0, 0.15f, 3}, p, 0.3f));
    EXPECT_GT(p.y, 0.1f) << "walked on, at its own height";
    EXPECT_LT(p.y, 0.3f);
}

TEST_F(NavMeshQueries, FailedBuildIsLoggedAndKeepsThePreviousMesh) {
    Build();
    int polys = mesh().polygonCount();
    NavBuildInput nothing;
    EXPECT_FALSE(mesh().Build(nothing));
    EXPECT_TRUE(Log::Contains("no floor boxes"));
    NavBuildInput covered = input;
    // A block of 14 m by 14 m standing on the floor hides all of it. There is a floor this time,
    // so the build fails later and for another reason than with the empty input.
    covered.obstacles.push_back({{0, 1, 0}, {14, 2, 14}});
    EXPECT_FALSE(mesh().Build(covered));
    EXPECT_TRUE(Log::Contains("nothing is walkable"));
    EXPECT_TRUE(mesh().IsBuilt());
    EXPECT_EQ(mesh().polygonCount(), polys);
}

TEST_F(NavMeshQueries, BoxesComeFromCollidersWithTheirRotation) {
    auto* o = scene->CreateObject("counter");
    o->transform()->localPosition = {1, 0.5f, 2};
    o->transform()->SetEulerAngles({0, 90, 0});
    o->transform()->localScale = {2, 1, 1};
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {2, 1, 0.5f};
    NavBox b = NavBox::FromCollider(*box);
    EXPECT_NEAR(b.center.x, 1, 1e-4);
    // The collider's length of 2 is doubled by the object's scale. Size is measured along the
    // box's own axes, so the quarter turn does not swap x and z.
    EXPECT_NEAR(b.size.x, 4, 1e-4);
    glm::vec3 alongLength = b.rotation * glm::vec3(1, 0, 0);
    // The sign is ignored because a box looks the same from both ends.
    EXPECT_NEAR(std::abs(alongLength.z), 1, 1e-4) << "turned a quarter round";
}
