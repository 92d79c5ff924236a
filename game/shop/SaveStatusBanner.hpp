#pragma once
#include <string>

#include "engine/core/Component.hpp"

namespace hearth {
namespace ui {
class Text;
}
}  // namespace hearth

namespace Hearthline {

// A HUD strip that stays up for as long as progress cannot be saved (a
// read-only or locked save, one that could not be opened, a failing commit)
// and says why; it goes away by itself when saving works again.
class SaveStatusBanner : public hearth::Behaviour<SaveStatusBanner> {
public:
    hearth::SceneObject* banner = nullptr;  // shown only while there is a problem
    hearth::ui::Text* bannerText = nullptr;

    static std::string Message(const std::string& problem);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::string shown_;
    int stateProvider_ = 0;
};

}  // namespace Hearthline
