// Voxelises the floor and obstacle boxes with Recast and turns the walkable
// surface into one Detour tile.
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/nav/NavMeshImpl.hpp"

namespace hearth {
namespace {

// Triangles for Recast: three floats a vertex, three vertex indices a triangle and one area a
// triangle, so areas.size() is the triangle count.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// Corner k has bit 0 for +x, bit 1 for +y, bit 2 for +z. Face i lies on axis i / 2,
// on its negative side when i is even; Recast rasterises either winding.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

// Adds all eight corners of the box but only the faces that point up steeply enough. Keeping
// unused corners makes each box take exactly eight vertices, so kFaces can be offset by base: for
// the second box base is 8, and its top face {2, 3, 7, 6} becomes triangles 10, 11, 15 and 10, 15,
// 14.
void AddFloor(Soup& soup, const NavBox& box, float minUpY) {
    glm::mat3 axes = glm::mat3_cast(box.rotation);
    // A negative size would swap opposite corners and no longer match the face directions worked
    // out below, so its sign is dropped.
    glm::vec3 half = glm::abs(box.size) * 0.5f;
    const int base = static_cast<int>(soup.verts.size() / 3);
    for (int k = 0; k < 8; ++k) {
        glm::vec3 s{(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f};
        glm::vec3 p = box.center + axes * (s * half);
        soup.verts.insert(soup.verts.end(), {p.x, p.y, p.z});
    }
    for (int i = 0; i < 6; ++i) {
        const int* f = kFaces[i];
        // The axes have unit length, so out.y is the cosine of the face's slope. An unrotated box
        // has 1 for its top, 0 for its sides and -1 for its bottom.
        glm::vec3 out = axes[i / 2] * (i % 2 ? 1.0f : -1.0f);
        if (out.y < minUpY) continue;  // only the faces walked on: the rest costs time and adds nothing
        const unsigned char area = RC_WALKABLE_AREA;
        soup.tris.insert(soup.tris.end(),
                         {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        soup.areas.insert(soup.areas.end(), {area, area});
    }
}

// Where the vertical line through (x, z) enters and leaves the box.
bool VerticalSpan(const NavBox& box, float x, float z, float& lo, float& hi) {
    glm::mat3 axes = glm::mat3_cast(box.rotation);
    glm::vec3 half = glm::abs(box.size) * 0.5f;
    // Leaving y at 0 before subtracting the centre makes the line's parameter the world height
    // itself. An unrotated box centred at height 1 with a half height of 0.5 gives o = -1 and d =
    // 1, hence 0.5 and 1.5.
    glm::vec3 rel = glm::vec3(x, 0, z) - box.center;
    lo = -INFINITY;
    hi = INFINITY;
    for (int k = 0; k < 3; ++k) {
        float o = glm::dot(rel, axes[k]), d = axes[k].y;
        // This axis is horizontal, so height does not change the position along it: the line is
        // either outside the slab altogether or not limited by it. Skipping it also avoids
        // dividing by almost zero.
        if (std::abs(d) < 1e-6f) {
            if (std::abs(o) > half[k]) return false;
            continue;
        }
        float t1 = (-half[k] - o) / d, t2 = (half[k] - o) / d;
        // The box is the overlap of its three slabs. A downward axis has a negative d, which swaps
        // t1 and t2, hence the min and max.
        lo = std::max(lo, std::min(t1, t2));
        hi = std::min(hi, std::max(t1, t2));
    }
    return lo <= hi;
}

// Fills the obstacle's columns as solid and unwalkable. Rasterising only its
// faces would leave a hollow inside that Recast treats as open floor.
void AddObstacle(rcContext& ctx, rcHeightfield& hf, const NavBox& box, int mergeThreshold) {
    glm::mat3 axes = glm::mat3_cast(box.rotation);
    glm::vec3 extent{0.0f};
    // Half size of the upright box around the rotated one. A 2 by 2 base turned 45 degrees about y
    // reaches 0.707 + 0.707 = 1.414 along x.
    for (int k = 0; k < 3; ++k) extent += glm::abs(axes[k]) * (std::abs(box.size[k]) * 0.5f);
    auto cell = [&](float v, int axis) { return static_cast<int>(std::floor((v - hf.bmin[axis]) / hf.cs)); };
    int x0 = std::max(0, cell(box.center.x - extent.x, 0)),
        x1 = std::min(hf.width - 1, cell(box.center.x + extent.x, 0));
    // In a heightfield, height is the number of cells along z, not the vertical extent. An
    // obstacle wholly outside the grid ends up with an empty range.
    int z0 = std::max(0, cell(box.center.z - extent.z, 2)),
        z1 = std::min(hf.height - 1, cell(box.center.z + extent.z, 2));
    const float top = static_cast<float>(RC_SPAN_MAX_HEIGHT);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            float lo, hi;
            // Each column is judged by the line through its centre, so it is filled or skipped as
            // a whole.
            float wx = hf.bmin[0] + (x + 0.5f) * hf.cs, wz = hf.bmin[2] + (z + 0.5f) * hf.cs;
            if (!VerticalSpan(box, wx, wz, lo, hi)) continue;
            // Rounding outward keeps the solid from shrinking: with 0.05 cells, a span from 0.12
            // to 0.31 above the grid's base covers cells 2 to 7. The lower bound smin + 1 gives a
            // flat box one cell of thickness.
            float smin = std::clamp(std::floor((lo - hf.bmin[1]) / hf.ch), 0.0f, top);
            float smax = std::clamp(std::ceil((hi - hf.bmin[1]) / hf.ch), smin + 1, top);
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax),
                      RC_NULL_AREA, mergeThreshold);
        }
}

// Each Recast type has its own free function; the overloads let one deleter serve them all, so
// every early return in BuildNavMeshData releases what was allocated.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RecastDeleter>;

rcConfig ConfigFor(const NavBuildInput& in, const Soup& soup) {
    rcConfig cfg{};
    cfg.cs = in.cellSize;
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = in.agentMaxSlopeDegrees;
    // Lengths become whole cells, rounded to the strict side: with 0.05 cells a height of 1.83
    // needs 37, while a climb of 0.33 allows 6. The radius rounds up like the height.
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region areas count cells: at a cell size of 0.1, isolated regions under 0.64 square metres
    // are dropped, and those under 4 are merged into a neighbour where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    // Only floors set the bounds, and AddObstacle clips to them. rcCalcBounds reads the first
    // vertex unconditionally, which the caller's check for empty floors guarantees.
    rcCalcBounds(soup.verts.data(), static_cast<int>(soup.verts.size() / 3), cfg.bmin, cfg.bmax);
    for (int i : {0, 2}) {
        cfg.bmin[i] -= cfg.cs * 2;
        cfg.bmax[i] += cfg.cs * 2;
    }
    // Recast rounds span tops up to whole cells: starting the grid just under
    // a cell boundary below the lowest floor keeps that floor's surface at
    // its true height instead of up to a cell above it.
    cfg.bmin[1] -= cfg.ch * 1.98f;
    cfg.bmax[1] += in.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

// Runs the whole Recast pipeline; an empty result means failure, with why filled in. polygons is
// written only on success.
std::vector<unsigned char> BuildNavMeshData(const NavBuildInput& in, int& polygons, std::string& why) {
    if (in.floors.empty()) {
        why = "no floor boxes";
        return {};
    }
    if (in.cellSize <= 0 || in.cellHeight <= 0 || in.agentHeight <= 0 || in.agentRadius < 0) {
        why = "cell sizes and agent height must be positive";
        return {};
    }
    Soup soup;
    // The slope limit as the smallest upward component a face normal may have: 45 degrees gives
    // 0.707, 60 gives 0.5.
    const float minUpY = std::cos(glm::radians(in.agentMaxSlopeDegrees));
    for (auto& b : in.floors) AddFloor(soup, b, minUpY);

    rcConfig cfg = ConfigFor(in, soup);
    // Checked before the grid is allocated. At a cell size of 0.1 the limit equals a square of 400
    // by 400 metres.
    if (cfg.width * static_cast<long>(cfg.height) > 4000L * 4000L) {
        why = "the level is too large for the cell size";
        return {};
    }
    rcContext ctx(false);
    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                              soup.tris.data(), soup.areas.data(), static_cast<int>(soup.areas.size()),
                              *solid, cfg.walkableClimb)) {
        why = "rasterising the level failed";
        return {};
    }
    // After the floors: an obstacle merged over a floor keeps its own
    // (unwalkable) top, unless it is low enough to step onto.
    for (auto& b : in.obstacles) AddObstacle(ctx, *solid, b, cfg.walkableClimb);
    // This filter comes first because it can make spans walkable again, such as a low obstacle
    // over a floor. The next two only take walkability away, and must have the last word on ledges
    // and low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    RcPtr<rcContourSet> contours(rcAllocContourSet());
    RcPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    RcPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Each stage reads what the one before produced, and && stops at the first failure. Erosion
    // precedes the regions so that the agent's radius is already cut away when they form.
    bool ok =
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) &&
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) &&
        rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) &&
        rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
    if (!ok) {
        why = "Recast could not build the mesh";
        return {};
    }
    // Recast can succeed with an empty mesh, so this case gets its own reason.
    if (poly->npolys == 0) {
        why = "nothing is walkable (floors too small for the agent, or covered)";
        return {};
    }
    // A default dtQueryFilter passes only polygons with some flag set; left at 0 they would be
    // invisible to queries.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    // The parameters only borrow the arrays of poly and detail, which must live until
    // dtCreateNavMeshData has copied them into the tile.
    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, taken from the input rather than from the cell counts in
    // cfg.
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        why = "Detour could not store the mesh (too many vertices for one tile?)";
        return {};
    }
    // Copying lets Detour's buffer be freed here, with dtFree as its allocator requires, and
    // leaves the caller an ordinary vector.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    polygons = poly->npolys;
    return out;
}

}  // namespace hearth
