/*
 * Gives navigation tests a new scene, a build input that already holds one floor, and helpers to
 * add obstacles, build the mesh, and place and walk agents. Obstacles take effect only at the next
 * Build, because AddObstacle merely appends to the input.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"

// A 12 m x 12 m floor centred on the origin, its top at y = 0.
class NavScene : public ::testing::Test {
protected:
    void SetUp() override {
        hearth::Log::ClearCapture();
        scene = &hearth::SceneManager::CreateEmptyScene("nav");
        input.floors.push_back({{0, -0.1f, 0}, {12, 0.2f, 12}});
    }
    void TearDown() override { hearth::Engine::Reset(); }

    // The reference points into a vector, so the next AddObstacle may invalidate it.
    hearth::NavBox& AddObstacle(glm::vec3 center, glm::vec3 size) {
        input.obstacles.push_back({center, size});
        return input.obstacles.back();
    }
    hearth::NavMesh& mesh() { return scene->GetSystem<hearth::NavMesh>(); }
    // A failed assertion here leaves only this helper; the calling test carries on.
    void Build() { ASSERT_TRUE(mesh().Build(input)); }

    hearth::NavMeshAgent* Agent(const char* name, glm::vec3 at) {
        auto* o = scene->CreateObject(name);
        // Placed before the component is added, so the agent starts out at this spot.
        o->transform()->localPosition = at;
        return o->AddComponent<hearth::NavMeshAgent>();
    }
    // Runs frames until the agent has arrived (the game's own test), at most `seconds`.
    static bool WalkUntilArrived(hearth::NavMeshAgent* a, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            hearth::Engine::RunFrames(1);
            if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance) return true;
        }
        return false;
    }
    // Distance on the ground, ignoring height.
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    hearth::Scene* scene = nullptr;
    hearth::NavBuildInput input;
};
