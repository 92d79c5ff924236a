#pragma once
#include <glm/glm.hpp>

namespace hearth {

// A collider's shape in world space: an oriented box or a sphere.
struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};  // box: columns are its local x, y, z in world space
    glm::vec3 half{0.5f};  // box: half extents along those axes
    float radius = 0.5f;   // sphere

    glm::vec3 aabbMin() const;
    glm::vec3 aabbMax() const;
    // Both corners at once (a box's extent worked out once).
    void Bounds(glm::vec3& min, glm::vec3& max) const;
};

bool Overlaps(const WorldShape& a, const WorldShape& b);
glm::vec3 ClosestPoint(const WorldShape& s, glm::vec3 p);
// Entry distance t along a unit direction, and the surface normal there.
// A ray that starts inside the shape does not hit it.
bool RayHit(const WorldShape& s, glm::vec3 origin, glm::vec3 dir, float maxDistance, float& t,
            glm::vec3& normal);

// The cross-section of a shape that an upright mover meets, in the XZ plane:
// an oriented rectangle or a circle. Used by the player's move query.
struct Footprint {
    bool circle = false;
    glm::vec2 center{0.0f};
    glm::vec2 u{1.0f, 0.0f}, v{0.0f, 1.0f};  // rectangle axes
    glm::vec2 half{0.0f};                    // rectangle half extents
    float radius = 0;                        // circle
};
Footprint FootprintOf(const WorldShape& s);
// How far a circle must move to stop overlapping the footprint; zero when clear.
glm::vec2 PushOut(const Footprint& f, glm::vec2 p, float radius);

}  // namespace hearth
