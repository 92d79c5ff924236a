/*
 * Rasterises shapes into a square float image by testing sample points. The drawing methods reduce
 * to Shape calls, each with a bounding box and an inside test in drawing units; Shape counts the
 * samples that pass and blends the colour by that coverage. Calls paint over earlier ones, so
 * their order matters. Rgba converts the result to bytes, and WritePng saves those.
 */
#include "engine/ui/SoftPainter.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace hearth::ui {
namespace {

constexpr int kSamples = 4;  // per pixel side

// Signed distance to the outline: negative inside, zero on it, positive outside. Taking abs around
// the centre folds the four corners into one. For a 10 x 10 rect with radius 2, the corner point
// gives q = (2, 2) and 2.83 - 2 = 0.83, so it is outside the rounding.
float RoundBoxDistance(glm::vec2 p, const Rect& r, float radius) {
    radius = std::min(radius, std::min(r.width(), r.height()) * 0.5f);
    glm::vec2 half = r.size() * 0.5f - glm::vec2(radius);
    glm::vec2 q = glm::abs(p - r.center()) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Clamping t makes points beyond an end measure to that end, which gives lines round caps. A
    // segment of zero length measures to a, so it draws as a dot.
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

Rect Grow(const Rect& r, float by) {
    return {r.min - glm::vec2(by), r.max + glm::vec2(by)};
}

Rect Around(glm::vec2 o, float radius) {
    return {o - glm::vec2(radius), o + glm::vec2(radius)};
}

// Source-over in straight alpha.
void Blend(glm::vec4& dst, glm::vec4 src, float alpha) {
    float out = alpha + dst.a * (1 - alpha);
    // Two fully transparent inputs would divide by zero below.
    if (out <= 0) return;
    glm::vec3 rgb = (glm::vec3(src) * alpha + glm::vec3(dst) * dst.a * (1 - alpha)) / out;
    dst = {rgb, out};
}

}  // namespace

SoftPainter::SoftPainter(int size, float designSize)
    : size_(size), scale_(static_cast<float>(size) / designSize), pixels_(static_cast<size_t>(size) * size) {}

template <class F>
void SoftPainter::Shape(const Rect& box, glm::vec4 color, F&& inside) {
    // The box is scaled to pixels, widened by one for rounding and cut to the image, so a box
    // wholly outside loops over nothing. It must enclose the shape, since samples beyond it are
    // never tested.
    int x0 = std::max(0, static_cast<int>(std::floor(box.min.x * scale_)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(box.min.y * scale_)) - 1);
    int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(box.max.x * scale_)) + 1);
    int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(box.max.y * scale_)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel, and are divided by scale_ to get back to drawing units.
                    glm::vec2 at{(x + (sx + 0.5f) / kSamples) / scale_,
                                 (y + (sy + 0.5f) / kSamples) / scale_};
                    hits += inside(at) ? 1 : 0;
                }
            // 8 hits of 16 with a colour alpha of 0.5 blend at 0.25.
            if (hits) Blend(pixels_[y * size_ + x], color, color.a * hits / (kSamples * kSamples));
        }
}

void SoftPainter::FillRect(const Rect& r, glm::vec4 c, float rounding) {
    Shape(r, c, [&](glm::vec2 p) { return RoundBoxDistance(p, r, rounding) <= 0; });
}

void SoftPainter::FillBand(const Rect& outer, float outerRounding, const Rect& inner, float innerRounding,
                           glm::vec4 c) {
    // A sample exactly on the inner outline is left out here but counted by FillRect, so a face
    // filled with the same inner rect and rounding shares no sample with the band.
    Shape(outer, c, [&](glm::vec2 p) {
        return RoundBoxDistance(p, outer, outerRounding) <= 0 &&
               RoundBoxDistance(p, inner, innerRounding) > 0;
    });
}

// The stroke is centred on the outline, half its thickness to each side, so the box has to reach
// beyond r.
void SoftPainter::StrokeRect(const Rect& r, glm::vec4 c, float t, float rounding) {
    Shape(Grow(r, t), c, [&](glm::vec2 p) { return std::abs(RoundBoxDistance(p, r, rounding)) <= t * 0.5f; });
}

void SoftPainter::FillCircle(glm::vec2 o, float radius, glm::vec4 c) {
    Shape(Around(o, radius), c, [&](glm::vec2 p) { return glm::length(p - o) <= radius; });
}

void SoftPainter::StrokeCircle(glm::vec2 o, float radius, glm::vec4 c, float t) {
    Shape(Around(o, radius + t), c,
          [&](glm::vec2 p) { return std::abs(glm::length(p - o) - radius) <= t * 0.5f; });
}

void SoftPainter::FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    FillConvex({a, b, c}, color);
}

void SoftPainter::FillConvex(const std::vector<glm::vec2>& pts, glm::vec4 c) {
    if (pts.size() < 3) return;
    Rect box{pts[0], pts[0]};
    for (auto q : pts) box = {glm::min(box.min, q), glm::max(box.max, q)};
    // Inside when no edge has the point on its other side, whichever way the points turn.
    Shape(box, c, [&](glm::vec2 p) {
        // The cross product's sign tells the side of each edge. A point on an edge gives zero and
        // sets neither flag, so it counts as inside. The test holds for convex outlines only.
        bool neg = false, pos = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            neg |= cross < 0;
            pos |= cross > 0;
        }
        return !(neg && pos);
    });
}

void SoftPainter::Line(glm::vec2 a, glm::vec2 b, glm::vec4 c, float t) {
    Shape(Grow({glm::min(a, b), glm::max(a, b)}, t), c,
          [&](glm::vec2 p) { return SegmentDistance(p, a, b) <= t * 0.5f; });
}

void SoftPainter::Polyline(const std::vector<glm::vec2>& pts, glm::vec4 c, float t, bool closed) {
    // Written as i + 1 < size because size() - 1 would wrap around on an empty list.
    for (size_t i = 0; i + 1 < pts.size(); ++i) Line(pts[i], pts[i + 1], c, t);
    // With two points the closing line would only retrace the first.
    if (closed && pts.size() > 2) Line(pts.back(), pts.front(), c, t);
}

// Approximated by 48 chords whatever the radius. Angles are in radians from +x and grow clockwise,
// as rows run downwards; `to` may be smaller than `from`.
void SoftPainter::Arc(glm::vec2 o, float radius, float from, float to, glm::vec4 c, float t) {
    constexpr int kSteps = 48;
    std::vector<glm::vec2> pts;
    for (int i = 0; i <= kSteps; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / kSteps;
        pts.push_back(o + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    Polyline(pts, c, t, false);
}

std::vector<uint8_t> SoftPainter::Rgba() const {
    std::vector<uint8_t> bytes(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i)
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = static_cast<uint8_t>(std::lround(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255));
    return bytes;
}

bool SoftPainter::WritePng(const std::string& path) const {
    std::vector<uint8_t> bytes = Rgba();
    // The last argument is the row stride in bytes, and stb reports failure as 0.
    return stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4) != 0;
}

}  // namespace hearth::ui
