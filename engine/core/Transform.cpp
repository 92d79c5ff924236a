/*
 * Stores placement relative to the parent and derives world values by walking up the parent chain.
 * World matrices are cached and checked against the local values and the parent's stamp on each
 * read, so code may write the local fields directly without telling anyone. Reparenting keeps the
 * child lists, the structure version and the owner's active state in step.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"

namespace hearth {

// Y (yaw), then X (pitch), then Z (roll), the order game authoring uses.
// An angle of zero turns nothing, and skipping it saves a sine and a cosine
// (most turns are about one or two axes).
glm::quat EulerDegrees(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    glm::quat q(1.0f, 0.0f, 0.0f, 0.0f);
    if (r.y != 0.0f) q = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    if (r.x != 0.0f) q = q * glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    if (r.z != 0.0f) q = q * glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return q;
}

// Reverses EulerDegrees by reading the angles out of the rotation matrix, where m[2][1] is minus
// the sine of the pitch.
glm::vec3 ToEulerDegrees(glm::quat q) {
    glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
    float y, z;
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so roll is
        // set to zero and yaw carries the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // Negative angles are wrapped, so -90 comes back as 270.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the removal, so the index counts the other siblings only. Moving A in A, B, C
    // to index 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        // For "arm/hand" this finds the first "arm" and then searches below it. If that one has no
        // "hand" the result is null; a second "arm" is not tried.
        Transform* head = Find(name.substr(0, slash));
        return head ? head->Find(name.substr(slash + 1)) : nullptr;
    }
    // Direct children are all checked before any deeper level, so a near match wins over one
    // nested under an earlier sibling.
    for (auto* c : children_)
        if (c->owner_->name == name) return c;
    for (auto* c : children_)
        if (auto* f = c->Find(name)) return f;
    return nullptr;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    parent_ = nullptr;
    ++SceneObject::structureVersion_;
}

// A transform counts as a child of itself; SetParent and DontDestroyOnLoad both work with that.
bool Transform::IsChildOf(const Transform* other) const {
    for (auto* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself or a descendant as parent prevents a cycle, which would make every walk up
    // the parents endless.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    // World values depend on the old parent, so they are read before detaching.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++SceneObject::structureVersion_;
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. The lower bound
        // avoids dividing by zero.
        localScale = ws / glm::max(ps, glm::vec3(1e-6f));
    }
    // Comes last, so hooks triggered by the refresh see the final parent and placement.
    owner_->OnParentChanged();
}

glm::vec3 Transform::localEulerAngles() const { return ToEulerDegrees(localRotation); }
void Transform::SetLocalEulerAngles(glm::vec3 d) { localRotation = EulerDegrees(d); }

// Brings the parent's cache up to date first, then compares. If a parent moves and its stamp goes
// from 7 to 12, a child still holding 7 rebuilds too, and so on down the chain as each is read.
// Stamp 0 means never built. The counter is shared by all transforms, so a rebuilt matrix never
// reuses an earlier stamp.
const Transform::World& Transform::WorldCache() const {
    static unsigned long long lastStamp = 0;
    const World* parent = parent_ ? &parent_->WorldCache() : nullptr;
    World& w = world_;
    if (w.stamp != 0 && w.parent == parent_ && (!parent || w.parentStamp == parent->stamp) &&
        w.position == localPosition && w.rotation == localRotation && w.scale == localScale)
        return w;
    // translate * rotate * scale, written out: the rotation's columns scaled, the position last.
    const glm::mat3 r = glm::mat3_cast(localRotation);
    const glm::mat4 m(glm::vec4(r[0] * localScale.x, 0.0f), glm::vec4(r[1] * localScale.y, 0.0f),
                      glm::vec4(r[2] * localScale.z, 0.0f), glm::vec4(localPosition, 1.0f));
    w.matrix = parent ? parent->matrix * m : m;
    w.position = localPosition;
    w.rotation = localRotation;
    w.scale = localScale;
    w.parent = parent_;
    w.parentStamp = parent ? parent->stamp : 0;
    w.stamp = ++lastStamp;
    return w;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldCache().matrix; }

glm::vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(glm::quat world) {
    // Undoes the parent's world rotation, so that rotation() multiplies back to the requested
    // value.
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return ToEulerDegrees(rotation()); }
void Transform::SetEulerAngles(glm::vec3 d) { SetRotation(EulerDegrees(d)); }

// Multiplies scales axis by axis and ignores rotations in between, so under a rotated, unevenly
// scaled parent it can differ from the matrix.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(WorldCache().matrix * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(WorldCache().matrix) * glm::vec4(world, 1));
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    glm::vec3 dir = target - position();
    // A target within about 0.00001 units gives no usable direction, and normalizing zero would
    // yield NaN, so the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-10f) return;
    dir = glm::normalize(dir);
    // Looking almost straight along the up vector leaves the sideways axis undefined, for example
    // straight up with Y as up, so Z is used as up instead.
    if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = {0, 0, 1};
    // quatLookAt faces -Z; our forward is +Z.
    SetRotation(glm::quatLookAt(-dir, worldUp));
}

}  // namespace hearth
