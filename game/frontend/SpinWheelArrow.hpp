#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/Physics2D.hpp"

namespace hearth {
class TweenAnimation;
}

namespace Hearthline {

class MainMenuManager;

// The wheel's pointer: it ticks each time a peg tagged "SpinSound" passes
// its 2D trigger, and flicks back a little as it does.
class SpinWheelArrow : public hearth::Behaviour<SpinWheelArrow>, public hearth::ui::TriggerListener2D {
public:
    MainMenuManager* mainMenuManager = nullptr;
    // Optional: the flick, restarted on every tick.
    hearth::TweenAnimation* flick = nullptr;

    static constexpr const char* kTag = "SpinSound";

    int ticks() const { return ticks_; }

    void OnTriggerEnter2D(hearth::ui::CircleCollider2D& other) override;

private:
    int ticks_ = 0;
};

}  // namespace Hearthline
