// The cameras' part of a frame: sprites, world labels and meshes, depth-sorted.
#include <algorithm>
#include <cmath>
#include "engine/render/mesh_geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_draw.h"
#include "engine/render/text_draw.h"
#include "engine/render/view.h"

namespace engine::render {
namespace {
// A projected, shaded piece of a mesh: a triangle, or a convex quad when `n` is 4.
struct Poly {
    SDL_FPoint p[4];
    int n = 3;
    SDL_Color c;
};

// One entry of the draw list. `index` points into the sprites, labels or polygons according to
// `kind`. Mesh pieces keep order 0, so sprites with a negative order lie behind all meshes and
// those with a positive one in front.
struct Item {
    int order = 0;
    float depth = 0;  // camera-space distance, far drawn first
    int kind = 0;     // 0 mesh triangle, 1 sprite, 2 label (ties: labels over sprites)
    size_t seq = 0;
    size_t index = 0;
};

// A sprite's or label's placement: centre and per-unit axes in SDL pixels.
struct Placement {
    bool ok = false;
    SDL_FPoint c{};
    Vec2 ax, ay;  // SDL pixels per local world unit along the object's x and y
    float depth = 0;
};

// Finds the screen axes by projecting the centre and a point a short step along each object axis.
// Under perspective this is a flat approximation around the centre. A negative `scale2` reverses
// an axis, which mirrors the drawing.
Placement Place(const View& v, const Object& o, Vec2 scale2) {
    Placement pl;
    Vec3 pos = o.position();
    Quat rot = o.rotation();
    Vec3 cam = v.ToCamera(pos);
    pl.depth = cam.z;
    if (!v.Project(cam, pl.c)) return pl;
    if (!v.ortho && cam.z > v.farClip) return pl;
    // The division by `step` below turns the probe back into a whole unit: at scale 2 and 50
    // pixels per unit the probe lands 25 pixels away, giving 100 pixels per local unit.
    float step = 0.25f;
    SDL_FPoint px, py;
    bool okx = v.Project(v.ToCamera(pos + rot * Vec3{step * scale2.x, 0, 0}), px);
    bool oky = v.Project(v.ToCamera(pos + rot * Vec3{0, step * scale2.y, 0}), py);
    // The centre can be in front of the near plane while a probe is behind it; without both axes
    // nothing is drawn.
    if (!okx || !oky) return pl;
    pl.ax = Vec2{px.x - pl.c.x, px.y - pl.c.y} / step;
    pl.ay = Vec2{py.x - pl.c.x, py.y - pl.c.y} / step;
    pl.ok = true;
    return pl;
}

void DrawSprite(RenderContext& ctx, Batch& b, const View& v, const SpriteRenderer& s) {
    const Object& o = *s.gameObject();
    Vec3 ls = o.lossyScale();
    Placement pl = Place(v, o, {ls.x * (s.flipX ? -1.0f : 1.0f), ls.y * (s.flipY ? -1.0f : 1.0f)});
    if (!pl.ok) return;
    Xform x{{pl.c.x, pl.c.y}, pl.ax, pl.ay};
    float wPx = std::fabs(s.size.x) * pl.ax.Length(), hPx = std::fabs(s.size.y) * pl.ay.Length();
    // Both sides must be tiny, so a long thin line still shows.
    if (wPx < 0.3f && hPx < 0.3f) return;
    // Off screen: skip (a generous margin for outlines and glyphs).
    float r = std::max(wPx, hPx);
    // `r` is the full longer side, at least the distance from the centre to a corner, so a rotated
    // sprite is not dropped too early.
    if (pl.c.x + r < v.pixels.x - 4 || pl.c.x - r > v.pixels.x + v.pixels.w + 4) return;
    float top = v.screenH - (v.pixels.y + v.pixels.h), bottom = v.screenH - v.pixels.y;
    if (pl.c.y + r < top - 4 || pl.c.y - r > bottom + 4) return;

    bool drawn = false;
    if (!s.sprite.texture.empty()) {
        // An image that cannot be had leaves `drawn` false, and the sprite falls back to its
        // shape.
        if (const CachedTexture* t = ctx.Image(s.sprite.texture)) {
            float hw = s.size.x * 0.5f, hh = s.size.y * 0.5f;
            SDL_FPoint q[4] = {x.Apply({-hw, hh}), x.Apply({hw, hh}), x.Apply({hw, -hh}), x.Apply({-hw, -hh})};
            b.Quad(t->tex, q, ToSDL(s.color));
            drawn = true;
        }
    }
    if (!drawn) {
        // Width and height are in local units because the axes in `x` carry the scale; only the
        // detail radius is in pixels.
        ShapeParams p{s.size.x, s.size.y, 0.2f, 0.5f * std::max(wPx, hPx)};
        ShapeStyle st;
        st.color = s.color;
        if (s.outline > 0) {
            st.outline = s.outlineColor.WithAlpha(s.outlineColor.a * s.color.a);
            st.outlinePx = s.outline * x.pixelScale();
        } else {
            st.outline = SoftOutline(s.color);
            // Sprites without an outline of their own get a soft one of 4.5% of the short side:
            // 1.8 pixels at 40, held between 1 and 3.
            st.outlinePx = std::clamp(0.045f * std::min(wPx, hPx), 1.0f, 3.0f);
        }
        DrawShape(b, s.sprite.shape, p, x, st);
    }
    if (!s.sprite.glyph.empty()) {
        TextStyle ts = GlyphStyle(s.sprite, 0.62f * std::min(wPx, hPx), s.color.a);
        // The glyph is already sized in pixels, so the axes are reduced to directions. Rotation
        // and flips still apply, but the scale is not counted twice.
        Vec2 ux = pl.ax.Normalized(), uy = pl.ay.Normalized();
        DrawText(ctx, b, s.sprite.glyph, ts, Xform{{pl.c.x, pl.c.y}, ux, uy}, Rect{0, 0, 0, 0}, false);
    }
}

void DrawLabel(RenderContext& ctx, Batch& b, const View& v, const TextLabel& l) {
    const Object& o = *l.gameObject();
    Vec3 ls = o.lossyScale();
    Placement pl = Place(v, o, {ls.x, ls.y});
    if (!pl.ok) return;
    float ppuY = pl.ay.Length(), ppuX = pl.ax.Length();
    // A label seen edge-on or scaled to nothing has no height, and `ppuY` is a divisor below.
    if (ppuY < 1e-4f) return;
    // At 100 pixels per unit, font size 36 comes out 36 pixels tall.
    TextStyle ts = LabelStyle(l, 0.01f * ppuY);
    Rect box{0, 0, 0, 0};
    // The box is centred on the object. If only a width is set, the height stays 0 and the text is
    // aligned vertically around the object's position.
    if (l.worldBox.x > 0) {
        float w = l.worldBox.x * ppuX, h = l.worldBox.y * ppuY;
        box = {-w * 0.5f, -h * 0.5f, w, h};
    }
    // Box and text are in pixels by now, so the axes are brought to unit length.
    Xform x{{pl.c.x, pl.c.y}, pl.ax / std::max(1e-6f, ppuX), pl.ay / ppuY};
    DrawText(ctx, b, l.text, ts, x, box, l.worldBox.x > 0);
}

// Without a light, a fixed slanting downward direction keeps meshes shaded.
Vec3 LightDir(const DirectionalLight* l) {
    if (l && l->gameObject()) return l->gameObject()->forward().Normalized();
    return Vec3{0.35f, -1.0f, 0.55f}.Normalized();
}

// Mesh triangles in camera space, clipped at the near plane, shaded, projected.
void CollectMeshTris(const View& v, const std::vector<MeshRenderer*>& meshes, const DirectionalLight* light,
                     std::vector<Poly>& polys, std::vector<Item>& items, size_t& seq) {
    // Shading needs the direction towards the light, the reverse of the way it shines.
    Vec3 toLight = -LightDir(light);
    float intensity = light ? light->intensity : 1.0f, ambient = light ? light->ambient : 0.4f;
    for (MeshRenderer* m : meshes) {
        const Object& o = *m->gameObject();
        Vec3 pos = o.position();
        Quat rot = o.rotation();
        Vec3 sc = Vec3::Scale(o.lossyScale(), m->size);
        const std::vector<MeshTri>* tris = &UnitMesh(m->mesh);
        if (m->mesh == Mesh::Capsule) {
            float w = std::max(1e-4f, std::fabs(sc.x));
            // The capsule is built for its height-to-width ratio and then scaled by the width
            // alone, since scaling by the height as well would stretch it twice. A scale of (2,
            // -6, 2) gives ratio 3 and a y scale of -2; the sign is kept.
            tris = &CapsuleMesh(std::fabs(sc.y) / w);
            sc = {sc.x, w * (sc.y < 0 ? -1.0f : 1.0f), sc.z};
        }
        bool twoSided = m->mesh == Mesh::Plane;
        // One number for the whole mesh; among its triangles of equal depth the stable sort keeps
        // mesh order.
        size_t mySeq = seq++;
        for (const MeshTri& t : *tris) {
            Vec3 c[3];
            for (int i = 0; i < 3; ++i) c[i] = v.ToCamera(pos + rot * Vec3::Scale(t.p[i], sc));
            // Normals are divided by the scale, not multiplied, to stay perpendicular under uneven
            // scaling: at scale (2, 1, 1), (0.7, 0.7, 0) becomes (0.35, 0.7, 0) before
            // normalizing. An axis scaled to 0 contributes nothing.
            Vec3 nl{sc.x != 0 ? t.n.x / sc.x : 0, sc.y != 0 ? t.n.y / sc.y : 0, sc.z != 0 ? t.n.z / sc.z : 0};
            Vec3 nw = (rot * nl).Normalized();
            Vec3 nc = v.invRot * nw;
            Vec3 centre = (c[0] + c[1] + c[2]) / 3.0f;
            // Orthographic rays all run along z; in perspective the ray to the triangle's centre
            // decides. Zero or more means turned away or edge-on.
            float facing = v.ortho ? nc.z : Vec3::Dot(nc, centre);
            if (facing >= 0) {
                if (!twoSided) continue;
                // The back of a plane is lit by its own reversed normal.
                nw = -nw;
            }
            // Clip against the near plane (orthographic cameras see everything in front and behind alike).
            std::vector<Vec3> poly(c, c + 3);
            if (!v.ortho) {
                std::vector<Vec3> out;
                for (size_t i = 0; i < poly.size(); ++i) {
                    Vec3 a = poly[i], b2 = poly[(i + 1) % poly.size()];
                    float da = a.z - v.nearClip, db = b2.z - v.nearClip;
                    if (da >= 0) out.push_back(a);
                    // Adds the point where an edge crosses the plane. From z 0.1 to 0.5 with the
                    // plane at 0.3 the factor is 0.5. The signs differ here, so the divisor cannot
                    // be zero.
                    if ((da >= 0) != (db >= 0)) out.push_back(a + (b2 - a) * (da / (da - db)));
                }
                poly.swap(out);
                // A triangle wholly behind the plane has no points left.
                if (poly.size() < 3) continue;
                // The far limit looks at the centre only, so triangles are dropped whole, never
                // cut.
                if (centre.z > v.farClip) continue;
            }
            float lambert = std::max(0.0f, Vec3::Dot(nw, toLight));
            // Ambient 0.4 with intensity 1 and a half-lit face gives 0.7. Strong lights may
            // brighten a colour by at most 15%.
            float k = m->unlit ? 1.0f : std::min(1.15f, ambient + (1 - ambient) * intensity * lambert);
            Color col = m->color;
            Color lit{col.r * k, col.g * k, col.b * k, col.a};
            SDL_Color sc2 = ToSDL(lit);
            // Up to four points after clipping a triangle; fan the rest.
            for (size_t i = 1; i + 1 < poly.size(); i += 2) {
                Poly p;
                p.c = sc2;
                // Three points make one triangle and four one quad, both in the first round.
                p.n = (i + 2 < poly.size()) ? 4 : 3;
                bool ok = v.Project(poly[0], p.p[0]) && v.Project(poly[i], p.p[1]) && v.Project(poly[i + 1], p.p[2]);
                if (p.n == 4) ok = ok && v.Project(poly[i + 2], p.p[3]);
                if (!ok) continue;
                Item it;
                it.kind = 0;
                // The whole piece is sorted by the centre of the unclipped triangle.
                it.depth = centre.z;
                it.seq = mySeq;
                it.index = polys.size();
                polys.push_back(p);
                items.push_back(it);
            }
        }
    }
}

void DrawView(RenderContext& ctx, Batch& b, const View& v, const Color& bg, const Drawables& d) {
    SDL_Rect clip = v.ClipRect();
    b.SetClip(&clip);
    SDL_Color c = ToSDL(bg);
    // The fill below bypasses the batch, so anything still queued has to be drawn first or it
    // would land on top of this background.
    b.Flush();
    SDL_SetRenderDrawColor(b.renderer(), c.r, c.g, c.b, 255);
    // Blending is off so that the fill replaces what an earlier camera drew there.
    SDL_SetRenderDrawBlendMode(b.renderer(), SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(b.renderer(), &clip);
    SDL_SetRenderDrawBlendMode(b.renderer(), SDL_BLENDMODE_BLEND);

    std::vector<Item> items;
    std::vector<Poly> polys;
    size_t seq = 0;
    items.reserve(d.sprites.size() + d.labels.size());
    auto collect = [&](const auto& list, int kind) {
        for (size_t i = 0; i < list.size(); ++i) {
            Item it;
            it.order = list[i]->sortingOrder;
            // Sprites and labels are sorted by their object's position, even those later skipped
            // as off screen.
            it.depth = v.ToCamera(list[i]->gameObject()->position()).z;
            it.kind = kind;
            it.seq = seq++;
            it.index = i;
            items.push_back(it);
        }
    };
    collect(d.sprites, 1);
    collect(d.labels, 2);
    CollectMeshTris(v, d.meshes, d.light, polys, items, seq);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b2) {
        // Sorting order outranks distance, so a far sprite with a higher order covers a near one.
        if (a.order != b2.order) return a.order < b2.order;
        if (std::fabs(a.depth - b2.depth) > 1e-5f) return a.depth > b2.depth;
        if (a.kind != b2.kind) return a.kind < b2.kind;
        return a.seq < b2.seq;
    });
    for (const Item& it : items) {
        if (it.kind == 1) DrawSprite(ctx, b, v, *d.sprites[it.index]);
        else if (it.kind == 2) DrawLabel(ctx, b, v, *d.labels[it.index]);
        else {
            const Poly& p = polys[it.index];
            b.Tri(p.p[0], p.p[1], p.p[2], p.c);
            // Clipped triangles are convex, so a quad splits cleanly along the diagonal from its
            // first point.
            if (p.n == 4) b.Tri(p.p[0], p.p[2], p.p[3], p.c);
        }
    }
    // Lifts the viewport's clip so that later drawing is not confined to it.
    b.SetClip(nullptr);
}
}  // namespace

// Each camera draws the full set of drawables with its own background and its own sort. Cameras of
// lower depth go first, so higher ones cover them where viewports overlap; equal depths keep the
// order of Camera::all().
void DrawCameras(RenderContext& ctx, Batch& b, const Drawables& d, Vec2 screen) {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::all())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* c) { return a->depth < c->depth; });
    if (cams.empty()) {
        // No camera: a default one looking at the origin, so a scene still shows.
        View v;
        // The view stays orthographic by default and shows ten units from bottom to top; on a 1600
        // × 900 screen `halfW` is about 8.9.
        v.halfH = 5;
        v.pixels = {0, 0, screen.x, screen.y};
        v.aspect = screen.y > 0 ? screen.x / screen.y : 1;
        v.halfW = 5 * v.aspect;
        v.pos = {0, 0, -10};
        v.screenH = screen.y;
        DrawView(ctx, b, v, Color::Hex(0x1f2a44), d);
        return;
    }
    for (Camera* c : cams) DrawView(ctx, b, View::Of(*c, screen), c->backgroundColor, d);
}

}  // namespace engine::render
