#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/Rect.hpp"

namespace hearth::ui {

class Image;

// Outlines of what images draw, in drawing space (canvas units, y down),
// clockwise on screen: the order the filled-polygon drawing expects.
using Polygon = std::vector<glm::vec2>;

Polygon RectPolygon(const Rect& r);
Polygon RoundedRectPolygon(const Rect& r, float radius);
Polygon EllipsePolygon(const Rect& r);
// Keeps the part of a convex polygon where dot(p - point, normal) >= 0.
Polygon ClipPolygon(const Polygon& poly, glm::vec2 point, glm::vec2 normal);
float PolygonArea(const Polygon& poly);

// The image's rect after preserveAspect.
Rect ImageDrawRect(const Image& image, const Rect& rect);
// The outline of the image's sprite shape in rect.
Polygon ShapeOf(const Image& image, const Rect& rect);
// What a filled image covers of its shape: empty at fill 0, the whole shape
// at 1. Radial fills start with the centre and stay star-shaped about it, so
// a fan from the first point fills them.
Polygon FilledPolygon(const Image& image, const Rect& rect);

// Layout rect (y up) to drawing rect (y down) on a canvas of that height.
Rect ToDrawRect(const Rect& layout, float canvasHeight);

}  // namespace hearth::ui
