#pragma once
// Drawing the world through an SDL_Renderer. The window and the screenshot
// both call DrawWorld:
//   1. every enabled camera by depth: its background, then the sprites, world
//      text labels and mesh triangles sorted by sorting order, then distance
//      (far first), then creation;
//   2. every top-level canvas by sorting order: images and labels in hierarchy
//      order (children over their parents), active objects only.
#include <SDL.h>
#include <vector>
#include "engine/render/batch.h"
#include "engine/render/mesh.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/ui/ui.h"

namespace engine::render {

// What is drawable this frame, in creation order.
struct Drawables {
    std::vector<SpriteRenderer*> sprites;
    std::vector<TextLabel*> labels;  // world labels (not under a canvas)
    std::vector<MeshRenderer*> meshes;
    std::vector<Canvas*> canvases;  // top-level canvases
    const DirectionalLight* light = nullptr;
    static Drawables Collect();
};

void DrawWorld(RenderContext& ctx, Vec2 screen);
void DrawCameras(RenderContext& ctx, Batch& b, const Drawables& d, Vec2 screen);
void DrawCanvases(RenderContext& ctx, Batch& b, const Drawables& d, Vec2 screen);

}  // namespace engine::render

namespace engine {
// Adds the drawing system to the frame loop (Boot calls it).
void InstallRendering(bool headless);
}  // namespace engine
