/*
 * Picks a picture on each enable without excluding the last one, so the same picture can come up
 * twice running.
 */
#include "game/frontend/RandomBg.hpp"

#include "engine/core/Random.hpp"
#include "engine/ui/Image.hpp"

namespace Hearthline {

void RandomBg::OnEnable() {
    if (!LoadingImg || randomBg.empty()) return;
    shown_ = hearth::Random::Range(0, static_cast<int>(randomBg.size()));
    LoadingImg->sprite = randomBg[static_cast<size_t>(shown_)];
}

}  // namespace Hearthline
