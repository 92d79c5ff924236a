/*
 * Paints the menu's pictures from plain shapes instead of image files. The public functions return
 * sprites that wrap a lambda; the painting happens when that lambda is handed a painter, a
 * rectangle and a tint. Shapes are placed by fractions of the rectangle through Part and At, with
 * y growing downwards, and later shapes cover earlier ones, so the order of calls is part of each
 * picture. Plain offsets and radii such as 6 or 14 do not scale with the rectangle. Nothing is
 * kept between draws, and the values a lambda needs are captured by copy.
 */
#include "game/scenes/MenuArt.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Material.hpp"
#include "engine/ui/Painter.hpp"
#include "engine/ui/RichText.hpp"
#include "game/shop/HudStyle.hpp"

namespace Hearthline::MenuArt {
namespace {

using hearth::Rgb;
using hearth::ui::Painter;
using hearth::ui::Rect;
using hearth::ui::Sprite;
using hearth::ui::SpriteRef;

constexpr float kPi = glm::pi<float>();

// Multiplies channel by channel, alpha included: a white tint leaves the colour as it is, and a
// tint with alpha 0.5 halves its opacity. Colours go through here before drawing so that the whole
// picture follows the sprite's tint.
glm::vec4 T(glm::vec4 own, glm::vec4 tint) {
    return own * tint;
}
// Blends all four channels; k = 0 gives a and k = 1 gives b. k is not clamped, so callers keep it
// between 0 and 1.
glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float k) {
    return a + (b - a) * k;
}
// Scales the alpha the colour already has rather than replacing it.
glm::vec4 Alpha(glm::vec4 c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// The width is measured with the same size and weight that are drawn, otherwise the text would sit
// off centre. Vertically the position is raised by 0.62 of the size, so text of size 100 is placed
// 62 above the centre.
void CentredText(Painter& p, glm::vec2 centre, float size, glm::vec4 color, std::string_view text,
                 bool bold) {
    float w = hearth::ui::MeasureText(text, size, bold);
    p.Text({centre.x - w * 0.5f, centre.y - size * 0.62f}, size, color, text, bold);
}

// Top-to-bottom colour bands, as smooth as a gradient at this size.
void Gradient(Painter& p, const Rect& r, glm::vec4 top, glm::vec4 bottom, glm::vec4 tint, int bands = 24) {
    for (int i = 0; i < bands; ++i) {
        // Each band takes the colour at its middle. With 24 bands the first is 1/48 of the way
        // from top to bottom colour, so the exact end colours are approached but not reached.
        float y0 = static_cast<float>(i) / bands, y1 = static_cast<float>(i + 1) / bands;
        // The extra 0.002 makes a band overlap the next one slightly, which keeps hairline gaps
        // from showing between them.
        p.FillRect(Part(r, 0.0f, y0, 1.0f, y1 + 0.002f), T(Mix(top, bottom, (y0 + y1) * 0.5f), tint));
    }
}

// A pie slice from angle a0 to a1 (radians, clockwise from +x on screen).
void Slice(Painter& p, glm::vec2 c, float radius, float a0, float a1, glm::vec4 color) {
    std::vector<glm::vec2> pts{c};
    // One step per 0.05 radians, about 3 degrees, and at least 4 so that narrow slices keep a
    // curved edge. A half turn gives 3.14 / 0.05, cut to 62 steps. The outline goes to FillConvex,
    // so the span must not exceed half a turn: beyond that the corner at the centre turns inwards.
    const int steps = std::max(4, static_cast<int>((a1 - a0) / 0.05f));
    for (int i = 0; i <= steps; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / steps;
        pts.push_back(c + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    p.FillConvex(pts, color);
}

// Ten points alternate between the outer and inner radius, starting at -90 degrees so that one tip
// points straight up.
void Star5(Painter& p, glm::vec2 c, float outer, glm::vec4 color) {
    const float inner = outer * 0.45f;
    glm::vec2 pts[10];
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        pts[i] = c + (i % 2 ? inner : outer) * glm::vec2(std::cos(a), std::sin(a));
    }
    // A star is not convex, so it is filled as triangles from the centre. Even points are tips,
    // and each is joined to the notch before and after it; for tip 0 the notch before wraps round
    // to (0 + 9) % 10 = 9.
    for (int i = 0; i < 10; i += 2) {
        p.FillTriangle(c, pts[(i + 9) % 10], pts[i], color);
        p.FillTriangle(c, pts[i], pts[i + 1], color);
    }
}

// s is a scale, not the width: the side puffs reach from -1.45 s to 1.4 s, so the cloud is nearly
// three times s across. The rounded bar flattens the underside.
void Cloud(Painter& p, glm::vec2 c, float s, glm::vec4 color) {
    p.FillCircle(c + glm::vec2(-s * 0.9f, s * 0.15f), s * 0.55f, color);
    p.FillCircle(c + glm::vec2(s * 0.9f, s * 0.2f), s * 0.5f, color);
    p.FillCircle(c, s * 0.8f, color);
    p.FillRect({c + glm::vec2(-s * 1.3f, s * 0.1f), c + glm::vec2(s * 1.3f, s * 0.7f)}, color, s * 0.3f);
}

// The darker disc sits 12% of the radius lower and shows as the coin's thick edge, so the drawing
// reaches a little below c + rad.
void CoinAt(Painter& p, glm::vec2 c, float rad, glm::vec4 tint) {
    p.FillCircle(c + glm::vec2(0.0f, rad * 0.12f), rad, T(Rgb(0xc98a14), tint));
    p.FillCircle(c, rad, T(Rgb(0xe8a923), tint));
    p.FillCircle(c, rad * 0.78f, T(Hud::Gold, tint));
    // The ring is 8% of the radius but never thinner than 1.5, a floor that takes over for radii
    // below 18.75 and keeps small coins readable.
    p.StrokeCircle(c, rad * 0.78f, T(Rgb(0xffe591), tint), std::max(1.5f, rad * 0.08f));
    CentredText(p, c, rad * 1.1f, T(Rgb(0xb5770f), tint), "$", true);
}

void Burger(Painter& p, const Rect& r, glm::vec4 tint) {
    float w = r.width();
    p.FillRect(Part(r, 0.1f, 0.14f, 0.9f, 0.5f), T(Rgb(0xf0a64a), tint), w * 0.2f);
    for (glm::vec2 s :
         {glm::vec2(0.3f, 0.27f), glm::vec2(0.5f, 0.22f), glm::vec2(0.68f, 0.29f), glm::vec2(0.42f, 0.36f)})
        p.FillCircle(At(r, s.x, s.y), w * 0.025f, T(Rgb(0xfff3d6), tint));
    p.FillRect(Part(r, 0.06f, 0.47f, 0.94f, 0.56f), T(Rgb(0x7cc46c), tint), w * 0.04f);
    p.FillRect(Part(r, 0.1f, 0.53f, 0.9f, 0.58f), T(Rgb(0xf6c945), tint), w * 0.02f);
    p.FillRect(Part(r, 0.08f, 0.57f, 0.92f, 0.71f), T(Rgb(0x7a4a2a), tint), w * 0.06f);
    p.FillRect(Part(r, 0.1f, 0.7f, 0.9f, 0.86f), T(Rgb(0xf0a64a), tint), w * 0.07f);
}

// The diner, standing on the ground line of r.
void Diner(Painter& p, const Rect& r, glm::vec4 tint, bool night) {
    glm::vec4 wall = night ? Rgb(0xc9b7a8) : Rgb(0xfff2e0);
    glm::vec4 glass = night ? Rgb(0xffd980) : Rgb(0xbfe3f5);
    // The faint black shape goes first and is 2% wider than the wall on both sides, so it remains
    // visible as a soft shadow around it.
    p.FillRect(Part(r, 0.02f, 0.36f, 0.98f, 1.0f), T(Alpha(Rgb(0x000000), 0.12f), tint), 14.0f);
    p.FillRect(Part(r, 0.04f, 0.34f, 0.96f, 1.0f), T(wall, tint), 12.0f);
    p.FillRect(Part(r, 0.04f, 0.9f, 0.96f, 1.0f), T(Rgb(0xc0573f), tint));
    // Sign on the roof.
    Rect sign = Part(r, 0.24f, 0.02f, 0.76f, 0.24f);
    // The two posts are drawn before the sign, which hides their upper ends, and they run down to
    // 0.36, just past the top of the wall at 0.34, so the sign does not float.
    p.FillRect(Part(r, 0.3f, 0.2f, 0.33f, 0.36f), T(Rgb(0x6b4a3a), tint));
    p.FillRect(Part(r, 0.67f, 0.2f, 0.7f, 0.36f), T(Rgb(0x6b4a3a), tint));
    p.FillRect(sign, T(Rgb(0xe8604c), tint), sign.height() * 0.3f);
    p.StrokeRect(sign, T(Rgb(0xffe591), tint), 5.0f, sign.height() * 0.3f);
    CentredText(p, sign.center(), sign.height() * 0.58f, T(night ? Rgb(0xfff3b0) : Rgb(0xffffff), tint),
                "DINER", true);
    // Striped awning with a scalloped edge.
    const int stripes = 10;
    // Ten stripes share 96% of the width, 9.6% each. The circle under a stripe has a radius of
    // half a stripe and the same colour, so its upper half melts into the stripe and neighbouring
    // scallops just touch.
    for (int i = 0; i < stripes; ++i) {
        float x0 = 0.02f + 0.96f * static_cast<float>(i) / stripes,
              x1 = 0.02f + 0.96f * static_cast<float>(i + 1) / stripes;
        glm::vec4 c = i % 2 == 0 ? Rgb(0xe8604c) : Rgb(0xfffaf2);
        p.FillRect(Part(r, x0, 0.36f, x1, 0.48f), T(c, tint));
        p.FillCircle(At(r, (x0 + x1) * 0.5f, 0.48f), r.width() * 0.96f / stripes * 0.5f, T(c, tint));
    }
    // Windows and door.
    for (float x : {0.1f, 0.62f}) {
        // Each window is 0.28 wide, so starts of 0.1 and 0.62 leave the same 0.1 margin at both
        // ends, with the door centred between them.
        Rect w = Part(r, x, 0.56f, x + 0.28f, 0.84f);
        p.FillRect(w, T(Rgb(0x8a5a3c), tint), 8.0f);
        p.FillRect({w.min + glm::vec2(6.0f), w.max - glm::vec2(6.0f)}, T(glass, tint), 5.0f);
        // The glare is a daytime reflection; at night the panes use the warm lit colour and go
        // without it.
        if (!night)
            p.FillConvex({At(w, 0.15f, 0.1f), At(w, 0.35f, 0.1f), At(w, 0.15f, 0.6f)},
                         T(Alpha(Rgb(0xffffff), 0.45f), tint));
        p.FillRect(Part(w, 0.0f, 0.88f, 1.0f, 1.0f), T(Rgb(0x8a5a3c), tint));
    }
    // The door reaches 0.94, below the top of the red base strip at 0.9, and is drawn after it so
    // that it cuts through the strip.
    Rect door = Part(r, 0.42f, 0.56f, 0.58f, 0.94f);
    p.FillRect(door, T(Rgb(0x8a5a3c), tint), 6.0f);
    p.FillRect(Part(door, 0.14f, 0.08f, 0.86f, 0.55f), T(glass, tint), 4.0f);
    p.FillCircle(At(door, 0.8f, 0.66f), r.width() * 0.008f, T(Rgb(0xf6c945), tint));
}

// base is the foot of the trunk and everything grows upwards from it with negative y. The crown's
// top is at 0.85 s + 0.45 s, so the tree stands 1.3 times s high.
void Tree(Painter& p, glm::vec2 base, float s, glm::vec4 tint) {
    p.FillRect({base + glm::vec2(-s * 0.08f, -s * 0.6f), base + glm::vec2(s * 0.08f, 0.0f)},
               T(Rgb(0x8a5a3c), tint));
    p.FillCircle(base + glm::vec2(0.0f, -s * 0.85f), s * 0.45f, T(Rgb(0x4fa85c), tint));
    p.FillCircle(base + glm::vec2(-s * 0.25f, -s * 0.7f), s * 0.32f, T(Rgb(0x5cc46a), tint));
    p.FillCircle(base + glm::vec2(s * 0.22f, -s * 1.0f), s * 0.28f, T(Rgb(0x6fd07c), tint));
}

// Works from back to front: sky, stars or sun, hills, pavement and road, then trees. The sky runs
// down to 0.74 while the pavement starts at 0.72, so the two overlap and leave no gap.
void Street(Painter& p, const Rect& r, glm::vec4 tint, bool night) {
    Gradient(p, Part(r, 0, 0, 1, 0.74f), night ? Rgb(0x22203f) : Rgb(0x7cc8ee),
             night ? Rgb(0x5a4a78) : Rgb(0xfde7c4), tint);
    if (night) {
        // Multiples of two fractions, wrapped round, scatter the stars without a random generator,
        // so they stay in place from draw to draw. Star 2 lands at x = 1.236 - 1 = 0.236 and y =
        // 0.7638 - 0.5 = 0.2638. Heights stay in the upper half, and radii cycle through 2, 3 and
        // 4.
        for (int i = 0; i < 40; ++i) {
            float fx = std::fmod(static_cast<float>(i) * 0.6180339f, 1.0f),
                  fy = std::fmod(static_cast<float>(i) * 0.3819f, 0.5f);
            p.FillCircle(At(r, fx, fy), 2.0f + static_cast<float>(i % 3),
                         T(Alpha(Rgb(0xfff3d6), 0.8f), tint));
        }
        // The crescent is a bright disc partly covered by a slightly smaller one in a dark sky
        // tone, moved right and up. The cover has a fixed colour, so it must be adjusted along
        // with the night sky.
        p.FillCircle(At(r, 0.82f, 0.16f), r.height() * 0.07f, T(Rgb(0xfff3d6), tint));
        p.FillCircle(At(r, 0.84f, 0.15f), r.height() * 0.062f, T(Rgb(0x2e2a50), tint));
    } else {
        p.FillCircle(At(r, 0.82f, 0.18f), r.height() * 0.11f, T(Alpha(Rgb(0xffe591), 0.35f), tint));
        p.FillCircle(At(r, 0.82f, 0.18f), r.height() * 0.08f, T(Rgb(0xffd75e), tint));
        Cloud(p, At(r, 0.16f, 0.16f), r.height() * 0.06f, T(Alpha(Rgb(0xffffff), 0.9f), tint));
        Cloud(p, At(r, 0.62f, 0.1f), r.height() * 0.045f, T(Alpha(Rgb(0xffffff), 0.85f), tint));
        Cloud(p, At(r, 0.4f, 0.3f), r.height() * 0.035f, T(Alpha(Rgb(0xffffff), 0.7f), tint));
    }
    // Hills behind the street.
    glm::vec4 hill = night ? Rgb(0x3d5a4c) : Rgb(0x9ad48a);
    // The hills are whole circles; the pavement and road drawn next cover their lower parts within
    // the picture and leave rounded tops.
    p.FillCircle(At(r, 0.12f, 0.86f), r.width() * 0.22f, T(hill, tint));
    p.FillCircle(At(r, 0.88f, 0.9f), r.width() * 0.26f, T(Mix(hill, Rgb(0x000000), 0.08f), tint));
    // Pavement and road.
    p.FillRect(Part(r, 0, 0.72f, 1, 0.82f), T(night ? Rgb(0x8c8696) : Rgb(0xe9dccb), tint));
    p.FillRect(Part(r, 0, 0.82f, 1, 1.0f), T(night ? Rgb(0x3a3646) : Rgb(0x5b5661), tint));
    // Dashes of 0.07 start every 0.13, which leaves gaps of 0.06. The last one runs from 0.93 to
    // 1.0 and ends on the right edge.
    for (int i = 0; i < 8; ++i) {
        float x = 0.02f + static_cast<float>(i) * 0.13f;
        p.FillRect(Part(r, x, 0.905f, x + 0.07f, 0.92f), T(Rgb(0xf6e7b0), tint), 3.0f);
    }
    // The trees have no night version: a grey-blue multiplied into the tint darkens their greens,
    // while white by day changes nothing.
    Tree(p, At(r, 0.08f, 0.74f), r.height() * 0.22f, T(night ? Rgb(0x9aa0b0) : Rgb(0xffffff), tint));
    Tree(p, At(r, 0.93f, 0.74f), r.height() * 0.18f, T(night ? Rgb(0x9aa0b0) : Rgb(0xffffff), tint));
}

// Food icons scattered as a wallpaper.
void FoodPattern(Painter& p, const Rect& r, glm::vec4 tint) {
    Gradient(p, r, Rgb(0xffb65c), Rgb(0xf37d4a), tint);
    // The height sets the cell size, so cells stay square whatever the width. Twelve columns span
    // 2.4 heights, more than the 1.78 a 16:9 picture needs.
    const float cell = r.height() / 5.0f;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 12; ++col) {
            // Odd rows shift right by half a cell, which breaks up the grid.
            float x = r.min.x + col * cell + (row % 2) * cell * 0.5f, y = r.min.y + row * cell;
            // The icon takes the middle half of its cell in both directions, which leaves even
            // spacing.
            Rect box{{x + cell * 0.25f, y + cell * 0.25f}, {x + cell * 0.75f, y + cell * 0.75f}};
            // Passed to the icons as their tint: white keeps their own colours, and the low alpha
            // makes them faint against the gradient.
            glm::vec4 ghost = T(glm::vec4(1.0f, 1.0f, 1.0f, 0.22f), tint);
            // Row and column are added so that the sequence moves on by one in each row: row 0
            // starts burger, coin, star and row 1 starts coin, star, burger.
            if ((row + col) % 3 == 0)
                Burger(p, box, ghost);
            else if ((row + col) % 3 == 1)
                CoinAt(p, box.center(), box.width() * 0.4f, ghost);
            else
                Star5(p, box.center(), box.width() * 0.45f, ghost);
        }
    }
}

void Kitchen(Painter& p, const Rect& r, glm::vec4 tint) {
    Gradient(p, Part(r, 0, 0, 1, 0.62f), Rgb(0xfff2e0), Rgb(0xf6dcc0), tint);
    // Tiles.
    for (int i = 0; i < 16; ++i)
        p.Line(At(r, static_cast<float>(i) / 16, 0.0f), At(r, static_cast<float>(i) / 16, 0.62f),
               T(Alpha(Rgb(0xd9b99a), 0.5f), tint), 2.0f);
    // Lines every 0.1 of the height meet uprights every 1/16 of the width. At 16:9 that width is
    // about 0.11 of the height, so the tiles look nearly square.
    for (int j = 0; j < 6; ++j)
        p.Line(At(r, 0.0f, static_cast<float>(j) * 0.1f), At(r, 1.0f, static_cast<float>(j) * 0.1f),
               T(Alpha(Rgb(0xd9b99a), 0.5f), tint), 2.0f);
    // Counter and floor.
    p.FillRect(Part(r, 0, 0.62f, 1, 1), T(Rgb(0xc98f55), tint));
    for (int i = 0; i < 10; ++i) {
        glm::vec4 c = (i % 2) ? Rgb(0xe8604c) : Rgb(0xfffaf2);
        p.FillRect(Part(r, static_cast<float>(i) / 10, 0.9f, static_cast<float>(i + 1) / 10, 1.0f),
                   T(c, tint));
    }
    // The dark counter edge spans 0.6 to 0.66 and is drawn after both wall and counter, so it
    // covers their seam at 0.62.
    p.FillRect(Part(r, 0, 0.6f, 1, 0.66f), T(Rgb(0x8a5a3c), tint));
    // A shelf of burgers and drinks.
    p.FillRect(Part(r, 0.1f, 0.3f, 0.9f, 0.33f), T(Rgb(0x8a5a3c), tint), 4.0f);
    // Slots start every 0.15 and are 0.1 wide: burgers take 0.14, 0.44 and 0.74, and cups the two
    // slots between.
    for (int i = 0; i < 5; ++i) {
        float x = 0.14f + static_cast<float>(i) * 0.15f;
        if (i % 2 == 0) {
            Burger(p, Square(Part(r, x, 0.14f, x + 0.1f, 0.31f)), tint);
        } else {
            // A cup uses the middle half of its slot, being narrower than a burger.
            Rect cup = Part(r, x + 0.025f, 0.15f, x + 0.075f, 0.3f);
            p.FillRect(cup, T(Rgb(0xe8604c), tint), 6.0f);
            p.FillRect(Part(cup, 0.0f, 0.35f, 1.0f, 0.55f), T(Rgb(0xffffff), tint));
            // The straw starts at the cup's top edge and leans right; the negative fraction puts
            // its end above the cup.
            p.Line(At(cup, 0.6f, 0.0f), At(cup, 0.75f, -0.3f), T(Rgb(0xf6c945), tint), 5.0f);
        }
    }
    // Drawn last so that the large burger stands in front of the counter edge.
    Burger(p, Square(Part(r, 0.38f, 0.42f, 0.62f, 0.7f)), tint);
}

// w is half the width of a pancake, and nearly all other sizes are multiples of it measured from
// c, so the drawing scales as one piece.
void Pancakes(Painter& p, const Rect& r, glm::vec4 tint) {
    glm::vec2 c = At(r, 0.5f, 0.62f);
    float w = r.width() * 0.32f;
    p.FillRect({c + glm::vec2(-w * 1.3f, w * 0.2f), c + glm::vec2(w * 1.3f, w * 0.42f)},
               T(Rgb(0xffffff), tint), w * 0.12f);
    // Pancakes are stacked from the bottom up, each 0.2 w higher than the last, so an upper one
    // covers the one below. The darker shape gives the browned side and the lighter one the top
    // face.
    for (int i = 0; i < 4; ++i) {
        float y = -static_cast<float>(i) * w * 0.2f;
        p.FillRect({c + glm::vec2(-w, y - w * 0.1f), c + glm::vec2(w, y + w * 0.12f)}, T(Rgb(0xd9893a), tint),
                   w * 0.12f);
        p.FillRect({c + glm::vec2(-w * 0.96f, y - w * 0.12f), c + glm::vec2(w * 0.96f, y)},
                   T(Rgb(0xf3b35c), tint), w * 0.1f);
    }
    // Syrup over the top pancake, running down the sides, and a pat of butter.
    const glm::vec4 syrup = T(Rgb(0xb5651d), tint);
    // Placed for a stack of four: the top pancake has y = -0.6 w and its face starts at -0.72 w,
    // just under the syrup's -0.74 w. Changing the number of pancakes means moving the syrup,
    // drips and butter too.
    p.FillRect({c + glm::vec2(-w * 0.82f, -w * 0.74f), c + glm::vec2(w * 0.82f, -w * 0.56f)}, syrup,
               w * 0.09f);
    for (float x : {-0.62f, -0.1f, 0.48f}) {
        p.FillRect({c + glm::vec2(w * x, -w * 0.6f), c + glm::vec2(w * (x + 0.12f), -w * 0.28f)}, syrup,
                   w * 0.06f);
        // The round end is centred on the drip, half of its 0.12 w width along, and its 0.07 w
        // radius makes it slightly wider so it reads as a drop.
        p.FillCircle(c + glm::vec2(w * (x + 0.06f), -w * 0.28f), w * 0.07f, syrup);
    }
    p.FillRect({c + glm::vec2(-w * 0.22f, -w * 0.92f), c + glm::vec2(w * 0.22f, -w * 0.7f)},
               T(Rgb(0xfff1a8), tint), w * 0.05f);
}

void Noodles(Painter& p, const Rect& r, glm::vec4 tint) {
    glm::vec2 c = At(r, 0.5f, 0.55f);
    float w = r.width() * 0.3f;
    for (int i = 0; i < 6; ++i) {
        // The six strands start from -0.6 w to 0.6 w in steps of 0.24 w, which keeps them inside
        // the bowl's width.
        float x = -w * 0.6f + static_cast<float>(i) * w * 0.24f;
        p.Line(c + glm::vec2(x, -w * 0.2f), c + glm::vec2(x + w * 0.1f, -w * 0.9f), T(Rgb(0xffe7a0), tint),
               7.0f);
    }
    // The chopsticks come before the bowl so that the bowl and its rim hide their lower ends and
    // they seem to stand in it.
    p.Line(c + glm::vec2(w * 0.2f, -w * 1.1f), c + glm::vec2(w * 0.9f, w * 0.1f), T(Rgb(0x8a5a3c), tint),
           8.0f);
    p.Line(c + glm::vec2(w * 0.4f, -w * 1.15f), c + glm::vec2(w * 1.0f, w * 0.05f), T(Rgb(0x8a5a3c), tint),
           8.0f);
    // With y pointing down, angles from 0 to pi give the lower half of the disc. This is exactly
    // half a turn, the widest slice that is still convex.
    Slice(p, c, w, 0.0f, kPi, T(Rgb(0xffffff), tint));
    // The blue part is smaller, a little lower and cut short by 0.05 radians at both ends, so a
    // white edge remains around it.
    Slice(p, c + glm::vec2(0.0f, w * 0.04f), w * 0.9f, 0.05f, kPi - 0.05f, T(Rgb(0x3fa7d6), tint));
    p.FillRect({c + glm::vec2(-w * 1.05f, -w * 0.08f), c + glm::vec2(w * 1.05f, w * 0.06f)},
               T(Rgb(0xffffff), tint), 6.0f);
}

void Juice(Painter& p, const Rect& r, glm::vec4 tint) {
    glm::vec2 c = At(r, 0.5f, 0.58f);
    float w = r.width() * 0.2f;
    p.FillConvex({c + glm::vec2(-w, -w * 1.3f), c + glm::vec2(w, -w * 1.3f),
                  c + glm::vec2(w * 0.75f, w * 1.3f), c + glm::vec2(-w * 0.75f, w * 1.3f)},
                 T(Rgb(0xffffff), tint));
    // The drink follows the taper of the glass but stays inside it, and starts at -0.7 w while the
    // glass starts at -1.3 w, which leaves the top looking empty.
    p.FillConvex({c + glm::vec2(-w * 0.9f, -w * 0.7f), c + glm::vec2(w * 0.9f, -w * 0.7f),
                  c + glm::vec2(w * 0.7f, w * 1.2f), c + glm::vec2(-w * 0.7f, w * 1.2f)},
                 T(Rgb(0xf39c3d), tint));
    p.Line(c + glm::vec2(w * 0.2f, -w * 1.1f), c + glm::vec2(w * 0.7f, -w * 2.0f), T(Rgb(0xe8604c), tint),
           8.0f);
    // Centred almost on the glass's upper left corner, at -0.95 w against -w, so the fruit slice
    // appears to hang on the rim.
    p.FillCircle(c + glm::vec2(-w * 0.95f, -w * 1.3f), w * 0.5f, T(Rgb(0xf6c945), tint));
    p.FillCircle(c + glm::vec2(-w * 0.95f, -w * 1.3f), w * 0.38f, T(Rgb(0xfff1a8), tint));
    p.FillCircle(c + glm::vec2(w * 1.3f, w * 0.9f), w * 0.45f, T(Rgb(0x5cc46a), tint));
}

void Cupcake(Painter& p, const Rect& r, glm::vec4 tint) {
    glm::vec2 c = At(r, 0.5f, 0.6f);
    float w = r.width() * 0.22f;
    p.FillConvex({c + glm::vec2(-w, 0.0f), c + glm::vec2(w, 0.0f), c + glm::vec2(w * 0.75f, w * 1.1f),
                  c + glm::vec2(-w * 0.75f, w * 1.1f)},
                 T(Rgb(0x3fa7d6), tint));
    // Pleats are 0.4 w apart at the top and 0.33 w at the bottom, so they draw together as the cup
    // narrows.
    for (int i = 0; i < 4; ++i)
        p.Line(c + glm::vec2(-w * 0.6f + static_cast<float>(i) * w * 0.4f, w * 0.1f),
               c + glm::vec2(-w * 0.5f + static_cast<float>(i) * w * 0.33f, w * 1.0f), T(Rgb(0x2b86b0), tint),
               4.0f);
    // The icing is drawn after the cup to hang over its straight top edge; the middle puff then
    // covers the join of the two side ones, and the cherry goes on top.
    p.FillCircle(c + glm::vec2(-w * 0.55f, -w * 0.1f), w * 0.5f, T(Rgb(0xffb3d1), tint));
    p.FillCircle(c + glm::vec2(w * 0.55f, -w * 0.1f), w * 0.5f, T(Rgb(0xffb3d1), tint));
    p.FillCircle(c + glm::vec2(0.0f, -w * 0.45f), w * 0.62f, T(Rgb(0xffc7dd), tint));
    p.FillCircle(c + glm::vec2(0.0f, -w * 1.1f), w * 0.22f, T(Rgb(0xe8604c), tint));
    // Sprinkle positions are in units of w from c, and each gives the upper left corner of its
    // small bar, not the centre.
    for (glm::vec2 s :
         {glm::vec2(-0.4f, -0.4f), glm::vec2(0.3f, -0.6f), glm::vec2(0.5f, -0.1f), glm::vec2(-0.1f, -0.2f)})
        p.FillRect({c + s * w, c + s * w + glm::vec2(w * 0.15f, w * 0.06f)}, T(Rgb(0xffffff), tint), 2.0f);
}

}  // namespace

