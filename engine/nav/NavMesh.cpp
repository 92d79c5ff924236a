/*
 * Swaps in newly built Detour meshes and answers nearest-point, path, ray and slide queries
 * against the current one. Build prepares the new mesh and query in full before it frees the old
 * crowd, mesh and query, so a failed build leaves the old state in use. The queries first snap
 * their starting point to a polygon through Impl::Nearest, which returns 0 while there is no mesh,
 * so before a build none of them touches the null query.
 */
#include "engine/nav/NavMesh.hpp"

#include <recastnavigation/DetourCommon.h>

#include <chrono>
#include <cstring>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavMeshImpl.hpp"
#include "engine/physics/BoxCollider.hpp"

namespace hearth {
namespace {

constexpr int kMaxPath = 256;
constexpr float kPointReach = 2.0f;  // how far off the mesh a query point may lie

}  // namespace

NavBox NavBox::FromCollider(const BoxCollider& box) {
    WorldShape s = box.worldShape();
    // The collider gives half extents while NavBox stores full sizes, so a half of 0.5 becomes a
    // size of 1.
    return {s.center, s.half * 2.0f, glm::quat_cast(s.axes)};
}

NavMesh::Impl::~Impl() {
    FreeCrowd();
    FreeMesh();
}

void NavMesh::Impl::FreeMesh() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
    polygons = 0;
}

void NavMesh::Impl::FreeCrowd() {
    dtFreeCrowd(crowd);
    crowd = nullptr;
    for (Resting* r : {&touching, &avoiding}) {
        dtFreeProximityGrid(r->grid);
        r->grid = nullptr;
    }
}

dtPolyRef NavMesh::Impl::Nearest(glm::vec3 p, glm::vec3 halfExtents, glm::vec3& onMesh) const {
    if (!query) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour can report success with a zero ref when the box holds no polygon, so both are
    // checked. onMesh is written only when a polygon is found.
    if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest)) || !ref)
        return 0;
    onMesh = FromDt(nearest);
    return ref;
}

NavMesh::NavMesh(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>()) {}

NavMesh::~NavMesh() {
    // Agents keep a raw pointer to this mesh; clearing it and the index makes isOnNavMesh() false
    // for those that outlive it.
    for (auto* a : agents_) {
        a->rt_.mesh = nullptr;
        a->rt_.crowdIndex = -1;
    }
}

bool NavMesh::IsBuilt() const {
    return impl_->mesh != nullptr;
}
int NavMesh::polygonCount() const {
    return impl_->polygons;
}

bool NavMesh::Build(const NavBuildInput& input) {
    auto start = std::chrono::steady_clock::now();
    int polygons = 0;
    std::string why;
    std::vector<unsigned char> data = BuildNavMeshData(input, polygons, why);
    if (data.empty()) {
        Log::Error("Navigation mesh of '{}' not built: {}", scene_.name(), why);
        return false;
    }
    // DT_TILE_FREE_DATA makes the mesh release the tile with dtFree, so it needs its own dtAlloc
    // block and cannot borrow the vector's memory.
    auto* blob = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::memcpy(blob, data.data(), data.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (dtStatusFailed(mesh->init(blob, static_cast<int>(data.size()), DT_TILE_FREE_DATA)) ||
        dtStatusFailed(query->init(mesh, 4096))) {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        Log::Error("Navigation mesh of '{}' not built: Detour rejected the tile", scene_.name());
        return false;
    }
    impl_->FreeCrowd();
    impl_->FreeMesh();
    impl_->mesh = mesh;
    impl_->query = query;
    impl_->polygons = polygons;
    impl_->input = input;
    RebuildCrowd(impl_->crowdCapacity);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Log::Info("Navigation mesh of '{}': {} polygons in {:.1f} ms", scene_.name(), polygons, ms);
    return true;
}

std::vector<glm::vec3> NavMesh::FindPath(glm::vec3 from, glm::vec3 to) const {
    glm::vec3 a, b;
    const glm::vec3 reach(kPointReach);
    dtPolyRef startRef = impl_->Nearest(from, reach, a);
    dtPolyRef endRef = impl_->Nearest(to, reach, b);
    if (!startRef || !endRef) return {};
    dtPolyRef polys[kMaxPath];
    int count = 0;
    dtNavMeshQuery* q = impl_->query;
    if (dtStatusFailed(q->findPath(startRef, endRef, &a.x, &b.x, &impl_->filter, polys, &count, kMaxPath)) ||
        count == 0)
        return {};
    // An unreachable goal, or a route of more than kMaxPath polygons, gives a partial path whose
    // last polygon is not the goal's. The end point moves onto that polygon so that the straight
    // path ends inside the corridor.
    if (polys[count - 1] != endRef) {
        float closest[3];
        q->closestPointOnPoly(polys[count - 1], &b.x, closest, nullptr);
        b = FromDt(closest);
    }
    float points[kMaxPath * 3];
    int n = 0;
    if (dtStatusFailed(q->findStraightPath(&a.x, &b.x, polys, count, points, nullptr, nullptr, &n, kMaxPath)))
        return {};
    std::vector<glm::vec3> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i) out.push_back(FromDt(&points[i * 3]));
    return out;
}

