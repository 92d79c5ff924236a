// make-icons OUT_DIR SIZE...: draws the game's icon (Hud::DrawAppIcon, the
// same drawing code as the HUD's buttons) at each size with a small software
// painter and writes OUT_DIR/SIZExSIZE/apps/com.hearthline.diner.png, the
// hicolor theme's layout.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Painter.hpp"
#include "game/shop/HudStyle.hpp"

namespace {

using hearth::ui::Rect;

constexpr float kDesign = 256.0f;  // DrawAppIcon's square
constexpr int kSamples = 4;        // per pixel side: 16 coverage samples

float RoundBoxDistance(glm::vec2 p, const Rect& r, float radius) {
    radius = std::min(radius, std::min(r.width(), r.height()) * 0.5f);
    glm::vec2 half = r.size() * 0.5f - glm::vec2(radius);
    glm::vec2 q = glm::abs(p - r.center()) - half;
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    glm::vec2 ab = b - a;
    float t = glm::dot(ab, ab) > 0 ? std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Straight-alpha RGBA in floats, blended source-over with per-pixel coverage.
class SoftPainter : public hearth::ui::Painter {
public:
    explicit SoftPainter(int size) : size_(size), scale_(size / kDesign), pixels_(size * size) {}

    void FillRect(const Rect& r, glm::vec4 c, float rounding) override {
        Shape(r, c, [&](glm::vec2 p) { return RoundBoxDistance(p, r, rounding) <= 0; });
    }
    void StrokeRect(const Rect& r, glm::vec4 c, float t, float rounding) override {
        Shape(Grow(r, t), c,
              [&](glm::vec2 p) { return std::abs(RoundBoxDistance(p, r, rounding)) <= t * 0.5f; });
    }
    void FillCircle(glm::vec2 o, float radius, glm::vec4 c) override {
        Shape(Around(o, radius), c, [&](glm::vec2 p) { return glm::length(p - o) <= radius; });
    }
    void StrokeCircle(glm::vec2 o, float radius, glm::vec4 c, float t) override {
        Shape(Around(o, radius + t), c,
              [&](glm::vec2 p) { return std::abs(glm::length(p - o) - radius) <= t * 0.5f; });
    }
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) override {
        FillConvex({a, b, c}, color);
    }
    void FillConvex(const std::vector<glm::vec2>& pts, glm::vec4 c) override {
        if (pts.size() < 3) return;
        Rect box{pts[0], pts[0]};
        for (auto q : pts) box = {glm::min(box.min, q), glm::max(box.max, q)};
        Shape(box, c, [&](glm::vec2 p) {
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
    void Line(glm::vec2 a, glm::vec2 b, glm::vec4 c, float t) override {
        Rect box{glm::min(a, b), glm::max(a, b)};
        Shape(Grow(box, t), c, [&](glm::vec2 p) { return SegmentDistance(p, a, b) <= t * 0.5f; });
    }
    void Polyline(const std::vector<glm::vec2>& pts, glm::vec4 c, float t, bool closed) override {
        for (size_t i = 0; i + 1 < pts.size(); ++i) Line(pts[i], pts[i + 1], c, t);
        if (closed && pts.size() > 2) Line(pts.back(), pts.front(), c, t);
    }
    void Arc(glm::vec2 o, float radius, float from, float to, glm::vec4 c, float t) override {
        const int steps = 48;
        std::vector<glm::vec2> pts;
        for (int i = 0; i <= steps; ++i) {
            float a = from + (to - from) * static_cast<float>(i) / steps;
            pts.push_back(o + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
        Polyline(pts, c, t, false);
    }
    // The icon carries no writing: no font is needed and none would read at 16 pixels.
    void Text(glm::vec2, float, glm::vec4, std::string_view, bool) override {}

    bool WritePng(const std::string& path) const {
        std::vector<unsigned char> bytes(pixels_.size() * 4);
        for (size_t i = 0; i < pixels_.size(); ++i)
            for (int k = 0; k < 4; ++k)
                bytes[i * 4 + k] =
                    static_cast<unsigned char>(std::lround(std::clamp(pixels_[i][k], 0.0f, 1.0f) * 255));
        return stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4) != 0;
    }

private:
    static Rect Grow(const Rect& r, float by) { return {r.min - glm::vec2(by), r.max + glm::vec2(by)}; }
    static Rect Around(glm::vec2 o, float radius) { return {o - glm::vec2(radius), o + glm::vec2(radius)}; }

    // Covers the pixels of box (design units) where inside() holds for the samples.
    template <class F>
    void Shape(const Rect& box, glm::vec4 color, F&& inside) {
        int x0 = std::max(0, static_cast<int>(std::floor(box.min.x * scale_)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(box.min.y * scale_)) - 1);
        int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(box.max.x * scale_)) + 1);
        int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(box.max.y * scale_)) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                int hits = 0;
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx) {
                        glm::vec2 at{(x + (sx + 0.5f) / kSamples) / scale_,
                                     (y + (sy + 0.5f) / kSamples) / scale_};
                        hits += inside(at) ? 1 : 0;
                    }
                if (hits) Blend(pixels_[y * size_ + x], color, color.a * hits / (kSamples * kSamples));
            }
    }

    static void Blend(glm::vec4& dst, glm::vec4 src, float alpha) {
        float out = alpha + dst.a * (1 - alpha);
        if (out <= 0) return;
        glm::vec3 rgb = (glm::vec3(src) * alpha + glm::vec3(dst) * dst.a * (1 - alpha)) / out;
        dst = {rgb, out};
    }

    int size_;
    float scale_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-icons OUT_DIR SIZE...\n");
        return 2;
    }
    namespace fs = std::filesystem;
    for (int i = 2; i < argc; ++i) {
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "make-icons: '%s' is not a size from 8 to 1024\n", argv[i]);
            return 2;
        }
        SoftPainter painter(size);
        Hearthline::Hud::DrawAppIcon(painter);
        fs::path dir = fs::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::string path = (dir / "com.hearthline.diner.png").string();
        if (!painter.WritePng(path)) {
            std::fprintf(stderr, "make-icons: could not write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
