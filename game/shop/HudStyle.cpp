/*
 * Draws the shop's interface in code and builds the widgets that carry it. Widget and Filler
 * create an object with a RectTransform, Paint puts an Image on it, and CardButton,
 * CaptionedButton and KeyHint combine these. The sprite makers hand Sprite::Icon a lambda that
 * takes a painter, a rect and the image's colour; its settings are captured by value so it can
 * outlive the call that made it. Cards, panels and coins have two ways of painting, one for opaque
 * colours and one for see-through ones, and the two have to look alike. Widget anchors count y
 * upwards, while the drawing code counts it downwards.
 */
#include "game/shop/HudStyle.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <initializer_list>

#include "engine/anim/TweenAnimation.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FitInCanvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Outline.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "game/shop/DeviceHint.hpp"

namespace Hearthline::Hud {
namespace {

using hearth::Rgb;
using hearth::ui::Painter;
using hearth::ui::Rect;
using hearth::ui::Sprite;
using hearth::ui::SpriteRef;

// Multiplies channel by channel, alpha included: a white tint leaves the piece's own colour as
// written, and a tint of alpha 0.5 fades it by half.
glm::vec4 Tinted(glm::vec4 own, glm::vec4 tint) {
    return own * tint;
}
// Scales only the colour channels; alpha stays, so a darker lip is as see-through as its face.
glm::vec4 Darker(glm::vec4 c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

void CentredText(Painter& p, glm::vec2 centre, float size, glm::vec4 color, std::string_view text,
                 bool bold) {
    float w = hearth::ui::MeasureText(text, size, bold);
    p.Text({centre.x - w * 0.5f, centre.y - size * 0.62f}, size, color, text, bold);
}

// Paint at or above this alpha hides what lies under it.
constexpr float kOpaque = 0.999f;

// Straight-alpha source-over of two colours: one layer that looks like `top`
// drawn over `under`.
glm::vec4 Over(glm::vec4 top, glm::vec4 under) {
    // The lower layer counts only through what the top one lets by: black at 0.16 over black at
    // 0.10 gives 0.16 + 0.10 * 0.84 = 0.244.
    const float a = top.a + under.a * (1.0f - top.a);
    // Two fully transparent layers have no colour to average; without this the next line would
    // divide by zero.
    if (a <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 rgb = (glm::vec3(top) * top.a + glm::vec3(under) * under.a * (1.0f - top.a)) / a;
    return {rgb, a};
}

// r less `left` ... on each side (negative grows it).
Rect Inset(const Rect& r, float left, float top, float right, float bottom) {
    return {r.min + glm::vec2(left, top), r.max - glm::vec2(right, bottom)};
}

// The square round a circle, for drawing it as a fully rounded rect.
Rect Around(glm::vec2 centre, float radius) {
    // The rect alone is a square; it becomes a circle only when the same radius is passed as its
    // rounding.
    return {centre - glm::vec2(radius), centre + glm::vec2(radius)};
}

// A soft drop shadow: its rect, rounding and darkness (scaled by the face's alpha).
struct Shade {
    // Lists of these are painted in order, so the first one lies lowest. The darkness is the alpha
    // of plain black before the face's own alpha is applied.
    Rect rect;
    float radius;
    float darkness;
};

// The drop shadows of a face of rect `body`. Under an opaque face only their
// bands outside it show, so only those are drawn, tucked a unit under its
// edge where the face's soft edge blends over them; a see-through face lets
// them show through, and `face` comes back as the one colour the face takes
// over them, so it is drawn once instead of over full-size shadow layers.
// (The shadows start a few units below the face's top: that strip takes the
// shadowed colour too, a difference of a few levels at most.)
glm::vec4 DrawShades(Painter& p, const Rect& body, float radius, glm::vec4 face,
                     std::initializer_list<Shade> shades) {
    const bool opaque = face.a >= kOpaque;
    // The tuck is for opaque faces only. Under a see-through face the overlap would show as a
    // darker line, so there the band ends exactly at the body's edge.
    const float tuck = opaque ? 1.0f : 0.0f;
    glm::vec4 under(0.0f);
    for (const Shade& s : shades) {
        // Where the shadow's sides meet the face's, the band stays closed.
        const bool flush = s.rect.min.x >= body.min.x;
        // A contact shadow with the body's own left edge is flush and gets no side tuck, while one
        // that starts 3 units further out has its hole narrowed by a unit on each side.
        const float side = flush ? 0.0f : tuck;
        const glm::vec4 shade{0.0f, 0.0f, 0.0f, s.darkness * face.a};
        // The second rect is the hole left unpainted. Its top is never inset, and its rounding
        // shrinks with the sides, held at zero for bodies with square corners.
        p.FillBand(s.rect, s.radius, Inset(body, side, 0.0f, side, tuck), std::max(0.0f, radius - side),
                   shade);
        // Gathers the shadows in the order they are painted, so this one goes over the earlier
        // ones. Only a see-through face uses the result.
        under = Over(shade, under);
    }
    // With a face alpha of 0.5 and shades of 0.10 and 0.14, the shadows come to 0.07 + 0.05 * 0.93
    // = 0.1165 and the returned colour has an alpha of 0.5 + 0.1165 * 0.5 = 0.558. The caller must
    // paint the face in this colour, not in its own.
    return opaque ? face : Over(face, under);
}

// The rect holds the face and the lip below it, but the shadows reach outside: 3 units to each
// side and 9 below. Whoever places a card near an edge has to leave that room. Radius and lip are
// in the rect's units and do not grow with it.
void DrawCard(Painter& p, const Rect& r, glm::vec4 color, float radius, float lip) {
    float a = color.a;
    Rect shadow{r.min + glm::vec2(-3.0f, 4.0f), r.max + glm::vec2(3.0f, 9.0f)};
    Rect contact{r.min + glm::vec2(0.0f, 3.0f), r.max + glm::vec2(0.0f, 4.0f)};
    Rect face{r.min, {r.max.x, r.max.y - lip}};
    // The gloss keeps at least 4 units from the face's edge; from a radius of about 22 the share
    // takes over, so a radius of 36 gives 6.48 and a gloss rounding of 29.52.
    float inset = std::max(4.0f, radius * 0.18f);
    Rect gloss{face.min + glm::vec2(inset), {face.max.x - inset, face.min.y + face.height() * 0.46f}};
    float glossRadius = std::max(0.0f, radius - inset);
    glm::vec4 shine{1, 1, 1, 0.16f * a};
    // The gloss must be over 2 units each way because the hole cut for it below is a unit smaller
    // on every side and would otherwise vanish or turn inside out. Such tiny cards take the
    // layered path even when opaque. The colour DrawShades returns can be ignored here, as an
    // opaque face comes back unchanged.
    if (a >= kOpaque && gloss.width() > 2.0f && gloss.height() > 2.0f) {
        // Only what shows: the shadows and the lip around and below the face,
        // the face around its gloss, the gloss in the colour it gives the face.
        DrawShades(p, r, radius, color, {{shadow, radius + 3.0f, 0.10f}, {contact, radius, 0.16f}});
        // The hole stops a unit above the face's lower edge, so the lip runs on under that soft
        // edge and no gap opens between them.
        p.FillBand(r, radius, Inset(face, 0.0f, 0.0f, 0.0f, 1.0f), radius, Darker(color, 0.72f));
        // The same overlap for the gloss: the face continues a unit under it on every side.
        p.FillBand(face, radius, Inset(gloss, 1.0f, 1.0f, 1.0f, 1.0f), std::max(0.0f, glossRadius - 1.0f),
                   color);
        // Mixes the shine into the colour beforehand, since the face is not painted under the
        // gloss. A channel of 0.5 becomes 0.16 + 0.5 * 0.84 = 0.58, as the layered path would
        // give.
        p.FillRect(gloss, Over(shine, color), glossRadius);
    } else {
        // See-through (a disabled button): every layer shows through the next.
        p.FillRect(shadow, {0, 0, 0, 0.10f * a}, radius + 3.0f);
        p.FillRect(contact, {0, 0, 0, 0.16f * a}, radius);
        p.FillRect(r, Darker(color, 0.72f), radius);
        p.FillRect(face, color, radius);
        p.FillRect(gloss, shine, glossRadius);
    }
    // Drawn last on both paths, so the light rim lies over the joins between the bands.
    p.StrokeRect(face, {1, 1, 1, 0.28f * a}, 2.5f, radius);
}

// Pieces are placed by fractions of the square and painted back to front, so their order matters.
// Only the door depends on `open`.
void DrawStorefront(Painter& p, const Rect& box, glm::vec4 tint, bool open) {
    Rect r = Square(box);
    p.FillRect(Part(r, 0.14f, 0.40f, 0.86f, 0.92f), Tinted(Rgb(0xfffaf2), tint), 4.0f);
    p.FillRect(Part(r, 0.20f, 0.52f, 0.36f, 0.72f), Tinted(Rgb(0xbfe3f5), tint), 3.0f);
    p.FillRect(Part(r, 0.64f, 0.52f, 0.80f, 0.72f), Tinted(Rgb(0xbfe3f5), tint), 3.0f);
    // A striped awning with a scalloped edge.
    const int stripes = 6;
    // Six stripes share the span from 0.06 to 0.94, each about 0.147 wide: the first runs from
    // 0.06 to 0.207. The cast keeps the division from being done in whole numbers, which would put
    // every stripe's left edge at 0.06.
    for (int i = 0; i < stripes; ++i) {
        float x0 = 0.06f + 0.88f * static_cast<float>(i) / stripes;
        float x1 = 0.06f + 0.88f * static_cast<float>(i + 1) / stripes;
        glm::vec4 c = i % 2 == 0 ? Rgb(0xe8604c) : Rgb(0xfffaf2);
        p.FillRect(Part(r, x0, 0.18f, x1, 0.40f), Tinted(c, tint));
        // The circle has half a stripe's width as its radius and sits on the stripe's lower edge,
        // so its upper half melts into the same colour and the lower half hangs down as the
        // scallop. Neighbouring scallops just touch.
        p.FillCircle(At(r, (x0 + x1) * 0.5f, 0.40f), r.width() * 0.88f / stripes * 0.5f, Tinted(c, tint));
    }
    // Reaches down to 0.20 while the stripes start at 0.18, so it has to come after them to cover
    // their tops.
    p.FillRect(Part(r, 0.04f, 0.12f, 0.96f, 0.20f), Tinted(Rgb(0xb8463a), tint), 3.0f);
    Rect door = Part(r, 0.41f, 0.58f, 0.59f, 0.92f);
    if (open) {
        // The dark doorway goes first; the lit inside is 0.04 narrower at the left, right and top,
        // which leaves the dark as a frame.
        p.FillRect(door, Tinted(Rgb(0x3b2f2a), tint));
        p.FillRect(Part(r, 0.45f, 0.62f, 0.55f, 0.92f), Tinted(Rgb(0xf6c945), tint));
        // The leaf swung out on its hinge, seen nearly edge-on.
        p.FillConvex({At(r, 0.41f, 0.58f), At(r, 0.41f, 0.92f), At(r, 0.31f, 0.97f), At(r, 0.31f, 0.62f)},
                     Tinted(Rgb(0xc98f55), tint));
    } else {
        p.FillRect(door, Tinted(Rgb(0xc98f55), tint));
        p.FillCircle(At(r, 0.55f, 0.76f), r.width() * 0.018f, Tinted(Rgb(0x3b2f2a), tint));
    }
}

// Here `open` is the action the button offers, not the state of the shop. It selects the caption,
// the card colour, the door and the sprite's name together, so these cannot disagree. The label
// points to a string literal, which lives as long as the program, so capturing the bare pointer is
// enough.
SpriteRef OfficeFace(bool open) {
    const char* label = open ? "OPEN SHOP" : "CLOSE SHOP";
    glm::vec4 face = open ? Green : Red;
    return Sprite::Icon(
        [open, label, face](Painter& p, const Rect& r, glm::vec4 tint) {
            DrawCard(p, r, face * tint, 36.0f, 12.0f);
            Rect art{At(r, 0.18f, 0.07f), At(r, 0.82f, 0.66f)};
            DrawStorefront(p, art, tint, open);
            glm::vec2 c = At(r, 0.5f, 0.80f);
            // The caption's shadow, 3 units lower and painted before the caption. It takes only
            // the tint's alpha, so it fades with the button but stays black.
            CentredText(p, c + glm::vec2(0.0f, 3.0f), 32.0f, {0, 0, 0, 0.3f * tint.a}, label, true);
            CentredText(p, c, 32.0f, White * tint, label, true);
        },
        open ? "OpenOffice" : "CloseOffice", 250.0f / 230.0f);
}

}  // namespace

hearth::ui::RectTransform* Widget(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = scene.CreateObject(name, parent)->AddComponent<hearth::ui::RectTransform>();
    // The anchor is passed again as the pivot, so the position runs between matching points of
    // child and parent: at kRight with x = -20 the widget's right edge lies 20 units inside the
    // parent's right edge, whatever its width.
    rect->Place(anchor, position, size, anchor);
    return rect;
}

// The scaling sits on the holder, so parts belong under the returned transform; a sibling of the
// holder would not shrink with it.
hearth::Transform* FitHolder(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                             glm::vec2 position, glm::vec2 size, float margin) {
    auto* holder = Widget(scene, name, parent, kCentre, position, size);
    holder->sceneObject()->AddComponent<hearth::ui::FitInCanvas>()->margin = margin;
    return holder->transform();
}

// The insets go left, bottom, right, top, the order Stretch is given them in, and not the left,
// top, right, bottom of Inset above.
hearth::ui::RectTransform* Filler(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                                  float left, float bottom, float right, float top) {
    auto* rect = scene.CreateObject(name, parent)->AddComponent<hearth::ui::RectTransform>();
    rect->Stretch(left, bottom, right, top);
    return rect;
}

// Adds a new Image instead of looking for one, so use it once on an object. Leave raycastTarget on
// for whatever should catch the pointer and turn it off for decoration lying over a button.
hearth::ui::Image* Paint(hearth::SceneObject* obj, glm::vec4 color, SpriteRef sprite, bool raycastTarget) {
    auto* image = obj->AddComponent<hearth::ui::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    image->raycastTarget = raycastTarget;
    return image;
}

hearth::ui::Text* Label(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                        const std::string& text, float size, glm::vec4 color, bool bold, bool outlined) {
    hearth::SceneObject* obj = Filler(scene, name, parent)->sceneObject();
    auto* label = obj->AddComponent<hearth::ui::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    // A caption covers its whole button, so it must let the pointer through to the button's face.
    label->raycastTarget = false;
    label->SetAlignment(hearth::ui::HorizontalAlign::Center, hearth::ui::VerticalAlign::Middle);
    if (outlined) {
        auto* edge = obj->AddComponent<hearth::ui::Outline>();
        edge->effectColor = {0.0f, 0.0f, 0.0f, 0.28f};
        edge->effectDistance = {1.5f, -2.0f};
    }
    return label;
}

hearth::ui::Image* Picture(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                           SpriteRef sprite, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    auto* rect = Widget(scene, name, parent, {0.5f, 0.5f}, position, size);
    // The last argument turns the pointer off: a picture laid on a button must not take its
    // presses.
    return Paint(rect->sceneObject(), color, std::move(sprite), false);
}

hearth::ui::Button* CardButton(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                               float radius) {
    hearth::SceneObject* obj = Widget(scene, name, parent, anchor, position, size)->sceneObject();
    // The lip grows with the height up to 12 units, reached at 150: a button 100 tall gets 8. The
    // image keeps Paint's default and catches the pointer for the button.
    Paint(obj, face, CardSprite(radius, std::min(12.0f, size.y * 0.08f)));
    return obj->AddComponent<hearth::ui::Button>();
}

hearth::ui::Text* TextAt(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& text,
                         float fontSize, glm::vec4 color, hearth::ui::HorizontalAlign h) {
    auto* label =
        Widget(scene, name, parent, anchor, position, size)->sceneObject()->AddComponent<hearth::ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = true;
    label->color = color;
    label->raycastTarget = false;
    // Stays on one line even when the text is wider than the rect, unlike Label, which leaves
    // wrapping as the component has it.
    label->wrap = false;
    label->SetAlignment(h, hearth::ui::VerticalAlign::Middle);
    return label;
}

namespace {

// A key cap: a light face on a darker lip.
SpriteRef KeyCapSprite() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 c) {
            // Both follow the height, so the cap keeps its shape at other sizes and a wide pill
            // gets the same corners: 46 units tall gives a lip of 6.44 and a rounding of 12.88.
            const float lip = r.height() * 0.14f, round = r.height() * 0.28f;
            p.FillRect(r, glm::vec4(glm::vec3(c) * 0.55f, c.a), round);
            p.FillRect({r.min, {r.max.x, r.max.y - lip}}, c, round);
        },
        "keycap", 1.6f);
}

// A controller's face button: a disc on its own darker rim.
SpriteRef PadButtonSprite() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 c) {
            const Rect sq = hearth::ui::Square(r);
            const float radius = sq.width() * 0.5f;
            // A white rim, so a red B reads on a red close button too.
            p.FillCircle(sq.center(), radius, glm::vec4(1.0f, 1.0f, 1.0f, c.a));
            // The coloured disc is 0.10 of the radius smaller than this dark one and is moved up
            // by 0.07, so the rim shows 0.03 at the top and 0.17 at the bottom and looks raised.
            p.FillCircle(sq.center(), radius * 0.84f, glm::vec4(glm::vec3(c) * 0.65f, c.a));
            p.FillCircle(sq.center() - glm::vec2(0.0f, radius * 0.07f), radius * 0.74f, c);
        },
        "padbutton");
}