// Uses the same painting as the last of LoadingBackdrops, under a name of its own.
SpriteRef SplashBackdrop() {
    return Sprite::Icon([](Painter& p, const Rect& r, glm::vec4 tint) { FoodPattern(p, r, tint); },
                        "SplashBackdrop", 16.0f / 9.0f);
}

SpriteRef MenuBackdrop() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 tint) {
            Street(p, r, tint, false);
            // The diner's box ends at 0.79, inside the pavement band from 0.72 to 0.82, so the
            // building stands on the pavement rather than on the road. It has to follow Street,
            // which would paint over it.
            Diner(p, Part(r, 0.34f, 0.4f, 0.66f, 0.79f), tint, false);
        },
        "MenuBackdrop", 16.0f / 9.0f);
}

// Returns the night street, the kitchen and the food pattern in that order. The night diner gets a
// larger box than the one on the menu, and both calls take night as true so that street and
// building match.
std::vector<SpriteRef> LoadingBackdrops() {
    return {
        Sprite::Icon(
            [](Painter& p, const Rect& r, glm::vec4 tint) {
                Street(p, r, tint, true);
                Diner(p, Part(r, 0.3f, 0.3f, 0.7f, 0.8f), tint, true);
            },
            "LoadingNight", 16.0f / 9.0f),
        Sprite::Icon([](Painter& p, const Rect& r, glm::vec4 tint) { Kitchen(p, r, tint); }, "LoadingKitchen",
                     16.0f / 9.0f),
        Sprite::Icon([](Painter& p, const Rect& r, glm::vec4 tint) { FoodPattern(p, r, tint); },
                     "LoadingPattern", 16.0f / 9.0f),
    };
}

