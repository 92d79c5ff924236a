#pragma once

namespace Hearthline::Events {

// Marker of every event type the bus carries.
struct IBaseEvent {
    virtual ~IBaseEvent() = default;
};

}  // namespace Hearthline::Events
