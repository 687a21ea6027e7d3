/*
 * Captures a camera's placement and lens once, then maps points in two steps: ToCamera first, then
 * Project.
 */
#include "engine/render/view.h"
#include <cmath>

namespace engine::render {

View View::Of(const Camera& c, Vec2 screen) {
    View v;
    Object* o = c.gameObject();
    v.ortho = c.orthographic;
    v.pos = o->position();
    v.invRot = o->rotation().Inverse();
    v.pixels = {c.viewport.x * screen.x, c.viewport.y * screen.y, c.viewport.w * screen.x, c.viewport.h * screen.y};
    // A viewport without height gets aspect 1 instead of a division by zero.
    v.aspect = v.pixels.h > 0 ? v.pixels.w / v.pixels.h : 1;
    v.halfH = c.orthographicSize;
    v.halfW = c.orthographicSize * v.aspect;
    v.tanY = std::tan(c.fieldOfView * 0.5f * kDeg2Rad);
    v.nearClip = c.nearClip;
    v.farClip = c.farClip;
    v.screenH = screen.y;
    return v;
}

bool View::Project(Vec3 p, SDL_FPoint& out) const {
    float vx, vy;
    if (ortho) {
        vx = p.x / (2 * halfW) + 0.5f;
        vy = p.y / (2 * halfH) + 0.5f;
    } else {
        // The small tolerance keeps points that were clipped exactly onto the near plane.
        if (p.z < nearClip * 0.999f) return false;
        vx = p.x / (p.z * tanY * aspect) * 0.5f + 0.5f;
        vy = p.y / (p.z * tanY) * 0.5f + 0.5f;
    }
    out.x = pixels.x + vx * pixels.w;
    // Viewports count up from the bottom, SDL down from the top.
    out.y = screenH - (pixels.y + vy * pixels.h);
    return true;
}

// With `halfH` 5 and 1000 pixels, an orthographic unit is 100 pixels.
float View::PixelsPerUnit(float z) const {
    if (ortho) return halfH > 0 ? pixels.h / (2 * halfH) : 1;
    return z > 1e-4f ? pixels.h / (2 * z * tanY) : 0;
}

SDL_Rect View::ClipRect() const {
    // Rounds outwards, so partly covered edge pixels are included.
    int x0 = static_cast<int>(std::floor(pixels.x)), x1 = static_cast<int>(std::ceil(pixels.x + pixels.w));
    int yTop = static_cast<int>(std::floor(screenH - (pixels.y + pixels.h)));
    int yBot = static_cast<int>(std::ceil(screenH - pixels.y));
    return SDL_Rect{x0, yTop, x1 - x0, yBot - yTop};
}

}  // namespace engine::render
