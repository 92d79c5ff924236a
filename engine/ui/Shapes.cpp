/*
 * Builds outlines for rects and images as point lists, and cuts them down to the part a partial
 * fill covers. FilledPolygon is the main path: ShapeOf picks an outline from the sprite's kind,
 * then a linear fill clips it once with ClipPolygon, while a radial fill has RadialPolygon rebuild
 * it as a wedge around the centre. RoundedBand stands apart and writes paired outlines into
 * buffers the caller owns. Nothing is kept between calls. With y pointing down, growing angles run
 * clockwise, and the arcs rely on that for their point order.
 */
#include "engine/ui/Shapes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Image.hpp"

namespace hearth::ui {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// About one segment per 5 units of arc length: radius 10 over a quarter turn is 15.7 units, so 4
// segments. The floor of 3 keeps tiny arcs round, the cap of 64 bounds the point count.
int ArcSegments(float radius, float angle) {
    return std::clamp(static_cast<int>(std::ceil(radius * angle / 5.0f)), 3, 64);
}

// Adds n + 1 points, both ends included. `to` must not be below `from`, or the negative arc length
// falls to the minimum segment count.
void AddArc(Polygon& out, glm::vec2 c, glm::vec2 radii, float from, float to) {
    int n = ArcSegments(std::max(radii.x, radii.y), to - from);
    for (int i = 0; i <= n; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * radii);
    }
}

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Angle in drawing space: 0 is +x, growing clockwise on screen.
float OriginAngle(int origin) {
    switch (origin) {
        case 1:
            return 0;  // right
        case 2:
            return 1.5f * kPi;  // top
        case 3:
            return kPi;  // left
        default:
            return 0.5f * kPi;  // bottom
    }
}

// Moves a by whole turns into the turn that starts at `from`. fmod keeps the sign of its first
// argument, hence the extra turn for negatives: -pi/2 from 0 becomes 1.5 pi.
float Wrap(float a, float from) {
    float d = std::fmod(a - from, 2 * kPi);
    return from + (d < 0 ? d + 2 * kPi : d);
}

// Where the ray from the origin at angle a leaves a convex polygon around the origin.
glm::vec2 RayExit(const Polygon& q, float a) {
    glm::vec2 d(std::cos(a), std::sin(a));
    for (size_t i = 0; i < q.size(); ++i) {
        glm::vec2 p0 = q[i], e = q[(i + 1) % q.size()] - p0;
        // Solves d * t = p0 + e * s. Crossing both sides with e leaves t, the distance along the
        // ray, and crossing with d leaves s, the position along the edge. A near-zero denom means
        // the edge is parallel to the ray.
        float denom = Cross(d, e);
        if (std::abs(denom) < 1e-9f) continue;
        float t = Cross(p0, e) / denom;
        float s = Cross(p0, d) / denom;
        // t > 0 rejects the edge behind the origin. The slack on s keeps a ray through a vertex
        // from slipping between its two edges through rounding.
        if (t > 0 && s >= -1e-5f && s <= 1 + 1e-5f) return d * t;
    }
    return glm::vec2(0.0f);
}

void PushDistinct(Polygon& out, glm::vec2 p) {
    if (out.empty() || glm::distance(out.back(), p) > 1e-4f) out.push_back(p);
}

