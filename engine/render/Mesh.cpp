/*
 * Builds flat-shaded primitives and reworks triangle meshes by splitting, culling and merging. The
 * shapes are made from AddTriangle, AddQuad, Lathe and Disc, which append vertices and indices
 * wound counter-clockwise seen from outside. Finish comes last, once all the geometry is in,
 * because it derives the bounds and the smoothed outline normals from the complete vertex list.
 * SplitByCell and WithoutCovered copy finished vertices into new meshes and so refresh only the
 * bounds.
 */
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace hearth {
namespace {

// Atomic, so meshes made on several threads still get distinct ids; counting starts at 1.
std::atomic<uint64_t> g_nextMeshId{1};

struct ProfilePoint {
    float radius;
    float y;
};

// Angle 0 points along +z and grows toward +x, which is counter-clockwise seen from above; the
// winding in Lathe and Disc relies on this.
glm::vec3 Ring(ProfilePoint p, float angle) {
    return {p.radius * std::sin(angle), p.y, p.radius * std::cos(angle)};
}

// Revolves a top-to-bottom profile around y; a zero radius at either end closes it with a fan.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        ProfilePoint top = profile[i], bottom = profile[i + 1];
        for (int j = 0; j < segments; ++j) {
            float a0 = step * static_cast<float>(j), a1 = step * static_cast<float>(j + 1);
            glm::vec3 a = Ring(top, a0), b = Ring(top, a1), c = Ring(bottom, a1), d = Ring(bottom, a0);
            // At a zero radius two of the four corners coincide, so one triangle is enough. The
            // test is exact: a profile must hold a literal 0 at its pole, not a tiny sine.
            if (top.radius == 0.0f)
                m.AddTriangle(a, d, c);
            else if (bottom.radius == 0.0f)
                m.AddTriangle(a, c, b);
            else
                m.AddQuad(a, d, c, b);
        }
    }
}

// A flat disc at height y facing up or down, as a fan sharing its centre.
void Disc(Mesh& m, float radius, float y, bool up, int segments) {
    // Makes one centre and one vertex per segment: 12 segments give 13 vertices and 36 indices.
    const float step = glm::two_pi<float>() / static_cast<float>(segments);
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0.0f, y, 0.0f}, n, n, {0.5f, 0.5f}, glm::vec3(1.0f)});
    for (int j = 0; j < segments; ++j) {
        float a = step * static_cast<float>(j);
        glm::vec3 p = Ring({radius, y}, a);
        m.vertices.push_back(
            {p, n, n, {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}, glm::vec3(1.0f)});
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t r0 = base + 1 + static_cast<uint32_t>(j);
        // The modulo joins the last rim vertex back to the first.
        uint32_t r1 = base + 1 + static_cast<uint32_t>((j + 1) % segments);
        // Rim angles run counter-clockwise from above, so a disc facing down swaps its two rim
        // corners to keep its winding in step with its normal.
        if (up)
            m.indices.insert(m.indices.end(), {base, r0, r1});
        else
            m.indices.insert(m.indices.end(), {base, r1, r0});
    }
}

// Whether the triangles a-b-c and a-c-d face the same way, so they can share one normal.
bool Coplanar(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Comparing against l1 * l2 saves normalising; the limit allows about a quarter of a degree. A
    // collapsed half gives false, so RoundedBox then adds the halves singly and AddTriangle drops
    // the empty one.
    const glm::vec3 n1 = glm::cross(b - a, c - a), n2 = glm::cross(c - a, d - a);
    const float l1 = glm::length(n1), l2 = glm::length(n2);
    return l1 > 1e-12f && l2 > 1e-12f && glm::dot(n1, n2) > 0.99999f * l1 * l2;
}

// Drops the axis the normal leans on most, ties going to y, then x. The result is in mesh units,
// not 0 to 1: on an upward face the point (2, 5, 3) maps to (2, 3).
glm::vec2 PlanarUv(glm::vec3 p, glm::vec3 n) {
    glm::vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) return {p.x, p.z};
    if (a.x >= a.z) return {p.z, p.y};
    return {p.x, p.y};
}

}  // namespace

