/*
 * Answers overlap, closest point and ray questions about world shapes, and reduces a shape to a
 * flat footprint that pushes a circle out. Points and rays are brought into a box's own axes,
 * where the box is aligned and clamping or slab tests suffice. This relies on the axes being unit
 * length and perpendicular, and on half extents that are not negative. The functions keep no state
 * between calls.
 */
#include "engine/physics/Geometry.hpp"

#include <algorithm>
#include <cmath>

namespace hearth {
namespace {

// Half size of the world-aligned bounds: each axis adds its absolute components times its half
// extent. A box with half (1, 2, 0.5) turned 90 degrees about z gives (2, 1, 0.5).
glm::vec3 BoxExtent(const WorldShape& s) {
    glm::mat3 a = s.axes;
    glm::vec3 e{0.0f};
    for (int k = 0; k < 3; ++k) e += glm::abs(a[k]) * s.half[k];
    return e;
}

glm::vec3 ToLocal(const WorldShape& box, glm::vec3 p) {
    glm::vec3 d = p - box.center;
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

// Separating-axis test of two oriented boxes (the 15 candidate axes).
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    // Near-parallel edges give a cross product close to zero; the small addition keeps rounding
    // from reporting a false gap there.
    constexpr float kEps = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kEps;
        }
    // From here on everything is measured in a's frame, with r[i][j] the cosine between a's axis i
    // and b's axis j.
    glm::vec3 t = ToLocal(a, b.center);
    // On each of a's face axes, the boxes are apart when the centre distance exceeds both
    // projected half sizes. The comparison is strict, so touching counts as overlap.
    for (int i = 0; i < 3; ++i) {
        float rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        if (std::abs(t[i]) > a.half[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(d) > ra + b.half[j]) return false;
    }
    // The nine cross products of one edge from each box catch edge-to-edge gaps that no face axis
    // shows. The product is perpendicular to both of its edges, so only the other two axes of each
    // box add to the radii.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(d) > ra + rb) return false;
        }
    }
    return true;
}

// A centre inside the other shape is its own closest point, so the distance is zero and the test
// passes.
bool SphereTouches(const WorldShape& other, glm::vec3 c, float radius) {
    glm::vec3 d = ClosestPoint(other, c) - c;
    return glm::dot(d, d) <= radius * radius;
}

}  // namespace

glm::vec3 WorldShape::aabbMin() const {
    return kind == Kind::Sphere ? center - glm::vec3(radius) : center - BoxExtent(*this);
}

glm::vec3 WorldShape::aabbMax() const {
    return kind == Kind::Sphere ? center + glm::vec3(radius) : center + BoxExtent(*this);
}

void WorldShape::Bounds(glm::vec3& min, glm::vec3& max) const {
    const glm::vec3 e = kind == Kind::Sphere ? glm::vec3(radius) : BoxExtent(*this);
    min = center - e;
    max = center + e;
}

glm::vec3 ClosestPoint(const WorldShape& s, glm::vec3 p) {
    if (s.kind == WorldShape::Kind::Sphere) {
        glm::vec3 d = p - s.center;
        float len = glm::length(d);
        // A point at the very centre returns here, before the division by a zero length.
        return len <= s.radius ? p : s.center + d * (s.radius / len);
    }
    glm::vec3 local = glm::clamp(ToLocal(s, p), -s.half, s.half);
    return s.center + s.axes * local;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    if (a.kind == K::Sphere) return SphereTouches(b, a.center, a.radius);
    return SphereTouches(a, b.center, b.radius);
}