// The colours game pads print on their face buttons.
glm::vec4 PadButtonColor(const std::string& button) {
    if (button == "A") return hearth::Rgb(0x4caf50);
    if (button == "B") return hearth::Rgb(0xe5533d);
    if (button == "X") return hearth::Rgb(0x3f8fe0);
    if (button == "Y") return hearth::Rgb(0xf2b632);
    // Other names, lower-case letters included, get the neutral dark colour.
    return Ink;
}

// One of the two faces of a hint. The sprite is drawn in `color` and the text in `ink`; neither
// catches the pointer, so the button below still gets it.
hearth::SceneObject* Glyph(hearth::Scene& scene, const std::string& name, hearth::Transform* hint,
                           SpriteRef face, glm::vec4 color, glm::vec2 size, const std::string& text,
                           glm::vec4 ink) {
    auto* glyph = Widget(scene, name, hint, kCentre, {0.0f, 0.0f}, size);
    Paint(glyph->sceneObject(), color, std::move(face), false);
    // The inset at the bottom lifts the text off the lip: for a glyph 46 tall it is 5.52, which
    // raises the centre by 2.76 units. The letters are 0.56 of the height, here 25.76.
    Label(scene, "Label", glyph->transform(), text, size.y * 0.56f, ink)
        ->sceneObject()
        ->GetComponent<hearth::ui::RectTransform>()
        ->Stretch(0.0f, size.y * 0.12f, 0.0f, 0.0f);
    return glyph->sceneObject();
}

}  // namespace

