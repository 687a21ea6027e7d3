/*
 * Produces the outlines of the 2D shapes as lists of points around the origin, y up. Shapes that
 * stretch freely are defined in a unit box and scaled to the requested size, while rounded
 * rectangles, capsules and ellipses are built at full size so their curves suit the real
 * proportions. Contours are implicitly closed: the first point is not repeated at the end. Point
 * counts follow the `detail` value, so larger shapes get smoother curves.
 */
#include "engine/render/shapes.h"
#include <cmath>

namespace engine::render {
namespace {
// With `detail` as a radius in pixels, the square root keeps the gap between chord and true arc
// near 0.3 pixels at any size until the cap of 96. A radius of 100 gives 40 segments for a full
// circle and 10 for a quarter.
int Segments(float detail, float arcFraction) {
    int n = static_cast<int>(std::ceil(std::sqrt(std::max(1.0f, detail)) * 4 * arcFraction));
    return std::clamp(n, 3, 96);
}

void Ellipse(float rx, float ry, Vec2 c, int n, std::vector<Vec2>& out) {
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
}

void RoundRect(float w, float h, float r, float detail, std::vector<Vec2>& out) {
    // Half the shorter side is the largest radius that fits; beyond it the corner arcs would
    // overlap.
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    float hx = w * 0.5f, hy = h * 0.5f;
    // Without this, every corner would emit a run of identical points.
    if (r <= 1e-6f) {
        out.insert(out.end(), {{hx, -hy}, {hx, hy}, {-hx, hy}, {-hx, -hy}});
        return;
    }
    // `detail` describes half the longer side, so it is scaled down to the corner's share: 200 x
    // 100 with detail 100 and r 20 gives 20, and so 5 segments per corner.
    float px = detail * r / std::max(1e-6f, std::max(w, h) * 0.5f);
    int n = Segments(px, 0.25f);
    const Vec2 corners[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    // Counter-clockwise from the bottom right, each arc starting where the last one's direction
    // ended. The straight sides are simply the gaps between one arc's last point and the next
    // one's first.
    for (int c = 0; c < 4; ++c) {
        float a0 = -kPi * 0.5f + c * kPi * 0.5f;
        for (int i = 0; i <= n; ++i) {
            float a = a0 + kPi * 0.5f * i / n;
            out.push_back({corners[c].x + r * std::cos(a), corners[c].y + r * std::sin(a)});
        }
    }
}

// Regular polygon of `n` corners with circumradius 0.5, first corner at `start` radians.
void Regular(int n, float start, std::vector<Vec2>& out) {
    for (int i = 0; i < n; ++i) {
        float a = start + 2 * kPi * i / n;
        out.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
}

// Outline in the unit box (scaled to w × h afterwards) for the shapes that stretch freely.
bool UnitOutline(Shape s, float detail, std::vector<Vec2>& out) {
    switch (s) {
        case Shape::Rect:
            out.insert(out.end(), {{0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}});
            return true;
        case Shape::Diamond: out.insert(out.end(), {{0, -0.5f}, {0.5f, 0}, {0, 0.5f}, {-0.5f, 0}}); return true;
        case Shape::Triangle: out.insert(out.end(), {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}); return true;
        // Starts at the top, so a corner points up. The flat sides reach only 0.433 from the
        // middle, so a hexagon is narrower than its box.
        case Shape::Hexagon: Regular(6, kPi / 2, out); return true;
        case Shape::Pentagon: Regular(5, kPi / 2, out); return true;
        // Starting an eighth of pi off the axis puts flat sides at the top, bottom, left and
        // right.
        case Shape::Octagon: Regular(8, kPi / 8, out); return true;
        case Shape::Star:
            for (int i = 0; i < 10; ++i) {
                // Even points are the tips and odd ones the notches, beginning with the tip at the
                // top.
                float a = kPi / 2 + kPi * i / 5, r = (i % 2) ? 0.21f : 0.5f;
                out.push_back({r * std::cos(a), r * std::sin(a) - 0.02f});
            }
            return true;
        case Shape::Plus: {
            const float t = 0.17f;
            out.insert(out.end(), {{t, -0.5f},
                                   {t, -t},
                                   {0.5f, -t},
                                   {0.5f, t},
                                   {t, t},
                                   {t, 0.5f},
                                   {-t, 0.5f},
                                   {-t, t},
                                   {-0.5f, t},
                                   {-0.5f, -t},
                                   {-t, -t},
                                   {-t, -0.5f}});
            return true;
        }
        case Shape::Cross: {
            // A plus turned by 45 degrees and fitted to the box.
            const float t = 0.13f, l = 0.5f;
            Vec2 p[] = {{t, -l}, {t, -t}, {l, -t}, {l, t},   {t, t},   {t, l},
                        {-t, l}, {-t, t}, {-l, t}, {-l, -t}, {-t, -t}, {-t, -l}};
            // After turning, the farthest corner lies at (0.5 + 0.13) * 0.707 = 0.445 along an
            // axis; k = 1.12 stretches that back to 0.5.
            const float c = std::cos(kPi / 4), k = 0.5f / ((l + t) * c);
            for (auto& q : p) out.push_back({(q.x * c - q.y * c) * k, (q.x * c + q.y * c) * k});
            return true;
        }
        case Shape::Heart: {
            int n = Segments(detail, 1.0f) + 8;
            for (int i = 0; i < n; ++i) {
                float t = 2 * kPi * i / n;
                float x = 16 * std::pow(std::sin(t), 3.0f);
                float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                // x spans -16 to 16, hence 32. The y offset centres the curve: the bottom tip at t
                // = pi has y = -17, which becomes -0.5.
                out.push_back({x / 32.0f, (y + 2.54f) / 28.93f});
            }
            return true;
        }
        case Shape::Drop: {
            int n = Segments(detail, 1.0f) + 6;
            for (int i = 0; i < n; ++i) {
                float t = 2 * kPi * i / n;
                // The second factor goes to 0 at t = 0, pinching the top to a point while the
                // bottom stays round. t stays below 2 pi, so the half-angle sine is not negative
                // and the fractional power is defined.
                float x = std::sin(t) * std::pow(std::sin(t * 0.5f), 1.4f);
                float y = std::cos(t);
                // The widest x of the formula is about 0.715, so dividing by it fills the box.
                out.push_back({x * 0.5f / 0.715f, y * 0.5f});
            }
            return true;
        }
        case Shape::Arrow:
            out.insert(out.end(), {{-0.5f, -0.14f},
                                   {0.05f, -0.14f},
                                   {0.05f, -0.42f},
                                   {0.5f, 0},
                                   {0.05f, 0.42f},
                                   {0.05f, 0.14f},
                                   {-0.5f, 0.14f}});
            return true;
        case Shape::Gem:
            out.insert(out.end(), {{0, -0.5f}, {0.5f, 0.18f}, {0.27f, 0.5f}, {-0.27f, 0.5f}, {-0.5f, 0.18f}});
            return true;
        // Tells ShapeOutline that nothing was added and the shape must be built at its real size.
        default: return false;
    }
}
}  // namespace

// The visual middle of shapes that sit off-centre in their box. DrawShape lines up the grown
// outline with it: an arrow 100 wide has its centre at x = 10, one grown to 106 at 10.6, so the
// outline moves back by 0.6.
Vec2 ShapeCentre(Shape s, const ShapeParams& p) {
    switch (s) {
        case Shape::Arrow: return {0.1f * p.w, 0};
        case Shape::Drop: return {0, -0.15f * p.h};
        case Shape::Heart: return {0, -0.05f * p.h};
        case Shape::Gem: return {0, 0.1f * p.h};
        default: return {0, 0};
    }
}

void ShapeOutline(Shape s, const ShapeParams& p, std::vector<Vec2>& out) {
    // `out` may already hold points from the caller; only those added here are scaled.
    size_t at = out.size();
    if (UnitOutline(s, p.detail, out)) {
        for (size_t i = at; i < out.size(); ++i) out[i] = {out[i].x * p.w, out[i].y * p.h};
        return;
    }
    switch (s) {
        // `corner` is a fraction of the shorter side: 0.25 on 200 x 100 is a radius of 25.
        case Shape::RoundedRect: RoundRect(p.w, p.h, p.corner * std::min(p.w, p.h), p.detail, out); break;
        case Shape::Capsule: RoundRect(p.w, p.h, std::min(p.w, p.h) * 0.5f, p.detail, out); break;
        case Shape::Circle:
        case Shape::Ring:
        // Also the fallback for any value without a case. Even tiny circles get 20 points.
        default: Ellipse(p.w * 0.5f, p.h * 0.5f, {0, 0}, std::max(20, Segments(p.detail, 1.0f) + 4), out); break;
    }
}

void ShapeContours(Shape s, const ShapeParams& p, std::vector<std::vector<Vec2>>& out) {
    out.emplace_back();
    ShapeOutline(s, p, out.back());
    if (s == Shape::Ring) {
        // The hole: the same ellipse, smaller.
        std::vector<Vec2> inner = out.back();
        // DrawShape repeats this 0.64 when it shrinks the hole of a ring's outline, so both must
        // change together. The hole runs the same way round as the rim and relies on even-odd
        // filling to stay empty.
        for (auto& q : inner) q = q * 0.64f;
        out.push_back(std::move(inner));
    }
}

// The position in the table is cast to the enum, so names, their order and the 17 must match
// Shape. The comparison is case-sensitive, and an unknown name gives `fallback`.
Shape ShapeFromName(const std::string& n, Shape fallback) {
    static const char* names[] = {"Rect",     "RoundedRect", "Circle",  "Diamond", "Star", "Hexagon",
                                  "Triangle", "Heart",       "Ring",    "Cross",   "Plus", "Drop",
                                  "Octagon",  "Pentagon",    "Capsule", "Arrow",   "Gem"};
    for (int i = 0; i < 17; ++i)
        if (n == names[i]) return static_cast<Shape>(i);
    return fallback;
}

}  // namespace engine::render