// Construction, copying and assignment each take a fresh id, so a copy is never mistaken for its
// source. Editing the vertices or indices in place leaves the id as it was.
Mesh::Mesh() : id_(g_nextMeshId++) {}
Mesh::Mesh(const Mesh& o)
    : vertices(o.vertices),
      indices(o.indices),
      boundsMin(o.boundsMin),
      boundsMax(o.boundsMax),
      id_(g_nextMeshId++) {}
Mesh& Mesh::operator=(const Mesh& o) {
    vertices = o.vertices;
    indices = o.indices;
    boundsMin = o.boundsMin;
    boundsMax = o.boundsMax;
    id_ = g_nextMeshId++;
    return *this;
}

void Mesh::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-12f) return;  // degenerate: nothing to see, and no normal to give it
    n /= len;
    auto base = static_cast<uint32_t>(vertices.size());
    // The corners are not shared with neighbouring faces, since each face needs its own normal to
    // look flat.
    for (glm::vec3 p : {a, b, c}) vertices.push_back({p, n, n, PlanarUv(p, n), glm::vec3(1.0f)});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Takes the corners in order round the edge and splits along a-c. Both halves get one normal, so
// the four points should lie in a plane.
void Mesh::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // When a, b and c are in line the other half may still have area; only if both fail is the
    // quad dropped.
    if (glm::length(n) < 1e-12f) n = glm::cross(c - a, d - a);
    float len = glm::length(n);
    if (len < 1e-12f) return;
    n /= len;
    auto base = static_cast<uint32_t>(vertices.size());
    for (glm::vec3 p : {a, b, c, d}) vertices.push_back({p, n, n, PlanarUv(p, n), glm::vec3(1.0f)});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::Append(const Mesh& other, const glm::mat4& placement) {
    auto base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; it
    // needs a placement that can be inverted, so no axis may be scaled to zero.
    glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMat * v.normal);
        v.outlineNormal = glm::normalize(normalMat * v.outlineNormal);
        vertices.push_back(v);
    }
    // Indices shift past the vertices that were already here. The bounds are not updated, and
    // outline normals are not merged across the join until Finish runs again.
    for (uint32_t i : other.indices) indices.push_back(base + i);
}

void Mesh::SetColor(glm::vec3 rgb) {
    for (auto& v : vertices) v.color = rgb;
}

void Mesh::RecalculateBounds() {
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it;
    // an empty mesh gets a zero box.
    boundsMin = boundsMax = vertices.empty() ? glm::vec3(0.0f) : vertices[0].position;
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

void Mesh::Finish() {
    RecalculateBounds();
    if (vertices.empty()) return;
    // Positions are welded on a fine grid to find the vertices of one corner.
    auto key = [](glm::vec3 p) {
        // Grid steps are 0.0001 units: 0.50003 and 0.49998 both round to 5000 and count as one
        // place.
        auto q = [](float f) { return static_cast<long>(std::lround(f * 10000.0f)); };
        return std::make_tuple(q(p.x), q(p.y), q(p.z));
    };
    std::map<std::tuple<long, long, long>, glm::vec3> sums;
    // A box corner sums its three face normals to (1, 1, 1), which normalises to about 0.577 on
    // each axis. An outline pushed along that shared direction stays closed at the corner, where
    // the face normals would pull it apart.
    for (auto& v : vertices) sums[key(v.position)] += v.normal;
    for (auto& v : vertices) {
        glm::vec3 s = sums[key(v.position)];
        // Opposite normals, as on the two sides of a thin sheet, cancel out; the vertex then keeps
        // its own face normal.
        v.outlineNormal = glm::length(s) > 1e-6f ? glm::normalize(s) : v.normal;
    }
}

// Sorts whole triangles into square x-z cells by their centre, so a piece may reach past its
// cell's edge. The cell size must be above zero.
std::vector<Mesh> Meshes::SplitByCell(const Mesh& mesh, float cell) {
    struct Cell {
        Mesh mesh;
        std::unordered_map<uint32_t, uint32_t> index;  // mesh's vertex -> the cell's
    };
    std::map<std::pair<int, int>, Cell> cells;  // ordered, so the split is the same every run
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t* tri = &mesh.indices[t];
        const glm::vec3 centre = (mesh.vertices[tri[0]].position + mesh.vertices[tri[1]].position +
                                  mesh.vertices[tri[2]].position) /
                                 3.0f;
        // Floor rather than a plain cast: with a cell of 4, a centre at x = -1 gives -1, where
        // truncation would give 0 and merge the cells on both sides of the axis.
        Cell& c = cells[{static_cast<int>(std::floor(centre.x / cell)),
                         static_cast<int>(std::floor(centre.z / cell))}];
        for (int k = 0; k < 3; ++k) {
            // The first use of a vertex in a cell copies it and records its new index; later uses
            // find that entry. A vertex used by several cells is copied into each.
            auto [it, added] = c.index.try_emplace(tri[k], static_cast<uint32_t>(c.mesh.vertices.size()));
            if (added) c.mesh.vertices.push_back(mesh.vertices[tri[k]]);
            c.mesh.indices.push_back(it->second);
        }
    }
    std::vector<Mesh> out;
    for (auto& [key, c] : cells) {
        // Finish is not run here: it would recompute outline normals from one cell's faces alone
        // and split the outline at the seams.
        c.mesh.RecalculateBounds();
        out.push_back(std::move(c.mesh));
    }
    return out;
}

