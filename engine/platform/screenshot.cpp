// Screenshots: the world drawn offscreen with SDL's software renderer, saved as PNG.
#include "engine/platform/screenshot.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include "engine/core/atomic_file.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/home_control.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace engine::platform {

namespace {
// Writes the surface as a PNG through a temporary file; false with `error` set.
bool SavePNG(SDL_Surface* s, const std::string& path, std::string& error) {
    // RGB24 has no alpha, so whatever the drawing left in the alpha channel cannot make the PNG
    // transparent.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    if (!rgb) {
        error = std::string("cannot be converted: ") + SDL_GetError();
        return false;
    }
    bool ok = WriteViaTemp(
        path,
        [&](const std::string& tmp, std::string& err) {
            if (IMG_SavePNG(rgb, tmp.c_str()) != 0) {
                err = std::string("cannot be written (") + IMG_GetError() + ")";
                return false;
            }
            // A full disk can cut the file short without the writer noticing.
            if (IsWholePng(tmp)) return true;
            err = "cannot be written whole (is the disk full?)";
            return false;
        },
        error);
    SDL_FreeSurface(rgb);
    return ok;
}

// Hands `ok` through and sends a failure to one place: the caller's string if there is one, else
// the log. The message is ignored on success, so callers may build it before they know the result.
bool Report(bool ok, const std::string& message, std::string* error) {
    if (ok) return true;
    if (error) *error = message;
    else LogErrorf("screenshot: {0}", message);
    return false;
}
}  // namespace

bool SaveSurfacePNG(SDL_Surface* s, const std::string& path) {
    std::string err;
    return Report(SavePNG(s, path, err), path + ": " + err, nullptr);
}

bool WriteScreenshot(const std::string& path, std::string* error, const std::vector<Rect>& outlines) {
    Vec2 size = Input::screenSize();
    // The limits keep an unset or huge screen size from asking for an empty or enormous surface.
    int w = std::clamp(static_cast<int>(std::lround(size.x)), 1, 8192);
    int h = std::clamp(static_cast<int>(std::lround(size.y)), 1, 8192);
    // Asked before anything is drawn, so that a bad path costs no rendering.
    std::string why = WhyNotWritable(path);
    if (!why.empty()) return Report(false, path + ": cannot be written (" + why + ")", error);
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return Report(false, fmt::format("no surface of {0}x{1}: {2}", w, h, SDL_GetError()), error);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    if (!r) {
        SDL_FreeSurface(surf);
        return Report(false, std::string("no software renderer: ") + SDL_GetError(), error);
    }
    {
        // The context keeps textures that belong to `r`, so this block has to end before `r` is
        // destroyed below.
        render::RenderContext ctx(r, surf);
        Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
        render::DrawWorld(ctx, screen);
        HomeControl().Draw(r, screen);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 255, 40, 40, 255);
        // Line thickness grows with the picture: 2 pixels up to a width of 1079, 4 at 1440.
        int t = std::max(2, w / 360);
        for (const Rect& o : outlines)
            for (int i = 0; i < t; ++i) {
                // Outlines have a lower-left origin, SDL a top-left one: with h 1280, a rect at y
                // 100 of height 50 starts at row 1130. Each pass moves one pixel further out, so
                // the frame thickens away from the outlined area.
                SDL_Rect q{static_cast<int>(std::lround(o.x)) - i, static_cast<int>(std::lround(h - o.y - o.h)) - i,
                           static_cast<int>(std::lround(o.w)) + 2 * i, static_cast<int>(std::lround(o.h)) + 2 * i};
                SDL_RenderDrawRect(r, &q);
            }
        // SDL may still hold queued drawing commands; they have to reach the surface before
        // SavePNG reads its pixels.
        SDL_RenderFlush(r);
    }
    std::string err;
    bool ok = SavePNG(surf, path, err);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
    return Report(ok, path + ": " + err, error);
}

bool SaveRendererPNG(SDL_Renderer* r, const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return false;
    // The surface has the very format asked for here, so its pixels and pitch can take the rows
    // directly. A failed read skips the save.
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) == 0 &&
              SaveSurfacePNG(surf, path);
    if (!ok) LogErrorf("screenshot: {0}: {1}", path, SDL_GetError());
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace engine::platform
