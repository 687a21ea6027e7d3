// The interface part of a frame: every canvas in hierarchy order.
#include <algorithm>
#include <cmath>
#include "engine/render/renderer.h"
#include "engine/render/shape_draw.h"
#include "engine/render/text_draw.h"
#include "engine/ui/layout.h"
#include "engine/ui/pointer_state.h"

namespace engine::render {
namespace {
// What the whole traversal shares. `pressed` is read once per frame, so all elements of that frame
// agree on which one is held.
struct Walk {
    RenderContext& ctx;
    Batch& b;
    float screenH;
    Object* pressed;
};

// Local pixels around the element's centre (y up) -> SDL pixels, rotated about the pivot.
Xform ElementXform(const ui::Frame& f, float screenH) {
    Vec2 c{f.rect.x + f.rect.w * 0.5f, f.rect.y + f.rect.h * 0.5f};
    float th = f.rotation * kDeg2Rad, cs = std::cos(th), sn = std::sin(th);
    if (std::fabs(th) > 1e-6f) {
        Vec2 d = c - f.pivot;
        // The layout rotates about the pivot, so an off-centre element's middle moves too: pivot
        // (0, 0), centre (10, 0) and 90 degrees give (0, 10).
        c = f.pivot + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    }
    // Both axes carry the y flip. Unrotated they are (1, 0) and (0, -1), so local up means a
    // smaller SDL y.
    return Xform{{c.x, screenH - c.y}, {cs, -sn}, {-sn, -cs}};
}

void DrawImage(Walk& w, const Image& img, const ui::Frame& f, const Xform& x) {
    Object* o = img.gameObject();
    Color col = img.color;
    if (auto* btn = o->GetComponent<Button>()) {
        // Disabled wins over pressed, so a held button that is not interactable does not darken
        // further.
        if (!btn->interactable) col = Multiply(col, {0.78f, 0.78f, 0.78f, 0.55f});
        else if (w.pressed == o) col = Shade(col, 0.8f);
    }
    float wpx = std::fabs(f.rect.w), hpx = std::fabs(f.rect.h);
    // This return comes before both the shape and the glyph, so a nearly collapsed element draws
    // nothing at all.
    if (wpx < 0.3f || hpx < 0.3f) return;
    bool drawn = false;
    if (!img.sprite.texture.empty()) {
        if (const CachedTexture* t = w.ctx.Image(img.sprite.texture)) {
            float hw = wpx * 0.5f, hh = hpx * 0.5f;
            // Top-left, top-right, bottom-right, bottom-left, in local y-up coordinates.
            SDL_FPoint q[4] = {x.Apply({-hw, hh}), x.Apply({hw, hh}), x.Apply({hw, -hh}), x.Apply({-hw, -hh})};
            w.b.Quad(t->tex, q, ToSDL(col));
            drawn = true;
        }
    }
    if (!drawn) {
        // The last value is the curve detail, half the longer side in pixels; it sets how many
        // segments round edges get.
        ShapeParams p{wpx, hpx, img.cornerRadius, 0.5f * std::max(wpx, hpx)};
        ShapeStyle st;
        st.color = col;
        st.gradient = 0.06f;
        if (img.outlineColor.a > 0.002f) {
            st.outline = img.outlineColor.WithAlpha(img.outlineColor.a * col.a);
            // Three pixels at scale 1, never below one: scale 0.5 gives 1.5, scale 0.2 would give
            // 0.6 and is raised to 1.
            st.outlinePx = std::max(1.0f, 3.0f * f.scale.y);
        }
        st.fill = img.fillMethod;
        st.fillAmount = img.fillAmount;
        st.fillOrigin = img.fillOrigin;
        DrawShape(w.b, img.sprite.shape, p, x, st);
    }
    if (!img.sprite.glyph.empty()) {
        TextStyle ts = GlyphStyle(img.sprite, 0.6f * std::min(wpx, hpx), col.a);
        DrawText(w.ctx, w.b, img.sprite.glyph, ts, x, Rect{0, 0, 0, 0}, false);
    }
}

void DrawLabel(Walk& w, const TextLabel& l, const ui::Frame& f, const Xform& x) {
    TextStyle ts = LabelStyle(l, std::fabs(f.scale.y));
    float wpx = std::fabs(f.rect.w), hpx = std::fabs(f.rect.h);
    DrawText(w.ctx, w.b, l.text, ts, x, Rect{-wpx * 0.5f, -hpx * 0.5f, wpx, hpx}, wpx > 0);
}

// Rounds outwards so partly covered pixels stay visible. The y flip swaps the edges: with screenH
// 100, y 10.5 and h 20 the rows run from 69 to 90.
SDL_Rect ToClip(const Rect& r, float screenH) {
    int x0 = static_cast<int>(std::floor(r.x)), x1 = static_cast<int>(std::ceil(r.x + r.w));
    int y0 = static_cast<int>(std::floor(screenH - (r.y + r.h))), y1 = static_cast<int>(std::ceil(screenH - r.y));
    return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Visit(Walk& w, Object* o, const ui::Frame& f, const SDL_Rect* clip) {
    Xform x = ElementXform(f, w.screenH);
    if (auto* img = o->GetComponent<Image>(); img && img->enabled()) DrawImage(w, *img, f, x);
    if (auto* l = o->GetComponent<TextLabel>(); l && l->enabled()) DrawLabel(w, *l, f, x);
    SDL_Rect mine;
    // The scroll rect's clip applies to its children only; its own image and label were drawn
    // above under the inherited clip. `mine` lives in this call, which outlasts the recursion that
    // points to it.
    const SDL_Rect* childClip = clip;
    if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->enabled()) {
        mine = ToClip(f.rect, w.screenH);
        // Nested scroll areas can only narrow the visible region.
        if (clip) SDL_IntersectRect(clip, &mine, &mine);
        childClip = &mine;
    }
    if (childClip != clip) w.b.SetClip(childClip);
    for (Object* c : o->children()) {
        // Skipping a child skips its whole subtree.
        if (!c->activeSelf() || c->destroyPending()) continue;
        Visit(w, c, ui::ChildFrame(f, c), childClip);
    }
    // Later siblings must see the clip this element was given.
    if (childClip != clip) w.b.SetClip(clip);
}
}  // namespace

void DrawCanvases(RenderContext& ctx, Batch& b, const Drawables& d, Vec2 screen) {
    std::vector<Canvas*> cs = d.canvases;
    // Stable, so canvases of equal order keep their collection order.
    std::stable_sort(cs.begin(), cs.end(), [](Canvas* a, Canvas* c) { return a->sortingOrder < c->sortingOrder; });
    Walk w{ctx, b, screen.y, ui::PressedElement()};
    for (Canvas* c : cs) Visit(w, c->gameObject(), ui::CanvasFrame(c), nullptr);
    b.SetClip(nullptr);
}

}  // namespace engine::render
