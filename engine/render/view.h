#pragma once
// A camera's projection for one frame: world points to SDL pixels.
#include <SDL.h>
#include "engine/core/camera.h"

namespace engine::render {

struct View {
    bool ortho = true;
    Vec3 pos;
    Quat invRot;
    float halfW = 1, halfH = 1;  // orthographic half extents, world units
    float tanY = 1, aspect = 1;  // perspective
    float nearClip = 0.3f, farClip = 1000;
    Rect pixels;  // the viewport in engine pixels (origin lower left)
    float screenH = 0;

    static View Of(const Camera& c, Vec2 screen);
    Vec3 ToCamera(Vec3 world) const { return invRot * (world - pos); }
    // Camera space -> SDL pixels (x right, y down); false behind the near plane.
    bool Project(Vec3 cam, SDL_FPoint& out) const;
    // Pixels per world unit at camera-space depth z.
    float PixelsPerUnit(float z) const;
    SDL_Rect ClipRect() const;
};

}  // namespace engine::render
