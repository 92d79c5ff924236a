/*
 * Builds and runs the full-screen break of a rewarded ad. Open takes the next creative from a
 * shared pool, lays out canvas, backdrop, top bar and promotion, and stops the game clock; the
 * component's Update then counts unscaled time and reports to the ad once the countdown is over.
 * The ad is held weakly throughout, so a break never keeps one alive. The close control and Close
 * both destroy the canvas, but only the control tells the ad, and OnDestroy gives the clock back.
 */
#include "engine/ads/RewardedBreak.hpp"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/ads/RewardedAd.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace hearth::ads {
namespace {

using ui::Painter;
using ui::Rect;
using ui::Sprite;
using ui::SpriteRef;

// Above every game canvas, below the development overlays.
constexpr int kBreakSortOrder = 30000;

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.35f};
constexpr glm::vec4 kEarned{0.36f, 0.77f, 0.42f, 1.0f};

// next counts the creatives handed out and is reduced modulo the list size on reading, so it need
// not wrap itself.
struct Creatives {
    std::vector<Creative> list;
    size_t next = 0;
};
// Built on first use and shared by all breaks. There is no lock, so SetCreatives and Open belong
// on the same thread.
Creatives& Pool() {
    static Creatives c;
    return c;
}

// The network's own promotion: a play badge with sparks circling it.
SpriteRef PlainPicture() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 c) {
            // Unscaled time, because Open sets the time scale to 0 and the scaled clock would
            // leave the picture frozen. Sizes are fractions of the rect: 600 wide gives a badge
            // radius of 204, pulsing between about 198 and 210.
            const float t = static_cast<float>(Time::unscaledTime);
            const glm::vec2 o = r.center();
            const float rad = r.width() * 0.34f * (1.0f + 0.03f * std::sin(t * 3.0f));
            p.FillCircle(o + glm::vec2(0, 10), rad, {0, 0, 0, 0.2f * c.a});
            p.FillCircle(o, rad, {1.0f, 0.78f, 0.27f, c.a});
            p.FillTriangle(o + glm::vec2(-rad * 0.3f, -rad * 0.45f), o + glm::vec2(rad * 0.5f, 0),
                           o + glm::vec2(-rad * 0.3f, rad * 0.45f), {1, 1, 1, c.a});
            // Six sparks 60 degrees apart, turning at 0.8 radians a second, so a round takes about
            // 7.9 s. At 600 wide they circle at 270 with radius 18, reaching 288 of the 300
            // available.
            for (int i = 0; i < 6; ++i) {
                float a = t * 0.8f + i * glm::two_pi<float>() / 6;
                p.FillCircle(o + glm::vec2(std::cos(a), std::sin(a)) * r.width() * 0.45f, r.width() * 0.03f,
                             {1, 1, 1, 0.8f * c.a});
            }
        },
        "HousePromotion");
}

// Returns a copy, so replacing the pool during a break leaves the one on screen alone. With three
// creatives the breaks play 0, 1, 2, 0; an empty pool gives the built-in promotion and does not
// move the counter.
Creative NextCreative() {
    Creatives& pool = Pool();
    if (pool.list.empty())
        return {"More games from the studio",
                "Made with care, free to try.",
                {0.16f, 0.14f, 0.3f, 1.0f},
                {1.0f, 0.78f, 0.27f, 1.0f},
                PlainPicture()};
    Creative c = pool.list[pool.next % pool.list.size()];
    ++pool.next;
    // Fills in the copy only; the pool entry keeps its empty picture.
    if (!c.picture) c.picture = PlainPicture();
    return c;
}

// Slow diagonal bands drifting across the backdrop.
SpriteRef Bands(glm::vec4 base) {
    // base is captured by value because the sprite goes on being drawn after the caller has
    // returned.
    return Sprite::Icon(
        [base](Painter& p, const Rect& r, glm::vec4 c) {
            p.FillRect(r, base * c);
            // Bands repeat every 2 * w = 360 units and move 40 a second, so shift wraps after 9 s
            // by exactly one period and the jump cannot be seen.
            const float w = 180.0f, shift = std::fmod(static_cast<float>(Time::unscaledTime) * 40.0f, 2 * w);
            // A band leans sideways by the rect's height, so the first one starts at least that
            // far left of the edge; otherwise a corner would be left without bands.
            for (float x = r.min.x - r.height() - 2 * w + shift; x < r.max.x; x += 2 * w)
                p.FillConvex({{x, r.max.y},
                              {x + r.height(), r.min.y},
                              {x + r.height() + w, r.min.y},
                              {x + w, r.max.y}},
                             {1, 1, 1, 0.05f * c.a});
        },
        "BreakBands");
}

