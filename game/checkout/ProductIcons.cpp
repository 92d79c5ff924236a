/*
 * Draws the food icons from flat shapes at the moment a sprite is painted. ProductIcon wraps the
 * product number in a drawing function; when that runs, it fits a square into the image's box,
 * builds a Pen from it and lets the switch pick one picture. The pictures give positions and sizes
 * as fractions of the square, with y growing downwards, and Pen turns them into real coordinates
 * and tinted colours. Later shapes cover earlier ones, so the order of calls within a picture is
 * its depth order.
 */
#include "game/checkout/ProductIcons.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/render/Material.hpp"
#include "engine/ui/Painter.hpp"

namespace Hearthline {
namespace {

using glm::vec2;
using glm::vec4;
using hearth::Rgb;
using hearth::ui::Painter;
using hearth::ui::Rect;
using hearth::ui::Sprite;
using hearth::ui::SpriteRef;

// Drawing in a unit square: points are fractions of the icon's square.
struct Pen {
    // A reference, so a Pen must not outlive the draw call it was made for.
    Painter& p;
    Rect r;
    vec4 tint;

    // In a square that starts at (100, 50) with sides of 200, At(0.5, 0.25) is (200, 100).
    vec2 At(float x, float y) const { return r.min + r.size() * vec2(x, y); }
    // Scales by the width alone, which suits radii and line widths only because r is square. With
    // a side of 200, 0.05 becomes 10.
    float S(float f) const { return r.width() * f; }
    // Multiplied channel by channel: a white tint keeps the colour as written, and a lower tint
    // alpha fades the shape.
    vec4 C(uint32_t rgb) const { return Rgb(rgb) * tint; }
    void Box(float x0, float y0, float x1, float y1, uint32_t rgb, float round = 0) const {
        p.FillRect({At(x0, y0), At(x1, y1)}, C(rgb), S(round));
    }
    void Dot(float x, float y, float radius, uint32_t rgb) const {
        p.FillCircle(At(x, y), S(radius), C(rgb));
    }
    // The points must run in order round a convex outline, as FillConvex expects; a shape with a
    // dent has to be built from several calls.
    void Poly(std::initializer_list<vec2> pts, uint32_t rgb) const {
        std::vector<vec2> out;
        for (vec2 q : pts) out.push_back(At(q.x, q.y));
        p.FillConvex(out, C(rgb));
    }
    void Tri(vec2 a, vec2 b, vec2 c, uint32_t rgb) const {
        p.FillTriangle(At(a.x, a.y), At(b.x, b.y), At(c.x, c.y), C(rgb));
    }
    void Stroke(vec2 a, vec2 b, uint32_t rgb, float width) const {
        p.Line(At(a.x, a.y), At(b.x, b.y), C(rgb), S(width));
    }
    // A soft shadow under the food, so every icon sits on the same ground.
    void Ground() const {
        // Takes only the tint's alpha, so the shadow fades with the icon but stays black under a
        // coloured tint. The corner radius is half the height of 0.07, which rounds the ends
        // fully.
        p.FillRect({At(0.18f, 0.86f), At(0.82f, 0.93f)}, {0, 0, 0, 0.12f * tint.a}, S(0.035f));
    }
};

void Fries(const Pen& d) {
    d.Ground();
    const std::array<float, 6> xs{0.30f, 0.38f, 0.46f, 0.54f, 0.62f, 0.70f};
    for (size_t i = 0; i < xs.size(); ++i) {
        // The tops repeat 0.12, 0.18, 0.24, which gives the sticks uneven heights.
        float top = 0.12f + 0.06f * float(i % 3);
        // Each stick is 0.07 wide and the centres are 0.08 apart, leaving a gap of 0.01. They
        // reach down to 0.6 so that the carton, drawn next from 0.42, hides their lower ends.
        d.Box(xs[i] - 0.035f, top, xs[i] + 0.035f, 0.6f, i % 2 ? 0xf2c230 : 0xf8d94e, 0.01f);
    }
    d.Poly({{0.22f, 0.42f}, {0.78f, 0.42f}, {0.70f, 0.88f}, {0.30f, 0.88f}}, 0xe34b3b);
    // The darker rim moves in from 0.22 to 0.24 at its lower edge to follow the carton's sloping
    // side.
    d.Poly({{0.22f, 0.42f}, {0.78f, 0.42f}, {0.76f, 0.50f}, {0.24f, 0.50f}}, 0xc73a2c);
    d.Dot(0.5f, 0.66f, 0.09f, 0xfff3d6);
    d.Dot(0.5f, 0.66f, 0.05f, 0xf2c230);
}

void Cola(const Pen& d) {
    d.Ground();
    // Drawn before the lid, which covers the straw's lower end at 0.26.
    d.Stroke({0.56f, 0.05f}, {0.52f, 0.26f}, 0x3fa7d6, 0.05f);
    d.Box(0.25f, 0.2f, 0.75f, 0.28f, 0xfffaf2, 0.03f);
    d.Poly({{0.28f, 0.28f}, {0.72f, 0.28f}, {0.66f, 0.9f}, {0.34f, 0.9f}}, 0xe8463a);
    // The band's corners lie on the cup's slanted sides: at y 0.44 the left side has moved from
    // 0.28 to about 0.295, and at 0.58 to about 0.31. Changing the cup's outline means working
    // these out again.
    d.Poly({{0.295f, 0.44f}, {0.705f, 0.44f}, {0.69f, 0.58f}, {0.31f, 0.58f}}, 0xfffaf2);
    d.Dot(0.5f, 0.51f, 0.045f, 0xe8463a);
}

// Stacks the layers from the bottom bun upwards and puts the top bun on last, over the upper edge
// of the filling. The cheese flag changes only the layer between.
void Burger(const Pen& d, bool cheese) {
    d.Ground();
    d.Box(0.16f, 0.66f, 0.84f, 0.84f, 0xdf9b4a, 0.07f);
    d.Box(0.14f, 0.56f, 0.86f, 0.68f, 0x7a4327, 0.05f);
    d.Box(0.13f, 0.46f, 0.87f, 0.54f, 0x6cc04a, 0.04f);
    if (cheese) {
        // A square slice, corners hanging over the patty.
        d.Box(0.1f, 0.5f, 0.9f, 0.6f, 0xffc21f, 0.02f);
        // The hanging corners start at 0.58, inside the slice that ends at 0.6, so no seam shows
        // between them.
        d.Tri({0.1f, 0.58f}, {0.3f, 0.58f}, {0.16f, 0.74f}, 0xffc21f);
        d.Tri({0.7f, 0.58f}, {0.9f, 0.58f}, {0.84f, 0.74f}, 0xffc21f);
        d.Tri({0.42f, 0.58f}, {0.58f, 0.58f}, {0.5f, 0.7f}, 0xffc21f);
    } else {
        d.Box(0.18f, 0.5f, 0.82f, 0.57f, 0xe8463a, 0.03f);
    }
    d.Poly({{0.24f, 0.2f}, {0.76f, 0.2f}, {0.86f, 0.32f}, {0.88f, 0.48f}, {0.12f, 0.48f}, {0.14f, 0.32f}},
           0xeaa857);
    d.Box(0.3f, 0.24f, 0.7f, 0.3f, 0xf6c98a, 0.03f);
    // Each seed is given by its centre and is 0.04 wide and 0.02 high.
    for (vec2 seed : {vec2(0.34f, 0.36f), vec2(0.5f, 0.33f), vec2(0.64f, 0.38f), vec2(0.44f, 0.42f)})
        d.Box(seed.x - 0.02f, seed.y - 0.01f, seed.x + 0.02f, seed.y + 0.01f, 0xfff3d6, 0.01f);
}

void HotDog(const Pen& d) {
    d.Ground();
    d.Box(0.1f, 0.5f, 0.9f, 0.8f, 0xe2a65a, 0.15f);
    d.Box(0.06f, 0.42f, 0.94f, 0.6f, 0xb8432f, 0.09f);
    std::vector<vec2> zig;
    // Nine points from x 0.16 to 0.84. Even ones sit at 0.54 and odd ones at 0.47, so the zigzag
    // starts and ends on its lower side.
    for (int i = 0; i <= 8; ++i) zig.push_back(d.At(0.16f + 0.085f * float(i), i % 2 ? 0.47f : 0.54f));
    // Goes straight to the painter, so points, colour and width have to be converted by hand here.
    d.p.Polyline(zig, d.C(0xffd23c), d.S(0.035f), false);
    d.Box(0.14f, 0.62f, 0.86f, 0.72f, 0xcf8f46, 0.05f);
}

void Pizza(const Pen& d) {
    d.Ground();
    d.Poly({{0.14f, 0.2f}, {0.86f, 0.2f}, {0.5f, 0.88f}}, 0xf5c04a);
    d.Box(0.1f, 0.12f, 0.9f, 0.25f, 0xc9803a, 0.06f);
    // The lighter triangle is smaller than the one beneath, which leaves a darker border along
    // both slanted sides; it begins at 0.25, where the crust ends.
    d.Poly({{0.2f, 0.25f}, {0.8f, 0.25f}, {0.5f, 0.8f}}, 0xffd766);
    d.Dot(0.38f, 0.36f, 0.065f, 0xd6452f);
    d.Dot(0.6f, 0.38f, 0.06f, 0xd6452f);
    d.Dot(0.5f, 0.58f, 0.06f, 0xd6452f);
    d.Dot(0.47f, 0.44f, 0.025f, 0x5a9e3c);
}

void Pancakes(const Pen& d) {
    d.Ground();
    d.Box(0.12f, 0.74f, 0.88f, 0.84f, 0xdedad3, 0.05f);
    for (int i = 0; i < 3; ++i) {
        // The pancakes start at 0.62, 0.50 and 0.38, from the bottom up. Each is 0.13 high on a
        // step of 0.12, so it overlaps the one below by 0.01 and no gap opens; the lowest also
        // overlaps the plate.
        float y = 0.62f - 0.12f * float(i);
        d.Box(0.18f, y, 0.82f, y + 0.13f, 0xc98a45, 0.06f);
        d.Box(0.2f, y + 0.01f, 0.8f, y + 0.07f, 0xe6a95c, 0.04f);
    }
    d.Poly({{0.3f, 0.36f}, {0.7f, 0.36f}, {0.68f, 0.46f}, {0.56f, 0.52f}, {0.44f, 0.48f}, {0.32f, 0.44f}},
           0x9a4e1c);
    d.Box(0.42f, 0.28f, 0.58f, 0.37f, 0xfff1a8, 0.02f);
}

void Cone(const Pen& d) {
    d.Ground();
    d.Tri({0.32f, 0.46f}, {0.68f, 0.46f}, {0.5f, 0.9f}, 0xd9974a);
    d.Stroke({0.38f, 0.52f}, {0.6f, 0.7f}, 0xb8742f, 0.02f);
    d.Stroke({0.62f, 0.52f}, {0.42f, 0.7f}, 0xb8742f, 0.02f);
    // The ball reaches down to 0.56 and covers the cone's flat top at 0.46; the two smaller dots
    // make its lower edge uneven.
    d.Dot(0.5f, 0.36f, 0.2f, 0xfff4dc);
    d.Dot(0.42f, 0.44f, 0.1f, 0xfff4dc);
    d.Dot(0.6f, 0.44f, 0.1f, 0xfff4dc);
    d.Dot(0.44f, 0.3f, 0.05f, 0xffffff);
}

void Shake(const Pen& d) {
    d.Ground();
    d.Stroke({0.6f, 0.04f}, {0.54f, 0.3f}, 0xe8604c, 0.05f);
    d.Dot(0.38f, 0.28f, 0.1f, 0xfffaf2);
    d.Dot(0.5f, 0.24f, 0.12f, 0xfffaf2);
    d.Dot(0.62f, 0.28f, 0.1f, 0xfffaf2);
    d.Dot(0.5f, 0.1f, 0.05f, 0xd6303a);
    // Drawn after the cream so that the cup's rim cuts off the lower part of the dots.
    d.Poly({{0.26f, 0.32f}, {0.74f, 0.32f}, {0.64f, 0.88f}, {0.36f, 0.88f}}, 0x8a5433);
    d.Poly({{0.3f, 0.4f}, {0.7f, 0.4f}, {0.69f, 0.46f}, {0.31f, 0.46f}}, 0xb07650);
}

void Sundae(const Pen& d) {
    d.Ground();
    d.Box(0.44f, 0.7f, 0.56f, 0.86f, 0xcfe6f2, 0.02f);
    d.Box(0.32f, 0.82f, 0.68f, 0.88f, 0xcfe6f2, 0.03f);
    // Covers the top of the stem, which starts at 0.7; the scoops come later and overlap the
    // bowl's rim.
    d.Poly({{0.16f, 0.5f}, {0.84f, 0.5f}, {0.7f, 0.72f}, {0.3f, 0.72f}}, 0xbfe0ef);
    d.Dot(0.38f, 0.44f, 0.14f, 0xf7a6c1);
    d.Dot(0.62f, 0.44f, 0.14f, 0xfff4dc);
    d.Dot(0.5f, 0.32f, 0.14f, 0xf28bb0);
    d.Dot(0.5f, 0.16f, 0.055f, 0xd6303a);
    d.Dot(0.3f, 0.52f, 0.04f, 0x6a3d9a);
    d.Dot(0.68f, 0.52f, 0.04f, 0x6a3d9a);
}

void Sandwich(const Pen& d) {
    d.Ground();
    d.Poly({{0.12f, 0.22f}, {0.82f, 0.82f}, {0.12f, 0.82f}}, 0xc98a45);
    d.Poly({{0.18f, 0.34f}, {0.68f, 0.76f}, {0.18f, 0.76f}}, 0xf2c27a);
    d.Poly({{0.14f, 0.78f}, {0.8f, 0.78f}, {0.86f, 0.86f}, {0.12f, 0.86f}}, 0xffc93c);
    // The lines grow longer further down to stay within the slanted side: at k 0.42 the line ends
    // near x 0.31, at 0.7 it ends at 0.56.
    for (float k : {0.42f, 0.56f, 0.7f}) d.Stroke({0.2f, k}, {0.2f + (k - 0.3f) * 0.9f, k}, 0x8a5424, 0.03f);
}

void Skewer(const Pen& d) {
    d.Ground();
    d.Stroke({0.1f, 0.86f}, {0.9f, 0.14f}, 0xb58a5a, 0.035f);
    const std::array<uint32_t, 4> colours{0xd98a3c, 0xe8463a, 0xc9742e, 0x6cc04a};
    for (int i = 0; i < 4; ++i) {
        // t is the share of the way along the stick, which runs from (0.1, 0.86) to (0.9, 0.14).
        // The first piece, at 0.28, lands near (0.32, 0.66); the last is at 0.73.
        float t = 0.28f + 0.15f * float(i);
        d.Dot(0.1f + 0.8f * t, 0.86f - 0.72f * t, 0.1f, colours[size_t(i)]);
        // A small highlight, shifted up and to the left of the piece.
        d.Dot(0.1f + 0.8f * t - 0.03f, 0.86f - 0.72f * t - 0.03f, 0.035f, 0xffffff);
    }
}

void Steak(const Pen& d) {
    d.Ground();
    d.Box(0.08f, 0.66f, 0.92f, 0.86f, 0xdedad3, 0.09f);
    d.Poly({{0.2f, 0.3f}, {0.62f, 0.22f}, {0.84f, 0.36f}, {0.8f, 0.62f}, {0.5f, 0.74f}, {0.18f, 0.6f}},
           0x9c3f2a);
    d.Poly({{0.26f, 0.34f}, {0.6f, 0.28f}, {0.76f, 0.38f}, {0.74f, 0.56f}, {0.5f, 0.66f}, {0.24f, 0.56f}},
           0xb8503a);
    // Each grill line leans: its lower end lies 0.16 further right than its upper end.
    for (float k : {0.38f, 0.5f, 0.62f}) d.Stroke({k - 0.1f, 0.34f}, {k + 0.06f, 0.62f}, 0x6a2a1c, 0.03f);
    d.Dot(0.7f, 0.46f, 0.06f, 0xfff4dc);
}

void Box(const Pen& d) {
    d.Ground();
    d.Box(0.2f, 0.34f, 0.8f, 0.86f, 0xe6a95c, 0.05f);
    d.Box(0.16f, 0.26f, 0.84f, 0.38f, 0xc98a45, 0.04f);
}

}  // namespace

SpriteRef ProductIcon(int productType) {
    // The number is captured by value because the function runs later, when the sprite is painted.
    return Sprite::Icon(
        [productType](Painter& p, const Rect& box, vec4 tint) {
            Pen d{p, Square(box), tint};
            switch (productType) {
                case 0:
                    return Fries(d);
                case 1:
                    return Cola(d);
                case 2:
                    return Burger(d, false);
                case 3:
                    return Burger(d, true);
                case 4:
                    return HotDog(d);
                case 5:
                    return Pizza(d);
                case 6:
                    return Pancakes(d);
                case 7:
                    return Cone(d);
                case 8:
                    return Shake(d);
                case 9:
                    return Sundae(d);
                case 10:
                    return Sandwich(d);
                case 11:
                    return Skewer(d);
                case 12:
                    return Steak(d);
                default:
                    // Negative numbers end up here as well as those above 12.
                    return Box(d);
            }
        },
        "Product" + std::to_string(productType));
}

}  // namespace Hearthline