// Builds both glyphs at once, in the same place on the hint's centre, and leaves it to DeviceHint
// to choose between them.
hearth::SceneObject* KeyHint(hearth::Scene& scene, hearth::Transform* button, const std::string& key,
                             const std::string& padKey, glm::vec2 anchor, glm::vec2 position) {
    auto* hint = Widget(scene, "KeyHint", button, anchor, position, {72.0f, 46.0f});
    auto* follow = hint->sceneObject()->AddComponent<DeviceHint>();
    follow->keyboardGlyph = Glyph(scene, "KeyGlyph", hint->transform(), KeyCapSprite(), hearth::Rgb(0xf4f1ea),
                                  {72.0f, 46.0f}, key, Ink);
    // A face button is a coloured disc; Start and the like a dark pill with their name.
    const bool faceButton = padKey.size() == 1;
    follow->padGlyph =
        faceButton ? Glyph(scene, "PadGlyph", hint->transform(), PadButtonSprite(), PadButtonColor(padKey),
                           {54.0f, 54.0f}, padKey, White)
                   : Glyph(scene, "PadGlyph", hint->transform(), KeyCapSprite(), hearth::Rgb(0x3a3f4b),
                           {30.0f + 17.0f * static_cast<float>(padKey.size()), 46.0f}, padKey, White);
    // Has to follow both assignments above, so that neither glyph is still unset when the hint is
    // refreshed.
    follow->Refresh();
    return hint->sceneObject();
}

