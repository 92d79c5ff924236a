#pragma once
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "engine/ui/Rect.hpp"

namespace hearth::ui {

// Drawing calls for icons that code draws (a sprite of kind Icon). The
// coordinates are canvas units with y down inside the rect the icon is given;
// the widget's scale, rotation and the canvas scale apply afterwards.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void FillRect(const Rect& r, glm::vec4 color, float rounding = 0) = 0;
    // The rounded rect `outer` less the rounded rect `inner`: the band of a
    // shadow or a lip that shows around a face drawn over it, so the face's
    // pixels are not covered twice. Closed where `inner` reaches `outer`'s
    // edge or past it. Only the outer edge is smoothed; the inner one is meant
    // to lie under the face (inset it by a unit to keep the face's soft edge
    // over the band).
    virtual void FillBand(const Rect& outer, float outerRounding, const Rect& inner, float innerRounding,
                          glm::vec4 color) = 0;
    virtual void StrokeRect(const Rect& r, glm::vec4 color, float thickness, float rounding = 0) = 0;
    virtual void FillCircle(glm::vec2 center, float radius, glm::vec4 color) = 0;
    virtual void StrokeCircle(glm::vec2 center, float radius, glm::vec4 color, float thickness) = 0;
    virtual void FillTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) = 0;
    // Points in clockwise order on screen (y down).
    virtual void FillConvex(const std::vector<glm::vec2>& points, glm::vec4 color) = 0;
    virtual void Line(glm::vec2 a, glm::vec2 b, glm::vec4 color, float thickness) = 0;
    virtual void Polyline(const std::vector<glm::vec2>& points, glm::vec4 color, float thickness,
                          bool closed) = 0;
    // Angles in radians, growing clockwise on screen from +x.
    virtual void Arc(glm::vec2 center, float radius, float fromAngle, float toAngle, glm::vec4 color,
                     float thickness) = 0;
    virtual void Text(glm::vec2 topLeft, float size, glm::vec4 color, std::string_view text,
                      bool bold = false) = 0;
};

}  // namespace hearth::ui
