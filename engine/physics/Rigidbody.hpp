#pragma once
#include "engine/core/Component.hpp"

namespace hearth {

// Marks an object (and its children's colliders) as a mover: only movers
// raise trigger events. It carries no dynamics; movers are moved by their
// own code or by navigation.
class Rigidbody : public Behaviour<Rigidbody> {};

}  // namespace hearth