hearth::ui::Text* FollowDevice(hearth::ui::Text* hint, const std::string& keyboardText,
                               const std::string& padText) {
    auto* follow = hint->sceneObject()->AddComponent<DeviceHint>();
    follow->keyboardText = keyboardText;
    follow->padText = padText;
    // Sets the text at once, so the hint is right before the first change of device. Whatever text
    // it had is replaced.
    hint->text = hearth::Input::lastDeviceWasPad ? padText : keyboardText;
    return hint;
}

hearth::ui::Button* CaptionedButton(hearth::Scene& scene, const std::string& name, hearth::Transform* parent,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 face,
                                    const std::string& caption, float fontSize, glm::vec4 ink) {
    // The rounding is 0.3 of the height up to 36, reached at 120 units: a button 80 tall gets 24.
    hearth::ui::Button* button =
        CardButton(scene, name, parent, anchor, position, size, face, std::min(36.0f, size.y * 0.3f));
    // Only a caption in exactly White gets the dark edge; dark ink reads on light faces without
    // it. The larger inset at the bottom moves the text up by 5 units, towards the middle of the
    // face above the lip.
    Label(scene, "Caption", button->transform(), caption, fontSize, ink, true, ink == White)
        ->sceneObject()
        ->GetComponent<hearth::ui::RectTransform>()
        ->Stretch(6.0f, 10.0f, 6.0f, 0.0f);
    return button;
}

