#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace hearth {

class SceneObject;

// Placement of a scene object relative to its parent. World values are
// derived from the parent chain on request.
class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;

    SceneObject* sceneObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Depth-first search of descendants by object name ("a/b" walks a path).
    Transform* Find(std::string_view name) const;

    // Keeps the world placement when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    // Changes whenever the world matrix is made anew: a cache of anything
    // derived from the placement is current while this stays the same.
    unsigned long long worldStamp() const { return WorldCache().stamp; }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // Turns so that forward points at target (kept level with worldUp).
    void LookAt(glm::vec3 target, glm::vec3 worldUp = {0, 1, 0});

    bool IsChildOf(const Transform* other) const;

private:
    friend class SceneObject;
    friend class Scene;
    // The world matrix as last made, with what it was made from. The local
    // values are public fields, so instead of being told of a change the
    // cache compares them; the parent's matrix is known by its stamp, which
    // no other matrix ever had.
    struct World {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        unsigned long long parentStamp = 0;
        unsigned long long stamp = 0;  // 0: never made
    };
    const World& WorldCache() const;
    void DetachFromParent();
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable World world_;
};

glm::quat EulerDegrees(glm::vec3 degrees);
glm::vec3 ToEulerDegrees(glm::quat q);

}  // namespace hearth
