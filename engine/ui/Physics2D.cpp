/*
 * Finds the pairs of circle colliders that have begun or stopped overlapping since the last fixed
 * tick and tells the listeners on both sides. Colliders register themselves with their scene's
 * Physics2D when enabled and leave it when disabled. FixedTick compares them on the canvas against
 * the remembered pairs, updates that memory, and only then calls the handlers through Dispatch and
 * Send.
 */
#include "engine/ui/Physics2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/ui/Layout.hpp"

namespace hearth::ui {
namespace {

// Listeners are gathered before the first call, so a handler that adds or removes components does
// not disturb the walk over components().
void Send(SceneObject* obj, CircleCollider2D& other, bool enter) {
    std::vector<TriggerListener2D*> listeners;
    for (auto& c : obj->components())
        if (auto* l = dynamic_cast<TriggerListener2D*>(c.get())) listeners.push_back(l);
    for (auto* l : listeners) {
        if (enter)
            l->OnTriggerEnter2D(other);
        else
            l->OnTriggerExit2D(other);
    }
}

// Each side hears of the other's collider. A body higher up the hierarchy is told as well; when
// the body sits on the collider's own object, the comparison stops it from hearing twice.
void Dispatch(CircleCollider2D& a, CircleCollider2D& b, bool enter) {
    for (auto [self, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        Send(self->sceneObject(), *other, enter);
        Rigidbody2D* body = self->attachedRigidbody();
        if (body && body->sceneObject() != self->sceneObject()) Send(body->sceneObject(), *other, enter);
    }
}

bool Touching(const CircleCollider2D& a, const CircleCollider2D& b) {
    glm::vec2 ca, cb;
    float ra = 0, rb = 0;
    if (!a.CanvasCircle(ca, ra) || !b.CanvasCircle(cb, rb)) return false;
    // Strictly less: two circles of radius 10 whose centres are exactly 20 apart do not overlap.
    return glm::length(ca - cb) < ra + rb;
}

}  // namespace

bool CircleCollider2D::CanvasCircle(glm::vec2& centre, float& scaledRadius) const {
    Layout l;
    if (!LayoutOf(sceneObject(), l)) return false;
    centre = l.ToCanvas(l.rect.center() + offset);
    // The determinant is the area scale, so its root is one even factor for the radius: a scale of
    // 2 by 8 gives 16, hence 4. Rotation leaves it unchanged, and abs covers mirrored axes.
    scaledRadius = radius * std::sqrt(std::abs(glm::determinant(glm::mat2(l.toCanvas))));
    return true;
}

// The search starts at the collider's own object, so the nearest body wins.
Rigidbody2D* CircleCollider2D::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* body = t->sceneObject()->GetComponent<Rigidbody2D>()) return body;
    return nullptr;
}

void CircleCollider2D::OnEnable() {
    if (Scene* s = scene()) s->GetSystem<Physics2D>().Add(this);
}

void CircleCollider2D::OnDisable() {
    if (Scene* s = scene())
        if (auto* world = s->FindSystem<Physics2D>()) world->Remove(this);
}

// Smaller id first, so (7, 3) and (3, 7) are the same pair whatever the argument order.
Physics2D::Key Physics2D::KeyOf(const CircleCollider2D* a, const CircleCollider2D* b) {
    int x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? Key{x, y} : Key{y, x};
}

void Physics2D::Add(CircleCollider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics2D::Remove(CircleCollider2D* c) {
    std::erase(colliders_, c);
    const int id = c->GetInstanceID();
    std::erase_if(pairs_, [id](const Key& k) { return k.first == id || k.second == id; });
}

bool Physics2D::IsOverlapping(const CircleCollider2D* a, const CircleCollider2D* b) const {
    return a && b && pairs_.count(KeyOf(a, b)) > 0;
}

void Physics2D::FixedTick() {
    // Copy: a handler may switch colliders on or off.
    const auto colliders = colliders_;
    std::vector<std::pair<CircleCollider2D*, CircleCollider2D*>> entered, exited;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            CircleCollider2D* a = colliders[i];
            CircleCollider2D* b = colliders[j];
            // A trigger pair needs one trigger and one mover, not of the same body.
            if (!a->isTrigger && !b->isTrigger) continue;
            Rigidbody2D* ba = a->attachedRigidbody();
            Rigidbody2D* bb = b->attachedRigidbody();
            if ((!ba && !bb) || ba == bb) continue;
            const Key key = KeyOf(a, b);
            const bool now = Touching(*a, *b);
            const bool before = pairs_.count(key) > 0;
            if (now && !before) entered.push_back({a, b});
            if (!now && before) exited.push_back({a, b});
        }
    }
    // The pairs are updated before any handler runs, so IsOverlapping called from a handler
    // already gives this tick's result. Exits are sent before enters.
    for (auto [a, b] : exited) pairs_.erase(KeyOf(a, b));
    for (auto [a, b] : entered) pairs_.insert(KeyOf(a, b));
    for (auto [a, b] : exited) Dispatch(*a, *b, false);
    for (auto [a, b] : entered) Dispatch(*a, *b, true);
}

}  // namespace hearth::ui
