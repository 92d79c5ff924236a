/*
 * Finds the tag that stands for a collider in a trigger event.
 */
#include "game/shop/TriggerTags.hpp"

#include "engine/physics/Collider.hpp"

namespace Hearthline::TriggerTags {

const std::string& TagOf(const hearth::Collider& other) {
    const hearth::SceneObject* own = other.sceneObject();
    if (own->tag != "Untagged") return own->tag;
    // An untagged collider with no body falls through to "Untagged".
    if (const hearth::Rigidbody* body = other.attachedRigidbody()) return body->sceneObject()->tag;
    return own->tag;
}

}  // namespace Hearthline::TriggerTags
