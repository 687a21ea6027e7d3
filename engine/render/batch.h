#pragma once
// Collects triangles for SDL_RenderGeometry and draws them in as few calls
// as possible: untextured triangles pile up until a textured draw or a clip
// change needs the renderer.
#include <SDL.h>
#include <vector>
#include "engine/core/math.h"

namespace engine::render {

SDL_Color ToSDL(Color c);
Color Shade(Color c, float k);  // k > 1 lighter, k < 1 darker; alpha kept
Color Multiply(Color a, Color b);

class Batch {
 public:
    // `direct`: the software renderer's target surface (ARGB8888), which
    // filled rows are written into straight away; SDL's own rectangle
    // filling is many times slower there.
    explicit Batch(SDL_Renderer* r, SDL_Surface* direct = nullptr);
    ~Batch() { Flush(); }
    Batch(const Batch&) = delete;
    SDL_Renderer* renderer() const { return r_; }

    void Tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color ca, SDL_Color cb, SDL_Color cc);
    void Tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color col) { Tri(a, b, c, col, col, col); }
    // A textured quad: corners in order top-left, top-right, bottom-right, bottom-left.
    void Quad(SDL_Texture* t, const SDL_FPoint p[4], SDL_Color col, const SDL_FPoint uv[4] = nullptr);
    // Fills closed contours (even-odd) row by row with a vertical gradient
    // from `top` at SDL row `gy0` to `bottom` at `gy1` (by default the
    // contours' own extent); rows are filled rectangles.
    void FillContours(const std::vector<std::vector<SDL_FPoint>>& contours, Color top, Color bottom, float gy0 = 0,
                      float gy1 = 0);
    void Flush();
    // Clips what follows to `clip` (SDL pixels, top-left origin); nullptr for none.
    void SetClip(const SDL_Rect* clip);
    size_t pendingTriangles() const { return verts_.size() / 3; }

 private:
    SDL_Renderer* r_;
    std::vector<SDL_Vertex> verts_;
    bool opaque_ = false;  // the pending triangles are all opaque: drawn without blending
    void DirectRow(int row, int x0, int x1, SDL_Color c);
    SDL_Surface* direct_ = nullptr;
    SDL_Rect clip_{0, 0, 0, 0};
    bool clipped_ = false;
    int outW_ = -1, outH_ = -1;
    std::vector<float> xs_;
    std::vector<SDL_FRect> rows_;
};

// Clips a convex polygon against the half-plane n·p >= d (Sutherland–Hodgman).
void ClipHalfPlane(std::vector<Vec2>& poly, Vec2 n, float d);

}  // namespace engine::render
