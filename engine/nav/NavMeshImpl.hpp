#pragma once
// Detour state behind NavMesh; included only by the nav module's sources.
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourProximityGrid.h>

#include <vector>

#include "engine/nav/NavMesh.hpp"

namespace hearth {

struct NavMesh::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    // Resting agents, for the movers that may wake them: those woken by a
    // touch, and those that avoid, woken from as far as their neighbours.
    struct Resting {
        dtProximityGrid* grid = nullptr;
        std::vector<NavMeshAgent*> agents;
        float reach = 0;   // the farthest any of them is woken from, beyond the mover's reach
        bool few = false;  // matched one by one rather than through the grid this step
    };
    Resting touching, avoiding;
    std::vector<const dtCrowdAgent*> movers;  // scratch of WakeNearMovers
    std::vector<int> moverHops;               // how many pushes away from one that walks
    bool CanRest() const { return touching.grid && avoiding.grid; }
    dtQueryFilter filter;
    NavBuildInput input;
    int polygons = 0;
    int crowdCapacity = 64;

    ~Impl();
    void FreeMesh();
    void FreeCrowd();
    // Nearest polygon within a box of the given half size.
    dtPolyRef Nearest(glm::vec3 p, glm::vec3 halfExtents, glm::vec3& onMesh) const;
};

// Serialised Detour tile for the input, or empty with the reason in `why`.
std::vector<unsigned char> BuildNavMeshData(const NavBuildInput& input, int& polygons, std::string& why);

inline glm::vec3 FromDt(const float* p) {
    return {p[0], p[1], p[2]};
}

}  // namespace hearth
