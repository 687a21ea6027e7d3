/*
 * Draws one frame: clears to black, collects what is drawable, then runs the camera pass and the
 * canvas pass through one shared batch, so the interface lands on top.
 */
#include "engine/render/renderer.h"
#include "engine/core/world.h"
#include "engine/render/text_layout.h"

namespace engine {
namespace render {

void DrawWorld(RenderContext& ctx, Vec2 screen) {
    SDL_Renderer* r = ctx.renderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);  // what no camera covers stays black
    Drawables d = Drawables::Collect();
    Batch b(r, ctx.target());
    DrawCameras(ctx, b, d, screen);
    DrawCanvases(ctx, b, d, screen);
    // Submits what the batch still holds.
    b.Flush();
}

}  // namespace render

namespace {
class RenderSystem : public System {
 public:
    void Reset() override { render::ClearTextLayouts(); }
};
}  // namespace

void InstallRendering(bool) {
    // Static because the world is given its address.
    static RenderSystem sys;
    World::Get().AddSystem(&sys);
}

}  // namespace engine