// Returns the mesh without the triangles hidden inside the cover. The placement takes the cover
// into the mesh's space; the cover must be wound outward and the placement must not mirror it, or
// the planes would face inward.
Mesh Meshes::WithoutCovered(const Mesh& mesh, const Mesh& cover, const glm::mat4& coverPlacement) {
    // The cover's face planes: a point behind all of them is inside it, and so
    // is a triangle whose three corners are (the cover is convex).
    struct Plane {
        glm::vec3 normal;
        float offset;
    };
    std::vector<Plane> planes;
    for (size_t t = 0; t + 2 < cover.indices.size(); t += 3) {
        glm::vec3 p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = glm::vec3(coverPlacement * glm::vec4(cover.vertices[cover.indices[t + k]].position, 1.0f));
        const glm::vec3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
        if (glm::length(n) < 1e-12f) continue;
        planes.push_back({glm::normalize(n), glm::dot(glm::normalize(n), p[0])});
    }
    // A corner must be clearly inside, so a covered seam never opens by rounding.
    constexpr float kMargin = 1e-4f;
    auto inside = [&](glm::vec3 q) {
        // Without the empty check, all_of would be true for a cover with no faces and every
        // triangle would be removed.
        return !planes.empty() && std::all_of(planes.begin(), planes.end(), [&](const Plane& pl) {
            return glm::dot(pl.normal, q) < pl.offset - kMargin;
        });
    };
    Mesh out;
    std::unordered_map<uint32_t, uint32_t> index;  // mesh's vertex -> out's
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t* tri = &mesh.indices[t];
        // Triangles go whole or not at all: one corner outside the cover or within the margin
        // keeps the triangle uncut.
        if (inside(mesh.vertices[tri[0]].position) && inside(mesh.vertices[tri[1]].position) &&
            inside(mesh.vertices[tri[2]].position))
            continue;
        for (int k = 0; k < 3; ++k) {
            auto [it, added] = index.try_emplace(tri[k], static_cast<uint32_t>(out.vertices.size()));
            if (added) out.vertices.push_back(mesh.vertices[tri[k]]);
            out.indices.push_back(it->second);
        }
    }
    out.RecalculateBounds();
    return out;
}