SpriteRef CardSprite(float radius, float lip, std::string name) {
    return Sprite::Icon(
        [radius, lip](Painter& p, const Rect& r, glm::vec4 c) { DrawCard(p, r, c, radius, lip); },
        std::move(name));
}

SpriteRef PanelSprite(float radius, std::string name) {
    return Sprite::Icon(
        [radius](Painter& p, const Rect& r, glm::vec4 c) {
            const Rect wide{r.min + glm::vec2(-4.0f, 4.0f), r.max + glm::vec2(4.0f, 12.0f)};
            const Rect near{r.min + glm::vec2(0.0f, 2.0f), r.max + glm::vec2(0.0f, 5.0f)};
            // DrawShades runs while the arguments are worked out, so the shadows are already
            // painted when the panel is filled. Its result must be used: for a see-through panel
            // it holds the shadow colour that was left out under the face.
            p.FillRect(r, DrawShades(p, r, radius, c, {{wide, radius + 4.0f, 0.10f}, {near, radius, 0.14f}}),
                       radius);
        },
        std::move(name));
}

// Adds an animation of its own on each call, so call it once for an object. The amount is the
// scale at the far end, 1.08 being 8 percent larger, and Yoyo brings it back instead of jumping to
// the start.
void Breathe(hearth::SceneObject* obj, float amount) {
    auto* swell = obj->AddComponent<hearth::TweenAnimation>();
    swell->type = hearth::TweenAnimationType::Scale;
    swell->from = glm::vec3(1.0f);
    swell->to = glm::vec3(amount);
    swell->duration = 0.7f;
    swell->ease = hearth::Ease::InOutSine;
    swell->loops = -1;
    swell->loopType = hearth::LoopType::Yoyo;
    swell->realTime = true;
}

