/*
 * Event types without data: a subscriber learns only that one was triggered.
 */
#pragma once
#include "game/events/IBaseEvent.hpp"

namespace Hearthline::Relay::Events {

struct AddToCart : Hearthline::Events::IBaseEvent {};
struct PlaceOrder : Hearthline::Events::IBaseEvent {};

}  // namespace Hearthline::Relay::Events
