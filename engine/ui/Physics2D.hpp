#pragma once
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"

namespace hearth::ui {

class CircleCollider2D;

// What a component implements to hear of 2D trigger overlaps (UI space).
class TriggerListener2D {
public:
    virtual ~TriggerListener2D() = default;
    virtual void OnTriggerEnter2D(CircleCollider2D& /*other*/) {}
    virtual void OnTriggerExit2D(CircleCollider2D& /*other*/) {}
};

// Marks a UI object (and its children's 2D colliders) as a mover: only
// movers raise 2D trigger events, as with the 3D Rigidbody.
class Rigidbody2D : public Behaviour<Rigidbody2D> {};

// A circle on a UI object, centred on its rect (plus offset), in canvas
// units. It follows the object's and its ancestors' moves, turns and scale,
// so pegs on a turning wheel sweep past a fixed pointer.
class CircleCollider2D : public Behaviour<CircleCollider2D> {
public:
    float radius = 10;
    glm::vec2 offset{0.0f};
    bool isTrigger = false;

    // Centre and radius on the canvas; false when the object is on no canvas.
    bool CanvasCircle(glm::vec2& centre, float& scaledRadius) const;
    Rigidbody2D* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
};

// The 2D colliders of one scene. After each fixed tick the overlaps between
// movers' colliders and trigger colliders are computed; new ones send
// OnTriggerEnter2D(other), ended ones OnTriggerExit2D(other), to every
// TriggerListener2D on both objects (and on the mover's Rigidbody2D object).
// A collider that is disabled or deactivated drops its overlaps without an exit.
class Physics2D : public Scene::System {
public:
    explicit Physics2D(Scene&) {}
    void FixedTick() override;
    bool IsOverlapping(const CircleCollider2D* a, const CircleCollider2D* b) const;

private:
    friend class CircleCollider2D;
    using Key = std::pair<int, int>;
    static Key KeyOf(const CircleCollider2D* a, const CircleCollider2D* b);
    void Add(CircleCollider2D* c);
    void Remove(CircleCollider2D* c);

    std::vector<CircleCollider2D*> colliders_;
    std::set<Key> pairs_;
};

}  // namespace hearth::ui