SpriteRef Logo() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 tint) {
            // With a radius of 0.34 of the height the badge spans 0.02 to 0.70, so the ribbon,
            // which starts at 0.58, overlaps its lower part.
            glm::vec2 badge = At(r, 0.5f, 0.36f);
            float rad = r.height() * 0.34f;
            p.FillCircle(badge + glm::vec2(0.0f, 8.0f), rad, T(Alpha(Rgb(0x000000), 0.18f), tint));
            p.FillCircle(badge, rad, T(Rgb(0xfff7ec), tint));
            p.StrokeCircle(badge, rad - 6.0f, T(Rgb(0xf39c3d), tint), 8.0f);
            // The burger's half side is 0.62 of the radius, which puts the corners of its box at
            // about 0.88 of the radius, still inside the badge.
            Burger(p, {badge - glm::vec2(rad * 0.62f), badge + glm::vec2(rad * 0.62f)}, tint);
            Rect ribbon = Part(r, 0.02f, 0.58f, 0.98f, 0.94f);
            // The tails are drawn before the ribbon and reach 0.98 while it ends at 0.94, so their
            // lower ends show from behind it.
            p.FillConvex({At(r, 0.0f, 0.66f), At(r, 0.08f, 0.66f), At(r, 0.08f, 0.98f), At(r, 0.0f, 0.98f)},
                         T(Rgb(0xb8463a), tint));
            p.FillConvex({At(r, 0.92f, 0.66f), At(r, 1.0f, 0.66f), At(r, 1.0f, 0.98f), At(r, 0.92f, 0.98f)},
                         T(Rgb(0xb8463a), tint));
            p.FillRect({ribbon.min + glm::vec2(0.0f, 8.0f), ribbon.max + glm::vec2(0.0f, 8.0f)},
                       T(Alpha(Rgb(0x000000), 0.2f), tint), 22.0f);
            p.FillRect(ribbon, T(Rgb(0xe8604c), tint), 22.0f);
            p.FillRect(Part(ribbon, 0.02f, 0.08f, 0.98f, 0.45f), T(Alpha(Rgb(0xffffff), 0.16f), tint), 18.0f);
            // The text size comes from the ribbon's height alone and is not fitted to its width,
            // so a longer name would need a smaller factor here.
            float size = ribbon.height() * 0.6f;
            CentredText(p, ribbon.center() + glm::vec2(0.0f, 5.0f), size, T(Alpha(Rgb(0x000000), 0.3f), tint),
                        "HEARTHLINE DINER", true);
            CentredText(p, ribbon.center(), size, T(Rgb(0xffffff), tint), "HEARTHLINE DINER", true);
        },
        "Logo", 2.4f);
}

