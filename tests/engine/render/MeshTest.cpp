#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshBatcher.hpp"
#include "engine/render/MeshRenderer.hpp"

using namespace hearth;

namespace {

struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    size_t vertices;
    int triangles;
    bool convex;  // every face points away from the centre
};

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, CountsNormalsAndWinding) {
    const ShapeCase& c = GetParam();
    Mesh m = c.make();
    EXPECT_EQ(m.vertices.size(), c.vertices);
    EXPECT_EQ(m.triangleCount(), c.triangles);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (const Vertex& v : m.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(v.outlineNormal), 1.0f, 1e-4f);
    }
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        ASSERT_LT(m.indices[i + 2], m.vertices.size());
        const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &d = m.vertices[m.indices[i + 2]];
        glm::vec3 wound = glm::cross(b.position - a.position, d.position - a.position);
        ASSERT_GT(glm::length(wound), 0.0f) << c.name << ": degenerate triangle " << i / 3;
        // Counter-clockwise seen from the side the normal points to, and all three corners share it (flat).
        EXPECT_GT(glm::dot(glm::normalize(wound), a.normal), 0.999f) << c.name << " triangle " << i / 3;
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, d.normal);
        if (c.convex) {
            glm::vec3 centre = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(glm::dot(centre, a.normal), 0.0f) << c.name << " triangle " << i / 3 << " faces inward";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, ShapeTest,
    testing::Values(
        ShapeCase{"Box",
                  [] {
                      return Meshes::Box({1, 2, 3});
                  },
                  24, 12, true},
        ShapeCase{"Plane",
                  [] {
                      return Meshes::Plane({2, 3});
                  },
                  4, 2, false},
        // 16 side quads, two fans of 16 sharing a centre each.
        ShapeCase{"Cylinder", [] { return Meshes::Cylinder(0.5f, 1.0f, 16); }, 16 * 4 + 2 * 17, 64, true},
        ShapeCase{"Cone", [] { return Meshes::Cone(0.5f, 1.0f, 16); }, 16 * 3 + 17, 32, true},
        // Two rows of pole triangles and eight rows of quads.
        ShapeCase{"Sphere", [] { return Meshes::Sphere(0.5f, 16, 10); }, 2 * 16 * 3 + 8 * 16 * 4, 288, true},
        // Cap triangles, three quad rows per cap and the straight band.
        ShapeCase{"Capsule", [] { return Meshes::Capsule(0.25f, 1.0f, 12, 4); }, 2 * 12 * 3 + 7 * 12 * 4, 192,
                  true},
        // Six faces of 5 x 5 cells (2 bevel + 1 flat + 2 bevel), two triangles each: the
        // 9 flat cells of a face are quads of 4 corners, the 16 curved corner cells 6.
        ShapeCase{"RoundedBox",
                  [] {
                      return Meshes::RoundedBox({1, 0.6f, 0.8f}, 0.1f, 2);
                  },
                  6 * (9 * 4 + 16 * 6), 300, true},
        ShapeCase{"CheckerPlane",
                  [] {
                      return Meshes::CheckerPlane({4, 4}, {4, 4}, {1, 1, 1}, {0, 0, 0});
                  },
                  64, 32, false}),
    [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(MeshTest, BoundsMatchTheRequestedSize) {
    struct Case {
        Mesh mesh;
        glm::vec3 half;
    };
    Case cases[] = {{Meshes::Box({1, 2, 3}), {0.5f, 1.0f, 1.5f}},
                    {Meshes::RoundedBox({1, 0.6f, 0.8f}, 0.1f, 2), {0.5f, 0.3f, 0.4f}},
                    {Meshes::Capsule(0.25f, 1.0f, 12, 4), {0.25f, 0.5f, 0.25f}},
                    {Meshes::Cylinder(0.5f, 2.0f, 16), {0.5f, 1.0f, 0.5f}}};
    for (auto& c : cases) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh.boundsMax[axis], c.half[axis], 1e-4f);
            EXPECT_NEAR(c.mesh.boundsMin[axis], -c.half[axis], 1e-4f);
        }
    }
}

TEST(MeshTest, RoundedBoxRadiusIsClampedAndZeroGivesABox) {
    Mesh tooRound = Meshes::RoundedBox({1, 0.2f, 1}, 5.0f, 2);
    EXPECT_GT(tooRound.triangleCount(), 12);
    EXPECT_NEAR(tooRound.boundsMax.y, 0.1f, 1e-4f);
    EXPECT_EQ(Meshes::RoundedBox({1, 1, 1}, 0.0f).vertices.size(), 24u);
}

