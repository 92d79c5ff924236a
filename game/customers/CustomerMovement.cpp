#include "game/customers/CustomerMovement.hpp"
