#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/ui/Sprite.hpp"

namespace Hearthline {

// One house ad: another app of the studio.
struct AdData {
    // Shown under the picture.
    std::string _name;
    // The app's package id on the store.
    std::string _link;
    hearth::ui::SpriteRef _bannerSprite;
    glm::vec4 _color{1.0f};
};

// The house ads in display order (content/house_ads.json); at least one.
struct QM_CustomAdData {
    std::vector<AdData> _ads;
};

}  // namespace Hearthline
