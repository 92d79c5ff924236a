/*
 * Draws the kitchen machines and the small symbols for the office PC and the delivery panel out of
 * plain shapes. The public functions hand Sprite::Icon a drawing lambda and a name; the lambda
 * takes a painter, a box and a colour. It squares the box, then places shapes by fractions of that
 * square, so a picture keeps its proportions at other sizes. Later shapes cover earlier ones, so
 * the order of the calls is part of the picture. Machines, lock and truck pass their own colours
 * through T, while cart, check, clock and trash are painted in the caller's colour as it comes.
 */
#include "game/scenes/PcArt.hpp"

#include <algorithm>

#include "engine/render/Material.hpp"
#include "engine/ui/Painter.hpp"

namespace Hearthline::PcArt {
namespace {

using hearth::Rgb;
using hearth::ui::Painter;
using hearth::ui::Rect;
using hearth::ui::Sprite;
using hearth::ui::SpriteRef;

// Multiplies channel by channel: a white tint leaves the colour alone, a grey one darkens it, and
// a tint with alpha 0.5 fades the shape by half.
glm::vec4 T(uint32_t rgb, glm::vec4 tint) {
    return Rgb(rgb) * tint;
}

// The steel body every machine stands in, with a shadow under it.
void Body(Painter& p, const Rect& r, glm::vec4 tint, uint32_t face) {
    // The shadow takes just the alpha of the tint, so it fades with the picture but stays black
    // under a coloured tint.
    p.FillRect(Part(r, 0.1f, 0.86f, 0.9f, 0.94f), {0, 0, 0, 0.12f * tint.a}, r.width() * 0.04f);
    p.FillRect(Part(r, 0.12f, 0.3f, 0.88f, 0.9f), T(0x8f99a6, tint), r.width() * 0.06f);
    // The face stops at 0.84 where the grey block behind it goes on to 0.9, which leaves a strip
    // 0.06 high showing as the lower edge. It has to be drawn second.
    p.FillRect(Part(r, 0.12f, 0.3f, 0.88f, 0.84f), T(face, tint), r.width() * 0.06f);
}

void Fryer(Painter& p, const Rect& r, glm::vec4 t) {
    Body(p, r, t, 0xd6dde6);
    p.FillRect(Part(r, 0.2f, 0.36f, 0.8f, 0.5f), T(0xf0b429, t), r.width() * 0.03f);
    // The basket hangs from 0.18 down to 0.42, so it rises above the body's top at 0.3 and dips
    // into the yellow band that starts at 0.36.
    p.FillRect(Part(r, 0.24f, 0.18f, 0.48f, 0.42f), T(0x5a6470, t), r.width() * 0.02f);
    p.Line(At(r, 0.36f, 0.18f), At(r, 0.36f, 0.06f), T(0x3b2f2a, t), r.width() * 0.05f);
    for (float x : {0.3f, 0.36f, 0.42f})
        p.Line(At(r, x, 0.26f), At(r, x, 0.4f), T(0xf6d36b, t), r.width() * 0.03f);
    p.FillCircle(At(r, 0.68f, 0.66f), r.width() * 0.06f, T(0xe8604c, t));
}

void SodaFountain(Painter& p, const Rect& r, glm::vec4 t) {
    Body(p, r, t, 0x3fa7d6);
    p.FillRect(Part(r, 0.2f, 0.38f, 0.8f, 0.56f), T(0xeaf6fc, t), r.width() * 0.04f);
    for (float x : {0.32f, 0.5f, 0.68f})
        p.FillRect(Part(r, x - 0.04f, 0.56f, x + 0.04f, 0.64f), T(0x5a6470, t));
    // The cup spans 0.42 to 0.58, centred under the middle of the three nozzles at 0.5.
    p.FillRect(Part(r, 0.42f, 0.68f, 0.58f, 0.82f), T(0xe8604c, t), r.width() * 0.02f);
    p.Line(At(r, 0.54f, 0.62f), At(r, 0.6f, 0.7f), T(0xffffff, t), r.width() * 0.02f);
}

void Stove(Painter& p, const Rect& r, glm::vec4 t) {
    Body(p, r, t, 0x4d5560);
    for (glm::vec2 b : {glm::vec2(0.34f, 0.42f), glm::vec2(0.66f, 0.42f)}) {
        p.FillCircle(At(r, b.x, b.y), r.width() * 0.11f, T(0x2b3038, t));
        p.StrokeCircle(At(r, b.x, b.y), r.width() * 0.08f, T(0xff7a3d, t), r.width() * 0.025f);
    }
    p.FillRect(Part(r, 0.2f, 0.6f, 0.8f, 0.8f), T(0x2b3038, t), r.width() * 0.03f);
    for (float x : {0.3f, 0.5f, 0.7f}) p.FillCircle(At(r, x, 0.7f), r.width() * 0.04f, T(0xd6dde6, t));
}

void PizzaOven(Painter& p, const Rect& r, glm::vec4 t) {
    // This machine has a domed outline, so it draws its own shadow, with the same numbers as Body,
    // and skips the steel box.
    p.FillRect(Part(r, 0.1f, 0.86f, 0.9f, 0.94f), {0, 0, 0, 0.12f * t.a}, r.width() * 0.04f);
    // The dome's radius of 0.4 around x 0.5 gives a width from 0.1 to 0.9, the same as the wall
    // below it. Both share one colour and meet at 0.62, so they read as one shape; change them
    // together.
    p.FillCircle(At(r, 0.5f, 0.62f), r.width() * 0.4f, T(0xc0673e, t));
    p.FillRect(Part(r, 0.1f, 0.62f, 0.9f, 0.9f), T(0xc0673e, t), r.width() * 0.04f);
    // The mouth is built the same way: radius 0.2 around 0.5 matches the rect from 0.3 to 0.7.
    p.FillCircle(At(r, 0.5f, 0.7f), r.width() * 0.2f, T(0x3b2218, t));
    p.FillRect(Part(r, 0.3f, 0.7f, 0.7f, 0.9f), T(0x3b2218, t));
    p.FillCircle(At(r, 0.42f, 0.8f), r.width() * 0.07f, T(0xff9c3d, t));
    p.FillCircle(At(r, 0.58f, 0.82f), r.width() * 0.06f, T(0xf6c945, t));
    for (float x : {0.26f, 0.5f, 0.74f}) p.FillCircle(At(r, x, 0.36f), r.width() * 0.03f, T(0xe28a5e, t));
}

void IceCream(Painter& p, const Rect& r, glm::vec4 t) {
    Body(p, r, t, 0xf7d9e8);
    p.FillRect(Part(r, 0.22f, 0.38f, 0.78f, 0.56f), T(0xffffff, t), r.width() * 0.04f);
    p.FillCircle(At(r, 0.38f, 0.47f), r.width() * 0.06f, T(0xe8a0c0, t));
    p.FillCircle(At(r, 0.62f, 0.47f), r.width() * 0.06f, T(0x8a5a3c, t));
    p.FillTriangle(At(r, 0.42f, 0.62f), At(r, 0.58f, 0.62f), At(r, 0.5f, 0.82f), T(0xdca56c, t));
    // The scoop is as wide as the cone's top, 0.16, and is drawn after it to hide the straight
    // edge at 0.62.
    p.FillCircle(At(r, 0.5f, 0.6f), r.width() * 0.08f, T(0xfff3d6, t));
    p.FillCircle(At(r, 0.5f, 0.16f), r.width() * 0.1f, T(0xe8a0c0, t));
    // This neck runs from inside the ball, which ends at 0.26, down to the body's top at 0.3, so
    // the ball does not float.
    p.FillRect(Part(r, 0.44f, 0.2f, 0.56f, 0.3f), T(0x8f99a6, t));
}

void Griller(Painter& p, const Rect& r, glm::vec4 t) {
    Body(p, r, t, 0x2f343b);
    p.FillRect(Part(r, 0.18f, 0.36f, 0.82f, 0.66f), T(0x181b20, t), r.width() * 0.03f);
    for (float y : {0.42f, 0.5f, 0.58f})
        p.Line(At(r, 0.22f, y), At(r, 0.78f, y), T(0xff6a2b, t), r.width() * 0.025f);
    // The food goes on after the glowing bars so that it covers parts of them.
    p.FillRect(Part(r, 0.3f, 0.44f, 0.48f, 0.56f), T(0xa0522d, t), r.width() * 0.03f);
    p.FillRect(Part(r, 0.54f, 0.46f, 0.72f, 0.56f), T(0xc8733a, t), r.width() * 0.03f);
    p.FillCircle(At(r, 0.3f, 0.76f), r.width() * 0.04f, T(0xd6dde6, t));
    p.FillCircle(At(r, 0.7f, 0.76f), r.width() * 0.04f, T(0xd6dde6, t));
}

}  // namespace

SpriteRef Machine(int machine) {
    using Draw = void (*)(Painter&, const Rect&, glm::vec4);
    // The position in this table is the equipment number: 0 draws the fryer, 3 the pizza oven, 5
    // the griller. Reordering it changes the picture each number gets.
    static constexpr Draw kDraw[] = {Fryer, SodaFountain, Stove, PizzaOven, IceCream, Griller};
    if (machine < 0 || machine >= int(std::size(kDraw))) return Sprite::RoundedRect(12.0f, "Machine");
    Draw draw = kDraw[machine];
    // The lambda captures the function pointer by value, so it does not depend on this call's
    // locals. The number goes into the name to keep the machines' sprites apart.
    return Sprite::Icon([draw](Painter& p, const Rect& box, glm::vec4 c) { draw(p, Square(box), c); },
                        "Machine" + std::to_string(machine));
}

SpriteRef Lock() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            // The shackle is a full ring from about 0.18 to 0.58; the lock's body, drawn next from
            // 0.42 down, hides its lower part.
            p.StrokeCircle(At(r, 0.5f, 0.38f), r.width() * 0.2f, T(0xc9ced6, c), r.width() * 0.08f);
            p.FillRect(Part(r, 0.2f, 0.42f, 0.8f, 0.88f), T(0xf6c945, c), r.width() * 0.08f);
            p.FillRect(Part(r, 0.2f, 0.42f, 0.8f, 0.52f), T(0xffe591, c), r.width() * 0.05f);
            p.FillCircle(At(r, 0.5f, 0.62f), r.width() * 0.06f, T(0x7a5a14, c));
            p.FillRect(Part(r, 0.47f, 0.62f, 0.53f, 0.76f), T(0x7a5a14, c));
        },
        "Lock");
}

