#pragma once
// Shape geometry: every Shape as outlines in local coordinates, centred on
// the origin, `w` × `h` in size, y up.
#include <vector>
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine::render {

struct ShapeParams {
    float w = 1, h = 1;
    float corner = 0.2f;  // rounded rectangles: radius as a fraction of the short side
    float detail = 24;    // rough radius on screen in pixels; picks the number of curve segments
};

// The shape as closed contours filled by the even-odd rule (a ring has two).
void ShapeContours(Shape s, const ShapeParams& p, std::vector<std::vector<Vec2>>& out);
// The outline of the shape (for outlines drawn behind it); a ring gives its outer edge.
void ShapeOutline(Shape s, const ShapeParams& p, std::vector<Vec2>& out);
// The shape's middle (outlines are grown from it).
Vec2 ShapeCentre(Shape s, const ShapeParams& p);
Shape ShapeFromName(const std::string& name, Shape fallback);

}  // namespace engine::render
