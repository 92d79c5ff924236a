#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/render/FacingGroups.hpp"

using namespace hearth;

namespace {

// A box, shapes with bevels and round sides, and props placed in one mesh at
// angles and mirrored, as merged scenery is.
std::vector<std::pair<std::string, Mesh>> Meshes() {
    Mesh props;
    props.Append(Meshes::Box({1.0f, 2.0f, 0.5f}), glm::translate(glm::mat4(1.0f), {2.0f, 1.0f, -1.0f}));
    props.Append(Meshes::RoundedBox({1.0f, 0.5f, 1.0f}, 0.1f, 2),
                 glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 1.0f, 0.0f}));
    props.Append(Meshes::Cylinder(0.3f, 1.0f, 8),
                 glm::rotate(glm::translate(glm::mat4(1.0f), {-2.0f, 0.5f, 1.0f}), 0.4f, {0.0f, 1.0f, 0.0f}));
    props.Append(Meshes::Box(),
                 glm::scale(glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, 3.0f}), {-1.0f, 1.0f, 1.0f}));
    return {{"box", Meshes::Box({2.0f, 1.0f, 3.0f})},
            {"rounded box", Meshes::RoundedBox({1.0f, 1.0f, 1.0f}, 0.2f, 2)},
            {"sphere", Meshes::Sphere(1.0f, 8, 5)},
            {"merged props", props}};
}

glm::vec3 FaceNormal(const Mesh& m, const uint32_t* i) {
    const glm::vec3 a = m.vertices[i[0]].position;
    return glm::cross(m.vertices[i[1]].position - a, m.vertices[i[2]].position - a);
}

// Which triangles (by their first index's position in the grouped buffer) the ranges send.
std::vector<bool> Sent(const FacingGroups& f, const FacingGroups::Ranges& ranges, int n) {
    std::vector<bool> sent(f.indices().size() / 3, false);
    for (int r = 0; r < n; ++r)
        for (uint32_t k = ranges[r].first; k < ranges[r].first + ranges[r].count; k += 3) {
            EXPECT_FALSE(sent[k / 3]) << "a triangle sent twice";
            sent[k / 3] = true;
        }
    return sent;
}

// Random eyes and lights around each mesh: every face the eye can see, and
// every face turned from the light, is sent.
TEST(FacingGroupsTest, EveryFaceThatCanShowIsSent) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-6.0f, 6.0f), far(-80.0f, 80.0f);
    for (const auto& [name, mesh] : Meshes()) {
        SCOPED_TRACE(name);
        const FacingGroups f = FacingGroups::Of(mesh);
        // The grouped buffer holds every triangle once, corners in their order.
        std::vector<std::vector<uint32_t>> before, after;
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            before.push_back({mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
            after.push_back({f.indices()[t], f.indices()[t + 1], f.indices()[t + 2]});
        }
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        ASSERT_EQ(before, after);
        for (int trial = 0; trial < 600; ++trial) {
            // Near and far: a face leaning off its axis shows over distance.
            auto& d = trial % 2 ? far : coord;
            const glm::vec3 eye(d(rng), d(rng), d(rng));
            FacingGroups::Ranges ranges;
            std::vector<bool> sent = Sent(f, ranges, f.Facing(eye, ranges));
            std::vector<bool> shadowSent = Sent(f, ranges, f.AwayFrom(eye, ranges));
            for (size_t t = 0; t < sent.size(); ++t) {
                const uint32_t* i = &f.indices()[t * 3];
                const glm::vec3 n = FaceNormal(mesh, i);
                if (glm::dot(n, eye - mesh.vertices[i[0]].position) > 1e-5f) {
                    ASSERT_TRUE(sent[t]) << "a face the eye sees was skipped, trial " << trial;
                }
                if (glm::dot(n, eye) < -1e-5f) {
                    ASSERT_TRUE(shadowSent[t]) << "a face turned from the light was skipped, trial " << trial;
                }
            }
        }
    }
}

// What is skipped: a box seen from above and in front sends neither its
// bottom nor its back and far sides; lit from above it casts with its bottom.
TEST(FacingGroupsTest, FacesTurnedAwayAreNotSent) {
    const Mesh box = Meshes::Box();
    const FacingGroups f = FacingGroups::Of(box);
    ASSERT_TRUE(f.grouped());
    FacingGroups::Ranges ranges;
    auto sentNormals = [&](int n) {
        std::vector<glm::vec3> normals;
        std::vector<bool> sent = Sent(f, ranges, n);
        for (size_t t = 0; t < sent.size(); ++t)
            if (sent[t]) normals.push_back(glm::normalize(FaceNormal(box, &f.indices()[t * 3])));
        return normals;
    };
    std::vector<glm::vec3> seen = sentNormals(f.Facing({3.0f, 5.0f, 4.0f}, ranges));
    EXPECT_EQ(seen.size(), 6u);  // top, +x and +z: two triangles each
    for (glm::vec3 n : seen) EXPECT_GT(glm::dot(n, glm::vec3(1.0f)), 0.99f);
    std::vector<glm::vec3> casting = sentNormals(f.AwayFrom({0.0f, 1.0f, 0.0f}, ranges));
    EXPECT_EQ(casting.size(), 10u);  // all but the top: its sides are edge-on to the light
    for (glm::vec3 n : casting) EXPECT_LT(n.y, 0.5f);
    // A round mesh has nothing to skip.
    EXPECT_FALSE(FacingGroups::Of(Meshes::Sphere(1.0f, 8, 5)).grouped());
}

// A face that leans a little off its group's axis shows to an eye short of
// the group's plane when it lies across the group from the eye: the reach
// must count the group's whole size, not only the distance to its middle.
TEST(FacingGroupsTest, AFaceLeaningAcrossTheGroupIsSentToAnEyeBelowItsPlane) {
    Mesh m;
    auto quad = [&m](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
        const auto first = static_cast<uint32_t>(m.vertices.size());
        for (glm::vec3 p : {a, b, c, d}) {
            Vertex v;
            v.position = p;
            v.normal = n;
            m.vertices.push_back(v);
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(first + k);
    };
    quad({9, 0, 0}, {9, 0, 1}, {10, 0, 1}, {10, 0, 0});              // flat, at the eye's end
    quad({-10, 0.01f, 0}, {-10, 0.01f, 1}, {-9, 0, 1}, {-9, 0, 0});  // leaning toward the eye
    const FacingGroups f = FacingGroups::Of(m);
    ASSERT_TRUE(f.grouped());
    const glm::vec3 eye(10.0f, -0.15f, 0.5f);
    ASSERT_GT(glm::dot(FaceNormal(m, &m.indices[6]), eye - m.vertices[6].position), 0.0f);
    FacingGroups::Ranges ranges;
    const std::vector<bool> sent = Sent(f, ranges, f.Facing(eye, ranges));
    for (size_t t = 0; t < sent.size(); ++t) {
        if (FaceNormal(m, &f.indices()[t * 3]).x > 0.0f) {
            EXPECT_TRUE(sent[t]) << "triangle " << t;
        }
    }
}

}  // namespace
