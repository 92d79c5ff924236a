#pragma once
#include "engine/core/Component.hpp"

namespace hearth {
class Collider;
}

namespace Hearthline {

// On the player character: outside the tutorial, walking into the PC's, the
// sign board's or the cash counter's volume offers the matching HUD button
// and outlines the thing; walking out takes both away again.
class CharacterHandler : public hearth::Behaviour<CharacterHandler> {
public:
    void OnTriggerEnter(hearth::Collider& other) override;
    void OnTriggerExit(hearth::Collider& other) override;

    // The player stands in the cash counter's volume.
    bool AtCashCounter() const { return atCashCounter_; }
    // After the checkout view closes with the player still at the counter:
    // SERVE and the counter's outline come back, as on walking in.
    void OfferCashCounterAgain();

private:
    void Reach(const hearth::Collider& other, bool entering);

    bool atCashCounter_ = false;
};

}  // namespace Hearthline
