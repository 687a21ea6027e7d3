#include "engine/render/shape_draw.h"
#include <cmath>

namespace engine::render {
namespace {
using Contours = std::vector<std::vector<Vec2>>;

// Clips every contour against the half-plane n·p >= d. Clipping a concave
// contour this way can leave zero-width bridges, which even-odd filling ignores.
void Clip(Contours& cs, Vec2 n, float d) {
    for (auto& c : cs) ClipHalfPlane(c, n, d);
}

// The parts of the shape a fill amount leaves visible (one or two regions).
std::vector<Contours> FillRegions(const Contours& shape, const ShapeParams& p, const ShapeStyle& st) {
    float f = Clamp01(st.fillAmount);
    if (st.fill == FillMethod::None || f >= 1) return {shape};
    if (f <= 0) return {};
    float hw = p.w * 0.5f, hh = p.h * 0.5f;
    Contours a = shape;
    switch (st.fill) {
        case FillMethod::Horizontal:
            if (st.fillOrigin == 1) Clip(a, {1, 0}, hw - f * p.w);
            else Clip(a, {-1, 0}, hw - f * p.w);
            return {a};
        case FillMethod::Vertical:
            if (st.fillOrigin == 1) Clip(a, {0, 1}, hh - f * p.h);
            else Clip(a, {0, -1}, hh - f * p.h);
            return {a};
        case FillMethod::Radial360: {
            // Clockwise from the origin side (0 top, 1 right, 2 bottom, 3 left).
            float beta = (st.fillOrigin % 4) * kPi * 0.5f, alpha = f * 2 * kPi;
            Vec2 s{std::sin(beta), std::cos(beta)}, e{std::sin(beta + alpha), std::cos(beta + alpha)};
            Vec2 nA{s.y, -s.x}, nB{-e.y, e.x};
            Clip(a, nA, 0);
            if (alpha <= kPi) {
                Clip(a, nB, 0);
                return {a};
            }
            Contours b = shape;
            Clip(b, -nA, 0);
            Clip(b, nB, 0);
            return {a, b};
        }
        default: return {shape};
    }
}

std::vector<std::vector<SDL_FPoint>> ToScreen(const Contours& cs, const Xform& x) {
    std::vector<std::vector<SDL_FPoint>> out(cs.size());
    for (size_t i = 0; i < cs.size(); ++i) {
        out[i].reserve(cs[i].size());
        for (const Vec2& q : cs[i]) out[i].push_back(x.Apply(q));
    }
    return out;
}
}  // namespace

Color SoftOutline(Color c) { return Shade(c, 0.55f); }

void DrawShape(Batch& b, Shape s, const ShapeParams& p, const Xform& x, const ShapeStyle& st) {
    if (!(p.w > 0) || !(p.h > 0)) return;
    bool outline = st.outline.a > 0.002f && st.outlinePx > 0;
    if (st.color.a <= 0.002f && !outline) return;
    Contours shape;
    ShapeContours(s, p, shape);
    std::vector<Contours> regions = FillRegions(shape, p, st);
    if (outline) {
        // The outline is the shape grown from its middle, drawn behind it.
        float t = st.outlinePx / x.pixelScale();
        ShapeParams op = p;
        op.w = p.w + 2 * t;
        op.h = p.h + 2 * t;
        if (s == Shape::RoundedRect) op.corner = (p.corner * std::min(p.w, p.h) + t) / std::min(op.w, op.h);
        Contours grown;
        ShapeContours(s, op, grown);
        Vec2 c0 = ShapeCentre(s, p), c1 = ShapeCentre(s, op);
        for (auto& c : grown)
            for (auto& q : c) q = q - c1 + c0;
        if (s == Shape::Ring && grown.size() == 2) {
            // The hole's edge gets its outline too: shrink it.
            float k = std::max(0.0f, (0.64f * p.w * 0.5f - t) / (0.64f * op.w * 0.5f));
            for (auto& q : grown[1]) q = q * k;
        }
        for (const Contours& r : FillRegions(grown, op, st)) b.FillContours(ToScreen(r, x), st.outline, st.outline);
    }
    if (st.color.a > 0.002f) {
        // The gradient spans the whole shape, however much of it a fill shows.
        float gy0 = 1e30f, gy1 = -1e30f;
        for (auto& c : shape)
            for (auto& q : c) {
                float y = x.Apply(q).y;
                gy0 = std::min(gy0, y);
                gy1 = std::max(gy1, y);
            }
        Color top = Shade(st.color, 1 + st.gradient), bottom = Shade(st.color, 1 - st.gradient);
        for (const Contours& r : regions) b.FillContours(ToScreen(r, x), top, bottom, gy0, gy1);
    }
}

}  // namespace engine::render
