/*
 * Keeps the enabled colliders of a scene, turns their overlaps into trigger enter and exit events,
 * and answers ray, sphere and movement queries. Each fixed tick computes the current pairs,
 * compares them with the previous tick's by sorted key, stores the new state and only then calls
 * handlers. Handlers may add or remove colliders, so events are held in a local list and both
 * sides are checked again before sending. Movement works in the XZ plane on footprints of the
 * solid colliders at the body's height.
 */
#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.hpp"

namespace hearth {
namespace {

// The pointers are gathered first because a handler may add components, which would disturb a loop
// over the live list. A component added meanwhile does not get this event.
void SendTo(SceneObject* obj, Collider& other, bool enter) {
    std::vector<Component*> comps;
    for (auto& c : obj->components()) comps.push_back(c.get());
    for (auto* c : comps) {
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    // A collider moved to another scene (DontDestroyOnLoad) outlives this world.
    auto survivors = colliders_;
    // Clearing world_ first keeps Add in the other world from calling Remove on this one while it
    // is being destroyed.
    for (auto* c : colliders_) c->world_ = nullptr;
    for (auto* c : survivors)
        if (c->scene() != &scene_ && c->isActiveAndEnabled()) c->scene()->GetSystem<PhysicsWorld>().Add(c);
}

// Orders the two ids, so a pair has one key whichever side comes first: 7 with 3 and 3 with 7 both
// give {3, 7}.
PhysicsWorld::Key PhysicsWorld::KeyOf(const Collider* a, const Collider* b) {
    int x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? Key{x, y} : Key{y, x};
}

void PhysicsWorld::Add(Collider* c) {
    // Adding twice is harmless, and leaving the old world first keeps a collider in one list at a
    // time.
    if (c->world_ == this) return;
    if (c->world_) c->world_->Remove(c);
    c->world_ = this;
    colliders_.push_back(c);
}

void PhysicsWorld::Remove(Collider* c) {
    if (c->world_ != this) return;
    c->world_ = nullptr;
    std::erase(colliders_, c);
    // The pair and its key must go together. Erasing in place keeps pairKeys_ sorted for the
    // binary searches, and a collider that is enabled again counts as new and gets a fresh enter.
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != c && p.b != c) return false;
        auto it = std::lower_bound(pairKeys_.begin(), pairKeys_.end(), KeyOf(p.a, p.b));
        if (it != pairKeys_.end() && *it == KeyOf(p.a, p.b)) pairKeys_.erase(it);
        return true;
    });
}

bool PhysicsWorld::IsOverlapping(const Collider* a, const Collider* b) const {
    return a && b && std::binary_search(pairKeys_.begin(), pairKeys_.end(), KeyOf(a, b));
}

// Sweep and prune along x: only colliders whose bounds overlap are tested,
// so the cost grows with the colliders and their contacts, not with their
// square. The pairs come out in the order a full scan would give, mover
// first (the lower index of two movers), so events keep their order.
std::vector<PhysicsWorld::Pair> PhysicsWorld::CurrentOverlaps() const {
    const size_t n = colliders_.size();
    constexpr float kMargin = 1e-4f;  // bounds a touch larger, so touching shapes still meet
    auto& e = entries_;
    auto& order = order_;
    auto& key = sortKeys_;
    auto& found = found_;
    e.resize(n);
    order.resize(n);
    key.resize(n);
    found.clear();
    for (size_t i = 0; i < n; ++i) {
        e[i].shape = colliders_[i]->worldShape();
        e[i].shape.Bounds(e[i].min, e[i].max);
        e[i].min -= kMargin;
        e[i].max += kMargin;
        e[i].body = colliders_[i]->attachedRigidbody();
        e[i].trigger = colliders_[i]->isTrigger;
        order[i] = i;
        // A collider thrown to NaN sorts last and meets nothing (NaN would break the sort's ordering).
        key[i] = std::isnan(e[i].min.x) ? INFINITY : e[i].min.x;
    }
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key[a] < key[b]; });
    for (size_t k = 0; k < n; ++k) {
        const Entry& a = e[order[k]];
        // Entries are sorted by min.x, so the first one starting beyond a's right edge ends the
        // search for a.
        for (size_t m = k + 1; m < n && e[order[m]].min.x <= a.max.x; ++m) {
            const Entry& b = e[order[m]];
            // A pair needs at least one mover, two different bodies and at least one trigger.
            // These cheap tests come before the exact shape test.
            if ((!a.body && !b.body) || a.body == b.body || (!a.trigger && !b.trigger)) continue;
            if (a.max.y < b.min.y || b.max.y < a.min.y || a.max.z < b.min.z || b.max.z < a.min.z) continue;
            size_t i = order[k], j = order[m];
            // Puts the mover first, or the lower index when both are movers: static 1 with mover 4
            // gives (4, 1), and movers 5 and 2 give (2, 5).
            if (!e[i].body || (e[j].body && j < i)) std::swap(i, j);
            if (Overlaps(e[i].shape, e[j].shape)) found.emplace_back(i, j);
        }
    }
    // The sweep finds pairs in x order; sorting by index restores registration order.
    std::sort(found.begin(), found.end());
    std::vector<Pair> out;
    out.reserve(found.size());
    for (auto [i, j] : found) out.push_back({colliders_[i], colliders_[j]});
    return out;
}

