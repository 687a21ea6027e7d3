/*
 * Gathers coloured triangles into a buffer for SDL, and fills contours one pixel row at a time.
 * Whatever bypasses the buffer, such as a textured quad, a contour fill or a clip change, flushes
 * it first, which keeps the drawing order. Contour rows go either to SDL as rectangles or straight
 * into the target surface's pixels. The second route doesn't pass through SDL's clipping, so clips
 * must be set through SetClip, which keeps a copy for it.
 */
#include "engine/render/batch.h"
#include <algorithm>
#include <cmath>

namespace engine::render {

SDL_Color ToSDL(Color c) {
    // Rounds to the nearest step: 0.5 becomes 127.5 and then 128.
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color Shade(Color c, float k) {
    // Above 1 the colour moves towards white: 0.2 with k = 1.5 gives 0.2 + 0.8 * 0.5 = 0.6. Below
    // 1 it is scaled towards black.
    if (k >= 1) {
        float t = k - 1;
        return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
    }
    return {c.r * k, c.g * k, c.b * k, c.a};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Batch::Batch(SDL_Renderer* r, SDL_Surface* direct) : r_(r) {
    // DirectRow writes 32-bit ARGB values without locking, so any other kind of surface leaves
    // direct_ null and rows go through SDL.
    if (direct && direct->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(direct)) direct_ = direct;
}

void Batch::Tri(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c, SDL_Color ca, SDL_Color cb, SDL_Color cc) {
    if (ca.a == 0 && cb.a == 0 && cc.a == 0) return;
    // Opaque triangles skip blending, which costs the software renderer most.
    bool opaque = ca.a == 255 && cb.a == 255 && cc.a == 255;
    // A batch is drawn with one blend mode, so a change between opaque and translucent sends off
    // what is pending.
    if (opaque != opaque_ && !verts_.empty()) Flush();
    opaque_ = opaque;
    // SDL's software renderer turns pairs of same-coloured triangles that it
    // takes for a rectangle into a filled rectangle, and it misjudges fans
    // (a diamond's halves fill its bounding box). A one-step difference in the
    // red of every other triangle keeps them triangles; nobody can see it.
    if ((verts_.size() / 3) % 2 == 1 && ca.r == cb.r && cb.r == cc.r && ca.g == cb.g && ca.b == cb.b && ca.g == cc.g &&
        ca.b == cc.b && ca.a == cb.a && cb.a == cc.a)
        ca.r = ca.r > 0 ? ca.r - 1 : 1;
    verts_.push_back({a, ca, {0, 0}});
    verts_.push_back({b, cb, {0, 0}});
    verts_.push_back({c, cc, {0, 0}});
    if (verts_.size() > 30000) Flush();
}

void Batch::Quad(SDL_Texture* t, const SDL_FPoint p[4], SDL_Color col, const SDL_FPoint uv[4]) {
    Flush();
    static const SDL_FPoint full[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (!uv) uv = full;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {p[i], col, uv[i]};
    // Only an upright quad may take the software renderer's rectangle path (see Tri).
    bool upright = (p[0].y == p[1].y && p[1].x == p[2].x) || (p[0].x == p[1].x && p[1].y == p[2].y);
    // Altering one corner's red makes the corner colours differ, which keeps a rotated quad off
    // that path.
    if (!upright) v[1].color.r = col.r > 0 ? col.r - 1 : 1;
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, t, v, 4, idx, 6);
}

void Batch::Flush() {
    if (verts_.empty()) return;
    SDL_SetRenderDrawBlendMode(r_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    verts_.clear();
}

void Batch::SetClip(const SDL_Rect* clip) {
    Flush();
    SDL_RenderSetClipRect(r_, clip);
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void Batch::DirectRow(int row, int x0, int x1, SDL_Color c) {
    int lo = 0, hi = direct_->w;
    if (clipped_) {
        // SDL's clip rectangle has no effect on direct pixel writes, so the clip is applied by
        // hand here and in the bounds below.
        if (row < clip_.y || row >= clip_.y + clip_.h) return;
        lo = std::max(lo, clip_.x);
        hi = std::min(hi, clip_.x + clip_.w);
    }
    if (row < 0 || row >= direct_->h) return;
    x0 = std::max(x0, lo);
    x1 = std::min(x1, hi);
    if (x1 <= x0) return;
    auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) + row * direct_->pitch) + x0;
    int n = x1 - x0;
    if (c.a == 255) {
        Uint32 v = 0xff000000u | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
        std::fill(px, px + n, v);
        return;
    }
    Uint32 a = c.a, ia = 255 - a;
    Uint32 sr = c.r * a, sg = c.g * a, sb = c.b * a;
    for (int i = 0; i < n; ++i) {
        Uint32 d = px[i];
        // Adding 127 rounds to nearest. Source 255 at alpha 128 over 100 gives (32640 + 12700 +
        // 127) / 255 = 178. The target pixel ends up opaque.
        Uint32 r = (sr + ((d >> 16) & 255) * ia + 127) / 255;
        Uint32 g = (sg + ((d >> 8) & 255) * ia + 127) / 255;
        Uint32 b = (sb + (d & 255) * ia + 127) / 255;
        px[i] = 0xff000000u | (r << 16) | (g << 8) | b;
    }
}

void Batch::FillContours(const std::vector<std::vector<SDL_FPoint>>& contours, Color top, Color bottom, float gy0,
                         float gy1) {
    float y0 = 1e30f, y1 = -1e30f;
    for (auto& c : contours)
        for (auto& p : c) {
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    // Also stops empty input, where y0 is still above y1, and shapes without height.
    if (!(y1 > y0)) return;
    if (!(gy1 > gy0)) {
        gy0 = y0;
        gy1 = y1;
    }
    // Asked once and kept for the batch's life; if SDL can't tell, a generous 16384 stands in.
    if (outW_ < 0 && SDL_GetRendererOutputSize(r_, &outW_, &outH_) != 0) outW_ = outH_ = 1 << 14;
    Flush();
    if (direct_) SDL_RenderFlush(r_);  // what SDL has queued lands first
    int r0 = std::max(0, static_cast<int>(std::floor(y0))), r1 = std::min(outH_, static_cast<int>(std::ceil(y1)));
    SDL_Color current{0, 0, 0, 0};
    bool haveColour = false;
    // Sends the collected rows in their shared colour. It must run before `current` changes, and
    // once more after the last row.
    auto emit = [&] {
        if (rows_.empty()) return;
        SDL_SetRenderDrawBlendMode(r_, current.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, current.r, current.g, current.b, current.a);
        SDL_RenderFillRectsF(r_, rows_.data(), static_cast<int>(rows_.size()));
        rows_.clear();
    };
    for (int row = r0; row < r1; ++row) {
        float yc = row + 0.5f;
        xs_.clear();
        for (auto& c : contours) {
            size_t n = c.size();
            for (size_t i = 0; i < n; ++i) {
                const SDL_FPoint& a = c[i];
                const SDL_FPoint& b = c[(i + 1) % n];
                // Counting an end exactly on yc as above it makes a corner shared by two edges
                // count consistently. Level edges are skipped, so the division below never has a
                // zero divisor.
                if ((a.y <= yc) == (b.y <= yc)) continue;
                xs_.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        }
        if (xs_.size() < 2) continue;
        std::sort(xs_.begin(), xs_.end());
        float t = (yc - gy0) / (gy1 - gy0);
        SDL_Color col = ToSDL(Color::Lerp(top, bottom, std::clamp(t, 0.0f, 1.0f)));
        if (col.a == 0) continue;
        if (!haveColour || col.r != current.r || col.g != current.g || col.b != current.b || col.a != current.a) {
            emit();
            current = col;
            haveColour = true;
        }
        if (direct_) {
            // Crossings pair up as entry and exit. A pixel is filled when its centre is inside:
            // 2.3 to 5.7 becomes 2 to 6, that is pixels 2 to 5, so shapes sharing an edge neither
            // overlap nor leave a gap.
            for (size_t i = 0; i + 1 < xs_.size(); i += 2)
                DirectRow(row, static_cast<int>(std::ceil(xs_[i] - 0.5f)),
                          static_cast<int>(std::ceil(xs_[i + 1] - 0.5f)), col);
            continue;
        }
        for (size_t i = 0; i + 1 < xs_.size(); i += 2) {
            float xa = std::max(0.0f, std::ceil(xs_[i] - 0.5f));
            float xb = std::min(static_cast<float>(outW_), std::ceil(xs_[i + 1] - 0.5f));
            if (xb > xa) rows_.push_back(SDL_FRect{xa, static_cast<float>(row), xb - xa, 1});
        }
    }
    emit();
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void ClipHalfPlane(std::vector<Vec2>& poly, Vec2 n, float d) {
    if (poly.empty()) return;
    std::vector<Vec2> out;
    out.reserve(poly.size() + 2);
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float da = Vec2::Dot(n, a) - d, db = Vec2::Dot(n, b) - d;
        if (da >= 0) out.push_back(a);
        // The edge crosses the line. With da = 3 and db = -1, t = 0.75, three quarters of the way
        // to b. The signs differ, so da - db is not zero. A polygon wholly outside ends up empty.
        if ((da >= 0) != (db >= 0)) {
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    poly.swap(out);
}

}  // namespace engine::render