SpriteRef Cart() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            const float w = r.width() * 0.07f;
            p.Polyline({At(r, 0.06f, 0.18f), At(r, 0.2f, 0.18f), At(r, 0.32f, 0.66f), At(r, 0.82f, 0.66f)}, c,
                       w, false);
            p.FillConvex({At(r, 0.24f, 0.28f), At(r, 0.92f, 0.28f), At(r, 0.84f, 0.56f), At(r, 0.3f, 0.56f)},
                         c);
            p.FillCircle(At(r, 0.38f, 0.82f), r.width() * 0.08f, c);
            p.FillCircle(At(r, 0.76f, 0.82f), r.width() * 0.08f, c);
        },
        "Cart");
}

SpriteRef Truck() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            p.FillRect(Part(r, 0.04f, 0.22f, 0.62f, 0.72f), T(0xfff7ec, c), r.width() * 0.04f);
            p.FillRect(Part(r, 0.04f, 0.22f, 0.62f, 0.32f), T(0xe8604c, c), r.width() * 0.03f);
            p.FillConvex({At(r, 0.64f, 0.36f), At(r, 0.82f, 0.36f), At(r, 0.96f, 0.54f), At(r, 0.96f, 0.72f),
                          At(r, 0.64f, 0.72f)},
                         T(0xe8604c, c));
            p.FillRect(Part(r, 0.7f, 0.42f, 0.84f, 0.54f), T(0xbfe3f5, c), r.width() * 0.02f);
            // The wheels come last so they cover the lower edges of the load box and the cab, one
            // under each.
            for (float x : {0.24f, 0.78f}) {
                p.FillCircle(At(r, x, 0.76f), r.width() * 0.11f, T(0x3b2f2a, c));
                p.FillCircle(At(r, x, 0.76f), r.width() * 0.05f, T(0xc9ced6, c));
            }
        },
        "Truck");
}