// The slices close the circle when segments times anglePerItem is 360, for instance 8 and 45. A
// smaller product leaves part of the red disc bare, and a larger one makes slices overlap.
// Segments follow each other clockwise.
SpriteRef WheelFace(int segments, int anglePerItem) {
    return Sprite::Icon(
        [segments, anglePerItem](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            glm::vec2 c = r.center();
            float rad = r.width() * 0.5f;
            p.FillCircle(c + glm::vec2(0.0f, 12.0f), rad, T(Alpha(Rgb(0x000000), 0.22f), tint));
            p.FillCircle(c, rad, T(Rgb(0xb8463a), tint));
            p.FillCircle(c, rad * 0.96f, T(Rgb(0xe8604c), tint));
            const glm::vec4 colours[] = {Rgb(0xf6c945), Rgb(0x5cc46a), Rgb(0x3fa7d6),
                                         Rgb(0x8e6cef), Rgb(0xf39c3d), Rgb(0x36b5a8)};
            const float step = glm::radians(static_cast<float>(anglePerItem));
            for (int i = 0; i < segments; ++i) {
                // Slice 0 is centred on the top, not starting there. At 45 degrees per item slice
                // 1 is centred 45 degrees clockwise from it and slice 2 points right.
                float mid = -kPi / 2 + static_cast<float>(i) * step;
                // Even slices are cream and odd ones take the colours in turn: 1, 3 and 5 use
                // entries 0, 1 and 2, and 13 wraps back to entry 0. An even number of segments is
                // needed for the alternation to hold where the last slice meets the first.
                glm::vec4 col = i % 2 == 0 ? Rgb(0xfff7ec) : colours[(i / 2) % 6];
                Slice(p, c, rad * 0.86f, mid - step / 2, mid + step / 2, T(col, tint));
                // A faint shade over the first 6% of the slice gives it some depth along its
                // leading edge.
                Slice(p, c, rad * 0.86f, mid - step / 2, mid - step / 2 + step * 0.06f,
                      T(Alpha(Rgb(0x000000), 0.06f), tint));
            }
            // The dividers need a loop of their own: drawn together with the slices, half of each
            // line's width would be covered by the next slice.
            for (int i = 0; i < segments; ++i) {
                float edge = -kPi / 2 + (static_cast<float>(i) + 0.5f) * step;
                p.Line(c, c + rad * 0.86f * glm::vec2(std::cos(edge), std::sin(edge)), T(Rgb(0xffffff), tint),
                       5.0f);
            }
            p.StrokeCircle(c, rad * 0.86f, T(Rgb(0xffffff), tint), 6.0f);
            // Bulbs on the rim.
            for (int i = 0; i < segments * 2; ++i) {
                // Two bulbs per segment, half a step apart and starting a quarter step from the
                // top. With 45 degree slices they sit at 11.25 and 33.75 degrees, evenly on both
                // sides of the divider at 22.5.
                float a = -kPi / 2 + (static_cast<float>(i) + 0.5f) * step * 0.5f;
                glm::vec2 b = c + rad * 0.92f * glm::vec2(std::cos(a), std::sin(a));
                p.FillCircle(b, rad * 0.028f, T(i % 2 ? Rgb(0xfff3b0) : Rgb(0xffffff), tint));
            }
        },
        "WheelFace");
}