Polygon RadialPolygon(const Polygon& shape, const Rect& r, float amount, int origin, bool clockwise) {
    glm::vec2 c = r.center(), half = r.size() * 0.5f;
    // Angles are measured in the rect's normalised space, so a fill of 0.25
    // always reaches a corner's diagonal, whatever the aspect.
    Polygon q;
    // The rect becomes -1..1 on both axes, which puts its corners at 45 degrees. The division
    // needs a rect with positive width and height, which FilledPolygon checks first.
    for (glm::vec2 p : shape) q.push_back((p - c) / half);
    float sweep = amount * 2 * kPi;
    // A counter-clockwise fill begins one sweep earlier instead of running backwards, so the
    // points come out clockwise either way.
    float start = clockwise ? OriginAngle(origin) : OriginAngle(origin) - sweep;
    float end = start + sweep;
    std::vector<std::pair<float, glm::vec2>> inside;
    for (glm::vec2 v : q) {
        // Wrapping from start makes the sort below follow the sweep. For a quarter from the top,
        // start is 1.5 pi and the top right corner's -pi/4 becomes 1.75 pi, inside the end at 2
        // pi.
        float a = Wrap(std::atan2(v.y, v.x), start);
        // Vertices on the two boundary rays are left out, as RayExit supplies those points.
        if (a > start + 1e-5f && a < end - 1e-5f) inside.emplace_back(a, v);
    }
    std::sort(inside.begin(), inside.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    Polygon out{c};
    PushDistinct(out, c + RayExit(q, start) * half);
    for (auto& [a, v] : inside) PushDistinct(out, c + v * half);
    PushDistinct(out, c + RayExit(q, end) * half);
    return out;
}

// Segments on a quarter circle so no chord strays more than a third of a
// unit from the arc: as fine as the draw list's own rounded corners.
int CornerSegments(float radius) {
    constexpr float kMaxError = 0.3f;
    // Must come before the division: a radius of 0 would divide by zero, and a very small one
    // would push acos out of its domain.
    if (radius <= kMaxError) return 1;
    // A chord spanning twice the angle h strays radius * (1 - cos h) from its arc, so acos gives
    // the largest h allowed and a quarter circle needs (pi / 4) / h chords. Radius 10 gives h =
    // 0.245 and 4 segments.
    return std::clamp(static_cast<int>(std::ceil(0.25f * kPi / std::acos(1.0f - kMaxError / radius))), 1, 32);
}

// The centres of a rounded rect's corners, clockwise from the top left, and
// its radius fitted to the rect.
struct Corners {
    glm::vec2 centres[4];
    float radius;
};

Corners CornersOf(const Rect& r, float radius) {
    radius = std::clamp(radius, 0.0f, std::min(r.width(), r.height()) * 0.5f);
    return {{r.min + glm::vec2(radius),
             {r.max.x - radius, r.min.y + radius},
             r.max - glm::vec2(radius),
             {r.min.x + radius, r.max.y - radius}},
            radius};
}

}  // namespace

void RoundedBand(const Rect& outer, float outerRadius, const Rect& inner, float innerRadius, Band& band) {
    // One count for both outlines, taken from the larger radius, is what lets their points pair up
    // by index.
    const int perCorner = CornerSegments(std::max(outerRadius, innerRadius));
    const Corners out = CornersOf(outer, outerRadius), in = CornersOf(inner, innerRadius);
    band.outer.clear();
    band.inner.clear();
    band.normals.clear();
    band.open.clear();
    // perCorner + 1 points on each corner (all in one place when it is sharp),
    // at the same angles on both outlines.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= perCorner; ++i) {
            // Corner k covers the quarter turn from pi + k * pi / 2, matching the order of
            // Corners::centres: k = 0 runs from left to top around the top left corner.
            const float a = kPi * (1.0f + 0.5f * (static_cast<float>(k) + static_cast<float>(i) / perCorner));
            const glm::vec2 n(std::cos(a), std::sin(a));
            const glm::vec2 o = out.centres[k] + n * out.radius, p = in.centres[k] + n * in.radius;
            // How far inside the outer edge the inner point lies, along the normal.
            const bool open = glm::dot(o - p, n) > 1e-3f;
            band.normals.push_back(n);
            band.outer.push_back(o);
            // A closed point collapses onto the outer one, so the band has no width there instead
            // of a negative one.
            band.inner.push_back(open ? p : o);
            band.open.push_back(open);
        }
}

Polygon RectPolygon(const Rect& r) {
    return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
}

Polygon RoundedRectPolygon(const Rect& r, float radius) {
    // Limited to half of each side so that opposite corners can't overlap. A negative radius
    // passes through and ends up as a plain rect.
    radius = std::min({radius, r.width() * 0.5f, r.height() * 0.5f});
    if (radius <= 0.01f) return RectPolygon(r);
    Polygon out;
    glm::vec2 rr(radius);
    AddArc(out, r.min + rr, rr, kPi, 1.5f * kPi);
    AddArc(out, {r.max.x - radius, r.min.y + radius}, rr, 1.5f * kPi, 2 * kPi);
    AddArc(out, r.max - rr, rr, 0, 0.5f * kPi);
    AddArc(out, {r.min.x + radius, r.max.y - radius}, rr, 0.5f * kPi, kPi);
    return out;
}