bool RayHit(const WorldShape& s, glm::vec3 origin, glm::vec3 dir, float maxDistance, float& t,
            glm::vec3& normal) {
    if (s.kind == WorldShape::Kind::Sphere) {
        glm::vec3 m = origin - s.center;
        // With a unit dir the hit solves t*t + 2*b*t + c = 0, and the smaller root is the entry.
        // From (-5, 0, 0) along +x to a unit sphere at the origin, b = -5, c = 24, disc = 1 and t
        // = 4.
        float b = glm::dot(m, dir);
        float c = glm::dot(m, m) - s.radius * s.radius;
        if (c <= 0) return false;  // starts inside
        float disc = b * b - c;
        if (b > 0 || disc < 0) return false;
        t = -b - std::sqrt(disc);
        if (t > maxDistance) return false;
        normal = glm::normalize(origin + dir * t - s.center);
        return true;
    }
    glm::vec3 o = ToLocal(s, origin);
    glm::vec3 d{glm::dot(dir, s.axes[0]), glm::dot(dir, s.axes[1]), glm::dot(dir, s.axes[2])};
    // Slab test: the ray is inside the box from its latest entry into a pair of faces to its
    // earliest exit from one.
    float tmin = -INFINITY, tmax = INFINITY;
    int axis = -1;
    float sign = 1;
    for (int k = 0; k < 3; ++k) {
        // Parallel to this pair of faces: dividing would blow up, so the origin must already lie
        // between them.
        if (std::abs(d[k]) < 1e-9f) {
            if (std::abs(o[k]) > s.half[k]) return false;
            continue;
        }
        float t1 = (-s.half[k] - o[k]) / d[k];
        float t2 = (s.half[k] - o[k]) / d[k];
        float enterSign = -1;
        // Travelling toward the negative side meets the positive face first, so the normal's sign
        // flips with the swap.
        if (t1 > t2) {
            std::swap(t1, t2);
            enterSign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = k;
            sign = enterSign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // A negative tmin means the origin is inside the box or the box lies behind it.
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
    t = tmin;
    normal = s.axes[axis] * sign;
    return true;
}

Footprint FootprintOf(const WorldShape& s) {
    Footprint f;
    f.center = {s.center.x, s.center.z};
    if (s.kind == WorldShape::Kind::Sphere) {
        f.circle = true;
        f.radius = s.radius;
        return f;
    }
    // The box axis closest to vertical; the other two span the footprint.
    int up = 0;
    for (int k = 1; k < 3; ++k)
        if (std::abs(s.axes[k].y) > std::abs(s.axes[up].y)) up = k;
    int a = (up + 1) % 3, b = (up + 2) % 3;
    // Within about 2.6 degrees of upright, the other two axes are nearly level, so their XZ parts
    // are long enough to normalise.
    if (std::abs(s.axes[up].y) > 0.999f) {
        f.u = glm::normalize(glm::vec2(s.axes[a].x, s.axes[a].z));
        f.v = glm::normalize(glm::vec2(s.axes[b].x, s.axes[b].z));
        f.half = {s.half[a], s.half[b]};
        return f;
    }
    glm::vec3 e = BoxExtent(s);  // tilted box: its world-aligned bounds
    f.half = {e.x, e.z};
    return f;
}

glm::vec2 PushOut(const Footprint& f, glm::vec2 p, float radius) {
    glm::vec2 d = p - f.center;
    if (f.circle) {
        float len = glm::length(d);
        float depth = f.radius + radius - len;
        if (depth <= 0) return {0, 0};
        // With coinciding centres there is no direction to leave by, so +x is chosen.
        return len > 1e-6f ? d / len * depth : glm::vec2(depth, 0);
    }
    glm::vec2 local{glm::dot(d, f.u), glm::dot(d, f.v)};
    glm::vec2 nearest = glm::clamp(local, -f.half, f.half);
    glm::vec2 off = local - nearest;
    float len = glm::length(off);
    glm::vec2 pushLocal{0, 0};
    if (len > 1e-6f) {
        if (len >= radius) return {0, 0};
        pushLocal = off / len * (radius - len);
    } else {
        // Centre inside the rectangle: leave by the nearer side.
        float px = f.half.x - std::abs(local.x) + radius;
        float pz = f.half.y - std::abs(local.y) + radius;
        // With half (2, 1), local (1.5, 0) and radius 0.3, px is 0.8 and pz is 1.3, so the circle
        // moves to x = 2.3, just touching the side.
        if (px < pz)
            pushLocal.x = local.x < 0 ? -px : px;
        else
            pushLocal.y = local.y < 0 ? -pz : pz;
    }
    return f.u * pushLocal.x + f.v * pushLocal.y;
}

}  // namespace hearth