namespace Icons {

SpriteRef Coin() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            glm::vec2 c = r.center();
            float rad = r.width() * 0.5f;
            const glm::vec2 drop(0.0f, rad * 0.08f);
            // As with cards, a see-through coin needs whole discs under one another, while an
            // opaque one needs only the rings that show. Both paths must use the same circles, or
            // the coin would change shape when it fades.
            if (tint.a >= kOpaque) {
                // The rim below the coin and the edge round its face, as the bands that show.
                p.FillBand(Around(c + drop, rad), rad, Around(c, rad - 1.0f), rad - 1.0f,
                           Tinted(Rgb(0xc98a14), tint));
                // The ring's inner edge is a unit inside the face's radius of 0.8, so the face
                // painted next overlaps it and no seam shows. In a box 64 wide the coin's radius
                // is 32 and the face's is 25.6.
                p.FillBand(Around(c, rad), rad, Around(c, rad * 0.8f - 1.0f), rad * 0.8f - 1.0f,
                           Tinted(Rgb(0xe8a923), tint));
            } else {
                p.FillCircle(c + drop, rad, Tinted(Rgb(0xc98a14), tint));
                p.FillCircle(c, rad, Tinted(Rgb(0xe8a923), tint));
            }
            p.FillCircle(c, rad * 0.8f, Tinted(Gold, tint));
            p.StrokeCircle(c, rad * 0.8f, Tinted(Rgb(0xffe591), tint), std::max(2.0f, rad * 0.07f));
            CentredText(p, c, rad * 1.15f, Tinted(Rgb(0xb5770f), tint), "$", true);
        },
        "Coin");
}

SpriteRef Pause() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            float round = r.width() * 0.05f;
            // The bars are 0.17 wide with 0.14 between them and mirror each other about 0.5; move
            // both if one moves.
            p.FillRect(Part(r, 0.26f, 0.2f, 0.43f, 0.8f), c, round);
            p.FillRect(Part(r, 0.57f, 0.2f, 0.74f, 0.8f), c, round);
        },
        "Pause");
}

SpriteRef Play() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            // The triangle spans 0.30 to 0.84 so that its centre of mass, at x = 0.48, falls near
            // the middle; centring its outline would make it look pushed to the left.
            p.FillTriangle(At(r, 0.3f, 0.18f), At(r, 0.84f, 0.5f), At(r, 0.3f, 0.82f), c);
        },
        "Play");
}

SpriteRef Home() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            p.FillTriangle(At(r, 0.5f, 0.1f), At(r, 0.94f, 0.5f), At(r, 0.06f, 0.5f), c);
            // The roof's right slope passes y = 0.26 at x = 0.68 and y = 0.37 at x = 0.80, so a
            // chimney reaching down to 0.40 meets it without a gap.
            p.FillRect(Part(r, 0.68f, 0.14f, 0.8f, 0.4f), c);
            p.FillRect(Part(r, 0.18f, 0.46f, 0.82f, 0.9f), c, r.width() * 0.03f);
            p.FillRect(Part(r, 0.41f, 0.6f, 0.59f, 0.9f), Darker(c, 0.72f), r.width() * 0.03f);
        },
        "Home");
}

SpriteRef Monitor() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            float w = r.width();
            p.FillRect(Part(r, 0.06f, 0.12f, 0.94f, 0.70f), c, w * 0.07f);
            // The screen and its lines have colours of their own multiplied by the image's: a
            // white image shows them as written, another colour shifts them with the casing.
            p.FillRect(Part(r, 0.14f, 0.2f, 0.86f, 0.62f), Tinted(Rgb(0x2f6f9f), c), w * 0.03f);
            p.FillRect(Part(r, 0.20f, 0.27f, 0.52f, 0.33f), Tinted(Rgb(0x9fe0ff), c), w * 0.02f);
            p.FillRect(Part(r, 0.20f, 0.38f, 0.70f, 0.44f), Tinted(Rgb(0x9fe0ff), c), w * 0.02f);
            p.FillRect(Part(r, 0.20f, 0.49f, 0.44f, 0.55f), Tinted(Rgb(0xf6c945), c), w * 0.02f);
            p.FillRect(Part(r, 0.44f, 0.70f, 0.56f, 0.82f), c);
            p.FillRect(Part(r, 0.26f, 0.80f, 0.74f, 0.88f), c, w * 0.04f);
        },
        "Monitor");
}

