#pragma once
#include "engine/core/Component.hpp"

namespace Hearthline {

// The customer agent. Its behaviour arrives with the customer flow; the pool
// only needs the type to register the customers it creates.
class CustomerMovement : public hearth::Behaviour<CustomerMovement> {};

}  // namespace Hearthline
