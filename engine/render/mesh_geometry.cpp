/*
 * Builds the triangle lists for the 3D primitives and hands out references to cached copies. Round
 * shapes are profiles of (radius, y) points swept about the y axis by Lathe; the box and plane are
 * laid out directly. Each triangle goes through Add, which settles winding and normal, so the
 * builders need only supply a rough outward direction.
 */
#include "engine/render/mesh_geometry.h"
#include <array>
#include <cmath>
#include <map>

namespace engine::render {
namespace {
// The corner order fixes the normal; if that points against `outward`, two corners are swapped and
// the normal negated, so both stay consistent.
void Add(std::vector<MeshTri>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    Vec3 n = Vec3::Cross(b - a, c - a).Normalized();
    if (Vec3::Dot(n, outward) < 0) {
        std::swap(b, c);
        n = -n;
    }
    // A proper normal has length 1, so anything this short comes from a collapsed triangle.
    if (n.SqrLength() < 0.5f) return;  // degenerate
    out.push_back({{a, b, c}, n});
}

std::vector<MeshTri> Box() {
    std::vector<MeshTri> out;
    for (int axis = 0; axis < 3; ++axis)
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            Vec3 n{axis == 0 ? 1.0f * sgn : 0, axis == 1 ? 1.0f * sgn : 0, axis == 2 ? 1.0f * sgn : 0};
            // Picks a different axis from n, so that u, v and n are perpendicular: for +x, u is +z
            // and v is -y.
            Vec3 u{axis == 1 ? 1.0f : 0, axis == 2 ? 1.0f : 0, axis == 0 ? 1.0f : 0};
            Vec3 v = Vec3::Cross(n, u);
            Vec3 c = n * 0.5f;
            Vec3 p0 = c - u * 0.5f - v * 0.5f, p1 = c + u * 0.5f - v * 0.5f, p2 = c + u * 0.5f + v * 0.5f,
                 p3 = c - u * 0.5f + v * 0.5f;
            Add(out, p0, p1, p2, n);
            Add(out, p0, p2, p3, n);
        }
    return out;
}

// A solid of revolution about y from a profile of (radius, y) points, bottom to top.
std::vector<MeshTri> Lathe(const std::vector<std::array<float, 2>>& prof, int seg) {
    std::vector<MeshTri> out;
    auto at = [&](size_t i, int s) {
        float a = 2 * kPi * s / seg;
        return Vec3{prof[i][0] * std::cos(a), prof[i][1], prof[i][0] * std::sin(a)};
    };
    for (size_t i = 0; i + 1 < prof.size(); ++i)
        for (int s = 0; s < seg; ++s) {
            Vec3 a = at(i, s), b = at(i, s + 1), c = at(i + 1, s + 1), d = at(i + 1, s);
            float am = 2 * kPi * (s + 0.5f) / seg;
            Vec3 mid = (a + b + c + d) * 0.25f;
            Vec3 outward{std::cos(am), 0, std::sin(am)};
            // Caps and domes point up or down as much as out.
            float dr = prof[i + 1][0] - prof[i][0], dy = prof[i + 1][1] - prof[i][1];
            // The perpendicular of the profile step (dr, dy) is (dy, -dr). A cylinder's wall has
            // dr 0 and faces outwards, its bottom cap has dy 0 and faces down. This relies on the
            // profile running bottom to top.
            outward = (outward * dy + Vec3{0, -dr, 0}).Normalized();
            // Two equal profile points give no direction, as in a capsule of aspect 1 where the
            // straight part vanishes; the quad's middle stands in.
            if (outward.SqrLength() < 0.5f) outward = mid.Normalized();
            // On the axis a and b coincide, so the lower triangle is skipped; likewise c and d for
            // the upper one. A sphere ends up with 288 triangles.
            if (prof[i][0] > 1e-5f) Add(out, a, b, c, outward);
            if (prof[i + 1][0] > 1e-5f) Add(out, a, c, d, outward);
        }
    return out;
}

std::vector<MeshTri> Sphere() {
    std::vector<std::array<float, 2>> prof;
    const int rings = 10;
    for (int i = 0; i <= rings; ++i) {
        float t = -kPi / 2 + kPi * i / rings;
        prof.push_back({0.5f * std::cos(t), 0.5f * std::sin(t)});
    }
    return Lathe(prof, 16);
}

std::vector<MeshTri> Capsule(float aspect) {
    // Radius 0.5; the straight part makes the height `aspect` (at least a sphere).
    std::vector<std::array<float, 2>> prof;
    const int half = 5;
    // Half the straight part: aspect 2 gives h = 0.5, so the height is 2 * (0.5 + 0.5) = 2.
    const float r = 0.5f, h = std::max(0.0f, aspect * 0.5f - r);
    for (int i = 0; i <= half; ++i) {
        float t = -kPi / 2 + (kPi / 2) * i / half;
        prof.push_back({r * std::cos(t), -h + r * std::sin(t)});
    }
    // The first point here and the last of the loop above both have radius 0.5, and Lathe joins
    // them into the straight wall.
    for (int i = 0; i <= half; ++i) {
        float t = (kPi / 2) * i / half;
        prof.push_back({r * std::cos(t), h + r * std::sin(t)});
    }
    return Lathe(prof, 14);
}

// Starting and ending at radius 0 closes the caps.
std::vector<MeshTri> Cylinder() { return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, 18); }
std::vector<MeshTri> Cone() { return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, 18); }

std::vector<MeshTri> Plane() {
    // Subdivided so that near-plane clipping of a large floor stays tidy.
    std::vector<MeshTri> out;
    const int n = 8;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            float x0 = -0.5f + 1.0f * i / n, x1 = -0.5f + 1.0f * (i + 1) / n;
            float z0 = -0.5f + 1.0f * j / n, z1 = -0.5f + 1.0f * (j + 1) / n;
            Add(out, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {0, 1, 0});
            Add(out, {x0, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0});
        }
    return out;
}
}  // namespace

const std::vector<MeshTri>& UnitMesh(Mesh m) {
    // Must stay in the order of the Mesh enum, which is used as the index. Built once, on the
    // first call.
    static const std::vector<MeshTri> meshes[] = {Box(), Sphere(), Capsule(2), Plane(), Cylinder(), Cone()};
    int i = static_cast<int>(m);
    return meshes[i >= 0 && i < 6 ? i : 0];
}

const std::vector<MeshTri>& CapsuleMesh(float aspect) {
    static std::map<int, std::vector<MeshTri>> cache;
    // Aspects are kept in tenths from 1 to 20, which bounds the cache: 1.234 becomes 12 and is
    // built as 1.2. Map nodes do not move, so references returned earlier stay valid.
    int k = std::clamp(static_cast<int>(std::lround(aspect * 10)), 10, 200);
    auto& m = cache[k];
    if (m.empty()) m = Capsule(k / 10.0f);
    return m;
}

}  // namespace engine::render