SpriteRef CloseCross() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 c) {
            const glm::vec2 o = r.center();
            // k is how far the arms reach along each axis: at 104 wide the radius is 52 and k
            // about 18.7, which puts the tips about 26.5 from the centre, well inside the ring.
            const float rad = r.width() * 0.5f, k = rad * 0.36f;
            p.FillCircle(o, rad, {0, 0, 0, 0.55f * c.a});
            p.StrokeCircle(o, rad - 3, {1, 1, 1, 0.85f * c.a}, 4);
            p.Line(o - glm::vec2(k), o + glm::vec2(k), {1, 1, 1, c.a}, 8);
            p.Line(o + glm::vec2(-k, k), o + glm::vec2(k, -k), {1, 1, 1, c.a}, 8);
        },
        "BreakClose");
}

ui::RectTransform* Make(Scene& s, const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                        glm::vec2 size) {
    auto* rect = s.CreateObject(name, parent)->AddComponent<ui::RectTransform>();
    rect->Place(anchor, pos, size, anchor);
    return rect;
}

// Raycasting is off unless asked for, so decoration takes no taps. Only the backdrop, the picture
// and the close control turn it on.
ui::Image* Paint(SceneObject* obj, glm::vec4 color, SpriteRef sprite, bool raycast = false) {
    auto* image = obj->AddComponent<ui::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = raycast;
    return image;
}

// Fills its parent; callers that need margins call Stretch again on the result. The text takes no
// raycasts, so it cannot steal a tap from the control beneath it.
ui::Text* Label(Scene& s, const std::string& name, Transform* parent, const std::string& text, float size,
                bool bold, ui::HorizontalAlign align = ui::HorizontalAlign::Center) {
    auto* obj = s.CreateObject(name, parent);
    obj->AddComponent<ui::RectTransform>()->Stretch();
    auto* label = obj->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = kWhite;
    label->raycastTarget = false;
    label->SetAlignment(align, ui::VerticalAlign::Middle);
    return label;
}

// Rounds up, so 0.4 s left still reads 1 and 0 appears only when nothing is left. The clamp keeps
// an overshooting frame from giving a negative number.
std::string CountdownText(double left) {
    return fmt::format("Reward in {} s", static_cast<int>(std::ceil(std::max(0.0, left))));
}

// Reads view.seconds for the first countdown text, so Open has to set it before. The pointers
// stored in view are what Update and ShowWatched change later.
void BuildTopBar(Scene& s, RewardedBreak& view, Transform* root) {
    auto* tag = Make(s, "RewardedBreakSponsor", root, {0, 1}, {40, -36}, {300, 72});
    Paint(tag->sceneObject(), kShade, Sprite::RoundedRect(33));
    Label(s, "Text", tag->transform(), "AD  -  PROMOTION", 30, true);

    auto* pill = Make(s, "RewardedBreakTimer", root, {1, 1}, {-170, -36}, {360, 96});
    view.countdownFace = Paint(pill->sceneObject(), kShade, Sprite::RoundedRect(45));
    view.countdown =
        Label(s, "RewardedBreakCountdown", pill->transform(), CountdownText(view.seconds), 40, true);

    auto* close = Make(s, "RewardedBreakClose", root, {1, 1}, {-36, -32}, {104, 104});
    Paint(close->sceneObject(), kWhite, CloseCross(), true);
    auto* button = close->sceneObject()->AddComponent<ui::Button>();
    // The listener keeps a handle and looks the view up at each click, so a click that comes after
    // the view is gone does nothing.
    Handle<RewardedBreak> h(&view);
    button->onClick.AddPersistentListener([h] {
        if (RewardedBreak* v = h.Get()) v->CloseByPlayer();
    });
    auto* hint = Make(s, "RewardedBreakCloseHint", root, {1, 1}, {-36, -140}, {520, 50});
    view.closeHint = Label(s, "Text", hint->transform(), "Closing now gives no reward", 28, false,
                           ui::HorizontalAlign::Right);
    view.closeHint->color = {1, 1, 1, 0.75f};
}

void BuildPromotion(Scene& s, RewardedBreak& view, Transform* root, const Creative& c) {
    auto* frame = Make(s, "RewardedBreakPicture", root, {0.5f, 0.5f}, {-430, 10}, {600, 600});
    Paint(frame->sceneObject(), kWhite, c.picture, true);
    auto* click = frame->sceneObject()->AddComponent<ui::Button>();
    // Copied from the view, which must already have its ad. Being weak, it lets the ad go while
    // the button lives on; a tap then finds nothing to report to.
    std::weak_ptr<RewardedAd> ad = view.ad;
    click->onClick.AddPersistentListener([ad] {
        if (auto a = ad.lock()) a->BreakClicked();
    });

    auto* words = Make(s, "RewardedBreakWords", root, {0.5f, 0.5f}, {330, 10}, {860, 520});
    auto* title =
        Label(s, "RewardedBreakTitle", words->transform(), c.title, 92, true, ui::HorizontalAlign::Left);
    title->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(0, 240, 0, 0);
    auto* tagline =
        Label(s, "RewardedBreakTagline", words->transform(), c.tagline, 44, false, ui::HorizontalAlign::Left);
    tagline->sceneObject()->GetComponent<ui::RectTransform>()->Stretch(0, 60, 0, 300);
    tagline->color = {1, 1, 1, 0.85f};
    auto* badge = Make(s, "RewardedBreakBadge", words->transform(), {0, 0}, {0, 0}, {420, 80});
    Paint(badge->sceneObject(), c.accent, Sprite::RoundedRect(37));
    Label(s, "Text", badge->transform(), "FREE TO PLAY", 38, true)->color = {0.12f, 0.1f, 0.2f, 1.0f};

    auto* track = Make(s, "RewardedBreakTrack", root, {0.5f, 0}, {0, 60}, {1600, 22});
    Paint(track->sceneObject(), kShade, Sprite::RoundedRect(11));
    // A child of the track stretched over it, so the bar takes the track's size and only
    // fillAmount decides how much of it shows.
    auto* bar = s.CreateObject("RewardedBreakProgress", track->transform());
    bar->AddComponent<ui::RectTransform>()->Stretch();
    view.progress = Paint(bar, c.accent, Sprite::RoundedRect(11));
    view.progress->type = ui::Image::Type::Filled;
    view.progress->fillMethod = ui::Image::FillMethod::Horizontal;
    view.progress->fillAmount = 0;
}

}  // namespace