SpriteRef Chat() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            p.FillRect(Part(r, 0.06f, 0.12f, 0.94f, 0.68f), c, r.width() * 0.16f);
            // The tail starts at 0.62, above the bubble's lower edge at 0.68, so the two join as
            // one shape.
            p.FillTriangle(At(r, 0.24f, 0.62f), At(r, 0.46f, 0.62f), At(r, 0.18f, 0.88f), c);
            glm::vec4 dot = Tinted(Rgb(0x2b8f85), c);
            for (float x : {0.3f, 0.5f, 0.7f}) p.FillCircle(At(r, x, 0.40f), r.width() * 0.065f, dot);
        },
        "Chat");
}

SpriteRef Sun() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            glm::vec2 centre = r.center();
            float w = r.width();
            for (int i = 0; i < 8; ++i) {
                float a = glm::two_pi<float>() * static_cast<float>(i) / 8.0f;
                glm::vec2 d(std::cos(a), std::sin(a));
                // Eight rays 45 degrees apart run from 0.31 to 0.45 of the width. The disc ends at
                // 0.22, which leaves a clear gap of 0.09, and the tips stay within the square.
                p.Line(centre + d * w * 0.31f, centre + d * w * 0.45f, c, w * 0.08f);
            }
            p.FillCircle(centre, w * 0.22f, c);
        },
        "Sun");
}

SpriteRef Video() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            p.FillRect(Part(r, 0.06f, 0.26f, 0.68f, 0.74f), c, r.width() * 0.08f);
            // The lens has its point at 0.64, inside the body that ends at 0.68, so the two shapes
            // touch.
            p.FillTriangle(At(r, 0.64f, 0.5f), At(r, 0.95f, 0.28f), At(r, 0.95f, 0.72f), c);
            // The play mark is Purple times the image's colour, so on a Purple card a white icon
            // looks as if the mark were cut out of it.
            p.FillTriangle(At(r, 0.28f, 0.38f), At(r, 0.5f, 0.5f), At(r, 0.28f, 0.62f), Tinted(Purple, c));
        },
        "Video");
}

SpriteRef Warning() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            p.FillTriangle(At(r, 0.5f, 0.06f), At(r, 0.97f, 0.9f), At(r, 0.03f, 0.9f), Tinted(Gold, tint));
            p.FillRect(Part(r, 0.45f, 0.34f, 0.55f, 0.64f), Tinted(Ink, tint), r.width() * 0.04f);
            p.FillCircle(At(r, 0.5f, 0.76f), r.width() * 0.06f, Tinted(Ink, tint));
        },
        "Warning");
}

SpriteRef Close() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            float t = r.width() * 0.14f;
            p.Line(At(r, 0.26f, 0.26f), At(r, 0.74f, 0.74f), c, t);
            p.Line(At(r, 0.74f, 0.26f), At(r, 0.26f, 0.74f), c, t);
        },
        "Close");
}

SpriteRef Box() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            p.FillRect(Part(r, 0.12f, 0.34f, 0.88f, 0.9f), Tinted(Rgb(0xdca56c), tint), r.width() * 0.04f);
            p.FillRect(Part(r, 0.06f, 0.22f, 0.94f, 0.38f), Tinted(Rgb(0xc98f55), tint), r.width() * 0.04f);
            // Painted last so that the tape runs over both the lid and the body.
            p.FillRect(Part(r, 0.44f, 0.22f, 0.56f, 0.9f), Tinted(Rgb(0xf3d9a4), tint));
        },
        "Box");
}