SpriteRef WheelHub() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            glm::vec2 c = r.center();
            float rad = r.width() * 0.5f;
            p.FillCircle(c + glm::vec2(0.0f, 5.0f), rad, T(Alpha(Rgb(0x000000), 0.25f), tint));
            p.FillCircle(c, rad, T(Rgb(0xe8a923), tint));
            p.FillCircle(c, rad * 0.8f, T(Hud::Gold, tint));
            // The star's tips reach 0.55 of the radius, well inside the gold disc at 0.8, so a
            // gold border remains around it.
            Star5(p, c, rad * 0.55f, T(Rgb(0xfff7ec), tint));
        },
        "WheelHub");
}

SpriteRef WheelPointer() {
    return Sprite::Icon(
        [](Painter& p, const Rect& r, glm::vec4 tint) {
            // The point faces down and sits at the bottom of the box, so whoever places the sprite
            // should line up its lower edge with the wheel.
            glm::vec2 tip = At(r, 0.5f, 0.98f);
            glm::vec2 c = At(r, 0.5f, 0.32f);
            float rad = r.width() * 0.42f;
            // The shadow is the same triangle moved down by 6, drawn first so that just its lower
            // edges show.
            p.FillTriangle(c + glm::vec2(-rad, 6.0f) + glm::vec2(0, 6),
                           c + glm::vec2(rad, 6.0f) + glm::vec2(0, 6), tip + glm::vec2(0, 6),
                           T(Alpha(Rgb(0x000000), 0.25f), tint));
            p.FillTriangle(c + glm::vec2(-rad, 6.0f), c + glm::vec2(rad, 6.0f), tip, T(Rgb(0xb8463a), tint));
            p.FillCircle(c, rad, T(Rgb(0xe8604c), tint));
            // A narrower triangle in the colour of the head, with its tip 10 higher, joins head
            // and point into one shape and leaves the dark red as a border.
            p.FillTriangle(c + glm::vec2(-rad * 0.8f, 10.0f), c + glm::vec2(rad * 0.8f, 10.0f),
                           tip - glm::vec2(0, 10), T(Rgb(0xe8604c), tint));
            p.FillCircle(c, rad * 0.42f, T(Rgb(0xfff7ec), tint));
        },
        "WheelPointer", 0.7f);
}