Mesh Meshes::Box(glm::vec3 size) {
    Mesh m;
    glm::vec3 h = size * 0.5f;
    // Corners 0 to 3 go round the -z side and 4 to 7 round the +z side in the same order, so p[k +
    // 4] lies straight across from p[k].
    glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                      {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    m.AddQuad(p[4], p[5], p[6], p[7]);  // +z
    m.AddQuad(p[1], p[0], p[3], p[2]);  // -z
    m.AddQuad(p[5], p[1], p[2], p[6]);  // +x
    m.AddQuad(p[0], p[4], p[7], p[3]);  // -x
    m.AddQuad(p[7], p[6], p[2], p[3]);  // +y
    m.AddQuad(p[0], p[1], p[5], p[4]);  // -y
    m.Finish();
    return m;
}

Mesh Meshes::RoundedBox(glm::vec3 size, float radius, int segments) {
    segments = std::max(1, segments);
    glm::vec3 h = size * 0.5f;
    // Staying under the smallest half extent leaves a core with some thickness: for size (1, 1,
    // 0.2) a radius of 0.5 becomes 0.098.
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}) * 0.98f);
    if (r <= 0.0f) return Box(size);
    glm::vec3 inner = h - glm::vec3(r);
    // Grid coordinates along one axis: the bevel from -h to -inner, then from inner to h.
    auto coords = [&](float half, float in) {
        // With half 0.5, in 0.4 and 2 segments this gives -0.5, -0.45, -0.4, 0.4, 0.45, 0.5; the
        // wide middle step is the flat part of the face.
        std::vector<float> c;
        for (int k = 0; k <= segments; ++k)
            c.push_back(-half + (half - in) * static_cast<float>(k) / segments);
        for (int k = 0; k <= segments; ++k) c.push_back(in + (half - in) * static_cast<float>(k) / segments);
        return c;
    };
    // Points of a cube face, pulled onto the rounded surface.
    auto shape = [&](glm::vec3 p) {
        // The nearest point of the inner box is the centre of the rounding, and the point is set
        // at distance r from it. With half extents 0.5 and r 0.1, the corner (0.5, 0.5, 0.5) moves
        // to about 0.458 on each axis, while points on the flat middle stay put.
        glm::vec3 core = glm::clamp(p, -inner, inner);
        glm::vec3 d = p - core;
        float len = glm::length(d);
        return len > 1e-6f ? core + d / len * r : p;
    };
    Mesh m;
    struct Face {
        int n, u, v;
        float sign;
    };
    // u x v = n for each face, so the grid quads wind counter-clockwise seen from outside.
    const Face faces[6] = {{0, 1, 2, 1},  {0, 2, 1, -1}, {1, 2, 0, 1},
                           {1, 0, 2, -1}, {2, 0, 1, 1},  {2, 1, 0, -1}};
    // Adjoining faces use the same coordinates along their common edge, so their borders meet
    // without gaps and Finish can weld them.
    for (const Face& f : faces) {
        auto cu = coords(h[f.u], inner[f.u]);
        auto cv = coords(h[f.v], inner[f.v]);
        auto at = [&](size_t i, size_t j) {
            glm::vec3 p(0.0f);
            p[f.n] = f.sign * h[f.n];
            p[f.u] = cu[i];
            p[f.v] = cv[j];
            return shape(p);
        };
        for (size_t i = 0; i + 1 < cu.size(); ++i) {
            for (size_t j = 0; j + 1 < cv.size(); ++j) {
                glm::vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
                // Flat cells (the face's middle, the edges' bands) are one quad: four corners, not six.
                if (Coplanar(a, b, c, d)) {
                    m.AddQuad(a, b, c, d);
                } else {
                    // A bent cell needs a normal for each half, which one quad could not give.
                    m.AddTriangle(a, b, c);
                    m.AddTriangle(a, c, d);
                }
            }
        }
    }
    m.Finish();
    return m;
}

Mesh Meshes::Cylinder(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Mesh m;
    // The profile must run from top to bottom; reversed, the side would face inward.
    Lathe(m, {{radius, height * 0.5f}, {radius, -height * 0.5f}}, segments);
    Disc(m, radius, height * 0.5f, true, segments);
    Disc(m, radius, -height * 0.5f, false, segments);
    m.Finish();
    return m;
}