SpriteRef Burger() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            float w = r.width();
            p.FillRect(Part(r, 0.12f, 0.16f, 0.88f, 0.48f), Tinted(Rgb(0xf0a64a), tint), w * 0.16f);
            for (glm::vec2 s : {glm::vec2(0.32f, 0.28f), glm::vec2(0.5f, 0.24f), glm::vec2(0.66f, 0.3f)})
                p.FillCircle(At(r, s.x, s.y), w * 0.025f, Tinted(Rgb(0xfff3d6), tint));
            // Starts at 0.46, above the bun's end at 0.48, as the next layer starts at 0.54 above
            // this one's end at 0.55. Keep such overlaps when moving a layer, or the background
            // shows between them.
            p.FillRect(Part(r, 0.08f, 0.46f, 0.92f, 0.55f), Tinted(Rgb(0x7cc46c), tint), w * 0.04f);
            p.FillRect(Part(r, 0.1f, 0.54f, 0.9f, 0.68f), Tinted(Rgb(0x7a4a2a), tint), w * 0.05f);
            p.FillRect(Part(r, 0.12f, 0.68f, 0.88f, 0.84f), Tinted(Rgb(0xf0a64a), tint), w * 0.06f);
        },
        "Burger");
}

SpriteRef Pan() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            float w = r.width();
            // The handle comes first because its inner end lies about 0.26 of the width from the
            // pan's centre, within the pan's radius of 0.34, and the pan has to cover it.
            p.Line(At(r, 0.6f, 0.42f), At(r, 0.93f, 0.12f), Tinted(Rgb(0x6e5b4b), tint), w * 0.1f);
            p.FillCircle(At(r, 0.4f, 0.58f), w * 0.34f, Tinted(Rgb(0x4d5560), tint));
            p.FillCircle(At(r, 0.4f, 0.58f), w * 0.26f, Tinted(Rgb(0x6b7480), tint));
            p.FillCircle(At(r, 0.36f, 0.56f), w * 0.1f, Tinted(Rgb(0xfffaf2), tint));
            p.FillCircle(At(r, 0.36f, 0.56f), w * 0.05f, Tinted(Rgb(0xf6c945), tint));
        },
        "Pan");
}

// Each state has its own sprite name, and `open` is copied into the lambda, so one sprite keeps
// showing the same door.
SpriteRef Storefront(bool open) {
    return Sprite::Icon(
        [open](Painter& p, const Rect& r, glm::vec4 tint) { DrawStorefront(p, r, tint, open); },
        open ? "StorefrontOpen" : "StorefrontClosed");
}

// A hand pointing down with its index finger, tip at (0.36, 0.96) of the
// square; outlined so it reads over any screen.
SpriteRef Hand() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            const float w = r.width();
            const float edge = w * 0.045f;
            const glm::vec4 skin = Rgb(0xffe1c4);
            struct Piece {
                Rect rect;
                float round;
                glm::vec4 fill;
            };
            // The palm comes last so that it covers the roots of the finger and thumb. The
            // fingertip point given to callers rests on the index finger's rect, so a change to
            // one calls for a change to the other.
            const Piece pieces[] = {
                {Part(r, 0.30f, 0.04f, 0.76f, 0.20f), w * 0.03f, Rgb(0x3fa7d6)},  // cuff
                {Part(r, 0.28f, 0.44f, 0.45f, 0.95f), w * 0.085f, skin},          // index finger
                {Part(r, 0.12f, 0.30f, 0.34f, 0.48f), w * 0.09f, skin},           // thumb
                {Part(r, 0.27f, 0.18f, 0.80f, 0.60f), w * 0.12f, skin},           // palm
            };
            // Every outline first, so one piece's edge never cuts across another.
            for (const Piece& q : pieces)
                p.FillRect({q.rect.min - glm::vec2(edge), q.rect.max + glm::vec2(edge)}, Tinted(Ink, tint),
                           q.round + edge);
            // Second pass: the fills cover the inner parts of the outlines, so the pieces read as
            // one hand with a dark edge round the outside.
            for (const Piece& q : pieces) p.FillRect(q.rect, Tinted(q.fill, tint), q.round);
            for (float x : {0.47f, 0.62f})  // the folded fingers
                p.Line(At(r, x, 0.44f), At(r, x, 0.58f), Tinted(Rgb(0xd9a77f), tint), w * 0.025f);
        },
        "Hand");
}

}  // namespace Icons

// Uses fixed positions in the kAppIconSize square instead of a rect, so a change of that size
// means changing these numbers too. The card ends at y = 230 and its shadow 9 units lower, at 239,
// which keeps it inside the 256.
void DrawAppIcon(Painter& p) {
    const Rect card{{18.0f, 14.0f}, {238.0f, 230.0f}};
    DrawCard(p, card, Green, 52.0f, 14.0f);
    DrawStorefront(p, Part(card, 0.10f, 0.04f, 0.90f, 0.84f), White, true);
}

SpriteRef OpenOfficeFace() {
    return OfficeFace(true);
}
// The red card with the shut door shows what a press will lead to, so it belongs to a shop that is
// open at the moment.
SpriteRef CloseOfficeFace() {
    return OfficeFace(false);
}

}  // namespace Hearthline::Hud
