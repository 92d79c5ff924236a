#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace hearth {
class Collider;
}

namespace Hearthline {

// On each tutorial trigger volume: the player walking in offers the
// tutorial's own button for that place (or, in the kitchen, moves the
// tutorial on); walking out takes the button away. It does not look at the
// tutorial flag: these volumes exist only while the tutorial does.
class CheckTriggerTut : public hearth::Behaviour<CheckTriggerTut> {
public:
    // Which of the tutorial's places a volume of that tag is.
    enum class Place { None, OfficeDoors, PC, CashCounter, Kitchen };
    static Place PlaceOf(const std::string& tag);

    void OnTriggerEnter(hearth::Collider& other) override;
    void OnTriggerExit(hearth::Collider& other) override;

private:
    void Reach(const hearth::Collider& other, bool entering);
};

}  // namespace Hearthline
