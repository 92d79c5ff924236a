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
// The band between two rounded rects (what shows of a shadow or a lip around
// a face drawn over it), as two outlines point for point: the i-th points lie
// at the same angle on their rect's outline, clockwise on screen, so the quads
// between neighbours tile the band without crossing it. Where `inner` reaches
// `outer`'s edge or pokes past it, its point is `outer`'s: the band is closed
// there, and `open[i]` is false.
struct Band {
    Polygon outer, inner;
    std::vector<bool> open;
    // Outward unit normals of the outer outline at its points.
    std::vector<glm::vec2> normals;
};
// Fills `band` (its buffers are reused, so a caller that keeps one allocates
// nothing per band).
void RoundedBand(const Rect& outer, float outerRadius, const Rect& inner, float innerRadius, Band& band);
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
