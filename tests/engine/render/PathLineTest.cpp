/*
 * Checks the points a PathLine gives between a walker and a destination, first with no navigation
 * mesh and then around a wall, in a scene built anew for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/render/PathLine.hpp"

using namespace hearth;

namespace {

class PathLineTest : public testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        scene = &SceneManager::CreateEmptyScene("Paths");
        walker = scene->CreateObject("Walker");
        walker->transform()->localPosition = {-4, 0, 0};
        line = scene->CreateObject("Path")->AddComponent<PathLine>();
        line->from = walker->transform();
    }
    void TearDown() override { Engine::Reset(); }
    Scene* scene = nullptr;
    SceneObject* walker = nullptr;
    PathLine* line = nullptr;
};

TEST_F(PathLineTest, WithoutAMeshTheLineRunsStraight) {
    line->SetDestination({4, 0, 0});
    ASSERT_EQ(line->points().size(), 2u);
    EXPECT_EQ(line->points().back(), glm::vec3(4, 0, 0));
    line->ClearDestination();
    EXPECT_TRUE(line->points().empty());
}

TEST_F(PathLineTest, KeepsToTheWalkablePathAsItsStartMoves) {
    NavBuildInput input;
    input.floors.push_back({{0, -0.1f, 0}, {12, 0.2f, 12}, glm::quat(1, 0, 0, 0)});
    input.obstacles.push_back({{0, 0.5f, 0}, {1, 1, 6}, glm::quat(1, 0, 0, 0)});  // a wall between the ends
    ASSERT_TRUE(scene->GetSystem<NavMesh>().Build(input));

    line->SetDestination({4, 0, 0});
    ASSERT_GE(line->points().size(), 3u);  // round the wall, not through it
    EXPECT_NEAR(glm::distance(line->points().back(), glm::vec3(4, 0, 0)), 0.0f, 0.2f);
    // Straight across would be 8. The wall reaches 3 to either side, so the way round is at least
    // 2 * sqrt(3.5 * 3.5 + 3 * 3) + 1, about 10.2, and 8.5 tells the two apart.
    EXPECT_GT(line->length(), 8.5f);

    walker->transform()->localPosition = {2, 0, 0};  // past the wall: straight again
    // No new destination is set, so the line must pick up the moved start by itself while frames
    // run; from x 2 to 4 leaves a length of 2.
    Engine::RunSeconds(0.3);
    EXPECT_EQ(line->points().size(), 2u);
    EXPECT_NEAR(line->length(), 2.0f, 0.2f);
}

}  // namespace