// Starting again at 0 makes the new list begin with its first entry. An empty list brings the
// built-in promotion back.
void RewardedBreak::SetCreatives(std::vector<Creative> creatives) {
    Pool().list = std::move(creatives);
    Pool().next = 0;
}

int RewardedBreak::Open(std::weak_ptr<RewardedAd> ad, double seconds) {
    Scene& s = SceneManager::PersistentScene();
    const Creative c = NextCreative();
    SceneObject* canvas = s.CreateObject("RewardedBreakCanvas");
    canvas->AddComponent<ui::Canvas>()->sortOrder = kBreakSortOrder;
    canvas->AddComponent<ui::RectTransform>();
    auto* root = s.CreateObject("RewardedBreak", canvas->transform());
    root->AddComponent<ui::RectTransform>()->Stretch();
    // The backdrop catches every tap: nothing of the game is reachable under a break.
    Paint(root, kWhite, Bands(c.background), true);

    auto* view = root->AddComponent<RewardedBreak>();
    // A clock already at 0 is not claimed, so a game paused before the break is still paused after
    // it. A game at 0.5 gets 0.5 back.
    if (Time::timeScale != 0.0f) {
        view->stoppedClock_ = true;
        view->clockBefore_ = Time::timeScale;
        Time::timeScale = 0.0f;
    }
    // The ad and the length must be in place before the builders run, as these copy the one and
    // print the other. A negative length becomes 0 and completes on the first Update.
    view->ad = std::move(ad);
    view->seconds = std::max(0.0, seconds);
    BuildTopBar(s, *view, root->transform());
    BuildPromotion(s, *view, root->transform(), c);
    // The id is the canvas's, not that of the "RewardedBreak" object under it, so Close takes down
    // the whole tree.
    return canvas->GetInstanceID();
}

void RewardedBreak::Close(int rootId) {
    // The cast turns an unknown id, or one of another kind of object, into null, so closing twice
    // or late does nothing.
    if (auto* obj = dynamic_cast<SceneObject*>(Object::FindByInstanceID(rootId)))
        if (!obj->isDestroyed()) Destroy(obj);
}

void RewardedBreak::Update() {
    if (watched) return;
    elapsed += Time::unscaledDeltaTime;
    // After 3.75 s of 15 the bar stands at 0.25 and the text says 12 s, from 11.25 rounded up. A
    // length of 0 shows a full bar instead of dividing by it.
    if (progress)
        progress->fillAmount = seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f;
    if (countdown) countdown->text = CountdownText(seconds - elapsed);
    // Comes last so that the earned text replaces the countdown written just above.
    if (elapsed >= seconds) ShowWatched();
}

void RewardedBreak::OnDestroy() {
    // Restores the clock only if this break stopped it and it still stands at 0; a value set by
    // something else in the meantime is kept.
    if (stoppedClock_ && Time::timeScale == 0.0f) Time::timeScale = clockBefore_;
}

void RewardedBreak::ShowWatched() {
    // Set first: it ends the counting in Update, so the ad hears of a watched break once. The
    // break stays up until it is closed.
    watched = true;
    if (countdown) countdown->text = "Reward earned!";
    if (countdownFace) countdownFace->color = kEarned;
    if (closeHint) closeHint->text = "Reward earned - close to go back";
    if (auto a = ad.lock()) a->BreakWatched();
}

void RewardedBreak::CloseByPlayer() {
    // Locked before the destruction, and afterwards only this local is used, since the component
    // goes with the canvas. The ad gets the same call for an early close and a late one; what
    // differs is whether BreakWatched came before.
    auto a = ad.lock();
    SceneObject* canvas = transform()->parent() ? transform()->parent()->sceneObject() : sceneObject();
    Destroy(canvas);
    if (a) a->BreakClosed();
}

}  // namespace hearth::ads