TEST(MeshTest, OutlineNormalsAreWeldedAcrossHardEdges) {
    Mesh box = Meshes::Box();
    for (const Vertex& v : box.vertices) {
        // Every corner of a cube pushes out along its diagonal, whichever face it belongs to.
        glm::vec3 expected = glm::normalize(glm::sign(v.position));
        EXPECT_NEAR(glm::distance(v.outlineNormal, expected), 0.0f, 1e-4f);
    }
}

// A part half inside a cover loses the triangles wholly inside it and nothing else.
TEST(MeshTest, WithoutCoveredDropsOnlyTrianglesWhollyInsideTheCover) {
    const Mesh ball = Meshes::Sphere(0.5f, 16, 10);
    const Mesh cover = Meshes::Box({1.0f, 1.0f, 1.0f});  // placed over the ball's +x half
    const Mesh left =
        Meshes::WithoutCovered(ball, cover, glm::translate(glm::mat4(1.0f), {0.5f, 0.0f, 0.0f}));
    int reachingOut = 0;  // the ball's triangles with a corner at x <= 0, outside the cover or on its face
    for (size_t i = 0; i < ball.indices.size(); i += 3) {
        bool out = false;
        for (int k = 0; k < 3; ++k) out = out || ball.vertices[ball.indices[i + k]].position.x <= 1e-4f;
        reachingOut += out ? 1 : 0;
    }
    EXPECT_EQ(left.triangleCount(), reachingOut);
    EXPECT_LT(left.triangleCount(), ball.triangleCount());
    for (size_t i = 0; i < left.indices.size(); i += 3) {
        float lowest = 1.0f;
        for (int k = 0; k < 3; ++k) lowest = std::min(lowest, left.vertices[left.indices[i + k]].position.x);
        EXPECT_LE(lowest, 1e-4f) << "triangle " << i / 3 << " lies inside the cover";
    }
    EXPECT_NEAR(left.boundsMin.x, -0.5f, 1e-4f);
    EXPECT_LT(left.boundsMax.x, 0.2f);
    // Out of the cover's reach the part stays whole.
    const Mesh far = Meshes::WithoutCovered(ball, cover, glm::translate(glm::mat4(1.0f), {3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(far.triangleCount(), ball.triangleCount());
}

TEST(MeshTest, CopiesGetTheirOwnIdentity) {
    Mesh a = Meshes::Box();
    Mesh b = a;
    Mesh c = Meshes::Box();
    std::set<uint64_t> ids{a.id(), b.id(), c.id()};
    EXPECT_EQ(ids.size(), 3u);
    Mesh moved = std::move(c);
    EXPECT_EQ(moved.vertices.size(), 24u);
}

TEST(MeshTest, AppendPlacesAndReindexes) {
    Mesh combined;
    combined.Append(Meshes::Box(), glm::mat4(1.0f));
    glm::mat4 shifted(1.0f);
    shifted[3] = glm::vec4(5, 0, 0, 1);
    combined.Append(Meshes::Box(), shifted);
    combined.Finish();
    EXPECT_EQ(combined.vertices.size(), 48u);
    EXPECT_EQ(combined.indices[36], 24u);
    EXPECT_NEAR(combined.boundsMax.x, 5.5f, 1e-5f);
}

}  // namespace

// A batch wider than a cell is cut into cells, each with its own renderer and
// bounds, and together they keep every triangle once; a small one stays whole.
TEST(MeshBatcherTest, AWideBatchIsCutIntoCellsThatKeepEveryTriangle) {
    Engine::Reset();
    Scene& scene = SceneManager::CreateEmptyScene("batch");
    MeshBatcher batcher;
    Transform* root = scene.CreateObject("Street")->transform();
    Mesh box = Meshes::Box();
    auto merge = [&](float x) {
        ASSERT_TRUE(batcher.TryMerge(box, Material(), root, glm::translate(glm::mat4(1.0f), {x, 0, 3})));
    };
    batcher.Begin(root);
    for (float x : {0.5f, 3.5f, 8.5f, 14.5f}) merge(x);  // three cells of 6 m: [0,6) [6,12) [12,18)
    SceneObject* wide = batcher.End(scene);
    ASSERT_NE(wide, nullptr);
    std::vector<MeshRenderer*> cells;
    wide->GetComponentsInChildren(cells);
    ASSERT_EQ(cells.size(), 3u);
    int triangles = 0;
    for (MeshRenderer* r : cells) {
        triangles += r->mesh->triangleCount();
        EXPECT_LE(r->mesh->boundsMax.x - r->mesh->boundsMin.x, 6.0f);
    }
    EXPECT_EQ(triangles, 4 * box.triangleCount());

    batcher.Begin(root);
    merge(0.5f);
    merge(3.5f);
    SceneObject* small = batcher.End(scene);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(small->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(small->GetComponent<MeshRenderer>()->mesh->triangleCount(), 2 * box.triangleCount());
    Engine::Reset();
}
