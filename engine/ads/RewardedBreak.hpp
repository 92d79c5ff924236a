#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/ui/Sprite.hpp"

namespace hearth::ui {
class Image;
class Text;
}  // namespace hearth::ui

namespace hearth::ads {

class RewardedAd;

// One promotion a break can play: the game hands in its own (the studio's
// other games); the network has a plain one of its own until then. The
// picture may animate by reading the unscaled clock when it is drawn.
struct Creative {
    std::string title;
    std::string tagline;
    glm::vec4 background{0.16f, 0.14f, 0.3f, 1.0f};
    glm::vec4 accent{1.0f, 0.78f, 0.27f, 1.0f};
    ui::SpriteRef picture;
};

// The full-screen break: a canvas above every game canvas in the persistent
// scene, named "RewardedBreak", with the promotion, a countdown
// ("RewardedBreakCountdown"), a progress bar and the close control
// "RewardedBreakClose", usable at any time; closing before the countdown
// ends forfeits the reward. It runs on unscaled time, so a paused game does
// not stop it, and it stops the game's clock while it is up (as a phone
// pauses a game under a full-screen ad): what the clock was is put back when
// the break goes, unless something else changed it meanwhile.
class RewardedBreak : public Behaviour<RewardedBreak> {
public:
    // Promotions are played in turn, one per break.
    static void SetCreatives(std::vector<Creative> creatives);
    // Builds a break for ad and returns its root object's id.
    static int Open(std::weak_ptr<RewardedAd> ad, double seconds);
    // Removes the break with that root id, if it is still there; no events.
    static void Close(int rootId);

    std::weak_ptr<RewardedAd> ad;
    double seconds = 15;
    double elapsed = 0;
    bool watched = false;
    ui::Text* countdown = nullptr;
    ui::Image* countdownFace = nullptr;
    ui::Image* progress = nullptr;
    ui::Text* closeHint = nullptr;

    void Update() override;
    void OnDestroy() override;
    // The close control's handler.
    void CloseByPlayer();

private:
    void ShowWatched();
    bool stoppedClock_ = false;
    float clockBefore_ = 1.0f;
};

}  // namespace hearth::ads