Polygon EllipsePolygon(const Rect& r) {
    Polygon out;
    AddArc(out, r.center(), r.size() * 0.5f, 0, 2 * kPi);
    out.pop_back();  // the last point repeats the first
    return out;
}

// Walks the edges once, keeping inside corners and adding a point where an edge crosses the line.
// Order is preserved, so the winding stays as it was.
Polygon ClipPolygon(const Polygon& poly, glm::vec2 point, glm::vec2 normal) {
    Polygon out;
    for (size_t i = 0; i < poly.size(); ++i) {
        glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float da = glm::dot(a - point, normal), db = glm::dot(b - point, normal);
        if (da >= 0) out.push_back(a);
        // The signed distances give the crossing: da = 3 and db = -1 put it 3/4 of the way from a
        // to b. Their signs differ here, so da - db can't be zero.
        if ((da >= 0) != (db >= 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out.size() >= 3 ? out : Polygon{};
}

// Shoelace sum; the absolute value makes the result independent of winding.
float PolygonArea(const Polygon& poly) {
    float twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) twice += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return std::abs(twice) * 0.5f;
}

Rect ImageDrawRect(const Image& image, const Rect& rect) {
    float aspect = image.sprite ? image.sprite->aspect() : 0;
    if (!image.preserveAspect || aspect <= 0 || rect.height() <= 0) return rect;
    glm::vec2 size = rect.size();
    // A rect wider than the sprite loses width, otherwise it loses height: 200 x 100 with aspect 1
    // becomes 100 x 100, centred.
    if (size.x / size.y > aspect)
        size.x = size.y * aspect;
    else
        size.y = size.x / aspect;
    glm::vec2 c = rect.center();
    return {c - size * 0.5f, c + size * 0.5f};
}

Polygon ShapeOf(const Image& image, const Rect& rect) {
    if (!image.sprite) return RectPolygon(rect);
    switch (image.sprite->kind) {
        case Sprite::Kind::RoundedRect:
            return RoundedRectPolygon(rect, image.sprite->cornerRadius);
        case Sprite::Kind::Circle:
            return EllipsePolygon(rect);
        default:
            return RectPolygon(rect);
    }
}

Polygon FilledPolygon(const Image& image, const Rect& rect) {
    Polygon shape = ShapeOf(image, rect);
    if (image.type == Image::Type::Simple) return shape;
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    // Tested before the full-fill shortcut, so an empty rect yields nothing even at fill 1.
    if (amount <= 0 || rect.width() <= 0 || rect.height() <= 0) return {};
    if (amount >= 1) return shape;
    bool flip = image.fillOrigin == 1;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            // With x from 0 to 200 and a fill of 0.25, the plain case keeps x <= 50 and the
            // flipped one x >= 150.
            return flip ? ClipPolygon(shape, {rect.max.x - amount * rect.width(), 0}, {1, 0})
                        : ClipPolygon(shape, {rect.min.x + amount * rect.width(), 0}, {-1, 0});
        case Image::FillMethod::Vertical:
            // y points down, so the flipped case grows from the top and the plain one from the
            // bottom.
            return flip ? ClipPolygon(shape, {0, rect.min.y + amount * rect.height()}, {0, -1})
                        : ClipPolygon(shape, {0, rect.max.y - amount * rect.height()}, {0, 1});
        case Image::FillMethod::Radial360:
            break;
    }
    return RadialPolygon(shape, rect, amount, image.fillOrigin, image.fillClockwise);
}

// Flipping y also swaps which edge is the minimum: on a canvas 600 high, layout y 100..150 becomes
// 450..500.
Rect ToDrawRect(const Rect& layout, float canvasHeight) {
    return {{layout.min.x, canvasHeight - layout.max.y}, {layout.max.x, canvasHeight - layout.min.y}};
}

}  // namespace hearth::ui
