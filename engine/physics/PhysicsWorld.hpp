#pragma once
#include <cmath>
#include <cstddef>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/physics/Geometry.hpp"

namespace hearth {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0;
};

// The colliders of one scene: trigger overlaps and the queries of movers.
// Obtained with scene.GetSystem<PhysicsWorld>(); colliders register
// themselves while enabled.
//
// After each fixed tick the overlaps between movers' colliders (an object with
// a Rigidbody, on itself or a parent) and trigger colliders are computed;
// new ones send OnTriggerEnter(other), ended ones OnTriggerExit(other), to
// every component of both objects (and of the Rigidbody's object when the
// collider sits on a child), disabled components included so that a handler
// can enable itself. A collider that is disabled, deactivated or destroyed
// drops its overlaps silently: no exit is sent. One enabled while overlapping
// sends its enter at the next tick.
class PhysicsWorld : public Scene::System {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
    ~PhysicsWorld() override;

    // The upright body that SlideMove and Blocked move: from stepHeight above
    // its feet (so floors and low steps do not block) up to moverHeight.
    float moverHeight = 1.8f;
    float stepHeight = 0.25f;

    // Nearest enabled collider along a ray; colliders containing the origin are skipped.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                 bool includeTriggers = false) const;
    std::vector<Collider*> OverlapSphere(glm::vec3 center, float radius, bool includeTriggers = true) const;
    // Moves an upright body of the given radius standing at `from` by delta,
    // stopping at and sliding along enabled solid colliders. Colliders of
    // self's body (its object, its Rigidbody's object and their children)
    // are ignored. A body that starts inside a collider is pushed out.
    glm::vec3 SlideMove(const Collider* self, glm::vec3 from, glm::vec3 delta, float radius) const;
    // Whether such a body standing at position overlaps an enabled solid collider.
    bool Blocked(const Collider* self, glm::vec3 position, float radius) const;

    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Whether the two colliders currently count as overlapping for trigger events.
    bool IsOverlapping(const Collider* a, const Collider* b) const;

    void FixedTick() override;

private:
    friend class Collider;
    struct Pair {
        Collider* a;
        Collider* b;
    };
    using Key = std::pair<int, int>;
    static Key KeyOf(const Collider* a, const Collider* b);

    void Add(Collider* c);
    void Remove(Collider* c);
    std::vector<Pair> CurrentOverlaps() const;
    void Dispatch(const Pair& p, bool enter);
    bool SameBody(const Collider* self, const Collider* other) const;
    std::vector<Footprint> Blockers(const Collider* self, float feetY) const;

    Scene& scene_;
    std::vector<Collider*> colliders_;  // registration order keeps dispatch order stable
    std::vector<Pair> pairs_;
    std::vector<Key> pairKeys_;  // sorted
    // Scratch of each tick's sweep, kept to spare the allocations.
    struct Entry {
        glm::vec3 min, max;
        WorldShape shape;
        Rigidbody* body;
        bool trigger;
    };
    mutable std::vector<Entry> entries_;
    mutable std::vector<size_t> order_;
    mutable std::vector<float> sortKeys_;
    mutable std::vector<std::pair<size_t, size_t>> found_;
    std::vector<Key> nowKeys_;
};

}  // namespace hearth