SpriteRef Check() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            p.Polyline({At(r, 0.2f, 0.52f), At(r, 0.42f, 0.74f), At(r, 0.82f, 0.3f)}, c, r.width() * 0.14f,
                       false);
        },
        "Check");
}

SpriteRef Clock() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            p.StrokeCircle(r.center(), r.width() * 0.4f, c, r.width() * 0.1f);
            // The upright hand is 0.24 long and the other about 0.2, so the clock reads roughly
            // four.
            p.Line(r.center(), At(r, 0.5f, 0.26f), c, r.width() * 0.09f);
            p.Line(r.center(), At(r, 0.68f, 0.58f), c, r.width() * 0.09f);
        },
        "Clock");
}

SpriteRef Trash() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 c) {
            Rect r = Square(box);
            p.FillRect(Part(r, 0.16f, 0.18f, 0.84f, 0.28f), c, r.width() * 0.03f);
            p.FillRect(Part(r, 0.4f, 0.1f, 0.6f, 0.2f), c, r.width() * 0.03f);
            // The bin starts at 0.32 and the lid ends at 0.28. With a single colour, that gap is
            // what separates the two.
            p.FillRect(Part(r, 0.22f, 0.32f, 0.78f, 0.9f), c, r.width() * 0.06f);
        },
        "Trash");
}

}  // namespace Hearthline::PcArt