SpriteRef Rays() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            glm::vec2 c = r.center();
            float rad = r.width() * 0.5f;
            for (int i = 0; i < 12; ++i) {
                float a = static_cast<float>(i) * kPi / 6;
                // Rays start every 30 degrees and are pi / 14, about 13 degrees, wide, so some 17
                // degrees between them stay clear and show what is behind the sprite.
                Slice(p, c, rad, a, a + kPi / 14, T(Alpha(Rgb(0xfff3b0), 0.55f), tint));
            }
            p.FillCircle(c, rad * 0.45f, T(Alpha(Rgb(0xfff3b0), 0.5f), tint));
        },
        "Rays");
}

SpriteRef Calendar() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            float w = r.width();
            p.FillRect(Part(r, 0.08f, 0.18f, 0.92f, 0.94f), T(Rgb(0xffffff), tint), w * 0.1f);
            p.FillRect(Part(r, 0.08f, 0.18f, 0.92f, 0.4f), T(Rgb(0xe8604c), tint), w * 0.1f);
            // Covers the rounded lower corners of the red header, so that it meets the white page
            // in a straight line while its upper corners stay round.
            p.FillRect(Part(r, 0.08f, 0.3f, 0.92f, 0.4f), T(Rgb(0xe8604c), tint));
            for (float x : {0.3f, 0.7f})
                p.FillRect(Part(r, x - 0.04f, 0.06f, x + 0.04f, 0.28f), T(Rgb(0x3b2f2a), tint), w * 0.03f);
            CentredText(p, At(r, 0.5f, 0.68f), w * 0.4f, T(Rgb(0x3b2f2a), tint), "7", true);
        },
        "Calendar");
}

