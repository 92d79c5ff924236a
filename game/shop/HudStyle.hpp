#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/render/Material.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"

namespace hearth {
class Scene;
class SceneObject;
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace hearth

// The look of the shop's screens: one palette, a few widget builders and the
// icons, all drawn by code so every screen of the game matches.
namespace Hearthline::Hud {

// Anchor points of a rect in its parent (x right, y up).
inline constexpr glm::vec2 kLeft{0.0f, 0.5f};
inline constexpr glm::vec2 kRight{1.0f, 0.5f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTopCentre{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottomCentre{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

inline constexpr glm::vec4 Ink = hearth::Rgb(0x3b2f2a);
inline constexpr glm::vec4 Cream = hearth::Rgb(0xfff7ec);
inline constexpr glm::vec4 White = hearth::Rgb(0xffffff);
inline constexpr glm::vec4 Green = hearth::Rgb(0x5cc46a);
inline constexpr glm::vec4 Red = hearth::Rgb(0xe8604c);
inline constexpr glm::vec4 Orange = hearth::Rgb(0xf39c3d);
inline constexpr glm::vec4 Blue = hearth::Rgb(0x3fa7d6);
inline constexpr glm::vec4 Teal = hearth::Rgb(0x36b5a8);
inline constexpr glm::vec4 Purple = hearth::Rgb(0x8e6cef);
inline constexpr glm::vec4 Gold = hearth::Rgb(0xf6c945);
inline constexpr glm::vec4 Night = hearth::Rgb(0x2a2340);

// A UI object placed at `position` from `anchor` of its parent (pivot at the
// same fraction of itself).
hearth::ui::RectTransform* Widget(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// A holder at `position` from its parent's centre that scales itself down
// (never up) to stay whole on the canvas at any UI size; `size` is what it
// must keep in view (a card with its ribbon, a dialog's parts).
hearth::Transform* FitHolder(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                             glm::vec2 position, glm::vec2 size, float margin = 4.0f);
// A UI object filling its parent, less the insets.
hearth::ui::RectTransform* Filler(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                                  float left = 0, float bottom = 0, float right = 0, float top = 0);
// An image on obj; without a sprite a plain rectangle.
hearth::ui::Image* Paint(hearth::SceneObject* obj, glm::vec4 color, hearth::ui::SpriteRef sprite = nullptr,
                         bool raycastTarget = true);
// A label filling its parent (less the insets), centred, with a soft dark edge
// when `outlined`, so it reads on any colour.
hearth::ui::Text* Label(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                        const std::string& text, float size, glm::vec4 color, bool bold = true,
                        bool outlined = false);
// A picture child at `position` from its parent's centre.
hearth::ui::Image* Picture(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                           hearth::ui::SpriteRef sprite, glm::vec2 position, glm::vec2 size,
                           glm::vec4 color = White);
// A card-faced button named `name`: its Image is the face, tinted by state.
hearth::ui::Button* CardButton(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                               float radius);
// A bold, unwrapped text in its own rect at `position` from `anchor` of its
// parent; it does not catch the pointer.
hearth::ui::Text* TextAt(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& text,
                         float fontSize, glm::vec4 color,
                         hearth::ui::HorizontalAlign h = hearth::ui::HorizontalAlign::Left);
// A small glyph on a button (its top right corner unless placed), after the
// device used last: a key cap reading `key` ("Esc", child "KeyGlyph") or the
// pad's button `padKey` (child "PadGlyph"): a face button as a disc in its
// usual colour ("B" in red), Start and the like as a dark pill.
hearth::SceneObject* KeyHint(hearth::Scene& scene, hearth::Transform* button, const std::string& key,
                             const std::string& padKey = "B", glm::vec2 anchor = kTopRight,
                             glm::vec2 position = {14.0f, 14.0f});
// Makes `hint` read `keyboardText` or `padText` after the device used last.
hearth::ui::Text* FollowDevice(hearth::ui::Text* hint, const std::string& keyboardText,
                               const std::string& padText);
// A card button with a caption child named "Caption".
hearth::ui::Button* CaptionedButton(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                                    const std::string& caption, float fontSize, glm::vec4 ink = White);

// A gentle endless swell that says "tap me"; from 1 again each time it shows.
void Breathe(hearth::SceneObject* obj, float amount = 1.08f);

// Faces. A card has a soft drop shadow, a darker lip under it and a glossy
// top; a panel only the shadow. They draw in the image's colour.
hearth::ui::SpriteRef CardSprite(float radius, float lip = 10, std::string name = "card");
hearth::ui::SpriteRef PanelSprite(float radius, std::string name = "panel");

// Icons, drawn in the image's colour unless they have colours of their own.
namespace Icons {
hearth::ui::SpriteRef Coin();  // gold, with a dollar mark
hearth::ui::SpriteRef Pause();
hearth::ui::SpriteRef Play();
hearth::ui::SpriteRef Home();
hearth::ui::SpriteRef Monitor();
hearth::ui::SpriteRef Chat();
hearth::ui::SpriteRef Sun();
hearth::ui::SpriteRef Video();
hearth::ui::SpriteRef Warning();
hearth::ui::SpriteRef Close();
hearth::ui::SpriteRef Box();
hearth::ui::SpriteRef Burger();
hearth::ui::SpriteRef Pan();  // a frying pan, for the kitchen machines
// A hand pointing down; the tip of its finger at (0.36, 0.96) of the square.
hearth::ui::SpriteRef Hand();
// A shop front with its door open or shut.
hearth::ui::SpriteRef Storefront(bool open);
}  // namespace Icons

// The two faces of the open/close-shop button: a card with the shop front
// and the action it will take written under it.
hearth::ui::SpriteRef OpenOfficeFace();
hearth::ui::SpriteRef CloseOfficeFace();

// The game's own icon (desktop entry, window): the open shop front on the
// green card of the open-shop button, drawn into a square of kAppIconSize.
inline constexpr float kAppIconSize = 256.0f;
void DrawAppIcon(hearth::ui::Painter& p);

}  // namespace Hearthline::Hud
