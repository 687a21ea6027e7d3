#pragma once
// Draws shapes into a Batch: soft outline, top-lit gradient, fill amounts.
#include "engine/render/batch.h"
#include "engine/render/shapes.h"
#include "engine/ui/ui.h"

namespace engine::render {

// Local shape coordinates -> SDL pixels: screen = origin + ax * x + ay * y.
struct Xform {
    Vec2 origin, ax{1, 0}, ay{0, -1};
    SDL_FPoint Apply(Vec2 p) const { return {origin.x + ax.x * p.x + ay.x * p.y, origin.y + ax.y * p.x + ay.y * p.y}; }
    // Pixels per local unit along y (for widths given in pixels).
    float pixelScale() const { return std::max(1e-6f, std::sqrt(ay.x * ay.x + ay.y * ay.y)); }
};

struct ShapeStyle {
    Color color = Color::White();
    Color outline = Color::Clear();  // alpha 0: none
    float outlinePx = 0;
    float gradient = 0.1f;  // top lighter, bottom darker by this much
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
};

void DrawShape(Batch& b, Shape s, const ShapeParams& p, const Xform& x, const ShapeStyle& st);
// The automatic outline sprites get: a darker edge of the shape's own colour.
Color SoftOutline(Color c);

}  // namespace engine::render