bool NavMesh::SamplePosition(glm::vec3 position, glm::vec3& onMesh, float maxDistance) const {
    glm::vec3 p;
    if (!impl_->Nearest(position, glm::vec3(maxDistance), p)) return false;
    // The search covers a box, whose corners lie beyond maxDistance: with 2, an offset of (1.5, 0,
    // 1.5) is inside it but 2.12 away, and is refused here.
    if (glm::distance(p, position) > maxDistance) return false;
    onMesh = p;
    return true;
}

glm::vec3 NavMesh::ClosestPoint(glm::vec3 position) const {
    glm::vec3 p = position;
    // A failed sample leaves p untouched, so it still holds position.
    SamplePosition(position, p, kPointReach);
    return p;
}

bool NavMesh::Raycast(glm::vec3 from, glm::vec3 to, NavMeshHit& hit) const {
    hit = {};
    hit.position = to;
    glm::vec3 start;
    dtPolyRef ref = impl_->Nearest(from, glm::vec3(kPointReach), start);
    if (!ref) return false;
    float t = 0, normal[3] = {0, 0, 0};
    dtPolyRef path[kMaxPath];
    int n = 0;
    dtNavMeshQuery* q = impl_->query;
    if (dtStatusFailed(q->raycast(ref, &start.x, &to.x, &impl_->filter, &t, normal, path, &n, kMaxPath)))
        return false;
    // t is the fraction of the way at which a wall is met, or FLT_MAX when the end is reached.
    // From x 0 to x 10, a t of 0.3 puts the hit at x 3.
    if (t > 1.0f) {
        hit.distance = glm::distance(start, to);
        return false;
    }
    glm::vec3 p = start + (to - start) * t;
    if (n > 0) q->getPolyHeight(path[n - 1], &p.x, &p.y);
    hit.position = p;
    hit.normal = FromDt(normal);
    hit.distance = glm::distance(start, p);
    hit.hit = true;
    return true;
}

bool NavMesh::MoveAlongSurface(glm::vec3 from, glm::vec3 to, glm::vec3& result) const {
    glm::vec3 start;
    dtPolyRef ref = impl_->Nearest(from, glm::vec3(kPointReach), start);
    if (!ref) return false;
    float end[3];
    dtPolyRef visited[16];
    int n = 0;
    dtNavMeshQuery* q = impl_->query;
    if (dtStatusFailed(q->moveAlongSurface(ref, &start.x, &to.x, &impl_->filter, end, visited, &n, 16)) ||
        !n) {
        // When Detour yields no move, the snapped start is the result and still counts as success.
        result = start;
        return true;
    }
    result = FromDt(end);
    // Detour's slide does not fit the height to the surface, so it is read from the last polygon
    // visited.
    q->getPolyHeight(visited[n - 1], &result.x, &result.y);
    return true;
}

}  // namespace hearth