Mesh Meshes::Cone(float radius, float height, int segments) {
    segments = std::max(3, segments);
    Mesh m;
    // The apex is a literal zero, so the side closes as a fan. The origin sits at half height, not
    // at the base.
    Lathe(m, {{0.0f, height * 0.5f}, {radius, -height * 0.5f}}, segments);
    Disc(m, radius, -height * 0.5f, false, segments);
    m.Finish();
    return m;
}

Mesh Meshes::Sphere(float radius, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = glm::pi<float>() * static_cast<float>(i) / rings;
        // In floats sin(pi) is not exactly zero, so the poles are set to 0 for Lathe's exact test
        // to see them.
        bool pole = i == 0 || i == rings;
        profile.push_back({pole ? 0.0f : radius * std::sin(phi), radius * std::cos(phi)});
    }
    Mesh m;
    Lathe(m, profile, segments);
    m.Finish();
    return m;
}

Mesh Meshes::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    // The height includes both caps, and c is half the straight part: height 2 with radius 0.5
    // gives c = 0.5 and a top at y = 1. A height below twice the radius gives c = 0, a sphere
    // taller than asked for.
    float c = std::max(0.0f, height * 0.5f - radius);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = glm::half_pi<float>() * static_cast<float>(i) / rings;
        profile.push_back({i == 0 ? 0.0f : radius * std::sin(phi), c + radius * std::cos(phi)});
    }
    // The equator is listed again at -c, and the step between the two copies forms the straight
    // side. With c = 0 that band has no area and AddQuad drops it.
    for (int i = 0; i <= rings; ++i) {
        float phi = glm::half_pi<float>() * (1.0f + static_cast<float>(i) / rings);
        profile.push_back({i == rings ? 0.0f : radius * std::sin(phi), -c + radius * std::cos(phi)});
    }
    Mesh m;
    Lathe(m, profile, segments);
    m.Finish();
    return m;
}

Mesh Meshes::Plane(glm::vec2 size) {
    Mesh m;
    glm::vec2 h = size * 0.5f;
    // This order makes the single face look up along +y; there is no underside.
    m.AddQuad({-h.x, 0.0f, h.y}, {h.x, 0.0f, h.y}, {h.x, 0.0f, -h.y}, {-h.x, 0.0f, -h.y});
    m.Finish();
    return m;
}

Mesh Meshes::CheckerPlane(glm::vec2 size, glm::ivec2 tiles, glm::vec3 colorA, glm::vec3 colorB) {
    // At least one tile each way, which also keeps the division below from dividing by zero.
    tiles = glm::max(tiles, glm::ivec2(1));
    Mesh m;
    glm::vec2 tile = size / glm::vec2(tiles);
    glm::vec2 origin = -size * 0.5f;
    for (int x = 0; x < tiles.x; ++x) {
        for (int z = 0; z < tiles.y; ++z) {
            float x0 = origin.x + tile.x * x, x1 = x0 + tile.x;
            float z0 = origin.y + tile.y * z, z1 = z0 + tile.y;
            size_t first = m.vertices.size();
            m.AddQuad({x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}, {x0, 0.0f, z0});
            // Neighbours differ by one in x or z, so their parity and colour alternate; the tile
            // at the -x, -z corner gets colorA. Tiles share no vertices, so the colours do not
            // blend at the edges.
            glm::vec3 col = (x + z) % 2 == 0 ? colorA : colorB;
            for (size_t i = first; i < m.vertices.size(); ++i) m.vertices[i].color = col;
        }
    }
    m.Finish();
    return m;
}

MeshRef Meshes::UnitBox() {
    // Built on the first call and kept, so later calls return the same shared mesh; the sphere and
    // cylinder below work alike.
    static MeshRef box = Share(Box());
    return box;
}

MeshRef Meshes::UnitSphere() {
    static MeshRef sphere = Share(Sphere(0.5f));
    return sphere;
}

MeshRef Meshes::UnitCylinder() {
    static MeshRef cylinder = Share(Cylinder(0.5f, 1.0f));
    return cylinder;
}

}  // namespace hearth