void PhysicsWorld::FixedTick() {
    std::vector<Pair> now = CurrentOverlaps();
    nowKeys_.clear();
    for (auto& p : now) nowKeys_.push_back(KeyOf(p.a, p.b));
    std::sort(nowKeys_.begin(), nowKeys_.end());
    auto in = [](const std::vector<Key>& keys, const Pair& p) {
        return std::binary_search(keys.begin(), keys.end(), KeyOf(p.a, p.b));
    };

    // Exits are queued before enters. If the last tick had (1, 2) and this one has (1, 2) and (1,
    // 3), the only event is an enter for (1, 3).
    std::vector<std::pair<Pair, bool>> events;
    for (auto& p : pairs_)
        if (!in(nowKeys_, p)) events.push_back({p, false});
    for (auto& p : now)
        if (!in(pairKeys_, p)) events.push_back({p, true});
    // The new state is stored before any handler runs, so IsOverlapping answers for this tick and
    // a Remove made by a handler edits the current pairs.
    pairs_ = std::move(now);
    std::swap(pairKeys_, nowKeys_);

    for (auto& [p, enter] : events) Dispatch(p, enter);
}

void PhysicsWorld::Dispatch(const Pair& p, bool enter) {
    // An earlier handler may have disabled either side: its events are dropped.
    auto live = [this](Collider* c) { return c->world_ == this; };
    if (!live(p.a) || !live(p.b)) return;
    for (auto [self, other] : {std::pair{p.a, p.b}, std::pair{p.b, p.a}}) {
        if (!live(self) || !live(other)) return;
        SceneObject* obj = self->sceneObject();
        Rigidbody* body = self->attachedRigidbody();
        SendTo(obj, *other, enter);
        // The body's object is told only when it differs from the collider's own, otherwise it
        // would hear the same event twice.
        if (body && body->sceneObject() != obj && live(self) && live(other))
            SendTo(body->sceneObject(), *other, enter);
    }
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                           bool includeTriggers) const {
    float len = glm::length(direction);
    // A direction too short to normalise hits nothing. On a miss, hit is left as it was.
    if (len < 1e-9f) return false;
    glm::vec3 dir = direction / len;
    bool found = false;
    for (auto* c : colliders_) {
        if (c->isTrigger && !includeTriggers) continue;
        float t;
        glm::vec3 normal;
        if (!RayHit(c->worldShape(), origin, dir, maxDistance, t, normal)) continue;
        // The found flag guards against a stale distance in the caller's hit. On equal distances
        // the collider registered earlier wins.
        if (found && t >= hit.distance) continue;
        found = true;
        hit = {c, origin + dir * t, normal, t};
    }
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                   bool includeTriggers) const {
    WorldShape probe;
    probe.kind = WorldShape::Kind::Sphere;
    probe.center = center;
    probe.radius = radius;
    std::vector<Collider*> out;
    for (auto* c : colliders_)
        if ((includeTriggers || !c->isTrigger) && Overlaps(probe, c->worldShape())) out.push_back(c);
    return out;
}

bool PhysicsWorld::SameBody(const Collider* self, const Collider* other) const {
    // Without a self nothing is left out, so all solid colliders can block.
    if (!self) return false;
    if (other == self) return true;
    Rigidbody* body = self->attachedRigidbody();
    const Transform* root = body ? body->transform() : self->transform();
    return other->transform()->IsChildOf(root);
}

std::vector<Footprint> PhysicsWorld::Blockers(const Collider* self, float feetY) const {
    std::vector<Footprint> out;
    // With feet at 0 and the default heights, a shape whose top is at 0.25 or lower is stepped
    // over, and one whose underside is at 1.8 or higher is passed under.
    const float lo = feetY + stepHeight, hi = feetY + moverHeight;
    for (auto* c : colliders_) {
        if (c->isTrigger || SameBody(self, c)) continue;
        WorldShape s = c->worldShape();
        if (s.aabbMax().y <= lo || s.aabbMin().y >= hi) continue;
        out.push_back(FootprintOf(s));
    }
    return out;
}

glm::vec3 PhysicsWorld::SlideMove(const Collider* self, glm::vec3 from, glm::vec3 delta, float radius) const {
    // Blockers are chosen once, for the starting height. The vertical part of delta is added at
    // the end without any collision test.
    std::vector<Footprint> blockers = Blockers(self, from.y);
    glm::vec2 p{from.x, from.z};
    glm::vec2 step{delta.x, delta.z};
    // Steps of at most half the radius cannot pass through a blocker.
    float stepLen = std::max(radius * 0.5f, 0.01f);
    // With radius 0.4 and a move of 0.9, the limit is 0.2 and the move takes 5 steps of 0.18. A
    // zero move still takes one step, which is what pushes out a body that starts inside a
    // collider.
    int steps = std::max(1, static_cast<int>(std::ceil(glm::length(step) / stepLen)));
    step /= static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        p += step;
        // Leaving one blocker can push the circle into its neighbour, as in a corner, so the
        // pushes repeat until none is needed. The cap of three passes bounds the work when
        // blockers leave no room.
        for (int pass = 0; pass < 3; ++pass) {
            bool moved = false;
            for (auto& f : blockers) {
                glm::vec2 push = PushOut(f, p, radius);
                if (push.x != 0 || push.y != 0) {
                    p += push;
                    moved = true;
                }
            }
            if (!moved) break;
        }
    }
    return {p.x, from.y + delta.y, p.y};
}

bool PhysicsWorld::Blocked(const Collider* self, glm::vec3 position, float radius) const {
    glm::vec2 p{position.x, position.z};
    for (auto& f : Blockers(self, position.y)) {
        glm::vec2 push = PushOut(f, p, radius);
        // Compares the squared push, so an overlap up to about 0.0001 is ignored and a body
        // resting against a wall is not blocked by rounding.
        if (glm::dot(push, push) > 1e-8f) return true;
    }
    return false;
}

}  // namespace hearth
