#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace hearth::ui {
class Image;
}

namespace Hearthline {

// A loading panel's background: a picture drawn at random from randomBg
// each time the panel shows.
class RandomBg : public hearth::Behaviour<RandomBg> {
public:
    hearth::ui::Image* LoadingImg = nullptr;
    // At least one picture.
    std::vector<hearth::ui::SpriteRef> randomBg;

    // Index of the picture on show, -1 before the first.
    int shown() const { return shown_; }

    void OnEnable() override;

private:
    int shown_ = -1;
};

}  // namespace Hearthline
