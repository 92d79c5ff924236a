#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Painter.hpp"

namespace hearth::ui {

// A Painter that draws into memory on the CPU, for pictures made before or
// without a GL context (the desktop and window icons). Shapes are covered
// with 4x4 samples a pixel; drawing units are scaled by size / designSize.
// Text is not drawn.
class SoftPainter : public Painter {
public:
    SoftPainter(int size, float designSize);

    void FillRect(const Rect& r, glm::vec4 c, float rounding = 0) override;
    void FillBand(const Rect& outer, float outerRounding, const Rect& inner, float innerRounding,
                  glm::vec4 c) override;
    void StrokeRect(const Rect& r, glm::vec4 c, float thickness, float rounding = 0) override;
    void FillCircle(glm::vec2 center, float radius, glm::vec4 c) override;
    void StrokeCircle(glm::vec2 center, float radius, glm::vec4 c, float thickness) override;
    void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) override;
    void FillConvex(const std::vector<glm::vec2>& points, glm::vec4 c) override;
    void Line(glm::vec2 a, glm::vec2 b, glm::vec4 c, float thickness) override;
    void Polyline(const std::vector<glm::vec2>& points, glm::vec4 c, float thickness, bool closed) override;
    void Arc(glm::vec2 center, float radius, float fromAngle, float toAngle, glm::vec4 c,
             float thickness) override;
    void Text(glm::vec2, float, glm::vec4, std::string_view, bool) override {}

    int size() const { return size_; }
    // Straight-alpha RGBA bytes, rows from the top.
    std::vector<uint8_t> Rgba() const;
    bool WritePng(const std::string& path) const;

private:
    template <class F>
    void Shape(const Rect& box, glm::vec4 color, F&& inside);

    int size_;
    float scale_;
    std::vector<glm::vec4> pixels_;
};

}  // namespace hearth::ui