SpriteRef WheelIcon() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            // The centre is a little below the middle: the wheel's top is then at 0.55 - 0.42 =
            // 0.13, which leaves room for the pointer that dips onto it down to 0.22.
            glm::vec2 c = At(r, 0.5f, 0.55f);
            float rad = r.width() * 0.42f;
            p.FillCircle(c, rad, T(Rgb(0xb8463a), tint));
            const glm::vec4 cols[] = {Rgb(0xf6c945), Rgb(0xfff7ec), Rgb(0x5cc46a), Rgb(0xfff7ec),
                                      Rgb(0x3fa7d6), Rgb(0xfff7ec), Rgb(0x8e6cef), Rgb(0xfff7ec)};
            // Eight slices of 45 degrees fill the circle, and each takes its own entry in cols, so
            // the loop count and the array must change together.
            for (int i = 0; i < 8; ++i) {
                float a = static_cast<float>(i) * kPi / 4;
                Slice(p, c, rad * 0.86f, a, a + kPi / 4, T(cols[i], tint));
            }
            p.FillCircle(c, rad * 0.2f, T(Hud::Gold, tint));
            p.FillTriangle(At(r, 0.38f, 0.0f), At(r, 0.62f, 0.0f), At(r, 0.5f, 0.22f),
                           T(Rgb(0xe8604c), tint));
        },
        "WheelIcon");
}

SpriteRef MoreGames() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            const glm::vec4 cols[] = {Rgb(0xf6c945), Rgb(0x5cc46a), Rgb(0x3fa7d6), Rgb(0xe8604c)};
            for (int i = 0; i < 4; ++i) {
                // i % 2 picks the column and i / 2 the row. Tile 3 starts at 0.54 in both
                // directions and ends at 0.9, which leaves the same 0.1 margin as on the left and
                // a gap of 0.08 between tiles.
                float x = 0.1f + static_cast<float>(i % 2) * 0.44f,
                      y = 0.1f + static_cast<float>(i / 2) * 0.44f;
                p.FillRect(Part(r, x, y, x + 0.36f, y + 0.36f), T(cols[i], tint), r.width() * 0.08f);
            }
        },
        "MoreGames");
}

SpriteRef Star() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            // Three stars make the relief: a dark one slightly lower as the edge, the gold one,
            // and a small pale one slightly higher as the shine.
            Star5(p, r.center() + glm::vec2(0.0f, r.width() * 0.05f), r.width() * 0.48f,
                  T(Rgb(0xc98a14), tint));
            Star5(p, r.center(), r.width() * 0.48f, T(Hud::Gold, tint));
            Star5(p, r.center() + glm::vec2(0.0f, -r.width() * 0.04f), r.width() * 0.26f,
                  T(Rgb(0xffe591), tint));
        },
        "Star");
}

SpriteRef Lock() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            float w = r.width();
            // With y pointing down, pi to 2 pi is the upper half of the circle. The shackle's ends
            // stop at 0.42, where the body begins, and the body is drawn over them.
            p.Arc(At(r, 0.5f, 0.42f), w * 0.22f, kPi, 2 * kPi, T(Rgb(0x8a8390), tint), w * 0.09f);
            p.FillRect(Part(r, 0.2f, 0.42f, 0.8f, 0.9f), T(Rgb(0x6b6474), tint), w * 0.1f);
            p.FillCircle(At(r, 0.5f, 0.62f), w * 0.07f, T(Rgb(0x2f2a36), tint));
            p.FillRect(Part(r, 0.47f, 0.62f, 0.53f, 0.78f), T(Rgb(0x2f2a36), tint), 2.0f);
        },
        "Lock");
}

