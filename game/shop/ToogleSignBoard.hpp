#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

namespace hearth {
class BoxCollider;
}  // namespace hearth

namespace Hearthline {

// The open/closed sign by the door. It shows the closed face whenever it
// becomes active, until something says the shop is open.
class ToogleSignBoard : public hearth::Behaviour<ToogleSignBoard> {
public:
    // The material of the sign's face; it takes one of the two faces.
    hearth::Material* BoardMat = nullptr;
    hearth::Material Open;
    hearth::Material Close;
    // The sign's trigger volume, switched off at night.
    hearth::BoxCollider* TriggerCol = nullptr;

    void ToggleBoard(bool OpenOffice);

    void OnEnable() override;
};

}  // namespace Hearthline