SpriteRef Tick() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            float w = r.width();
            p.FillCircle(r.center() + glm::vec2(0.0f, w * 0.04f), w * 0.5f, T(Rgb(0x3f9a4c), tint));
            p.FillCircle(r.center(), w * 0.5f, T(Hud::Green, tint));
            p.Polyline({At(r, 0.26f, 0.52f), At(r, 0.44f, 0.7f), At(r, 0.76f, 0.34f)}, T(Rgb(0xffffff), tint),
                       w * 0.12f, false);
        },
        "Tick");
}

SpriteRef Arrow() {
    return Sprite::Icon(
        [](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            // The white arrow is painted first and the smaller gold one over it, so the white
            // remains as an outline. The white shaft runs 0.05 into the head to avoid a seam.
            p.FillConvex({At(r, 0.05f, 0.35f), At(r, 0.55f, 0.35f), At(r, 0.55f, 0.65f), At(r, 0.05f, 0.65f)},
                         T(Rgb(0xffffff), tint));
            p.FillTriangle(At(r, 0.5f, 0.1f), At(r, 0.98f, 0.5f), At(r, 0.5f, 0.9f), T(Rgb(0xffffff), tint));
            p.FillConvex({At(r, 0.1f, 0.42f), At(r, 0.56f, 0.42f), At(r, 0.56f, 0.58f), At(r, 0.1f, 0.58f)},
                         T(Hud::Gold, tint));
            p.FillTriangle(At(r, 0.56f, 0.24f), At(r, 0.88f, 0.5f), At(r, 0.56f, 0.76f), T(Hud::Gold, tint));
        },
        "Arrow");
}

// The star returns early and so keeps the plain Star sprite and its name. The other kinds share
// one lambda that compares art at drawing time; it holds its own copy of the string because the
// caller's may be gone by then. An unknown name falls through to a pile of three coins.
SpriteRef Prize(const std::string& art) {
    if (art == "star") return Star();
    return Sprite::Icon(
        [art](Painter& p, const Rect& box, glm::vec4 tint) {
            Rect r = Square(box);
            float w = r.width();
            if (art == "coinStack") {
                // Coins go from the bottom up, 0.14 apart and 0.24 high, so each covers the upper
                // part of the one below: the first spans 0.62 to 0.86 and the fourth 0.20 to 0.44.
                for (int i = 0; i < 4; ++i) {
                    Rect coin = Part(r, 0.15f, 0.62f - static_cast<float>(i) * 0.14f, 0.85f,
                                     0.86f - static_cast<float>(i) * 0.14f);
                    p.FillRect(coin, T(Rgb(0xc98a14), tint), w * 0.12f);
                    // The gold face stops 5% of the width short of the bottom, which leaves the
                    // dark layer visible as the coin's edge.
                    p.FillRect({coin.min, {coin.max.x, coin.max.y - w * 0.05f}}, T(Hud::Gold, tint),
                               w * 0.12f);
                }
                CoinAt(p, At(r, 0.72f, 0.7f), w * 0.22f, tint);
            } else if (art == "coinBag") {
                p.FillCircle(At(r, 0.5f, 0.62f), w * 0.36f, T(Rgb(0xc98f55), tint));
                p.FillConvex(
                    {At(r, 0.36f, 0.14f), At(r, 0.64f, 0.14f), At(r, 0.58f, 0.32f), At(r, 0.42f, 0.32f)},
                    T(Rgb(0xb57a45), tint));
                // The red tie covers the place where the neck, ending at 0.32, runs into the round
                // body.
                p.FillRect(Part(r, 0.36f, 0.3f, 0.64f, 0.36f), T(Rgb(0xe8604c), tint), 3.0f);
                CentredText(p, At(r, 0.5f, 0.64f), w * 0.36f, T(Hud::Gold, tint), "$", true);
            } else if (art == "chest") {
                p.FillRect(Part(r, 0.1f, 0.42f, 0.9f, 0.88f), T(Rgb(0x8a5a3c), tint), w * 0.06f);
                p.FillRect(Part(r, 0.1f, 0.22f, 0.9f, 0.46f), T(Rgb(0xa86d45), tint), w * 0.14f);
                for (int i = 0; i < 3; ++i)
                    CoinAt(p, At(r, 0.3f + static_cast<float>(i) * 0.2f, 0.28f), w * 0.1f, tint);
                // The gold band from 0.44 to 0.52 hides the lower edge of the lid at 0.46, and the
                // clasp hangs down from it.
                p.FillRect(Part(r, 0.1f, 0.44f, 0.9f, 0.52f), T(Hud::Gold, tint));
                p.FillRect(Part(r, 0.44f, 0.44f, 0.56f, 0.64f), T(Hud::Gold, tint), 4.0f);
            } else {
                CoinAt(p, At(r, 0.36f, 0.6f), w * 0.26f, tint);
                CoinAt(p, At(r, 0.64f, 0.56f), w * 0.26f, tint);
                CoinAt(p, At(r, 0.5f, 0.38f), w * 0.28f, tint);
            }
        },
        "Prize:" + art);
}

SpriteRef Banner(const std::string& art, glm::vec4 accent) {
    return Sprite::Icon(
        [art, accent](Painter& p, const Rect& r, glm::vec4 tint) {
            // The background runs from the accent lightened by 45% at the top to the plain accent
            // at the bottom, in 12 bands instead of the default 24.
            Gradient(p, r, Mix(accent, Rgb(0xffffff), 0.45f), accent, tint, 12);
            // Six circles stand 0.2 of the width apart with a radius of 0.12, so neighbours
            // overlap by 0.04 and form a wavy lighter band along the bottom.
            for (int i = 0; i < 6; ++i)
                p.FillCircle(At(r, static_cast<float>(i) * 0.2f, 0.95f), r.width() * 0.12f,
                             T(Alpha(Rgb(0xffffff), 0.15f), tint));
            // The background fills all of r, while the dish gets a square box so that a wider
            // banner does not move its parts out of proportion. An unknown art name ends up as the
            // cupcake.
            Rect art0 = Square(r);
            if (art == "pancakes")
                Pancakes(p, art0, tint);
            else if (art == "noodles")
                Noodles(p, art0, tint);
            else if (art == "juice")
                Juice(p, art0, tint);
            else
                Cupcake(p, art0, tint);
        },
        "Banner:" + art, 1.0f);
}

}  // namespace Hearthline::MenuArt
